/*
 * Checks the replaceable services behind fw::services() from two sides: the fakes that tests
 * install, and the real implementations with the speech queue. A ScopedFake swaps one service for
 * as long as it is in scope, so code that asks fw::services() reaches the fake and the test then
 * reads back what it recorded. The real classes are built directly on the stack instead. The
 * speech tests hand RealSpeech a factory for a test engine and hold that engine back with a
 * promise, which makes it visible whether Speak waited. Counters and texts shared with the engine
 * are atomic or guarded by a mutex, because the engine may run on another thread.
 */
#include <gtest/gtest.h>

#include "framework/services/realservices.h"
#include "framework/services/seams.h"
#include "framework/services/sound.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

namespace {

// Real and Fake must be named by the caller, while Interface is deduced from the accessor passed
// in. The dynamic_cast requires the real service to be in place on entry, so this cannot be called
// while a fake for the same service is alive.
template <class Real, class Fake, class Interface>
void expectScopedFakeRestoresReal(Interface& (fw::Services::*get)()) {
    auto& services = fw::services();
    ASSERT_NE(dynamic_cast<Real*>(&(services.*get)()), nullptr);
    Interface* real = &(services.*get)();
    {
        fw::ScopedFake<Fake> fake;
        EXPECT_EQ(&(services.*get)(), fake.get());
        {
            // Fakes nest: the inner one hides the outer, and its end must bring back the outer
            // fake, not the real service.
            fw::ScopedFake<Fake> inner;
            EXPECT_EQ(&(services.*get)(), inner.get());
        }
        EXPECT_EQ(&(services.*get)(), fake.get());
    }
    // The very object that was there before comes back, not a fresh real one.
    EXPECT_EQ(&(services.*get)(), real);
}

TEST(ScopedFake, InstallsTheFakeAndRestoresTheRealImplementation) {
    using S = fw::Services;
    expectScopedFakeRestoresReal<fw::RealHeldKeys, fw::FakeHeldKeys>(&S::heldKeys);
    expectScopedFakeRestoresReal<fw::RealSpeech, fw::FakeSpeech>(&S::speech);
    expectScopedFakeRestoresReal<fw::RealSoundOutput, fw::FakeSoundOutput>(&S::soundOutput);
    expectScopedFakeRestoresReal<fw::RealClipboard, fw::FakeClipboard>(&S::clipboard);
    expectScopedFakeRestoresReal<fw::RealOpenDialog, fw::FakeOpenDialog>(&S::openDialog);
    expectScopedFakeRestoresReal<fw::RealTicks, fw::FakeTicks>(&S::ticks);
    expectScopedFakeRestoresReal<fw::RealRandom, fw::FakeRandom>(&S::random);
}

// The fakes here stay installed side by side until the test ends, each replacing a different
// service.
TEST(Fakes, AnswerAsTheTestSetsThem) {
    fw::ScopedFake<fw::FakeHeldKeys> keys;
    keys->press(71);
    keys->press(106);
    keys->release(71);
    EXPECT_FALSE(fw::services().heldKeys().AsyncKeyDown(71));
    EXPECT_TRUE(fw::services().heldKeys().AsyncKeyDown(106));

    fw::ScopedFake<fw::FakeSpeech> speech;
    fw::services().speech().Speak("12.");
    fw::services().speech().Speak("");
    EXPECT_EQ(speech->spoken(), (std::vector<std::string>{"12.", ""}));

    fw::ScopedFake<fw::FakeSoundOutput> output;
    fw::Sound ent("Ent", 22050, 1, {0, 100, -100});
    // Play is given no output, so the sound has to find the installed fake through the services.
    // Playing twice must leave two entries, not one.
    ent.Play();
    ent.Play();
    EXPECT_EQ(output->played(), (std::vector<std::string>{"Ent", "Ent"}));

    fw::ScopedFake<fw::FakeClipboard> clipboard;
    fw::services().clipboard().setText("3.14");
    EXPECT_EQ(fw::services().clipboard().text(), "3.14");

    fw::ScopedFake<fw::FakeOpenDialog> dialog;
    const std::vector<fw::FileFilter> filters{{"image/png", {"png"}}};
    // Until an answer is set the dialog replies as if nothing was chosen, and that call still
    // counts as asked, hence 2 below.
    EXPECT_EQ(fw::services().openDialog().chooseFile(filters), std::nullopt);
    dialog->setAnswer("/tmp/a.png");
    EXPECT_EQ(fw::services().openDialog().chooseFile(filters), "/tmp/a.png");
    EXPECT_EQ(dialog->asked(), 2);
    EXPECT_EQ(dialog->lastFilters(), filters);

    fw::ScopedFake<fw::FakeTicks> ticks;
    ticks->set(100);
    ticks->advance(30);
    EXPECT_EQ(fw::services().ticks().Ticks(), 130);

    fw::ScopedFake<fw::FakeRandom> random(std::vector<double>{0.25, 0.75});
    EXPECT_EQ(fw::services().random().next(), 0.25);
    EXPECT_EQ(fw::services().random().next(), 0.75);
    // The two values repeat in a cycle: the third draw is the first value again.
    EXPECT_EQ(fw::services().random().next(), 0.25);
}

// The system clipboard is given a lazily made text: it is made each time a program asks for
// it, as UTF-8 bytes or as text, and never before.
TEST(RealClipboard, MakesALazyTextOnlyWhenItIsPasted) {
    fw::RealClipboard clipboard;
    int made = 0;
    // The size announced below is in bytes, not characters: the last character alone takes three
    // in UTF-8.
    const std::string text = "000000:  4142 \r 000008:  計";
    // The callback fills exactly the announced number of bytes and returns whether it succeeded.
    // It refers to locals of this test, so it must not be called after they are gone.
    clipboard.setLazyText(static_cast<std::int64_t>(text.size()), [&](char* out) {
        ++made;
        std::copy(text.begin(), text.end(), out);
        return true;
    });
    EXPECT_EQ(made, 0);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasText());
    EXPECT_EQ(made, 0);
    EXPECT_EQ(data->data(QStringLiteral("text/plain")).toStdString(), text);
    EXPECT_EQ(clipboard.text(), text);
    // One making for each of the two reads above: the first result is not kept for the second.
    EXPECT_EQ(made, 2);

    // A text that cannot be made reaches the paste as nothing at all.
    clipboard.setLazyText(5, [](char*) { return false; });
    EXPECT_EQ(clipboard.text(), "");
    clipboard.setText("plain");
    EXPECT_EQ(clipboard.text(), "plain");
}

TEST(RealRandom, StaysInTheHalfOpenUnitRangeAndVaries) {
    fw::RealRandom random;
    std::set<double> seen;
    for (int i = 0; i < 1000; ++i) {
        const double v = random.next();
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
        seen.insert(v);
    }
    // Leaves room for a few chance repeats: at least 991 of the 1000 draws must differ.
    EXPECT_GT(seen.size(), 990u);
}

TEST(RealTicks, NeverGoBackwards) {
    fw::RealTicks ticks;
    int64_t last = ticks.Ticks();
    EXPECT_GE(last, 0);
    for (int i = 0; i < 10000; ++i) {
        const int64_t now = ticks.Ticks();
        // Equal readings are allowed, since two calls can fall within the same tick.
        ASSERT_GE(now, last);
        last = now;
    }
}

// The queue behind the real speech: a text never starts while another is being spoken.
TEST(SpeechQueue, StartsEachTextOnlyAfterThePreviousOneEnded) {
    std::vector<std::string> started;
    // Returning true means the text has started, and the queue then counts as busy until
    // finished() is called.
    fw::SpeechQueue queue([&](const std::string& text) {
        started.push_back(text);
        return true;
    });
    queue.push("1");
    queue.push("2");
    queue.push("3");
    EXPECT_EQ(started, (std::vector<std::string>{"1"}));
    EXPECT_EQ(queue.waiting(), 2u);
    queue.finished();
    EXPECT_EQ(started, (std::vector<std::string>{"1", "2"}));
    queue.finished();
    // The first finished() started "2" and the one before this started "3", so this one ends "3"
    // with nothing waiting and leaves the queue idle.
    queue.finished();
    EXPECT_EQ(started, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_FALSE(queue.busy());
    queue.push("4");  // idle again: starts at once
    EXPECT_EQ(started.back(), "4");
}

TEST(SpeechQueue, ATextThatCannotStartDoesNotBlockTheRest) {
    std::vector<std::string> started;
    fw::SpeechQueue queue([&](const std::string& text) {
        // Recorded before the result is known, so a failed attempt shows up in the list too.
        started.push_back(text);
        return text != "bad";
    });
    queue.push("a");
    queue.push("bad");
    queue.push("b");
    queue.finished();  // "a" ends: "bad" fails to start, "b" goes on
    EXPECT_EQ(started, (std::vector<std::string>{"a", "bad", "b"}));
    // "b" has started and no finished() has followed for it.
    EXPECT_TRUE(queue.busy());
}

// An engine that holds each text it is given until the test lets it go (or 20 s have passed),
// as a speech service that does not answer would.
class HeldEngine : public fw::SpeechEngine {
public:
    // Held by both the test and the engine through a shared_ptr, so it lives as long as either
    // needs it. A text counted in entered but not yet in returned is being held. letGo must stay
    // above go, which is initialised from it.
    struct Shared {
        std::promise<void> letGo;
        std::shared_future<void> go = letGo.get_future().share();
        std::atomic<int> entered{0};
        std::atomic<int> returned{0};
    };
    explicit HeldEngine(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
    bool say(const std::string&) override {
        ++shared_->entered;
        shared_->go.wait_for(std::chrono::seconds(20));
        ++shared_->returned;
        return true;
    }

private:
    std::shared_ptr<Shared> shared_;
};

TEST(RealSpeech, SpeakingWithOrWithoutAnEngineReturnsAtOnce) {
    {
        auto shared = std::make_shared<HeldEngine::Shared>();
        fw::RealSpeech speech([shared](fw::SpeechEngine::StateChanged) {
            return std::make_unique<HeldEngine>(shared);
        });
        speech.Speak("1");
        EXPECT_EQ(shared->returned, 0) << "Speak waited for the engine";
        // The engine is reached asynchronously, so the test polls while Qt events keep being
        // handled.
        ASSERT_TRUE(QTest::qWaitFor([&] { return shared->entered == 1; }, 20000));
        // The engine holds the first text: later ones are taken and Speak goes on.
        speech.Speak("2");
        speech.Speak("");
        speech.Speak("3");
        EXPECT_EQ(shared->returned, 0) << "Speak waited for the engine";
        EXPECT_EQ(shared->entered, 1) << "a text started while another was being spoken";
        // Releases the held text before speech is destroyed; otherwise it would stay held until
        // its 20 s ran out.
        shared->letGo.set_value();
    }
    {
        // No engine to be had: the texts are dropped at once.
        std::atomic<int> asked{0};
        fw::RealSpeech speech([&asked](fw::SpeechEngine::StateChanged) {
            ++asked;
            return std::unique_ptr<fw::SpeechEngine>();
        });
        speech.Speak("1");
        ASSERT_TRUE(QTest::qWaitFor([&] { return asked == 1; }, 20000));
        // asked rises before the factory has returned, so events already queued for this thread
        // get a turn before the next text.
        QCoreApplication::processEvents();
        speech.Speak("2");
        EXPECT_EQ(asked, 1) << "the engine is asked for once";
    }
}

}  // namespace

namespace {

// An engine that takes its time to be made: the maker waits until the test lets it go.
class SlowEngine : public fw::SpeechEngine {
public:
    // said and lock belong to the test and are kept by reference, so both must outlive the engine.
    explicit SlowEngine(StateChanged onState, std::vector<std::string>& said, std::mutex& lock)
        : onState_(std::move(onState)), said_(said), lock_(lock) {}
    bool say(const std::string& text) override {
        {
            // The guard ends before the state callbacks run, so they are never called with the
            // lock held.
            const std::lock_guard<std::mutex> guard(lock_);
            said_.push_back(text);
        }
        // The whole utterance is reported within say: it begins and ends before the call returns,
        // which lets the next text follow.
        onState_(State::Speaking);
        onState_(State::Ready);
        return true;
    }

private:
    StateChanged onState_;
    std::vector<std::string>& said_;
    std::mutex& lock_;
};

TEST(RealSpeech, TextsWaitForAnEngineMadeOffTheWindowsThreadAndAreSpokenInOrder) {
    std::promise<void> letGo;
    std::shared_future<void> go = letGo.get_future().share();
    std::atomic<bool> made{false};
    std::thread::id madeOn;
    std::vector<std::string> said;
    std::mutex lock;
    // The factory captures the locals above by reference. They are declared before speech and so
    // are destroyed after it. madeOn needs no lock of its own: it is written before any text is
    // said and read after the texts were seen under the mutex.
    fw::RealSpeech speech([&](fw::SpeechEngine::StateChanged onState) {
        go.wait_for(std::chrono::seconds(20));
        madeOn = std::this_thread::get_id();
        made = true;
        return std::make_unique<SlowEngine>(std::move(onState), said, lock);
    });
    speech.Speak("1");
    speech.Speak("2");
    speech.Speak("3");
    // The factory is still blocked on go here, so all three texts were accepted with no engine in
    // existence.
    EXPECT_FALSE(made) << "Speak waited for the engine to be made";
    letGo.set_value();
    // Returns a copy taken under the lock, because the engine may append from another thread while
    // the test compares.
    const auto spoken = [&] {
        const std::lock_guard<std::mutex> guard(lock);
        return said;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return spoken().size() == 3; }, 20000));
    EXPECT_EQ(spoken(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_NE(madeOn, std::this_thread::get_id());
    speech.Speak("4");  // ready now: straight to the engine
    EXPECT_TRUE(QTest::qWaitFor([&] { return spoken().size() == 4; }, 20000));
}

}  // namespace
