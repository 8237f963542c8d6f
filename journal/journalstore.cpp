#include "journal/journalstore.h"

#include "journal/journallock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

namespace {
// This run of the program: its process number, which keeps two programs
// started in the same millisecond apart, and a token drawn once per run,
// since a process number comes back (a killed program's, to the next one).
QString processTag()
{
    static const QString tag =
        QStringLiteral("-p%1-%2")
            .arg(QCoreApplication::applicationPid())
            .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
    return tag;
}

QString lockPath(const QString &journal)
{
    return journal + QStringLiteral(".lock");
}

// The system lets go of an owner's lock when its process ends, so a journal
// whose lock is free was left behind, whichever process number now runs.
bool ownerIsGone(const QString &journal)
{
    return !JournalLock::isHeld(lockPath(journal));
}
} // namespace

JournalStore::JournalStore()
    : JournalStore(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                   QStringLiteral("/journal"))
{
}

JournalStore::JournalStore(const QString &directory) : dir(directory)
{
}

QString JournalStore::asideDirectory() const
{
    return dir + QStringLiteral("/aside");
}

QString JournalStore::newJournalPath(const QDateTime &now) const
{
    return dir + QStringLiteral("/acquisition-") +
           now.toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) + processTag() +
           QString::fromLatin1(suffix());
}

QStringList JournalStore::abandonedJournals() const
{
    const QDir folder(dir);
    const QFileInfoList found = folder.entryInfoList(
        {QStringLiteral("*") + QString::fromLatin1(suffix())}, QDir::Files, QDir::Time);
    QStringList paths;
    for (const QFileInfo &info : found) {
        const QString path = info.absoluteFilePath();
        // This run's own journals (the one its writer locks, and one a
        // writer of this run kept when it closed) and those of a live owner.
        if (info.completeBaseName().endsWith(processTag()) || !ownerIsGone(path))
            continue;
        paths.append(path);
    }
    return paths;
}

bool JournalStore::setAside(const QString &path) const
{
    if (!QDir().mkpath(asideDirectory()))
        return false;
    const QString target = asideDirectory() + QLatin1Char('/') + QFileInfo(path).fileName();
    QFile::remove(target);
    if (!QFile::rename(path, target))
        return false;
    // The keeping time runs from now, not from the journal's last write.
    QFile moved(target);
    if (moved.open(QIODevice::ReadWrite))
        moved.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
    QFile::remove(lockPath(path));
    return true;
}

int JournalStore::removeExpired(const QDateTime &now) const
{
    const QDir aside(asideDirectory());
    int removed = 0;
    const QFileInfoList found =
        aside.entryInfoList({QStringLiteral("*") + QString::fromLatin1(suffix())}, QDir::Files);
    for (const QFileInfo &info : found) {
        if (info.lastModified().daysTo(now) > keepDays && QFile::remove(info.absoluteFilePath()))
            ++removed;
    }
    return removed;
}
