#pragma once
// The services that reach outside the program (keyboard state, speech, audio, clipboard, the
// open dialog, time and chance, what the platform tells of window places), each behind an
// interface so tests can put a fake in its place.
// fw::services() hands out the current implementation; the real one is made on first use.
// A test swaps in a fake for its own scope:
//
//     fw::ScopedFake<fw::FakeClipboard> clipboard;
//     ...code under test...  clipboard->text() ...
//
// and the implementation that was there before comes back when the guard goes.

#include "framework/services/filetype.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fw {

class Sound;

// Whether the key with a macOS virtual key code (0 to 127) is held down now.
class HeldKeys {
public:
    virtual ~HeldKeys() = default;
    virtual bool AsyncKeyDown(int macVirtualKeyCode) = 0;
    // How many presses of the key have reached the program so far (a key held down counts
    // once): a caller that compares two counts learns of a tap that came and went in between.
    virtual std::uint64_t Presses(int macVirtualKeyCode) = 0;
};

// Speaks a text; speech already under way is never cut off by a later text.
class Speech {
public:
    virtual ~Speech() = default;
    virtual void Speak(const std::string& text) = 0;
    // Texts may come soon: get ready to speak them, without waiting for it.
    virtual void prepare() {}
};

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual void play(const Sound& sound) = 0;
};

class Clipboard {
public:
    // Writes a lazily offered text, exactly the bytes announced, when a program pastes it;
    // false when it cannot (the maker tells the user why), and the paste then receives an
    // empty text.
    using TextMaker = std::function<bool(char* out)>;
    // The largest text offered: programs that paste keep text sizes in 32 bits.
    static constexpr std::int64_t kLargestText = (std::int64_t{1} << 31) - 1;

    virtual ~Clipboard() = default;
    virtual std::string text() = 0;
    virtual void setText(const std::string& text) = 0;
    // Offers a text of size bytes without making it: make runs each time a program pastes.
    virtual void setLazyText(std::int64_t size, TextMaker make) = 0;
};

// Asks the user for a file to open; the path, or nothing when the user cancels.
class OpenDialog {
public:
    virtual ~OpenDialog() = default;
    virtual std::optional<std::string> chooseFile(const std::vector<FileFilter>& filters) = 0;
};

// Ticks of 1/60 s, monotonic.
class TickCounter {
public:
    virtual ~TickCounter() = default;
    virtual int64_t Ticks() = 0;
};

// Uniform numbers in [0, 1).
class Random {
public:
    virtual ~Random() = default;
    virtual double next() = 0;
};

// Whether the platform tells the program where its windows stand and lets it place them. Not
// on Wayland: there the desktop alone places windows and keeps their places to itself.
class WindowPlaces {
public:
    virtual ~WindowPlaces() = default;
    virtual bool reported() = 0;
};

// ---- Fakes ----

class FakeHeldKeys : public HeldKeys {
public:
    using Interface = HeldKeys;
    bool AsyncKeyDown(int code) override { return held_.count(code) != 0; }
    std::uint64_t Presses(int code) override { return presses_[code]; }
    void press(int code) {
        if (held_.insert(code).second) ++presses_[code];
    }
    void release(int code) { held_.erase(code); }
    void releaseAll() { held_.clear(); }

private:
    std::set<int> held_;
    std::map<int, std::uint64_t> presses_;
};

class FakeSpeech : public Speech {
public:
    using Interface = Speech;
    void Speak(const std::string& text) override { spoken_.push_back(text); }
    void prepare() override { ++prepared_; }
    const std::vector<std::string>& spoken() const { return spoken_; }
    int prepared() const { return prepared_; }
    void clear() { spoken_.clear(); }

private:
    std::vector<std::string> spoken_;
    int prepared_ = 0;
};

class FakeSoundOutput : public SoundOutput {
public:
    using Interface = SoundOutput;
    void play(const Sound& sound) override;
    // The names of the sounds played, in order ("Ent" for Ent.aiff).
    const std::vector<std::string>& played() const { return played_; }
    void clear() { played_.clear(); }

private:
    std::vector<std::string> played_;
};

class FakeClipboard : public Clipboard {
public:
    using Interface = Clipboard;
    // A lazily offered text is made here, as a paste would make it.
    std::string text() override {
        if (!make_) return text_;
        ++pastes_;
        std::string text(static_cast<std::size_t>(lazySize_), '\0');
        return make_(text.data()) ? text : std::string();
    }
    void setText(const std::string& text) override {
        text_ = text;
        make_ = nullptr;
        ++writes_;
    }
    void setLazyText(std::int64_t size, TextMaker make) override {
        text_.clear();
        make_ = std::move(make);
        lazySize_ = size;
        pastes_ = 0;
        ++writes_;
    }
    int writes() const { return writes_; }
    bool holdsLazyText() const { return static_cast<bool>(make_); }
    // The size announced with the lazy text, and how often it was made.
    std::int64_t lazySize() const { return lazySize_; }
    int pastes() const { return pastes_; }

private:
    std::string text_;
    TextMaker make_;
    std::int64_t lazySize_ = 0;
    int writes_ = 0, pastes_ = 0;
};

class FakeOpenDialog : public OpenDialog {
public:
    using Interface = OpenDialog;
    std::optional<std::string> chooseFile(const std::vector<FileFilter>& filters) override {
        lastFilters_ = filters;
        ++asked_;
        return answer_;
    }
    // The path the "user" picks next; nothing means Cancel.
    void setAnswer(std::optional<std::string> path) { answer_ = std::move(path); }
    int asked() const { return asked_; }
    const std::vector<FileFilter>& lastFilters() const { return lastFilters_; }

private:
    std::optional<std::string> answer_;
    std::vector<FileFilter> lastFilters_;
    int asked_ = 0;
};

class FakeTicks : public TickCounter {
public:
    using Interface = TickCounter;
    int64_t Ticks() override { return now_; }
    void set(int64_t ticks) { now_ = ticks; }
    void advance(int64_t ticks) { now_ += ticks; }

private:
    int64_t now_ = 0;
};

class FakeRandom : public Random {
public:
    using Interface = Random;
    FakeRandom() = default;
    explicit FakeRandom(std::vector<double> sequence) : sequence_(std::move(sequence)) {}
    // Yields the sequence in order and then starts it again; 0 when it is empty.
    double next() override {
        if (sequence_.empty()) return 0.0;
        double v = sequence_[position_ % sequence_.size()];
        ++position_;
        return v;
    }
    void setSequence(std::vector<double> sequence) {
        sequence_ = std::move(sequence);
        position_ = 0;
    }

private:
    std::vector<double> sequence_;
    size_t position_ = 0;
};

class FakeWindowPlaces : public WindowPlaces {
public:
    using Interface = WindowPlaces;
    explicit FakeWindowPlaces(bool reported = true) : reported_(reported) {}
    bool reported() override { return reported_; }

private:
    bool reported_;
};

// ---- Access ----

class Services {
public:
    Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    HeldKeys& heldKeys();
    Speech& speech();
    SoundOutput& soundOutput();
    Clipboard& clipboard();
    OpenDialog& openDialog();
    TickCounter& ticks();
    Random& random();
    WindowPlaces& windowPlaces();

    // Each puts an implementation in place and hands back the one it replaces (empty when the
    // real one was never made). Installing nullptr brings the real one back on next use.
    std::unique_ptr<HeldKeys> install(std::unique_ptr<HeldKeys> p) { return swap(heldKeys_, std::move(p)); }
    std::unique_ptr<Speech> install(std::unique_ptr<Speech> p) { return swap(speech_, std::move(p)); }
    std::unique_ptr<SoundOutput> install(std::unique_ptr<SoundOutput> p) { return swap(soundOutput_, std::move(p)); }
    std::unique_ptr<Clipboard> install(std::unique_ptr<Clipboard> p) { return swap(clipboard_, std::move(p)); }
    std::unique_ptr<OpenDialog> install(std::unique_ptr<OpenDialog> p) { return swap(openDialog_, std::move(p)); }
    std::unique_ptr<TickCounter> install(std::unique_ptr<TickCounter> p) { return swap(ticks_, std::move(p)); }
    std::unique_ptr<Random> install(std::unique_ptr<Random> p) { return swap(random_, std::move(p)); }
    std::unique_ptr<WindowPlaces> install(std::unique_ptr<WindowPlaces> p) {
        return swap(windowPlaces_, std::move(p));
    }

private:
    template <class T>
    static std::unique_ptr<T> swap(std::unique_ptr<T>& slot, std::unique_ptr<T> p) {
        std::swap(slot, p);
        return p;
    }

    std::unique_ptr<HeldKeys> heldKeys_;
    std::unique_ptr<Speech> speech_;
    std::unique_ptr<SoundOutput> soundOutput_;
    std::unique_ptr<Clipboard> clipboard_;
    std::unique_ptr<OpenDialog> openDialog_;
    std::unique_ptr<TickCounter> ticks_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<WindowPlaces> windowPlaces_;
};

Services& services();

// Installs a Fake (one of the classes above, or any class with an Interface alias) for the
// guard's lifetime, then puts back what was there before.
template <class Fake>
class ScopedFake {
public:
    using Interface = typename Fake::Interface;

    template <class... Args>
    explicit ScopedFake(Args&&... args) {
        auto fake = std::make_unique<Fake>(std::forward<Args>(args)...);
        fake_ = fake.get();
        previous_ = services().install(std::unique_ptr<Interface>(std::move(fake)));
    }
    ~ScopedFake() { services().install(std::move(previous_)); }
    ScopedFake(const ScopedFake&) = delete;
    ScopedFake& operator=(const ScopedFake&) = delete;

    Fake& operator*() const { return *fake_; }
    Fake* operator->() const { return fake_; }
    Fake* get() const { return fake_; }

private:
    Fake* fake_ = nullptr;
    std::unique_ptr<Interface> previous_;
};

}  // namespace fw
