// Page 2: any field text through the evaluation script, as the Return key runs it.

#include "support.h"
#include "expression/evaluation_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string field(reinterpret_cast<const char*>(data), size);
    (void)kestrin::evaluateForDisplay(field, "before");
    return 0;
}
