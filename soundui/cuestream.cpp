/*
 * Feeds a pulling audio device. queue swaps in a buffer under the lock, and readData copies from
 * it and zero-pads the rest. The first read of each buffer is timestamped and counted.
 */
#include "soundui/cuestream.h"

#include <QMutexLocker>
#include <algorithm>
#include <cstring>

CueStream::CueStream(QObject *parent) : QIODevice(parent)
{
}

void CueStream::queue(const QByteArray &pcm)
{
    QMutexLocker locker(&lock);
    playing = pcm;
    // Position zero cuts the old cue short and marks the next read as a cue's first.
    position = 0;
}

// Never runs dry: a pulling device would stop at the end of the data.
qint64 CueStream::bytesAvailable() const
{
    return (1 << 20) + QIODevice::bytesAvailable();
}

qint64 CueStream::readData(char *data, qint64 maxSize)
{
    // Whole samples only.
    maxSize &= ~qint64(1);
    qint64 copied = 0;
    {
        QMutexLocker locker(&lock);
        const qint64 left = playing.size() - position;
        copied = std::min(left, maxSize);
        if (copied > 0) {
            if (position == 0) {
                taken.store(std::chrono::steady_clock::now());
                ++takenCount;
            }
            std::memcpy(data, playing.constData() + position, size_t(copied));
            position += int(copied);
        }
    }
    // A request of 1763 bytes becomes 1762. With 100 bytes of cue left, 100 are copied and 1662
    // are zeroed.
    std::memset(data + copied, 0, size_t(maxSize - copied));
    return maxSize;
}

qint64 CueStream::writeData(const char *, qint64)
{
    return -1;
}
