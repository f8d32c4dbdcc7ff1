// The JSON reader on any text: what parses can be looked up by every name and written back,
// and the text written reads back to the same members.

#include "support.h"
#include "framework/services/json.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const fw::JsonParseResult result = fw::JSONItem::parse(text);
    if (!result) return 0;
    const fw::JSONItem& object = *result.object;
    for (const std::string& name : object.names()) {
        if (object.type(name) == fw::JsonType::Missing) std::abort();
        (void)object.integer(name);
        (void)object.number(name);
        (void)object.string(name);
        (void)object.object(name);
    }
    const std::string written = object.ToString();
    const fw::JsonParseResult again = fw::JSONItem::parse(written);
    if (!again || again.object->count() != object.count()) std::abort();
    return 0;
}
