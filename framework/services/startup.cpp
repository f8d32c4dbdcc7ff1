#include "framework/services/startup.h"

#include <future>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef KESTRIN_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace fw {

namespace {
std::future<void>& fontSetup() {
    static std::future<void> running;
    return running;
}
}  // namespace

void beginStartup() {
#ifdef __GLIBC__
    // Every thread that allocates would otherwise get a heap of its own, and the memory freed in
    // the short-lived start-up threads would stay with theirs; a calculator's few threads share one.
    mallopt(M_ARENA_MAX, 1);
#endif
#ifdef KESTRIN_HAVE_FONTCONFIG
    // Two threads loading the configuration at once would each load it in full, so the toolkit
    // must not lay out text before awaitStartup returns.
    if (!fontSetup().valid()) fontSetup() = std::async(std::launch::async, [] { FcInit(); });
#endif
}

void awaitStartup() {
    if (fontSetup().valid()) fontSetup().get();
}

}  // namespace fw
