// The indexer against real trouble on real databases: a lock another
// connection holds (let go at the first retry, or kept), a connection the
// server drops, and a file the database refuses.
#include "archive/archivedatabase.h"
#include "archive/archiveindexer.h"
#include "archive/archiveretry.h"
#include "archivebackends.h"
#include "helpers/acquisitionfixture.h"
#include "helpers/archivefaults.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A short wait for locks, so that a kept lock fails a write quickly.
constexpr int lockWaitMs = 200;

// One call of an indexer's retry observer. The attempt is the try about to be made after a
// failure, so with ArchiveRetry::attempts tries the numbers run from 2 up to attempts.
struct Retry
{
    QString file;
    int attempt = 0;
    QString reason;
};

// Counts acquisitions on the given connection; a failing query gives -1, which no test expects, so
// it shows up as a mismatch.
int rows(ArchiveDatabase &db)
{
    QSqlQuery query(db.connection());
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM acquisitions")) || !query.next())
        return -1;
    return query.value(0).toInt();
}

} // namespace

// Each test opens a fresh archive through backends and writes its files into a new temporary
// folder made by init().
class TestArchiveRetry : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void classification_data();
    void classification();
    void lockLetGoAtRetry_data();
    void lockLetGoAtRetry();
    void refusedFileReported_data() { ArchiveBackends::addRows(); }
    void refusedFileReported();
    void rowLockedThroughout();
    void archiveLockedThroughout_data() { ArchiveBackends::addRows(); }
    void archiveLockedThroughout();
    void droppedConnectionOpenedAgain();

private:
    bool openBoth(const QString &backend, ArchiveDatabase &db, ArchiveDatabase &other);
    void writeFiles(int count);
    // Gives acq0.csv, acq1.csv and so on, the names writeFiles uses, so path(i) is the file of
    // patient "Paziente i".
    QString path(int i) const { return files->filePath(QStringLiteral("acq%1.csv").arg(i)); }

    ArchiveBackends backends;
    // Recreated in init(), so indexPaths on this folder sees only the current test's files.
    QScopedPointer<QTemporaryDir> files;
    // Filled by the retry observers and emptied in init().
    QVector<Retry> retries;
};

void TestArchiveRetry::init()
{
    files.reset(new QTemporaryDir);
    QVERIFY(files->isValid());
    retries.clear();
}

// The indexer's connection (short lock wait) and another one on the same
// fresh archive; false after a skip or a failure.
bool TestArchiveRetry::openBoth(const QString &backend, ArchiveDatabase &db, ArchiveDatabase &other)
{
    const QString url = backends.freshUrl(backend);
    if (url.isEmpty()) {
        // qSkip and qFail are called directly because the QSKIP and QFAIL macros return from a
        // void function; returning false here lets the caller return as well.
        QTest::qSkip(qPrintable(backends.whyNot()), __FILE__, __LINE__);
        return false;
    }
    QString error;
    // The short lock wait goes on db alone, the connection the indexer writes through; the other
    // connection keeps its own.
    db.setLockWait(lockWaitMs);
    if (!db.open(ArchiveLocation::fromUrl(url), &error) ||
        !other.open(ArchiveLocation::fromUrl(url), &error)) {
        QTest::qFail(qPrintable(error), __FILE__, __LINE__);
        return false;
    }
    return true;
}

void TestArchiveRetry::writeFiles(int count)
{
    using Implant = AcquisitionFixture::ImplantSpec;
    for (int i = 0; i < count; ++i)
        QVERIFY(AcquisitionFixture::writeFile(
            path(i), QStringLiteral("Dott. Rossi"), QStringLiteral("Paziente %1").arg(i),
            {Implant{"36", "IMP-4", "L17", QDateTime(QDate(2024, 3, 5), QTime(9, i))}}));
}

void TestArchiveRetry::classification_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("transient");
    QTest::newRow("serialization failure") << "40001"
                                           << "" << true;
    QTest::newRow("deadlock") << "40P01"
                              << "" << true;
    QTest::newRow("lock timeout") << "55P03"
                                  << "" << true;
    QTest::newRow("connection failure") << "08006"
                                        << "" << true;
    QTest::newRow("server shut down") << "57P01"
                                      << "" << true;
    QTest::newRow("sqlite busy") << "5"
                                 << "" << true;
    QTest::newRow("sqlite locked") << "6"
                                   << "" << true;
    // No code here, so the message text alone must decide; the last row shows that other text
    // without a code is not transient.
    QTest::newRow("sqlite commit busy") << ""
                                        << "database is locked" << true;
    QTest::newRow("raised by a trigger") << "P0001"
                                         << "" << false;
    QTest::newRow("syntax") << "42601"
                            << "" << false;
    QTest::newRow("sqlite constraint") << "19"
                                       << "" << false;
    QTest::newRow("nothing known") << ""
                                   << "something else" << false;
}

void TestArchiveRetry::classification()
{
    QFETCH(QString, code);
    QFETCH(QString, text);
    QFETCH(bool, transient);
    // Every row uses StatementError, so the result depends only on the code and the driver text.
    const QSqlError error(QStringLiteral("driver"), text, QSqlError::StatementError, code);
    QCOMPARE(ArchiveRetry::isTransient(error), transient);
}

void TestArchiveRetry::lockLetGoAtRetry_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<bool>("folder");
    // Each backend gets two rows: one file through indexFile, and the whole folder through
    // indexPaths.
    for (const char *backend : {"sqlite", "postgresql"}) {
        QTest::addRow("%s, one file", backend) << QString::fromLatin1(backend) << false;
        QTest::addRow("%s, folder", backend) << QString::fromLatin1(backend) << true;
    }
}

// Another program holds the archive's lock longer than the indexer waits;
// it lets go just before the indexer tries again.
void TestArchiveRetry::lockLetGoAtRetry()
{
    QFETCH(QString, backend);
    QFETCH(bool, folder);
    ArchiveDatabase db;
    ArchiveDatabase holder;
    if (!openBoth(backend, db, holder))
        return;
    writeFiles(3);
    // The holder takes the archive's lock first; the indexer's first write then waits lockWaitMs
    // and fails.
    QVERIFY(ArchiveFaults::lockArchive(holder));
    ArchiveIndexer indexer(db);
    indexer.setRetryObserver([&](const QString &file, int attempt, const QString &reason) {
        retries.append({file, attempt, reason});
        // Rolling back inside the observer frees the lock between the failure and the next try, so
        // exactly one retry happens and attempt 2 succeeds.
        holder.rollback();
    });
    if (folder) {
        const ArchiveIndexer::Summary summary = indexer.indexPaths({files->path()});
        QVERIFY2(summary.ok(), qPrintable(summary.error));
        QCOMPARE(summary.indexed, 3);
        QCOMPARE(rows(db), 3);
    } else {
        QString error;
        QCOMPARE(indexer.indexFile(path(1), &error), ArchiveIndexer::Outcome::Indexed);
        QVERIFY(error.isEmpty());
        QCOMPARE(rows(db), 1);
    }
    QCOMPARE(retries.size(), 1);
    QCOMPARE(retries[0].attempt, 2);
    // In the folder run the first file, acq0.csv, meets the lock and the others find it already
    // freed; on its own, acq1.csv is the one retried.
    QCOMPARE(QFileInfo(retries[0].file).fileName(), folder ? "acq0.csv" : "acq1.csv");
    QVERIFY2(
        retries[0].reason.contains(backend == "sqlite" ? "database is locked" : "lock timeout"),
        qPrintable(retries[0].reason));
}

// The database refuses one file (a trigger raises): no retry, the file is
// reported with the reason and the others are indexed.
void TestArchiveRetry::refusedFileReported()
{
    QFETCH(QString, backend);
    ArchiveDatabase db;
    ArchiveDatabase admin;
    if (!openBoth(backend, db, admin))
        return;
    writeFiles(5);
    // The refusal matches the patient of path(2); its message carries "refused by the test".
    QVERIFY(ArchiveFaults::refusePatient(admin, QStringLiteral("Paziente 2")));
    ArchiveIndexer indexer(db);
    indexer.setRetryObserver([&](const QString &file, int attempt, const QString &reason) {
        retries.append({file, attempt, reason});
    });
    const ArchiveIndexer::Summary summary = indexer.indexPaths({files->path()});
    // error stays empty while ok() is false: error reports a stop of the whole run, whereas failed
    // lists single files.
    QVERIFY(summary.error.isEmpty());
    QVERIFY(!summary.ok());
    QCOMPARE(summary.indexed, 4);
    QCOMPARE(summary.failed.size(), 1);
    QCOMPARE(summary.failed[0].path, path(2));
    QVERIFY2(summary.failed[0].reason.contains("refused by the test"),
             qPrintable(summary.failed[0].reason));
    QCOMPARE(summary.notIndexed(), 1);
    // A refusal is not transient, so the observer is never called.
    QVERIFY(retries.isEmpty());
    QCOMPARE(rows(db), 4);

    QString error;
    // The refused file fails alone too; path(3), already indexed and not rewritten, comes back
    // Unchanged.
    QCOMPARE(indexer.indexFile(path(2), &error), ArchiveIndexer::Outcome::Failed);
    QVERIFY2(error.contains("refused by the test"), qPrintable(error));
    QCOMPARE(indexer.indexFile(path(3), &error), ArchiveIndexer::Outcome::Unchanged);
}

// Another connection keeps one acquisition's row locked on the server: that
// file fails after its retries, the others are indexed.
void TestArchiveRetry::rowLockedThroughout()
{
    ArchiveDatabase db;
    ArchiveDatabase holder;
    if (!openBoth(QStringLiteral("postgresql"), db, holder))
        return;
    writeFiles(4);
    ArchiveIndexer indexer(db);
    // Indexed once so that its row exists for lockRows to hold; the file is then rewritten with
    // another implant, so that it differs from what is stored.
    QCOMPARE(indexer.indexFile(path(1)), ArchiveIndexer::Outcome::Indexed);
    QVERIFY(AcquisitionFixture::writeFile(
        path(1), QStringLiteral("Dott. Rossi"), QStringLiteral("Paziente 1"),
        {AcquisitionFixture::ImplantSpec{"46", "IMP-5", "L18",
                                         QDateTime(QDate(2024, 3, 6), QTime(10, 0))}}));
    QVERIFY(ArchiveFaults::lockRows(holder));

    indexer.setRetryObserver([&](const QString &file, int attempt, const QString &reason) {
        retries.append({file, attempt, reason});
    });
    const ArchiveIndexer::Summary summary = indexer.indexPaths({files->path()});
    QVERIFY(summary.error.isEmpty());
    QCOMPARE(summary.indexed, 3);
    QCOMPARE(summary.failed.size(), 1);
    QCOMPARE(summary.failed[0].path, path(1));
    QVERIFY2(summary.failed[0].reason.contains("lock timeout"),
             qPrintable(summary.failed[0].reason));
    // Every retry is spent on path(1): attempts - 1 of them, numbered 2 up to
    // ArchiveRetry::attempts.
    QCOMPARE(retries.size(), ArchiveRetry::attempts - 1);
    for (int i = 0; i < retries.size(); ++i) {
        QCOMPARE(retries[i].file, path(1));
        QCOMPARE(retries[i].attempt, i + 2);
    }
    // Once the rows are released, the same file indexes.
    holder.rollback();
    QCOMPARE(indexer.indexFile(path(1)), ArchiveIndexer::Outcome::Indexed);
}

// The whole archive stays locked: after a few files failing for that,
// indexing stops and counts the rest as not tried.
void TestArchiveRetry::archiveLockedThroughout()
{
    QFETCH(QString, backend);
    ArchiveDatabase db;
    ArchiveDatabase holder;
    if (!openBoth(backend, db, holder))
        return;
    writeFiles(5);
    QVERIFY(ArchiveFaults::lockArchive(holder));
    // No retry observer here; only the way the run stops is checked.
    const ArchiveIndexer::Summary summary = ArchiveIndexer(db).indexPaths({files->path()});
    QVERIFY2(summary.error.contains(backend == "sqlite" ? "database is locked" : "lock timeout"),
             qPrintable(summary.error));
    QCOMPARE(summary.indexed, 0);
    // The run stops after busyFilesBeforeStop files fail on the lock; failed and untried together
    // make up all 5, which notIndexed() reports.
    QCOMPARE(summary.failed.size(), ArchiveIndexer::busyFilesBeforeStop);
    QCOMPARE(summary.untried, 5 - ArchiveIndexer::busyFilesBeforeStop);
    QCOMPARE(summary.notIndexed(), 5);
    holder.rollback();
    // Zero rows after the holder lets go: nothing from the stopped run was committed.
    QCOMPARE(rows(db), 0);
}

// The server ends the indexer's connection (as on a restart or by its
// administrator): the indexer connects again and the file is indexed.
void TestArchiveRetry::droppedConnectionOpenedAgain()
{
    ArchiveDatabase db;
    ArchiveDatabase admin;
    if (!openBoth(QStringLiteral("postgresql"), db, admin))
        return;
    writeFiles(1);
    QSqlQuery pid(db.connection());
    QVERIFY(pid.exec(QStringLiteral("SELECT pg_backend_pid()")) && pid.next());
    const int backendPid = pid.value(0).toInt();
    // Emptied before the connection is ended, so no active query is left on it.
    pid = QSqlQuery();
    QVERIFY(ArchiveFaults::exec(admin,
                                QStringLiteral("SELECT pg_terminate_backend(%1)").arg(backendPid)));
    const auto backendsOf = [&admin](int pid) {
        QSqlQuery query(admin.connection());
        query.exec(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = %1").arg(pid));
        return query.next() ? query.value(0).toInt() : -1;
    };
    // pg_terminate_backend only asks the process to end; waiting until it leaves pg_stat_activity
    // makes sure the indexer meets a connection that is already gone.
    QTRY_COMPARE(backendsOf(backendPid), 0);

    ArchiveIndexer indexer(db);
    indexer.setRetryObserver([&](const QString &file, int attempt, const QString &reason) {
        retries.append({file, attempt, reason});
    });
    QString error;
    QCOMPARE(indexer.indexFile(path(0), &error), ArchiveIndexer::Outcome::Indexed);
    // One retry: the first try fails on the ended connection, and the second runs after connecting
    // again.
    QCOMPARE(retries.size(), 1);
    QCOMPARE(rows(db), 1);
}

// QTEST_GUILESS_MAIN gives a QCoreApplication, enough since no widget is shown here.
QTEST_GUILESS_MAIN(TestArchiveRetry)
#include "tst_archive_retry.moc"
