// The shell's routines on the main window: speech, the input source and the preferences file.

#include "app/mw.h"
#include "app/resources.h"
#include "framework/services/files.h"
#include "framework/services/json.h"
#include "framework/services/seams.h"

#include <QApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <optional>

namespace kestrin {

void MW::keepInputMethod(fw::RectControl& field) { inputMethodFields_.push_back(field.widget()); }

void MW::KeyScript(std::int64_t mode) {
    const bool inputMethodOn = mode != 0;
    // The fields given to keepInputMethod (page 4's) keep the user's input method.
    const auto kept = [this](QWidget* w) {
        return std::find(inputMethodFields_.begin(), inputMethodFields_.end(), w) !=
               inputMethodFields_.end();
    };
    for (QWidget* child : widget()->findChildren<QWidget*>()) {
        if (kept(child)) continue;
        child->setAttribute(Qt::WA_InputMethodEnabled, inputMethodOn);
    }
    widget()->setAttribute(Qt::WA_InputMethodEnabled, inputMethodOn);
    if (!inputMethodOn) {
        QWidget* focus = QApplication::focusWidget();
        if (!kept(focus)) QGuiApplication::inputMethod()->reset();
    }
    QGuiApplication::inputMethod()->update(Qt::ImEnabled);
}

void MW::Say(const std::string& text) {
    if (!speaking) return;
    fw::services().speech().Speak(text);
}


// ---- Preferences -------------------------------------------------------------------------------

namespace {

constexpr std::size_t kPreferencesLimit = 1u << 20;

std::string preferencesFolder() {
    const std::string base = fw::applicationDataFolder();
    return base.empty() ? std::string() : fw::childPath(base, "Kestrin");
}

// A position saved on a screen that is no longer there would leave a borderless window out of
// reach: keep the whole window on the screen it overlaps most, or on the primary screen.
QPoint onScreen(QPoint topLeft, QSize size) {
    const QRect wanted(topLeft, size);
    const QList<QScreen*> screens = QGuiApplication::screens();
    QScreen* best = QGuiApplication::primaryScreen();
    std::int64_t bestArea = -1;
    for (QScreen* s : screens) {
        const QRect area = s->availableGeometry();
        if (area.contains(wanted)) return topLeft;
        const QRect overlap = area.intersected(wanted);
        const std::int64_t a = overlap.isEmpty() ? 0 : std::int64_t(overlap.width()) * overlap.height();
        if (a > bestArea) { bestArea = a; best = s; }
    }
    if (!best) return topLeft;
    const QRect area = best->availableGeometry();
    const int x = std::clamp(topLeft.x(), area.left(), std::max(area.left(), area.right() - size.width() + 1));
    const int y = std::clamp(topLeft.y(), area.top(), std::max(area.top(), area.bottom() - size.height() + 1));
    return {x, y};
}

// What the folder's file gave: its object, or nothing when there is no file or it holds no
// object; or why a file that is there could not be read.
struct SavedPreferences {
    std::optional<fw::JSONItem> object;
    std::optional<std::string> unreadable;
};

SavedPreferences savedPreferences(const std::string& folder) {
    if (folder.empty() || !fw::folderExists(folder)) return {};
    const std::string file = fw::childPath(folder, "Kestrin.json");
    // Ours is some fifty bytes; a file past the limit is damaged, and reading and parsing it
    // would hold up the opening window. It gets the defaults and stays until the next save.
    std::string error;
    fw::ReadFailure failure{};
    const auto text = fw::readWholeFile(file, &error, kPreferencesLimit, &failure);
    if (!text) {
        if (failure == fw::ReadFailure::unreadable) return {std::nullopt, error};
        return {};
    }
    // A blank file counts as an empty object; anything else that is no object restores nothing.
    auto parsed = fw::JSONItem::parse(*text);
    if (!parsed) return {};
    return {std::move(parsed.object), std::nullopt};
}

}  // namespace

void MW::LoadPreferences() {
    if (const auto saved = savedPreferences(preferencesFolder()).object) {
        // Members of the wrong type keep their defaults, one by one.
        const auto top = saved->integer("Windowtop");
        const auto left = saved->integer("Windowleft");
        if (top || left) {
            const QPoint wanted(static_cast<int>(std::clamp<std::int64_t>(
                                    left.value_or(Left()), INT_MIN / 2, INT_MAX / 2)),
                                static_cast<int>(std::clamp<std::int64_t>(
                                    top.value_or(Top()), INT_MIN / 2, INT_MAX / 2)));
            const QPoint fixed =
                onScreen(wanted, QSize(static_cast<int>(Width()), static_cast<int>(Height())));
            if (top) SetTop(fixed.y());
            if (left) SetLeft(fixed.x());
        }
        if (const auto s = saved->boolean("speaking")) speaking = *s;
    }
    frame_->speaker.SetBackdrop(speaking ? Speaker0() : Speaker1());
    frame_->speaker.setAccessibleChecked(speaking);
    // With reading aloud on, the speech engine is made (on its own thread) once the window
    // has been shown, so the first result finds it ready.
    if (speaking) whenPainted([] { fw::services().speech().prepare(); });
}

void MW::SavePreferences() {
    fw::JSONItem json;
    const std::string folder = preferencesFolder();
    if (folder.empty()) return;
    if (!fw::folderExists(folder) && !fw::createFolder(folder)) return;
    // A file that is there but cannot be read may still hold what the user had: it stays.
    const std::string file = fw::childPath(folder, "Kestrin.json");
    const SavedPreferences saved = savedPreferences(folder);
    if (saved.unreadable) {
        qWarning("Kestrin: the preferences file %s cannot be read (%s); it is left as it is",
                 file.c_str(), saved.unreadable->c_str());
        return;
    }
    if (fw::services().windowPlaces().reported()) {
        json.set("Windowtop", static_cast<std::int64_t>(Top()));
        json.set("Windowleft", static_cast<std::int64_t>(Left()));
    } else if (saved.object) {
        // The desktop keeps the window's place to itself: the place saved where the platform
        // told it (an X11 session) stays for the next such session.
        for (const char* member : {"Windowtop", "Windowleft"})
            if (const auto v = saved.object->integer(member)) json.set(member, *v);
    }
    json.set("speaking", speaking);
    // Written through a temporary file renamed into place only once it is on disk: a crash or a
    // full disk mid-save keeps the old file. The window is closing, so the failure goes to the log.
    std::string error;
    if (!fw::writeWholeFile(file, json.ToString(), &error))
        qWarning("Kestrin: the preferences were not saved to %s: %s", file.c_str(), error.c_str());
}

}  // namespace kestrin
