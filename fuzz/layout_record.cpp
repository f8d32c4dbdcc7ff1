// The layout-record reader on any bytes: the first byte picks the kind, the rest is the record.
// A record that decodes is applied to a real control of that kind in a real window.

#include "support.h"
#include "framework/controls/controls.h"
#include "framework/layout/layout.h"

#include <QRect>

#include <memory>

namespace {

using fw::layout::Kind;

void applyToControl(Kind kind, std::string_view record) {
    fw::Window window;
    fw::layout::Target* target = &window;
    const auto make = [&](auto control) -> fw::layout::Target* {
        return &window.add("C", std::move(control));
    };
    switch (kind) {
    case Kind::Window: break;
    case Kind::PagePanel: target = make(std::make_unique<fw::PagePanel>()); break;
    case Kind::GroupBox: target = make(std::make_unique<fw::GroupBox>()); break;
    case Kind::RadioButton: target = make(std::make_unique<fw::RadioButton>()); break;
    case Kind::Label: target = make(std::make_unique<fw::Label>()); break;
    case Kind::BevelButton: target = make(std::make_unique<fw::BevelButton>()); break;
    case Kind::Rectangle: target = make(std::make_unique<fw::Rectangle>()); break;
    case Kind::RoundRectangle: target = make(std::make_unique<fw::RoundRectangle>()); break;
    case Kind::TextField: target = make(std::make_unique<fw::TextField>()); break;
    case Kind::TextArea: target = make(std::make_unique<fw::TextArea>()); break;
    case Kind::Canvas: target = make(std::make_unique<fw::Canvas>()); break;
    case Kind::ScriptEngine: target = make(std::make_unique<fw::ScriptEngine>()); break;
    case Kind::Timer: target = make(std::make_unique<fw::Timer>()); break;
    }
    try {
        window.applyRecord(*target, record, "fuzz");
    } catch (const std::exception&) {
        // Refusals are what the reader is for; only crashes, hangs and UB are findings.
    }
    // Draw what was applied, as the window would on screen: no screen shows more than a corner
    // of a window of the largest allowed size (32767 square would be a 4 GB picture).
    (void)window.widget()->grab(window.widget()->rect().intersected(QRect(0, 0, 2048, 2048)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::application();
    fuzzing::Input in(data, size);
    const Kind kind = static_cast<Kind>(in.byte() % 13);
    const std::string record = in.rest();
    try {
        const auto entries = fw::layout::decode(kind, record, "fuzz");
        // What decodes encodes back to the very same bytes.
        if (fw::layout::encode(kind, entries) != record) std::abort();
    } catch (const fw::layout::LayoutError&) {
        return 0;
    }
    applyToControl(kind, record);
    return 0;
}
