// The sound module: clicks played through Qt Multimedia, each on its own audio sink.

#include "framework/services/backends.h"
#include "framework/services/sound.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QObject>
#include <QVariant>

namespace {

// Finished sinks delete themselves. Without an audio device, or with too many clicks still
// sounding, a click is skipped.
class QtAudioBackend : public QObject, public fw::AudioBackend {
public:
    int active() const override { return active_; }

    void play(const fw::Sound& sound) override {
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
                done(sink);
            }
        });
        sink->start(buffer);
        if (sink->error() != QAudio::NoError) done(sink);
    }

private:
    void done(QAudioSink* sink) {
        if (sink->property("kestrinDone").toBool()) return;
        sink->setProperty("kestrinDone", true);
        --active_;
        sink->deleteLater();
    }
    int active_ = 0;
};

}  // namespace

extern "C" Q_DECL_EXPORT fw::AudioBackend* kestrinMakeAudioBackend() { return new QtAudioBackend; }
