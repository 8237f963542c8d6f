#ifndef VORNA_ARCHIVE_ARCHIVESERVICE_H
#define VORNA_ARCHIVE_ARCHIVESERVICE_H

#include "archive/archivedatabase.h"
#include "archive/archivelocation.h"

#include <QObject>
#include <QString>

#include <functional>

// The program's archive: opened at start on the stored location, it indexes
// every saved acquisition. While the archive cannot be reached the program
// goes on; the folders of the files saved meanwhile are remembered (also
// across runs) and indexed as soon as the archive answers again.
class ArchiveService : public QObject
{
    Q_OBJECT

public:
    // locate gives the location to use; by default the stored one.
    explicit ArchiveService(std::function<ArchiveLocation()> locate = {},
                            QObject *parent = nullptr);

    // The open archive, connecting (again) when needed and when the stored
    // location changed; nullptr while it cannot be reached.
    ArchiveDatabase *database();
    bool isReachable() const { return reachable; }
    QString lastError() const { return problem; }

public slots:
    // Opens and migrates the archive and catches up; tells about a failure.
    void start();
    // Indexes a file just saved, or remembers its folder for later.
    void indexSaved(const QString &fileName);

signals:
    // Once per outage: the archive cannot be reached (reason given).
    void unreachable(const QString &reason);
    // Files indexed from the remembered folders after an outage.
    void caughtUp(int files);

private:
    bool connectArchive();
    void lose(const QString &reason);
    void remember(const QString &folder);
    void catchUp();

    std::function<ArchiveLocation()> locate;
    ArchiveDatabase db;
    bool reachable = false;
    bool told = false;
    QString problem;
};

#endif
