// The conversions of pages 3 and 4 and the dump text on any input: the first byte picks the
// conversion, the rest is the text (or the bytes of the file to dump).

#include "support.h"
#include "tools/conversions.h"
#include "tools/dump.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::Input in(data, size);
    const std::uint8_t which = in.byte();
    const std::string text = in.rest();
    namespace t = kestrin::tools;
    switch (which % 8) {
    case 0: case 1:
        (void)t::convert(which / 8 % 12, text);
        break;
    case 2: (void)t::utf8HexForm(text); break;
    case 3: (void)t::hexFormToText(text); break;
    case 4: (void)t::urlDecode(text); break;
    case 5: (void)t::urlEncode(text); break;
    case 6: (void)t::dumpText(text); break;
    case 7: {
        std::uint64_t bits = 0;
        for (unsigned char c : text.substr(0, 8)) bits = bits << 8 | c;
        const auto code = static_cast<std::int64_t>(bits);
        (void)t::characterCodeText(code);
        (void)t::keyCodeText(code);
        (void)t::specialKeyName(code);
        (void)t::polledKeyName(code);
        (void)t::cleanInput(text);
        break;
    }
    }
    return 0;
}
