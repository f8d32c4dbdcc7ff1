#pragma once
// Execution of a checked program under the run's budget.

#include "framework/script/syntax.h"

#include <functional>

namespace fw::script::detail {

// Thrown for a run-time error; the engine turns it into its RuntimeError event.
struct RuntimeFailure {
    std::string message;
};

struct Host {
    std::function<void(const std::string&)> print;
    std::function<double()> random;
};

void execute(const Program& program, const Limits& limits, const Host& host);

}  // namespace fw::script::detail
