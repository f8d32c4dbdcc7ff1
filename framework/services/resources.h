#pragma once
#include <string>

namespace fw {

// The program's resources folder: <folder of the executable>/../share/kestrin/, always with a
// trailing "/".
std::string resourcesFolder();

// Points resourcesFolder() at another folder so tests can supply their own files; an empty
// text restores the folder beside the executable.
void setResourcesFolderForTesting(const std::string& folder);

}  // namespace fw
