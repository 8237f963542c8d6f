/*
 * Plays cues through winmm on a worker thread. open allocates the Device and queues begin, which
 * opens the wave mapper. play queues write calls; each one resets the device, copies the samples
 * into the Device and writes one header. Every winmm call runs on the worker, and fail() turns the
 * first failure into a single failed().
 */
#include "soundui/wavesoundoutput.h"

#include "sound/cuetones.h"

#include <windows.h>
// After windows.h, whose types it uses.
#include <mmsystem.h>

struct WaveSoundOutput::Device
{
    HWAVEOUT handle = nullptr;
    WAVEHDR header{};
    bool prepared = false;
    // Holds the samples that the header points at, so they outlive the write until the next reset.
    QByteArray playing;
    // Once set, writes are skipped and fail() stays silent.
    bool lost = false;
};

WaveSoundOutput::WaveSoundOutput(QObject *parent) : SoundOutput(parent)
{
    thread.setObjectName(QStringLiteral("vorna-sound"));
}

WaveSoundOutput::~WaveSoundOutput()
{
    if (!thread.isRunning())
        return;
    QMetaObject::invokeMethod(
        onThread,
        [this] {
            stopPlaying();
            if (device->handle)
                waveOutClose(device->handle);
            delete device;
            device = nullptr;
        },
        Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
    delete onThread;
}

bool WaveSoundOutput::open()
{
    if (thread.isRunning())
        return true;
    // Created before the thread starts, and touched afterwards only on that thread.
    device = new Device;
    onThread = new QObject;
    onThread->moveToThread(&thread);
    thread.start();
    QMetaObject::invokeMethod(
        onThread, [this] { begin(); }, Qt::QueuedConnection);
    return true;
}

void WaveSoundOutput::begin()
{
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = CueTones::sampleRate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 2;
    format.nAvgBytesPerSec = CueTones::sampleRate * 2;
    if (waveOutGetNumDevs() == 0 || waveOutOpen(&device->handle, WAVE_MAPPER, &format, 0, 0,
                                                CALLBACK_NULL) != MMSYSERR_NOERROR) {
        // A null handle makes write and stopPlaying do nothing.
        device->handle = nullptr;
        fail();
    }
}

void WaveSoundOutput::fail()
{
    if (device->lost)
        return;
    device->lost = true;
    emit failed();
}

void WaveSoundOutput::stopPlaying()
{
    if (!device->handle)
        return;
    // waveOutReset stops playback and returns the header, so it can be unprepared. With no
    // callback, this is where a finished header is released.
    waveOutReset(device->handle);
    if (device->prepared)
        waveOutUnprepareHeader(device->handle, &device->header, sizeof(WAVEHDR));
    device->prepared = false;
}

void WaveSoundOutput::write(const QByteArray &pcm)
{
    if (!device->handle || device->lost)
        return;
    stopPlaying();
    if (pcm.isEmpty())
        return;
    device->playing = pcm;
    device->header = WAVEHDR{};
    device->header.lpData = device->playing.data();
    device->header.dwBufferLength = DWORD(device->playing.size());
    if (waveOutPrepareHeader(device->handle, &device->header, sizeof(WAVEHDR)) !=
        MMSYSERR_NOERROR) {
        fail();
        return;
    }
    device->prepared = true;
    // A device unplugged since the last cue refuses the write.
    if (waveOutWrite(device->handle, &device->header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR)
        fail();
}

void WaveSoundOutput::play(const QByteArray &pcm)
{
    // Before open there is no worker, so cues are dropped. The samples are captured by value for
    // the queued call.
    if (onThread)
        QMetaObject::invokeMethod(
            onThread, [this, pcm] { write(pcm); }, Qt::QueuedConnection);
}

void WaveSoundOutput::silence()
{
    play(QByteArray());
}
