// The archive on real databases: indexing, re-indexing, moved and deleted
// files, searches and lot recalls, on an SQLite file and on a PostgreSQL
// server started for the test.
#include "archive/archivecsv.h"
#include "archive/archivedatabase.h"
#include "archive/archiveindexer.h"
#include "archive/archivemigrations.h"
#include "archive/archivequery.h"
#include "archivebackends.h"
#include "archivewindow/archivetable.h"
#include "helpers/acquisitionfixture.h"
#include "measures/verdict.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

namespace {
// Doctor of both a.csv and c.csv, so a doctor search for it returns the rows of both files.
const QString rossi = QStringLiteral("Dott. Rossi");
// Another script, where the system's 8-bit encoding that acquisition files
// use can hold it (UTF-8 on Linux; not the ANSI code page of Windows).
QString heldLocally(const QString &text)
{
    // Encodes the text with the locale codec and decodes it back. If the round trip gives the same
    // string, the text is returned; otherwise an empty string is returned, so names that append it
    // lose only that part.
    const QTextCodec *local = QTextCodec::codecForLocale();
    return local->toUnicode(local->fromUnicode(text)) == text ? text : QString();
}
// Empty wherever the locale cannot hold it. The patient search below then matches on the other
// characters alone.
const QString otherScript = heldLocally(QStringLiteral(" 李小龍"));
// Quotes, accents, other scripts and text that would break a statement
// built by pasting.
const QString obrien = QStringLiteral("O'Brien, \"Zoë\"") + otherScript;
// A patient name shaped like an SQL statement. Recalling it as a lot must find nothing, and the
// implants table must still count its rows afterwards.
const QString bobby = QStringLiteral("Robert'); DROP TABLE implants;--");
// Holds the percent and underscore that SQL LIKE treats as wildcards, so patient searches can show
// they are taken as plain characters.
const QString percent = QStringLiteral("Ana 100%_x");

// Every fixture time is in the same month, at quarter past the given hour. For example, at(5, 9)
// reads back in lines() with the time part T09:15:00.
QDateTime at(int day, int hour)
{
    return QDateTime(QDate(2024, 3, day), QTime(hour, 15));
}

// Flattens each record into one pipe-joined line so that a whole result list, with its order,
// compares in a single QCOMPARE. The path is cut down to the file name, an empty verdict stays an
// empty field, and the missing flag becomes "missing" or "here".
QStringList lines(const QVector<ArchiveRecord> &records)
{
    QStringList result;
    for (const ArchiveRecord &r : records)
        result << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                      .arg(r.patient, r.doctor, r.dateTime.toString(Qt::ISODate), r.sector, r.code,
                           r.lot, QFileInfo(r.path).fileName(), r.verdict,
                           r.missing ? QStringLiteral("missing") : QStringLiteral("here"));
    return result;
}

// Counts rows directly with SQL, not through ArchiveQuery. It returns -1 when the query fails, so
// a missing table fails the comparison instead of passing as a count.
int rows(ArchiveDatabase &db, const QString &table)
{
    QSqlQuery query(db.connection());
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table) || !query.next())
        return -1;
    return query.value(0).toInt();
}
} // namespace

// Each test that takes the backend column runs once per backend row and opens a fresh archive for
// that row.
class TestArchiveStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    // The shared data functions add the rows that each test reads with QFETCH(QString, backend).
    void indexAndRecall_data() { ArchiveBackends::addRows(); }
    void indexAndRecall();
    void reindexUpdatesRows_data() { ArchiveBackends::addRows(); }
    void reindexUpdatesRows();
    void movedAndDeletedFiles_data() { ArchiveBackends::addRows(); }
    void movedAndDeletedFiles();
    void emptyFieldsKept_data() { ArchiveBackends::addRows(); }
    void emptyFieldsKept();
    // Builds its own backend column, crossing every filter case with both backend names.
    void searchFilters_data();
    void searchFilters();
    void migrations_data() { ArchiveBackends::addRows(); }
    void migrations();
    void locations_data();
    void locations();
    void csvFields_data();
    void csvFields();
    void verdicts_data();
    void verdicts();

private:
    void writeThreeFiles();
    void open(ArchiveDatabase &db, const QString &backend);

    ArchiveBackends backends;
    // Replaced in init(), so each test writes into a new empty folder; reset() deletes the
    // previous folder along with its files.
    QScopedPointer<QTemporaryDir> files;
};

void TestArchiveStore::initTestCase()
{
    // Points QStandardPaths at test locations, so nothing the archive code stores there lands in
    // the user's real folders.
    QStandardPaths::setTestModeEnabled(true);
}

void TestArchiveStore::init()
{
    files.reset(new QTemporaryDir);
    QVERIFY(files->isValid());
}

// A failed QVERIFY2 returns from open() only, not from the calling test. Callers therefore check
// db.isOpen() before going on.
void TestArchiveStore::open(ArchiveDatabase &db, const QString &backend)
{
    FRESH_ARCHIVE_URL(url, backends, backend);
    QString error;
    QVERIFY2(db.open(ArchiveLocation::fromUrl(url), &error), qPrintable(error));
}

// a.csv holds two implants (lots L-1 and L-2), sub/b.csv sits in a subfolder and holds one L-1
// implant with peak 0, and c.csv holds one L-1 implant. With reference 35 and tolerance 5, a peak
// of 38.5 falls in 30..40 and reads "in"; with reference 30 and tolerance 2, c.csv's peak of 40 is
// above 32 and reads "over".
void TestArchiveStore::writeThreeFiles()
{
    using Implant = AcquisitionFixture::ImplantSpec;
    QVERIFY(AcquisitionFixture::writeFile(files->filePath("a.csv"), rossi, obrien,
                                          {Implant{"36", "IMP-4", "L-1", at(5, 9), 35, 5, 38.5},
                                           Implant{"46", "IMP-5", "L-2", at(5, 10), 35, 5, 20}}));
    QVERIFY(AcquisitionFixture::writeFile(files->filePath("sub/b.csv"), QStringLiteral("Dr Ünal"),
                                          bobby,
                                          {Implant{"11", "IMP-4", "L-1", at(7, 8), 30, 2, 0}}));
    QVERIFY(AcquisitionFixture::writeFile(files->filePath("c.csv"), rossi, percent,
                                          {Implant{"21", "IMP-9", "L-1", at(9, 11), 30, 2, 40}}));
    // A CSV that is not an acquisition file. The QFile closes when this function returns, so the
    // text is on disk before indexing.
    QFile junk(files->filePath("notes.csv"));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("name,phone\n");
}

void TestArchiveStore::indexAndRecall()
{
    QFETCH(QString, backend);
    ArchiveDatabase db;
    open(db, backend);
    if (!db.isOpen())
        return;
    writeThreeFiles();
    ArchiveIndexer indexer(db);
    // Indexing the top folder must reach sub/b.csv too: three files are indexed, and notes.csv is
    // listed as unreadable without making the summary fail.
    const ArchiveIndexer::Summary summary = indexer.indexPaths({files->path()});
    QVERIFY2(summary.ok(), qPrintable(summary.error));
    QCOMPARE(summary.indexed, 3);
    QCOMPARE(summary.unchanged, 0);
    QCOMPARE(summary.unreadable, QStringList{files->filePath("notes.csv")});

    ArchiveQuery query(db);
    QVector<ArchiveRecord> records;
    QString error;
    // An empty code recalls the lot across every code. L-1 appears once in each of the three
    // files.
    QVERIFY2(query.recall(QStringLiteral("L-1"), QString(), &records, &error), qPrintable(error));
    // Ordered by patient: "ana…", "o'brien…", "robert…".
    QCOMPARE(lines(records),
             QStringList({percent + "|Dott. Rossi|2024-03-09T11:15:00|21|IMP-9|L-1|c.csv|over|here",
                          obrien + "|Dott. Rossi|2024-03-05T09:15:00|36|IMP-4|L-1|a.csv|in|here",
                          bobby + "|Dr Ünal|2024-03-07T08:15:00|11|IMP-4|L-1|b.csv||here"}));
    // records[1] is the a.csv implant, which was written with peak 38.5.
    QVERIFY(records[1].hasPeak);
    QCOMPARE(records[1].peak, 38.5);
    // The b.csv implant's peak of 0 is stored as no peak, matching its empty verdict.
    QVERIFY(!records[2].hasPeak);

    QVERIFY(query.recall(QStringLiteral("L-1"), QStringLiteral("IMP-4"), &records, &error));
    QCOMPARE(records.size(), 2);
    // Lots and codes typed by hand: letter case and surrounding spaces do not matter.
    QVERIFY(query.recall(QStringLiteral(" l-1 "), QString(), &records, &error));
    QCOMPARE(records.size(), 3);
    QVERIFY(query.recall(QStringLiteral("l-1"), QStringLiteral("imp-4  "), &records, &error));
    QCOMPARE(records.size(), 2);
    // "l-" is the start of "L-1", yet it finds nothing, so the lot is not matched as a prefix.
    QVERIFY(query.recall(QStringLiteral("l-"), QString(), &records, &error));
    QVERIFY2(records.isEmpty(), "a lot matches whole");
    // The injection text used as a lot finds nothing. The count of 4 (two implants in a.csv, one
    // each in b.csv and c.csv) shows the table was left intact.
    QVERIFY(query.recall(bobby, QString(), &records, &error));
    QVERIFY(records.isEmpty());
    QCOMPARE(rows(db, "implants"), 4);

    ArchiveFilter byPatient;
    // The patient filter matches part of the name regardless of case: "zoË\"" matches inside
    // obrien's quoted "Zoë". Both of that patient's implants come back, the L-1 one first.
    byPatient.patient = QStringLiteral("zoË\"") + otherScript.left(2);
    QVERIFY(query.search(byPatient, &records, &error));
    QCOMPARE(lines(records).size(), 2);
    QCOMPARE(records[0].patient, obrien);
    QCOMPARE(records[1].lot, QStringLiteral("L-2"));
    // "0%_" occurs literally only in "Ana 100%_x".
    byPatient.patient = QStringLiteral("0%_");
    QVERIFY(query.search(byPatient, &records, &error));
    QCOMPARE(records.size(), 1);
    QCOMPARE(records[0].patient, percent);
    // A bare "%" read as a wildcard would match all three patients; read as a character, it finds
    // only the one containing it.
    byPatient.patient = QStringLiteral("%");
    QVERIFY(query.search(byPatient, &records, &error));
    QCOMPARE(records.size(), 1);

    // A capped search keeps the order.
    QVERIFY(query.search(ArchiveFilter(), &records, &error, 2));
    QCOMPARE(records.size(), 2);
    QCOMPARE(records[0].patient, percent);
    QCOMPARE(records[1].patient, obrien);
}

void TestArchiveStore::reindexUpdatesRows()
{
    QFETCH(QString, backend);
    ArchiveDatabase db;
    open(db, backend);
    if (!db.isOpen())
        return;
    writeThreeFiles();
    ArchiveIndexer indexer(db);
    QCOMPARE(indexer.indexPaths({files->path()}).indexed, 3);
    // Files already indexed and not modified count as unchanged and are not indexed again.
    ArchiveIndexer::Summary again = indexer.indexPaths({files->path()});
    QCOMPARE(again.indexed, 0);
    QCOMPARE(again.unchanged, 3);

    // The same file saved again with another lot and one implant more.
    using Implant = AcquisitionFixture::ImplantSpec;
    QVERIFY(AcquisitionFixture::writeFile(files->filePath("a.csv"), rossi, obrien,
                                          {Implant{"36", "IMP-4", "L-7", at(5, 9), 35, 5, 38.5},
                                           Implant{"46", "IMP-5", "L-2", at(5, 10), 35, 5, 20},
                                           Implant{"47", "IMP-5", "L-2", at(5, 11), 35, 5, 36}}));
    // The first indexFile picks up the rewrite; the second finds nothing new.
    QCOMPARE(indexer.indexFile(files->filePath("a.csv")), ArchiveIndexer::Outcome::Indexed);
    QCOMPARE(indexer.indexFile(files->filePath("a.csv")), ArchiveIndexer::Outcome::Unchanged);
    // Re-indexing replaces the file's rows instead of adding to them. The acquisition count stays
    // at 3, and implants become 3 + 1 + 1 = 5.
    QCOMPARE(rows(db, "acquisitions"), 3);
    QCOMPARE(rows(db, "implants"), 5);

    ArchiveQuery query(db);
    QVector<ArchiveRecord> records;
    QString error;
    // Only b.csv and c.csv still carry L-1 after a.csv's lot changed to L-7.
    QVERIFY(query.recall(QStringLiteral("L-1"), QString(), &records, &error));
    QCOMPARE(records.size(), 2);
    QVERIFY(query.recall(QStringLiteral("L-7"), QString(), &records, &error));
    QCOMPARE(lines(records),
             QStringList{obrien + "|Dott. Rossi|2024-03-05T09:15:00|36|IMP-4|L-7|a.csv|in|here"});
}

void TestArchiveStore::movedAndDeletedFiles()
{
    QFETCH(QString, backend);
    ArchiveDatabase db;
    open(db, backend);
    if (!db.isOpen())
        return;
    writeThreeFiles();
    ArchiveIndexer indexer(db);
    QCOMPARE(indexer.indexPaths({files->path()}).indexed, 3);

    // c.csv is deleted and a.csv is moved into a new folder under a new name, both without
    // re-indexing.
    QVERIFY(QFile::remove(files->filePath("c.csv")));
    QVERIFY(QDir().mkpath(files->filePath("moved")));
    QVERIFY(QFile::rename(files->filePath("a.csv"), files->filePath("moved/a2.csv")));

    ArchiveQuery query(db);
    QVector<ArchiveRecord> records;
    QString error;
    // Until the next index, both rows stay in recall and are marked missing instead of being
    // dropped.
    QVERIFY(query.recall(QStringLiteral("L-1"), QString(), &records, &error));
    QCOMPARE(
        lines(records),
        QStringList({percent + "|Dott. Rossi|2024-03-09T11:15:00|21|IMP-9|L-1|c.csv|over|missing",
                     obrien + "|Dott. Rossi|2024-03-05T09:15:00|36|IMP-4|L-1|a.csv|in|missing",
                     bobby + "|Dr Ünal|2024-03-07T08:15:00|11|IMP-4|L-1|b.csv||here"}));

    // Found again under its new name: the same rows, not new ones.
    const ArchiveIndexer::Summary summary = indexer.indexPaths({files->path()});
    // The renamed a2.csv is indexed, b.csv is unchanged, and the deleted c.csv is in neither
    // count.
    QCOMPARE(summary.indexed, 1);
    QCOMPARE(summary.unchanged, 1);
    // Unchanged row counts show that the moved file was matched to its existing acquisition.
    // c.csv's rows stay, still marked missing.
    QCOMPARE(rows(db, "acquisitions"), 3);
    QCOMPARE(rows(db, "implants"), 4);
    QVERIFY(query.recall(QStringLiteral("L-1"), QString(), &records, &error));
    QCOMPARE(
        lines(records),
        QStringList({percent + "|Dott. Rossi|2024-03-09T11:15:00|21|IMP-9|L-1|c.csv|over|missing",
                     obrien + "|Dott. Rossi|2024-03-05T09:15:00|36|IMP-4|L-1|a2.csv|in|here",
                     bobby + "|Dr Ünal|2024-03-07T08:15:00|11|IMP-4|L-1|b.csv||here"}));
}

// An implant saved before anything was chosen: no sector, code or lot.
void TestArchiveStore::emptyFieldsKept()
{
    QFETCH(QString, backend);
    ArchiveDatabase db;
    open(db, backend);
    if (!db.isOpen())
        return;
    // Empty doctor and patient, and an implant with only a time set. The remaining ImplantSpec
    // fields take their defaults.
    QVERIFY(AcquisitionFixture::writeFile(files->filePath("empty.csv"), QString(), QString(),
                                          {AcquisitionFixture::ImplantSpec{{}, {}, {}, at(5, 9)}}));
    QString error;
    QCOMPARE(ArchiveIndexer(db).indexFile(files->filePath("empty.csv"), &error),
             ArchiveIndexer::Outcome::Indexed);
    QVector<ArchiveRecord> records;
    QVERIFY(ArchiveQuery(db).search(ArchiveFilter(), &records, &error));
    QCOMPARE(records.size(), 1);
    QCOMPARE(records[0].sector, QString(""));
    QCOMPARE(records[0].patient, QString(""));
    // An empty lot is stored as a value that recall can match, so the implant is still found.
    QVERIFY(ArchiveQuery(db).recall(QString(""), QString(), &records, &error));
    QCOMPARE(records.size(), 1);
}

void TestArchiveStore::searchFilters_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("sectors");
    // Each case lists the expected sectors in result order, which is patient order. "IMP" finds
    // nothing because codes match whole. "from" and "to" both include the given day itself.
    // "range" sets both bounds to a day with no implant.
    const QList<std::tuple<const char *, QString, QStringList>> cases = {
        {"doctor", QStringLiteral("ÜNAL"), {"11"}},
        {"doctor", QStringLiteral("rossi"), {"21", "36", "46"}},
        {"code", QStringLiteral("IMP-4"), {"36", "11"}},
        {"code", QStringLiteral("IMP"), {}},
        {"lot", QStringLiteral("L-2"), {"46"}},
        {"code", QStringLiteral(" imp-4 "), {"36", "11"}},
        {"lot", QStringLiteral("l-2  "), {"46"}},
        {"sector", QStringLiteral("11"), {"11"}},
        {"from", QStringLiteral("2024-03-07"), {"21", "11"}},
        {"to", QStringLiteral("2024-03-07"), {"36", "46", "11"}},
        {"range", QStringLiteral("2024-03-06"), {}},
    };
    // Rows are named like "sqlite code IMP-4" and carry the backend as their first column.
    for (const QString &backend : {QStringLiteral("sqlite"), QStringLiteral("postgresql")}) {
        for (const auto &c : cases)
            QTest::addRow("%s %s %s", qPrintable(backend), std::get<0>(c),
                          qPrintable(std::get<1>(c)))
                << backend << QString::fromLatin1(std::get<0>(c)) << std::get<1>(c)
                << std::get<2>(c);
    }
}

void TestArchiveStore::searchFilters()
{
    QFETCH(QString, backend);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QStringList, sectors);
    ArchiveDatabase db;
    open(db, backend);
    if (!db.isOpen())
        return;
    writeThreeFiles();
    QVERIFY(ArchiveIndexer(db).indexPaths({files->path()}).ok());

    ArchiveFilter filter;
    // Parsed for every row but assigned only for the three date cases. "range", the last case,
    // sets from and to to the same day.
    const QDate date = QDate::fromString(value, Qt::ISODate);
    if (field == "doctor")
        filter.doctor = value;
    else if (field == "code")
        filter.code = value;
    else if (field == "lot")
        filter.lot = value;
    else if (field == "sector")
        filter.sector = value;
    else if (field == "from")
        filter.from = date;
    else if (field == "to")
        filter.to = date;
    else
        filter.from = filter.to = date;
    QVector<ArchiveRecord> records;
    QString error;
    QVERIFY2(ArchiveQuery(db).search(filter, &records, &error), qPrintable(error));
    QStringList found;
    // Collecting the sectors keeps the result order, so the comparison checks order as well as
    // membership.
    for (const ArchiveRecord &record : records)
        found << record.sector;
    QCOMPARE(found, sectors);
}

void TestArchiveStore::migrations()
{
    QFETCH(QString, backend);
    FRESH_ARCHIVE_URL(url, backends, backend);
    const ArchiveLocation location = ArchiveLocation::fromUrl(url);
    QString error;
    {
        // Each block closes its database at its closing brace, before the next block opens the
        // same location.
        ArchiveDatabase db;
        QVERIFY2(db.open(location, &error), qPrintable(error));
        QCOMPARE(ArchiveMigrations::currentVersion(db.connection()),
                 ArchiveMigrations::latestVersion());
    }
    {
        // Opening again runs nothing twice.
        ArchiveDatabase db;
        QVERIFY2(db.open(location, &error), qPrintable(error));
        // One row per applied version. If the count equalled latestVersion after a second open
        // that re-applied migrations, there would be more rows.
        QCOMPARE(rows(db, "archive_version"), ArchiveMigrations::latestVersion());
        QSqlQuery query(db.connection());
        // A version above the latest makes the archive look written by a newer program.
        QVERIFY(query.exec("INSERT INTO archive_version (version) VALUES (99)"));
    }
    ArchiveDatabase db;
    // The open must refuse, give a message that names the cause, and leave the database closed.
    QVERIFY(!db.open(location, &error));
    QVERIFY2(error.contains("newer program"), qPrintable(error));
    QVERIFY(!db.isOpen());
}

void TestArchiveStore::locations_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("normalised");
    // Valid locations print back in normal form: PostgreSQL gets port 5432 when none is given, and
    // IPv6 hosts keep their brackets. Invalid locations print as an empty string, whether the
    // problem is an empty SQLite path, a password in the URL, no database name, a port above
    // 65535, or another scheme.
    QTest::newRow("sqlite") << "sqlite:/tmp/a b/archive.sqlite" << true
                            << "sqlite:/tmp/a b/archive.sqlite";
    QTest::newRow("sqlite empty") << "sqlite:" << false << "";
    QTest::newRow("pg full") << "postgresql://vorna@db.clinic:5433/archive" << true
                             << "postgresql://vorna@db.clinic:5433/archive";
    QTest::newRow("pg default port")
        << "postgresql://db/archive" << true << "postgresql://db:5432/archive";
    QTest::newRow("pg ipv6") << "postgresql://u@[::1]:6000/a" << true
                             << "postgresql://u@[::1]:6000/a";
    QTest::newRow("pg password refused") << "postgresql://u:secret@db/a" << false << "";
    QTest::newRow("pg no database") << "postgresql://db/" << false << "";
    QTest::newRow("pg bad port") << "postgresql://db:70000/a" << false << "";
    QTest::newRow("other scheme") << "mysql://db/a" << false << "";
}

void TestArchiveStore::locations()
{
    QFETCH(QString, url);
    QFETCH(bool, valid);
    QFETCH(QString, normalised);
    QString error;
    const ArchiveLocation location = ArchiveLocation::fromUrl(url, &error);
    QCOMPARE(location.isValid(), valid);
    QCOMPARE(location.toUrl(), normalised);
    // The error text is set exactly when the location is invalid.
    QCOMPARE(error.isEmpty(), valid);
}

void TestArchiveStore::csvFields_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    // A field is wrapped in double quotes when it holds a comma, a quote, a line feed or a
    // carriage return, and inner quotes are doubled. Anything else, apostrophes and other scripts
    // included, passes through unchanged.
    QTest::newRow("plain") << "Anna Neri"
                           << "Anna Neri";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("comma") << "Neri, Anna"
                           << "\"Neri, Anna\"";
    QTest::newRow("quotes") << "Anna \"Nina\" Neri"
                            << "\"Anna \"\"Nina\"\" Neri\"";
    QTest::newRow("line feed") << "a\nb"
                               << "\"a\nb\"";
    QTest::newRow("carriage return") << "a\rb"
                                     << "\"a\rb\"";
    QTest::newRow("apostrophe and script") << "O'Brien 李"
                                           << "O'Brien 李";
}

void TestArchiveStore::csvFields()
{
    QFETCH(QString, text);
    QFETCH(QString, field);
    QCOMPARE(ArchiveCsv::field(text), field);
    // line() joins the quoted fields with commas and ends with CR LF.
    QCOMPARE(ArchiveCsv::line({text, "x"}), field + ",x\r\n");
}

void TestArchiveStore::verdicts_data()
{
    QTest::addColumn<bool>("inserted");
    QTest::addColumn<double>("peak");
    QTest::addColumn<double>("reference");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<QString>("verdict");
    // Both bounds are inclusive: with reference 35 and tolerance 5, 30 and 40 are "in", while 29.9
    // is "under" and 40.1 is "over". Without an insertion there is no verdict, whatever the peak.
    QTest::newRow("nothing inserted") << false << 50.0 << 35.0 << 5.0 << "";
    QTest::newRow("lower edge") << true << 30.0 << 35.0 << 5.0 << "in";
    QTest::newRow("upper edge") << true << 40.0 << 35.0 << 5.0 << "in";
    QTest::newRow("under") << true << 29.9 << 35.0 << 5.0 << "under";
    QTest::newRow("over") << true << 40.1 << 35.0 << 5.0 << "over";
    // One-decimal bands whose sum binary arithmetic puts a hair off the
    // bound: on the bound, as the window and the report say.
    QTest::newRow("upper edge, 20.2 + 0.4") << true << 20.6 << 20.2 << 0.4 << "in";
    QTest::newRow("lower edge, 20.0 - 12.2") << true << 7.8 << 20.0 << 12.2 << "in";
    // A peak in the idle meter's noise judges nothing, even inside the band.
    QTest::newRow("idle noise only") << true << 0.2 << 1.0 << 5.0 << "";
}

void TestArchiveStore::verdicts()
{
    QFETCH(bool, inserted);
    QFETCH(double, peak);
    QFETCH(double, reference);
    QFETCH(double, tolerance);
    QFETCH(QString, verdict);
    // The verdict string the indexer stores must be the one Verdict::of gives for the same inputs.
    QCOMPARE(ArchiveIndexer::verdictOf(inserted, peak, reference, tolerance), verdict);
    const Verdict::Kind kind = Verdict::of(inserted, peak, reference, tolerance);
    // The table's text for the stored string must equal Verdict's own text for the kind, and be
    // empty for Verdict::None.
    QCOMPARE(ArchiveTable::verdictText(verdict),
             kind == Verdict::None ? QString() : Verdict::text(kind));
}

// No widgets are needed, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestArchiveStore)
#include "tst_archive_store.moc"
