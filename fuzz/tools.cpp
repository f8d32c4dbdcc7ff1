// The conversions of pages 3 and 4 and the dump on any input: the first byte picks the
// conversion, the rest is the text (or the bytes of the file to dump, read back as its lines,
// its positions and its whole text).

#include "support.h"
#include "framework/services/files.h"
#include "framework/text/text.h"
#include "tools/conversions.h"
#include "tools/dump.h"

#include <QTemporaryDir>

#include <cstdlib>
#include <vector>

namespace {

void dump(const std::string& bytes) {
    fuzzing::application();
    static QTemporaryDir dir;
    static const std::string path = dir.path().toStdString() + "/dumped.bin";
    if (!fw::writeWholeFile(path, bytes)) std::abort();
    const auto lines = kestrin::tools::DumpLines::open(path);
    for (std::int64_t i = 0; i < lines->lineCount(); ++i) (void)lines->line(i);
    const fw::LinePos end = lines->end();
    const std::int64_t size = lines->textSize({}, end);
    (void)lines->position(end);
    std::vector<char> text(static_cast<std::size_t>(size));
    (void)lines->text({}, end, '\r', text.data());
    const fw::LinePos middle = lines->place(size / 2);
    (void)lines->textSize(middle, end);
}

// A decimal key takes an input exactly when Val reads all of it as a number (INF and NAN are
// words to it, not numbers), or when the field is empty.
void checkDecimalKeys(const std::string& text) {
    namespace t = kestrin::tools;
    for (int key : {2, 3}) {
        const std::string input = t::cleanInput(key, text);
        const fw::NumberText n = fw::scanNumber(input);
        const bool number =
            n.kind == fw::NumberText::Kind::decimal || n.kind == fw::NumberText::Kind::radix;
        const bool readWhole = number && n.begin == 0 && n.end == input.size();
        const bool accepted = t::convert(key, input)->text != t::kNotANumber;
        if (accepted != (input.empty() || readWhole)) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::Input in(data, size);
    const std::uint8_t which = in.byte();
    const std::string text = in.rest();
    namespace t = kestrin::tools;
    switch (which % 8) {
    case 0: case 1:
        (void)t::convert(which / 8 % 12, text);
        checkDecimalKeys(text);
        break;
    case 2: (void)t::utf8HexForm(text); break;
    case 3: (void)t::hexFormToText(text); break;
    case 4: (void)t::urlDecode(text); break;
    case 5: (void)t::urlEncode(text); break;
    case 6: dump(text); break;
    case 7: {
        std::uint64_t bits = 0;
        for (unsigned char c : text.substr(0, 8)) bits = bits << 8 | c;
        const auto code = static_cast<std::int64_t>(bits);
        (void)t::characterCodeText(code);
        (void)t::keyCodeText(code);
        (void)t::specialKeyName(code);
        (void)t::polledKeyName(code);
        (void)t::cleanInput(code, text);
        break;
    }
    }
    return 0;
}
