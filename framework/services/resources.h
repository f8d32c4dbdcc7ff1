#pragma once
#include <string>

namespace fw {

// The program's resources folder: <folder of the executable>/../share/kestrin/.
std::string resourcesFolder();

}  // namespace fw
