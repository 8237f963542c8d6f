/*
 * Plays cues through Qt Multimedia on a worker thread. open starts the thread and queues begin
 * there. begin opens the default device and publishes the CueStream through the atomic pointer.
 * play and silence run on the GUI thread and only queue into that stream. Failures at the start or
 * later come out as failed().
 */
#include "soundui/qtsoundoutput.h"

#include "sound/cuetones.h"
#include "soundui/cuestream.h"

#include <QAudioDeviceInfo>
#include <QAudioFormat>
#include <QAudioOutput>

namespace {

QAudioFormat cueFormat()
{
    QAudioFormat format;
    format.setSampleRate(CueTones::sampleRate);
    format.setChannelCount(1);
    format.setSampleSize(16);
    format.setSampleType(QAudioFormat::SignedInt);
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setCodec(QStringLiteral("audio/pcm"));
    return format;
}

} // namespace

QtSoundOutput::QtSoundOutput(QObject *parent) : SoundOutput(parent)
{
    thread.setObjectName(QStringLiteral("vorna-sound"));
}

QtSoundOutput::~QtSoundOutput()
{
    // If open never ran, there is no thread, device or stream to tear down.
    if (!thread.isRunning())
        return;
    // The device's objects belong to its thread and end there.
    QMetaObject::invokeMethod(
        onThread,
        [this] {
            delete audio;
            delete cues.exchange(nullptr);
        },
        Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
    delete onThread;
}

// The device is looked for and started on its thread: a slow sound server
// holds up neither the window nor the samples.
bool QtSoundOutput::open()
{
    if (thread.isRunning())
        return true;
    onThread = new QObject;
    onThread->moveToThread(&thread);
    thread.start();
    QMetaObject::invokeMethod(
        onThread, [this] { begin(); }, Qt::QueuedConnection);
    // The answer is always true; a missing device is reported later through failed() from begin.
    return true;
}

void QtSoundOutput::begin()
{
    const QAudioDeviceInfo device = QAudioDeviceInfo::defaultOutputDevice();
    const QAudioFormat format = cueFormat();
    if (device.isNull() || !device.isFormatSupported(format)) {
        emit failed();
        return;
    }
    auto *stream = new CueStream;
    // Unbuffered: QIODevice would otherwise read 16 KiB (190 ms) ahead.
    stream->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    audio = new QAudioOutput(device, format);
    // 40 ms at 44100 Hz, 16-bit mono, is 3528 bytes.
    audio->setBufferSize(format.bytesForDuration(bufferMs * 1000));
    QObject::connect(audio, &QAudioOutput::stateChanged, onThread,
                     [this](QAudio::State state) { watch(state); });
    audio->start(stream);
    // Published only after start, so cues handed in while the device is still being found are
    // dropped.
    cues.store(stream);
    watch(audio->state());
}

void QtSoundOutput::watch(int state)
{
    // A stop without an error is not a failure.
    if (state == QAudio::StoppedState && audio->error() != QAudio::NoError)
        emit failed();
}

void QtSoundOutput::play(const QByteArray &pcm)
{
    if (CueStream *stream = cues.load())
        stream->queue(pcm);
}

void QtSoundOutput::silence()
{
    if (CueStream *stream = cues.load())
        stream->queue(QByteArray());
}
