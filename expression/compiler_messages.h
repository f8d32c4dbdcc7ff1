#pragma once
// The program's own table of the script compiler's error messages (English), looked up by the
// error number that the engine reports. The engine supplies only the number.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kestrin {

// The text that stands in front of every compiler message in the result label.
inline constexpr std::string_view kCompilerErrorPrefix = "Errors: ";

// The message of an error number; "" for a number without one (0, 3, 4, 87, 172, negatives ...).
std::string_view compilerMessage(std::int64_t number);

// Every number that has a message, ascending.
std::vector<int> compilerMessageNumbers();

// "Errors: " followed by the message (the prefix alone for a number without one).
std::string compilerErrorText(std::int64_t number);

}  // namespace kestrin
