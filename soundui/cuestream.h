#ifndef VORNA_SOUND_CUESTREAM_H
#define VORNA_SOUND_CUESTREAM_H

#include <QByteArray>
#include <QIODevice>
#include <QMutex>

#include <atomic>
#include <chrono>

// An endless stream of samples for a device that pulls: silence, and the
// cue last handed in for as long as it lasts. queue() comes from the GUI
// thread, readData() from the device's thread; the lock is held only for a
// copy of a few milliseconds of samples.
class CueStream : public QIODevice
{
    Q_OBJECT

public:
    explicit CueStream(QObject *parent = nullptr);

    // Replaces what plays; an empty buffer is silence.
    void queue(const QByteArray &pcm);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

    // When the device last took the first samples of a cue (for the benchmarks).
    std::chrono::steady_clock::time_point lastCueTaken() const { return taken.load(); }
    int cuesTaken() const { return takenCount.load(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    mutable QMutex lock;
    QByteArray playing;
    int position = 0;
    std::atomic<std::chrono::steady_clock::time_point> taken{};
    std::atomic<int> takenCount{0};
};

#endif
