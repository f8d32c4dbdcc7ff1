#pragma once
// The real clipboard service in place of a fixture's fake, for as long as the guard lives, and
// the clipboard's text read as another program asks for it: through the offered data, made
// then and not before.

#include "framework/services/realservices.h"
#include "framework/services/seams.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <string>

namespace testsupport {

struct RealClipboard : fw::RealClipboard {
    using Interface = fw::Clipboard;
};
using ScopedRealClipboard = fw::ScopedFake<RealClipboard>;

inline std::string pastedElsewhere() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data ? data->text().toStdString() : std::string();
}

}  // namespace testsupport
