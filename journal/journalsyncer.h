#ifndef VORNA_JOURNAL_JOURNALSYNCER_H
#define VORNA_JOURNAL_JOURNALSYNCER_H

#include <condition_variable>
#include <mutex>
#include <thread>

// Forces a file's written bytes onto the disk on a thread of its own, so
// that a slow disk never holds up the window or the meter's poll.
class JournalSyncer
{
public:
    explicit JournalSyncer(int fileDescriptor);
    ~JournalSyncer(); // waits for a sync under way
    JournalSyncer(const JournalSyncer &) = delete;
    JournalSyncer &operator=(const JournalSyncer &) = delete;

    // Asks for one sync; requests made while one runs are merged.
    void request();
    // Syncs done so far (tests).
    int completed() const;

private:
    void run();

    const int fd;
    mutable std::mutex mutex;
    std::condition_variable wake;
    bool pending = false;
    bool stopping = false;
    int done = 0;
    std::thread worker;
};

#endif
