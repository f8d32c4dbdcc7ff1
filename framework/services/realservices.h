#pragma once
// The real implementations behind the seams of seams.h, on Qt.

#include "framework/services/backends.h"
#include "framework/services/keycodes.h"
#include "framework/services/seams.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <thread>

class QThread;

namespace fw {

class SpeechHost;

// Follows the key presses and releases that reach this program through an application-wide
// event filter. Keys typed into other programs never arrive here. A release can go astray
// whenever the keyboard changes hands (the program loses the focus, a dialog or another of its
// windows takes the keyboard or gives it back, the focus moves on), so everything held is
// forgotten then: a key still down reports itself again by its next repeat.
class RealHeldKeys : public QObject, public HeldKeys {
    Q_OBJECT
public:
    RealHeldKeys();
    bool AsyncKeyDown(int macVirtualKeyCode) override;
    std::uint64_t Presses(int macVirtualKeyCode) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void forgetAll() { held_.clear(); }
    // Physical key (scan code, or Qt key and keypad flag) -> the code recorded at its press,
    // so a release finds the press even when modifiers changed the Qt key in between.
    std::map<uint64_t, int> held_;
    // Code -> presses seen; kept when the held keys are forgotten, as those presses took place.
    std::map<int, std::uint64_t> presses_;
};

// Texts wait their turn: the next one starts only once the one being spoken has finished.
class SpeechQueue {
public:
    // start begins speaking a text and returns false when nothing could be started.
    explicit SpeechQueue(std::function<bool(const std::string&)> start) : start_(std::move(start)) {}
    void push(const std::string& text);
    // The text being spoken has ended (or failed); the next one starts.
    void finished();
    bool busy() const { return busy_; }
    size_t waiting() const { return waiting_.size(); }

private:
    void startNext();
    std::function<bool(const std::string&)> start_;
    std::deque<std::string> waiting_;
    bool busy_ = false;
};

// Speaks through a speech engine made on a thread of its own, so that the seconds its making
// may take never hold up the window: texts that arrive meanwhile wait in the queue and are
// spoken, in order, once it is ready; with no engine at all speaking does nothing. The engine
// is made on the first text, or ahead of it by prepare(). Quitting gives the engine a moment to
// go, but does not wait for one still being made or for a speech service that does not answer.
class RealSpeech : public QObject, public Speech {
    Q_OBJECT
public:
    // makeEngine runs on the speech thread; by default the speech module's engine.
    explicit RealSpeech(SpeechEngineMaker makeEngine = makeModuleSpeechEngine);
    ~RealSpeech() override;
    void Speak(const std::string& text) override;
    void prepare() override;

private:
    enum class Engine { None, Making, Ready, Missing };
    void made(bool ok);
    void stateChanged(SpeechEngine::State state);
    bool start(const std::string& text);
    void stopThread();
    SpeechEngineMaker makeEngine_;
    Engine engine_ = Engine::None;
    QThread* thread_ = nullptr;
    SpeechHost* host_ = nullptr;  // lives on thread_ and holds the engine there
    std::deque<std::string> held_;             // texts that came while the engine was being made
    bool started_ = false;  // the current text has been seen speaking
    QTimer startWatch_;
    SpeechQueue queue_;
};

// The clicks play through the sound module, which is loaded on a worker thread at the first
// click: that click goes without its sound rather than late, the later ones play. Without the
// module or an audio device, clicks are skipped.
class RealSoundOutput : public QObject, public SoundOutput {
    Q_OBJECT
public:
    ~RealSoundOutput() override;
    void play(const Sound& sound) override;
    // Clicks still sounding.
    int active() const { return backend_ ? backend_->active() : 0; }
    // Whether the module has been loaded (and clicks can sound).
    bool ready() const { return backend_ != nullptr; }

private:
    bool loading_ = false;
    std::thread loader_;
    std::unique_ptr<AudioBackend> backend_;
};

class RealClipboard : public Clipboard {
public:
    std::string text() override;
    void setText(const std::string& text) override;
    void setLazyText(std::int64_t size, TextMaker make) override;
};

// A modal QFileDialog::getOpenFileName: the one nested event loop of the program, accepted
// because its callers need the answer before they go on.
class RealOpenDialog : public OpenDialog {
public:
    std::optional<std::string> chooseFile(const std::vector<FileFilter>& filters) override;
};

// Counted from the monotonic clock's origin (system start), not from the first call: a count
// that began at the first mouse press would make that press look like half a double click.
class RealTicks : public TickCounter {
public:
    int64_t Ticks() override {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
        return ms.count() * 60 / 1000;
    }
};

class RealRandom : public Random {
public:
    RealRandom() : engine_(std::random_device{}()) {}
    // 53 random bits scaled by 2^-53: never 1.0.
    double next() override { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

private:
    std::mt19937_64 engine_;
};

// Qt 6.4 offers no capability for it, so the platform plugin decides: the Wayland ones
// ("wayland", "wayland-egl" ...) report every window at 0, 0 and ignore the places asked for.
class RealWindowPlaces : public WindowPlaces {
public:
    bool reported() override;
};

}  // namespace fw
