/*
 * Puts text on the clipboard as a callback that fills a buffer whose size is given in advance.
 * copyLines chooses what the callback holds, the source itself or a string filled at once, and
 * both paths end in offerTextLazily, which applies the size limit and turns exceptions into a
 * message and false.
 */
#include "framework/controls/line_copy.h"

#include "framework/controls/event.h"

#include <cmath>
#include <cstring>
#include <new>
#include <string>
#include <utility>

namespace fw {

namespace {

std::string sizeText(std::int64_t bytes) {
    const double mib = static_cast<double>(bytes) / (1024.0 * 1024.0);
    // Rounds to the nearest whole unit: 1572864 bytes are 1.5 and print as "2 MiB".
    return std::to_string(std::llround(mib)) + " MiB";
}

}  // namespace

bool offerTextLazily(std::int64_t size, Clipboard::TextMaker make) {
    if (size > Clipboard::kLargestText) {
        showErrorMessage("テキストが大きすぎるため (" + sizeText(size) +
                         ")、クリップボードにはコピーしませんでした。"
                         "コピーできるのは " +
                         sizeText(Clipboard::kLargestText + 1) + " 未満のテキストです。");
        return false;
    }
    services().clipboard().setLazyText(size, [make = std::move(make)](char* out) {
        // Runs when another program pastes: a failure is told here, never thrown into Qt.
        try {
            return make(out);
        } catch (const std::bad_alloc&) {
            showErrorMessage("メモリが足りないため、クリップボードのテキストを作れませんでした。");
        } catch (...) {
            reportUncaught(std::current_exception());
        }
        return false;
    });
    return true;
}

bool copyLines(const std::shared_ptr<LineSource>& source, LinePos a, LinePos b) {
    const std::int64_t size = source->textSize(a, b);
    // A text over the limit is refused before anything is made.
    if (source->unchanging() || size > Clipboard::kLargestText) {
        // An oversized text comes here even if its source can change: offerTextLazily returns
        // false before storing the callback, so it never runs.
        return offerTextLazily(size,
                               [source, a, b](char* out) { return source->text(a, b, '\n', out); });
    }
    auto text = std::make_shared<std::string>(static_cast<std::size_t>(size), '\0');
    // A failed read returns before the clipboard is touched.
    if (!source->text(a, b, '\n', text->data())) return false;
    // Holding the shared string keeps its bytes alive after this function returns.
    return offerTextLazily(size, [text](char* out) {
        std::memcpy(out, text->data(), text->size());
        return true;
    });
}

}  // namespace fw
