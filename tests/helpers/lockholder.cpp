// vorna-lock-holder <path>: takes a journal's lock as a running program
// does, says "locked" on its output and keeps the lock until its input ends
// or it is killed, so that a test can kill a real owner.
#include "journal/journallock.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    JournalLock lock;
    if (!lock.tryLock(QString::fromLocal8Bit(argv[1])))
        return 1;
    std::fputs("locked\n", stdout);
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}
