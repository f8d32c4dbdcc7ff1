#include "framework/services/realservices.h"

#include "framework/services/sound.h"

#include <QApplication>
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QClipboard>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMediaDevices>
#include <QMimeData>
#include <QTextToSpeech>

namespace fw {

// ---- Held keys ----

namespace {

enum class Pad { Main, Keypad, Either };

struct KeyRow {
    int mac;     // macOS virtual key code
    int qtKey;   // 0: no Qt key maps here
    Pad pad;     // whether the Qt key must carry the keypad modifier
    int evdev;   // Linux input event code (XKB key code - 8), -1: none
};

// One row per physical key. Qt keys follow the US layout's unshifted legends, with the
// Japanese layout's own legends (yen, caret, at, colon, ro) where they differ.
constexpr KeyRow kKeyTable[] = {
    {0, Qt::Key_A, Pad::Main, 30},          {1, Qt::Key_S, Pad::Main, 31},
    {2, Qt::Key_D, Pad::Main, 32},          {3, Qt::Key_F, Pad::Main, 33},
    {4, Qt::Key_H, Pad::Main, 35},          {5, Qt::Key_G, Pad::Main, 34},
    {6, Qt::Key_Z, Pad::Main, 44},          {7, Qt::Key_X, Pad::Main, 45},
    {8, Qt::Key_C, Pad::Main, 46},          {9, Qt::Key_V, Pad::Main, 47},
    {10, 0, Pad::Main, 86},                 {11, Qt::Key_B, Pad::Main, 48},
    {12, Qt::Key_Q, Pad::Main, 16},         {13, Qt::Key_W, Pad::Main, 17},
    {14, Qt::Key_E, Pad::Main, 18},         {15, Qt::Key_R, Pad::Main, 19},
    {16, Qt::Key_Y, Pad::Main, 21},         {17, Qt::Key_T, Pad::Main, 20},
    {18, Qt::Key_1, Pad::Main, 2},          {19, Qt::Key_2, Pad::Main, 3},
    {20, Qt::Key_3, Pad::Main, 4},          {21, Qt::Key_4, Pad::Main, 5},
    {22, Qt::Key_6, Pad::Main, 7},          {23, Qt::Key_5, Pad::Main, 6},
    {24, Qt::Key_Equal, Pad::Main, 13},     {24, Qt::Key_AsciiCircum, Pad::Main, -1},
    {25, Qt::Key_9, Pad::Main, 10},         {26, Qt::Key_7, Pad::Main, 8},
    {27, Qt::Key_Minus, Pad::Main, 12},     {28, Qt::Key_8, Pad::Main, 9},
    {29, Qt::Key_0, Pad::Main, 11},         {30, Qt::Key_BracketRight, Pad::Main, 27},
    {31, Qt::Key_O, Pad::Main, 24},         {32, Qt::Key_U, Pad::Main, 22},
    {33, Qt::Key_BracketLeft, Pad::Main, 26}, {33, Qt::Key_At, Pad::Main, -1},
    {34, Qt::Key_I, Pad::Main, 23},         {35, Qt::Key_P, Pad::Main, 25},
    {36, Qt::Key_Return, Pad::Main, 28},    {37, Qt::Key_L, Pad::Main, 38},
    {38, Qt::Key_J, Pad::Main, 36},         {39, Qt::Key_Apostrophe, Pad::Main, 40},
    {39, Qt::Key_Colon, Pad::Main, -1},     {40, Qt::Key_K, Pad::Main, 37},
    {41, Qt::Key_Semicolon, Pad::Main, 39}, {42, Qt::Key_Backslash, Pad::Main, 43},
    {43, Qt::Key_Comma, Pad::Main, 51},     {44, Qt::Key_Slash, Pad::Main, 53},
    {45, Qt::Key_N, Pad::Main, 49},         {46, Qt::Key_M, Pad::Main, 50},
    {47, Qt::Key_Period, Pad::Main, 52},    {48, Qt::Key_Tab, Pad::Main, 15},
    {48, Qt::Key_Backtab, Pad::Main, -1},   {49, Qt::Key_Space, Pad::Main, 57},
    {50, Qt::Key_QuoteLeft, Pad::Main, 41}, {51, Qt::Key_Backspace, Pad::Main, 14},
    {53, Qt::Key_Escape, Pad::Main, 1},     {54, Qt::Key_Super_R, Pad::Main, 126},
    {55, Qt::Key_Meta, Pad::Main, 125},     {55, Qt::Key_Super_L, Pad::Main, -1},
    {56, Qt::Key_Shift, Pad::Main, 42},     {57, Qt::Key_CapsLock, Pad::Main, 58},
    {58, Qt::Key_Alt, Pad::Main, 56},       {59, Qt::Key_Control, Pad::Main, 29},
    {60, 0, Pad::Main, 54},                 {61, Qt::Key_AltGr, Pad::Main, 100},
    {62, 0, Pad::Main, 97},                 {64, Qt::Key_F17, Pad::Either, 187},
    {65, Qt::Key_Period, Pad::Keypad, 83},  {65, Qt::Key_Comma, Pad::Keypad, -1},
    {67, Qt::Key_Asterisk, Pad::Keypad, 55}, {69, Qt::Key_Plus, Pad::Keypad, 78},
    {71, Qt::Key_Clear, Pad::Either, 69},   {71, Qt::Key_NumLock, Pad::Either, -1},
    {72, Qt::Key_VolumeUp, Pad::Either, 115}, {73, Qt::Key_VolumeDown, Pad::Either, 114},
    {74, Qt::Key_VolumeMute, Pad::Either, 113}, {75, Qt::Key_Slash, Pad::Keypad, 98},
    {76, Qt::Key_Enter, Pad::Either, 96},   {78, Qt::Key_Minus, Pad::Keypad, 74},
    {79, Qt::Key_F18, Pad::Either, 188},    {80, Qt::Key_F19, Pad::Either, 189},
    {81, Qt::Key_Equal, Pad::Keypad, 117},  {82, Qt::Key_0, Pad::Keypad, 82},
    {83, Qt::Key_1, Pad::Keypad, 79},       {84, Qt::Key_2, Pad::Keypad, 80},
    {85, Qt::Key_3, Pad::Keypad, 81},       {86, Qt::Key_4, Pad::Keypad, 75},
    {87, Qt::Key_5, Pad::Keypad, 76},       {88, Qt::Key_6, Pad::Keypad, 77},
    {89, Qt::Key_7, Pad::Keypad, 71},       {90, Qt::Key_F20, Pad::Either, 190},
    {91, Qt::Key_8, Pad::Keypad, 72},       {92, Qt::Key_9, Pad::Keypad, 73},
    {93, Qt::Key_yen, Pad::Main, 124},      {94, Qt::Key_Underscore, Pad::Main, 89},
    {95, 0, Pad::Keypad, 95},               {95, 0, Pad::Keypad, 121},
    {96, Qt::Key_F5, Pad::Either, 63},      {97, Qt::Key_F6, Pad::Either, 64},
    {98, Qt::Key_F7, Pad::Either, 65},      {99, Qt::Key_F3, Pad::Either, 61},
    {100, Qt::Key_F8, Pad::Either, 66},     {101, Qt::Key_F9, Pad::Either, 67},
    {102, Qt::Key_Eisu_toggle, Pad::Main, 123}, {102, Qt::Key_Muhenkan, Pad::Main, 94},
    {103, Qt::Key_F11, Pad::Either, 87},    {104, Qt::Key_Hangul, Pad::Main, 122},
    {104, Qt::Key_Henkan, Pad::Main, 92},   {104, Qt::Key_Hiragana_Katakana, Pad::Main, 93},
    {105, Qt::Key_F13, Pad::Either, 183},   {106, Qt::Key_F16, Pad::Either, 186},
    {107, Qt::Key_F14, Pad::Either, 184},   {109, Qt::Key_F10, Pad::Either, 68},
    {111, Qt::Key_F12, Pad::Either, 88},    {113, Qt::Key_F15, Pad::Either, 185},
    {114, Qt::Key_Help, Pad::Either, 138},  {114, Qt::Key_Insert, Pad::Either, 110},
    {115, Qt::Key_Home, Pad::Main, 102},    {116, Qt::Key_PageUp, Pad::Main, 104},
    {117, Qt::Key_Delete, Pad::Main, 111},  {118, Qt::Key_F4, Pad::Either, 62},
    {119, Qt::Key_End, Pad::Main, 107},     {120, Qt::Key_F2, Pad::Either, 60},
    {121, Qt::Key_PageDown, Pad::Main, 109}, {122, Qt::Key_F1, Pad::Either, 59},
    {123, Qt::Key_Left, Pad::Main, 105},    {124, Qt::Key_Right, Pad::Main, 106},
    {125, Qt::Key_Down, Pad::Main, 108},    {126, Qt::Key_Up, Pad::Main, 103},
};

bool padMatches(Pad pad, bool keypad) {
    return pad == Pad::Either || (pad == Pad::Keypad) == keypad;
}

}  // namespace

int macVirtualKeyCode(int qtKey, bool keypad, uint32_t xkbKeycode) {
    if (xkbKeycode > 8) {
        const int evdev = static_cast<int>(xkbKeycode) - 8;
        for (const KeyRow& row : kKeyTable)
            if (row.evdev == evdev) return row.mac;
    }
    if (qtKey == 0) return -1;
    for (const KeyRow& row : kKeyTable)
        if (row.qtKey == qtKey && padMatches(row.pad, keypad)) return row.mac;
    return -1;
}

RealHeldKeys::RealHeldKeys() {
    const QString platform = QGuiApplication::platformName();
    useScanCodes_ = platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
    if (QCoreApplication* app = QCoreApplication::instance()) {
        app->installEventFilter(this);
        if (auto* gui = qobject_cast<QGuiApplication*>(app)) {
            connect(gui, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
                if (s != Qt::ApplicationActive) forgetAll();
            });
        }
    }
}

bool RealHeldKeys::AsyncKeyDown(int code) {
    for (const auto& [key, mac] : held_)
        if (mac == code) return true;
    return false;
}

bool RealHeldKeys::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool keypad = key->modifiers().testFlag(Qt::KeypadModifier);
        const uint32_t scan = useScanCodes_ ? key->nativeScanCode() : 0;
        const int mac = macVirtualKeyCode(key->key(), keypad, scan);
        // The same event passes here once per object it is delivered to; the map makes the
        // repeats harmless.
        const uint64_t id = scan > 8 ? (uint64_t{1} << 40) | scan
                                     : (static_cast<uint64_t>(static_cast<uint32_t>(key->key())) << 1) | keypad;
        if (event->type() == QEvent::KeyRelease) {
            if (key->isAutoRepeat()) break;  // X11 repeats send release/press pairs
            held_.erase(id);
            if (mac >= 0) std::erase_if(held_, [mac](const auto& entry) { return entry.second == mac; });
        } else if (mac >= 0) {
            held_[id] = mac;
        }
        break;
    }
    case QEvent::ApplicationDeactivate:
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

RealSpeech::RealSpeech() : queue_([this](const std::string& text) { return start(text); }) {
    // A text the engine took but never began speaking must not hold up the queue for good.
    startWatch_.setSingleShot(true);
    startWatch_.setInterval(10000);
    connect(&startWatch_, &QTimer::timeout, this, [this] {
        if (!started_ && queue_.busy()) queue_.finished();
    });
}

RealSpeech::~RealSpeech() = default;

bool RealSpeech::ensureEngine() {
    if (engineTried_) return engine_ != nullptr;
    engineTried_ = true;
    const QStringList available = QTextToSpeech::availableEngines();
    for (const QString& name : {QStringLiteral("speechd"), QStringLiteral("flite")}) {
        if (!available.contains(name)) continue;
        auto* engine = new QTextToSpeech(name, this);
        if (engine->state() != QTextToSpeech::Error) {
            engine_ = engine;
            break;
        }
        delete engine;
    }
    if (!engine_) return false;
    connect(engine_, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State state) {
        if (state == QTextToSpeech::Speaking || state == QTextToSpeech::Paused) {
            started_ = true;
            startWatch_.stop();
        } else if (queue_.busy() && (started_ || state == QTextToSpeech::Error)) {
            // A Ready before the text was heard speaking is no end of it.
            startWatch_.stop();
            queue_.finished();
        }
    });
    return true;
}

bool RealSpeech::start(const std::string& text) {
    if (!engine_ || engine_->state() == QTextToSpeech::Error) return false;
    started_ = false;
    engine_->say(QString::fromStdString(text));
    if (engine_->state() == QTextToSpeech::Error) return false;
    startWatch_.start();
    return true;
}

void RealSpeech::Speak(const std::string& text) {
    // An empty text sounds like nothing, so it need not wait for a turn.
    if (QString::fromStdString(text).trimmed().isEmpty()) return;
    if (!ensureEngine()) return;
    queue_.push(text);
}

// ---- Sound ----

void RealSoundOutput::play(const Sound& sound) {
    constexpr int kMaxOverlapping = 8;
    if (sound.samples().empty() || active_ >= kMaxOverlapping) return;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return;
    QAudioFormat format;
    format.setSampleRate(sound.sampleRate());
    format.setChannelCount(sound.channels());
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) return;

    auto* sink = new QAudioSink(device, format, this);
    auto* buffer = new QBuffer(sink);
    buffer->setData(reinterpret_cast<const char*>(sound.samples().data()),
                    static_cast<qsizetype>(sound.samples().size() * sizeof(int16_t)));
    buffer->open(QIODevice::ReadOnly);
    ++active_;
    connect(sink, &QAudioSink::stateChanged, this, [this, sink](QAudio::State state) {
        if (state == QAudio::IdleState) {
            sink->stop();  // played to the end; stop() brings StoppedState
        } else if (state == QAudio::StoppedState) {
            if (sink->property("kestrinDone").toBool()) return;
            sink->setProperty("kestrinDone", true);
            --active_;
            sink->deleteLater();
        }
    });
    sink->start(buffer);
    if (sink->error() != QAudio::NoError && !sink->property("kestrinDone").toBool()) {
        sink->setProperty("kestrinDone", true);
        --active_;
        sink->deleteLater();
    }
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

Services& services() {
    // Never destroyed: the real services hold Qt objects that must not outlive the
    // application object, and the process ends right after it.
    static Services* instance = new Services;
    return *instance;
}

}  // namespace fw
