// The page-1 formula evaluator on any text.

#include "support.h"
#include "engine/calc_math.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string formula(reinterpret_cast<const char*>(data), size);
    (void)kestrin::engine::evaluateFormula(formula);
    return 0;
}
