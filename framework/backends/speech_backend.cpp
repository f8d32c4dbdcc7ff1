// The speech module: Qt TextToSpeech with the desktop's speech service, flite where that does
// not load. Everything here runs on the speech thread.

#include "framework/services/backends.h"

#include <QObject>
#include <QStringList>
#include <QTextToSpeech>

#include <memory>

namespace {

fw::SpeechEngine::State stateOf(QTextToSpeech::State s) {
    switch (s) {
        case QTextToSpeech::Speaking: return fw::SpeechEngine::State::Speaking;
        case QTextToSpeech::Paused: return fw::SpeechEngine::State::Paused;
        case QTextToSpeech::Error: return fw::SpeechEngine::State::Error;
        // Whatever has no case of its own, idle included, is reported as Ready.
        default: return fw::SpeechEngine::State::Ready;
    }
}

class QtSpeechEngine : public fw::SpeechEngine {
public:
    // Takes over the engine and its own copy of the callback, which then lives inside the signal
    // connection.
    QtSpeechEngine(std::unique_ptr<QTextToSpeech> engine, StateChanged onState)
        : engine_(std::move(engine)) {
        // With the engine as context object too, the connection ends when the engine is destroyed.
        QObject::connect(engine_.get(), &QTextToSpeech::stateChanged, engine_.get(),
                         [onState = std::move(onState)](QTextToSpeech::State s) { onState(stateOf(s)); });
    }

    bool say(const std::string& text) override {
        // An engine already in error gets no text. The second look at the state catches a failure
        // raised while handing the text over, so true means accepted, not spoken to the end.
        if (engine_->state() == QTextToSpeech::Error) return false;
        engine_->say(QString::fromStdString(text));
        return engine_->state() != QTextToSpeech::Error;
    }

private:
    std::unique_ptr<QTextToSpeech> engine_;
};

}  // namespace

extern "C" Q_DECL_EXPORT fw::SpeechEngine* kestrinMakeSpeechEngine(fw::SpeechEngine::StateChanged* onState) {
    const QStringList available = QTextToSpeech::availableEngines();
    for (const QString& name : {QStringLiteral("speechd"), QStringLiteral("flite")}) {
        if (!available.contains(name)) continue;
        auto engine = std::make_unique<QTextToSpeech>(name);
        // An engine in error is destroyed at the end of this pass, and the next name is tried.
        if (engine->state() != QTextToSpeech::Error) return new QtSpeechEngine(std::move(engine), *onState);
    }
    // Null when neither engine is available and working.
    return nullptr;
}
