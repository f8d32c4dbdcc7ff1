// The preferences loader of the real window on any file content: the bytes become Kestrin.json
// in a private data folder, and the window's Open loads them.

#include "support.h"
#include "framework/services/files.h"
#include "main/program.h"

#include <QTemporaryDir>

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::application();
    static QTemporaryDir home;
    static const std::string folder = [] {
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        const std::string f = home.path().toStdString() + "/Kestrin";
        fw::createFolder(f);
        return f;
    }();
    static std::unique_ptr<kestrin::MW> window = kestrin::makeMainWindow();
    if (!fw::writeWholeFile(folder + "/Kestrin.json", std::string(reinterpret_cast<const char*>(data), size)))
        std::abort();
    window->LoadPreferences();
    return 0;
}
