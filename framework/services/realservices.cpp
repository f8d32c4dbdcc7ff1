#include "framework/services/realservices.h"

#include "framework/services/sound.h"

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLibrary>
#include <QMimeData>
#include <QThread>
#include <QWindow>

#include <mutex>

namespace fw {

// ---- Held keys ----

RealHeldKeys::RealHeldKeys() {
    if (QCoreApplication* app = QCoreApplication::instance()) {
        app->installEventFilter(this);
        if (auto* gui = qobject_cast<QGuiApplication*>(app)) {
            connect(gui, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
                if (s != Qt::ApplicationActive) forgetAll();
            });
            connect(gui, &QGuiApplication::focusWindowChanged, this, [this] { forgetAll(); });
            connect(gui, &QGuiApplication::focusObjectChanged, this, [this] { forgetAll(); });
        }
    }
}

bool RealHeldKeys::AsyncKeyDown(int code) {
    for (const auto& [key, mac] : held_)
        if (mac == code) return true;
    return false;
}

std::uint64_t RealHeldKeys::Presses(int code) {
    const auto found = presses_.find(code);
    return found == presses_.end() ? 0 : found->second;
}

bool RealHeldKeys::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool keypad = key->modifiers().testFlag(Qt::KeypadModifier);
        const uint32_t scan = xkbKeycode(*key);
        const int mac = macVirtualKeyCode(key->key(), keypad, scan);
        // Qt makes a shortcut check of its own for a key event sent from code, without the
        // scan code; it could name another key than its press (keypad 5 as Clear) and would
        // never be released.
        if (event->type() == QEvent::ShortcutOverride && scan == 0 && scanCodesAreXkb()) break;
        // The same event passes here once per object it is delivered to; the map makes the
        // repeats harmless.
        const uint64_t id = scan > 8 ? (uint64_t{1} << 40) | scan
                                     : (static_cast<uint64_t>(static_cast<uint32_t>(key->key())) << 1) | keypad;
        if (event->type() == QEvent::KeyRelease) {
            if (key->isAutoRepeat()) break;  // X11 repeats send release/press pairs
            held_.erase(id);
            if (mac >= 0) std::erase_if(held_, [mac](const auto& entry) { return entry.second == mac; });
        } else if (mac >= 0) {
            if (held_.insert_or_assign(id, mac).second && !key->isAutoRepeat()) ++presses_[mac];
        }
        break;
    }
    case QEvent::ApplicationDeactivate:
    case QEvent::WindowBlocked:    // a modal dialog takes the keyboard
    case QEvent::WindowUnblocked:  // and gives it back, also where the platform says nothing
        forgetAll();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// ---- Speech ----

void SpeechQueue::push(const std::string& text) {
    waiting_.push_back(text);
    if (!busy_) startNext();
}

void SpeechQueue::finished() {
    busy_ = false;
    startNext();
}

void SpeechQueue::startNext() {
    while (!busy_ && !waiting_.empty()) {
        std::string text = std::move(waiting_.front());
        waiting_.pop_front();
        busy_ = start_(text);
    }
}

// ---- Back-end modules ----

void* backendEntry(const char* module, const char* symbol) {
    static std::mutex lock;
    const std::lock_guard<std::mutex> guard(lock);
    const QString folder = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(KESTRIN_BACKEND_REL));
    QLibrary library(QDir(folder).filePath(QString::fromLatin1(module)));
    // Nothing unloads a module: the objects it made live as long as the program.
    if (!library.load()) return nullptr;
    return reinterpret_cast<void*>(library.resolve(symbol));
}

std::unique_ptr<SpeechEngine> makeModuleSpeechEngine(SpeechEngine::StateChanged onState) {
    auto make = reinterpret_cast<MakeSpeechEngineFn>(backendEntry(kSpeechModule, "kestrinMakeSpeechEngine"));
    return std::unique_ptr<SpeechEngine>(make ? make(&onState) : nullptr);
}

// ---- Speech ----

RealSpeech::RealSpeech(SpeechEngineMaker makeEngine)
    : makeEngine_(std::move(makeEngine)), queue_([this](const std::string& text) { return start(text); }) {
    // A text the engine took but never began speaking must not hold up the queue for good.
    startWatch_.setSingleShot(true);
    startWatch_.setInterval(10000);
    connect(&startWatch_, &QTimer::timeout, this, [this] {
        if (!started_ && queue_.busy()) queue_.finished();
    });
    // The engine goes with its thread when the program ends.
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { stopThread(); });
}

RealSpeech::~RealSpeech() { stopThread(); }

// The engine's home on the speech thread. The thread's work holds it, and the RealSpeech only
// through a guarded pointer, so that the work can go on after the RealSpeech stopped waiting.
class SpeechHost : public QObject {
public:
    std::unique_ptr<SpeechEngine> engine;
};

void RealSpeech::stopThread() {
    if (!thread_) return;
    // The engine goes on its own thread, once what runs there now (its making, a text) is over.
    SpeechHost* host = host_;
    QMetaObject::invokeMethod(host, [host] {
        host->engine.reset();
        host->deleteLater();  // as the thread finishes
        QThread::currentThread()->quit();
    });
    // Its making can take seconds and a speech service that does not answer can hold it for
    // good: after a moment the thread is left to finish by itself rather than hold up the quit.
    constexpr int kStopWaitMs = 250;
    connect(thread_, &QThread::finished, thread_, &QObject::deleteLater);
    if (thread_->wait(QDeadlineTimer(kStopWaitMs))) delete thread_;
    thread_ = nullptr;
    host_ = nullptr;
    engine_ = Engine::Missing;
}

void RealSpeech::prepare() {
    if (engine_ != Engine::None) return;
    engine_ = Engine::Making;
    thread_ = new QThread;
    thread_->setObjectName(QStringLiteral("speech"));
    host_ = new SpeechHost;
    host_->moveToThread(thread_);
    thread_->start();
    SpeechHost* host = host_;
    QPointer<RealSpeech> self(this);
    QMetaObject::invokeMethod(host_, [host, self, make = makeEngine_] {
        // Reports come on this thread and are handed to the UI thread.
        auto report = [self](SpeechEngine::State state) {
            QMetaObject::invokeMethod(self, [self, state] { if (self) self->stateChanged(state); }, Qt::QueuedConnection);
        };
        host->engine = make(report);
        const bool ok = host->engine != nullptr;
        QMetaObject::invokeMethod(self, [self, ok] { if (self) self->made(ok); }, Qt::QueuedConnection);
    });
}

void RealSpeech::made(bool ok) {
    if (engine_ != Engine::Making) return;
    engine_ = ok ? Engine::Ready : Engine::Missing;
    std::deque<std::string> held;
    held.swap(held_);
    if (ok)
        for (std::string& text : held) queue_.push(text);
}

void RealSpeech::stateChanged(SpeechEngine::State state) {
    using State = SpeechEngine::State;
    if (state == State::Speaking || state == State::Paused) {
        started_ = true;
        startWatch_.stop();
    } else if (queue_.busy() && (started_ || state == State::Error)) {
        // A Ready before the text was heard speaking is no end of it.
        startWatch_.stop();
        queue_.finished();
    }
}

bool RealSpeech::start(const std::string& text) {
    if (engine_ != Engine::Ready) return false;
    started_ = false;
    startWatch_.start();
    QPointer<RealSpeech> self(this);
    SpeechHost* host = host_;
    QMetaObject::invokeMethod(host_, [host, self, text] {
        if (!host->engine || !host->engine->say(text))
            QMetaObject::invokeMethod(self, [self] { if (self) self->stateChanged(SpeechEngine::State::Error); },
                                      Qt::QueuedConnection);
    });
    return true;
}

void RealSpeech::Speak(const std::string& text) {
    // An empty text sounds like nothing, so it need not wait for a turn.
    if (QString::fromStdString(text).trimmed().isEmpty()) return;
    prepare();
    if (engine_ == Engine::Making) held_.push_back(text);
    else if (engine_ == Engine::Ready) queue_.push(text);
}

// ---- Sound ----

RealSoundOutput::~RealSoundOutput() {
    if (loader_.joinable()) loader_.join();
}

void RealSoundOutput::play(const Sound& sound) {
    if (backend_) {
        backend_->play(sound);
        return;
    }
    if (loading_) return;
    loading_ = true;
    QPointer<RealSoundOutput> self(this);
    loader_ = std::thread([self] {
        auto make = reinterpret_cast<MakeAudioBackendFn>(backendEntry(kSoundModule, "kestrinMakeAudioBackend"));
        if (!make) return;  // no module: clicks stay silent
        QMetaObject::invokeMethod(self.data(), [self, make] {
            if (self) self->backend_.reset(make());
        }, Qt::QueuedConnection);
    });
}

// ---- Clipboard, dialog ----

std::string RealClipboard::text() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text().toStdString() : std::string();
}

void RealClipboard::setText(const std::string& text) {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(QString::fromStdString(text));
}

namespace {

// Plain text that is made when a program asks for it, and handed over as UTF-8 bytes where
// the platform asks for bytes, so a large text is never copied or widened to UTF-16 on the way.
class LazyText : public QMimeData {
public:
    LazyText(std::int64_t size, Clipboard::TextMaker make) : size_(size), make_(std::move(make)) {}
    QStringList formats() const override { return {QStringLiteral("text/plain"), QStringLiteral("text/plain;charset=utf-8")}; }
    bool hasFormat(const QString& mime) const override { return formats().contains(mime); }

protected:
    QVariant retrieveData(const QString& mime, QMetaType type) const override {
        if (!hasFormat(mime)) return {};
        QByteArray bytes;
        try {
            bytes = QByteArray(static_cast<qsizetype>(size_), Qt::Uninitialized);
            if (!make_(bytes.data())) bytes.clear();
        } catch (const std::exception& e) {
            qWarning("The clipboard text could not be made: %s", e.what());
            bytes.clear();
        }
        if (type.id() == QMetaType::QString) return QString::fromUtf8(bytes);
        return bytes;
    }

private:
    std::int64_t size_;
    Clipboard::TextMaker make_;
};

}  // namespace

void RealClipboard::setLazyText(std::int64_t size, TextMaker make) {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setMimeData(new LazyText(size, std::move(make)));
}

std::optional<std::string> RealOpenDialog::chooseFile(const std::vector<FileFilter>& filters) {
    const QString path = QFileDialog::getOpenFileName(QApplication::activeWindow(), QStringLiteral("開く"),
                                                      QString(), QString::fromStdString(dialogFilterText(filters)));
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

bool RealWindowPlaces::reported() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// ---- Access ----

Services::Services() {
    // Key tracking has to run from the start: a key pressed before the first question
    // would otherwise never count as held.
    if (QCoreApplication::instance()) heldKeys_ = std::make_unique<RealHeldKeys>();
}

HeldKeys& Services::heldKeys() {
    if (!heldKeys_) heldKeys_ = std::make_unique<RealHeldKeys>();
    return *heldKeys_;
}
Speech& Services::speech() {
    if (!speech_) speech_ = std::make_unique<RealSpeech>();
    return *speech_;
}
SoundOutput& Services::soundOutput() {
    if (!soundOutput_) soundOutput_ = std::make_unique<RealSoundOutput>();
    return *soundOutput_;
}
Clipboard& Services::clipboard() {
    if (!clipboard_) clipboard_ = std::make_unique<RealClipboard>();
    return *clipboard_;
}
OpenDialog& Services::openDialog() {
    if (!openDialog_) openDialog_ = std::make_unique<RealOpenDialog>();
    return *openDialog_;
}
TickCounter& Services::ticks() {
    if (!ticks_) ticks_ = std::make_unique<RealTicks>();
    return *ticks_;
}
Random& Services::random() {
    if (!random_) random_ = std::make_unique<RealRandom>();
    return *random_;
}
WindowPlaces& Services::windowPlaces() {
    if (!windowPlaces_) windowPlaces_ = std::make_unique<RealWindowPlaces>();
    return *windowPlaces_;
}

Services& services() {
    // Never destroyed: the real services hold Qt objects that must not outlive the
    // application object, and the process ends right after it.
    static Services* instance = new Services;
    return *instance;
}

}  // namespace fw
