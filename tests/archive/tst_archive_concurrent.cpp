// Several surgery rooms on one archive at the same moment: four vorna-archive
// processes index the same folder at once into one fresh archive, on an
// SQLite file and on a PostgreSQL server started for the test.
#include "archive/archivedatabase.h"
#include "archive/archivequery.h"
#include "archivebackends.h"
#include "helpers/acquisitionfixture.h"

#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

namespace {
// This is the number of acquisition files that every writer indexes.
constexpr int files = 500;
constexpr int writers = 4;
// There are 23 lots, so the lot numbers wrap around and each lot collects implants from many
// files.
constexpr int lots = 23;

// What the archive must give back: per lot, "patient|sector|file" of every
// implant; per file, its number of implants.
struct Expected
{
    QMap<QString, QStringList> byLot;
    QMap<QString, int> implantsByFile;
};

QString implantKey(const QString &patient, const QString &sector, const QString &path)
{
    return patient + QLatin1Char('|') + sector + QLatin1Char('|') + path;
}
} // namespace

class TestArchiveConcurrent : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void writersAtOnce_data() { ArchiveBackends::addRows(); }
    void writersAtOnce();

private:
    void checkArchive(const QString &url);
    std::unique_ptr<QProcess> startTool(const QStringList &arguments);

    QTemporaryDir home;
    QTemporaryDir folder;
    Expected expected;
    ArchiveBackends backends;
};

void TestArchiveConcurrent::initTestCase()
{
    QVERIFY(home.isValid());
    QVERIFY(folder.isValid());
    using Implant = AcquisitionFixture::ImplantSpec;
    const QDateTime start(QDate(2023, 1, 2), QTime(8, 0));
    for (int i = 0; i < files; ++i) {
        const QString patient = QStringLiteral("Paziente %1").arg(i);
        // The files are spread over seven subfolders, using i % 7, so indexing must recurse.
        const QString path = folder.filePath(QStringLiteral("%1/acq%2.csv").arg(i % 7).arg(i));
        QVector<Implant> implants;
        // Each file has i % 3 + 1 implants. For example, i = 5 gives three implants, in sectors
        // 11, 12 and 13.
        for (int k = 0; k <= i % 3; ++k) {
            const QString sector = QString::number(11 + k);
            // The lot number is (i*7 + k) % 23. For example, i = 5 and k = 1 give 36 % 23 = 13,
            // which is "L13".
            const QString lot = QStringLiteral("L%1").arg((i * 7 + k) % lots);
            implants.append(Implant{sector, QStringLiteral("IMP-%1").arg(k), lot,
                                    start.addSecs(i * 3600LL + k * 600), 35, 5, 30.0 + k});
            expected.byLot[lot] << implantKey(patient, sector, path);
        }
        QVERIFY(
            AcquisitionFixture::writeFile(path, QStringLiteral("Dott. Rossi"), patient, implants));
        // Each file is keyed by its canonical path, so it compares with the paths that
        // checkArchive reads back from the archive.
        expected.implantsByFile[QFileInfo(path).canonicalFilePath()] = implants.size();
    }
    // Sorting makes the comparison in checkArchive independent of the order of the rows.
    for (QStringList &keys : expected.byLot)
        keys.sort();
}

std::unique_ptr<QProcess> TestArchiveConcurrent::startTool(const QStringList &arguments)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home.path());
    environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
    environment.insert("XDG_DATA_HOME", home.filePath("data"));
    process->setProcessEnvironment(environment);
    // The process is started without waiting, so the caller can run all the writers at the same
    // time.
    process->start(QStringLiteral(VORNA_ARCHIVE_TOOL), arguments);
    return process;
}

void TestArchiveConcurrent::writersAtOnce()
{
    QFETCH(QString, backend);
    FRESH_ARCHIVE_URL(url, backends, backend);
    std::vector<std::unique_ptr<QProcess>> tools;
    // All four tools are started before any is waited on, so their indexing overlaps.
    for (int i = 0; i < writers; ++i)
        tools.push_back(startTool({"--database", url, "index", folder.path()}));

    static const QRegularExpression summaryLine(
        QStringLiteral("^(\\d+) indexed, 0 unreadable, (\\d+) unchanged\n$"));
    // All finished before any verdict: none is left running on a failure.
    bool finished = true;
    for (const auto &tool : tools)
        finished = tool->waitForFinished(240000) && finished;
    QVERIFY(finished);
    int indexed = 0;
    for (const auto &tool : tools) {
        const QString out = QString::fromUtf8(tool->readAllStandardOutput());
        const QString err = QString::fromUtf8(tool->readAllStandardError());
        QCOMPARE(tool->exitStatus(), QProcess::NormalExit);
        QVERIFY2(tool->exitCode() == 0, qPrintable(out + err));
        QVERIFY2(err.isEmpty(), qPrintable(err));
        const QRegularExpressionMatch match = summaryLine.match(out);
        QVERIFY2(match.hasMatch(), qPrintable(out));
        // Each writer must account for all 500 files, either as indexed or as unchanged.
        QCOMPARE(match.captured(1).toInt() + match.captured(2).toInt(), files);
        indexed += match.captured(1).toInt();
    }
    // SQLite lets one writer in at a time: whoever comes later finds the
    // files already there. On the server two writers may both write a file.
    if (backend == QLatin1String("sqlite"))
        QCOMPARE(indexed, files);
    else
        QVERIFY(indexed >= files);
    checkArchive(url);
}

// One row per file with exactly its implants, and every lot recalled exactly.
void TestArchiveConcurrent::checkArchive(const QString &url)
{
    ArchiveDatabase db;
    QString error;
    QVERIFY2(db.open(ArchiveLocation::fromUrl(url), &error), qPrintable(error));
    QSqlQuery query(db.connection());
    // The LEFT JOIN keeps an acquisition that has no implants, with a count of 0. Grouping by id
    // shows a duplicated path as two rows.
    QVERIFY(query.exec("SELECT a.path, COUNT(i.id) FROM acquisitions a "
                       "LEFT JOIN implants i ON i.acquisition_id = a.id GROUP BY a.id, a.path"));
    QMap<QString, int> implantsByFile;
    while (query.next()) {
        const QString path = query.value(0).toString();
        // If a path appears twice, two writers each stored the same file.
        QVERIFY2(!implantsByFile.contains(path), qPrintable("twice in the archive: " + path));
        implantsByFile[path] = query.value(1).toInt();
    }
    QCOMPARE(implantsByFile, expected.implantsByFile);

    ArchiveQuery archive(db);
    for (auto lot = expected.byLot.cbegin(); lot != expected.byLot.cend(); ++lot) {
        QVector<ArchiveRecord> records;
        // Each lot is recalled through ArchiveQuery, the same query the tool's recall uses, rather
        // than through raw SQL.
        QVERIFY2(archive.recall(lot.key(), QString(), &records, &error), qPrintable(error));
        QStringList found;
        for (const ArchiveRecord &record : records)
            found << implantKey(record.patient, record.sector, record.path);
        found.sort();
        QCOMPARE(found, lot.value());
    }
}

QTEST_GUILESS_MAIN(TestArchiveConcurrent)
#include "tst_archive_concurrent.moc"
