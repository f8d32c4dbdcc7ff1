#include "framework/services/fontsetup.h"

#include <future>

#ifdef KESTRIN_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace fw {

namespace {
std::future<void>& setup() {
    static std::future<void> running;
    return running;
}
}  // namespace

void startFontSetup() {
#ifdef KESTRIN_HAVE_FONTCONFIG
    // Two threads loading the configuration at once would each load it in full, so the toolkit
    // must not lay out text before awaitFontSetup returns.
    if (!setup().valid()) setup() = std::async(std::launch::async, [] { FcInit(); });
#endif
}

void awaitFontSetup() {
    if (setup().valid()) setup().get();
}

}  // namespace fw
