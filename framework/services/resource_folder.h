#pragma once
// Where the program's resources (pictures, sounds, the help page) lie: the search for their
// folder, beside the executable or in the data folders, and whether it found them.

#include <string>
#include <vector>

namespace fw {

// The program's resources folder, always with a trailing "/": the first of
// <folder of the executable>/../share/kestrin/ and $XDG_DATA_DIRS/kestrin/ (in the order the
// variable lists them) that holds the program's pictures. When none does, the folder beside
// the executable is still given, so every lookup fails the same quiet way.
std::string resourcesFolder();
// False when no candidate folder holds the resources (a misplaced binary, a damaged install).
bool resourcesFound();

// The search itself: the first candidate that holds the marker file, "" when none does.
// Candidates are folders; the result ends in "/".
std::string findResourcesFolder(const std::vector<std::string>& candidates, const std::string& marker);
// The candidates in search order for an executable in exeFolder and an XDG_DATA_DIRS value
// (empty or unset: /usr/local/share:/usr/share, as the base directory rules say).
std::vector<std::string> resourceCandidates(const std::string& exeFolder, const std::string& xdgDataDirs);

// Points resourcesFolder() at another folder so tests can supply their own files; an empty
// text restores the normal search.
void setResourcesFolderForTesting(const std::string& folder);

}  // namespace fw
