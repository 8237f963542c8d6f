// The archive at a practice's scale: indexing 10,000 acquisition files by
// one writer and by four at once (rooms sharing the archive), and a lot
// recall and a patient search over 100,000 implants, on SQLite and on a
// PostgreSQL server started for the run.
#include "archive/archivedatabase.h"
#include "archive/archiveindexer.h"
#include "archive/archivequery.h"
#include "bench/benchapplication.h"
#include "helpers/acquisitionfixture.h"
#include "helpers/postgresserver.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <benchmark/benchmark.h>

#include <atomic>
#include <map>
#include <memory>
#include <thread>
#include <vector>

namespace {
// 10,000 files in 20 folders of 500 each.
constexpr int filesToIndex = 10000;
constexpr int filesPerFolder = 500;
constexpr int folders = filesToIndex / filesPerFolder;
// fill loads 25,000 acquisitions with 4 implants each; over 2,000 lots this gives about 50
// implants per lot.
constexpr int implants = 100000;
constexpr int implantsPerAcquisition = 4;
constexpr int lots = 2000;

// One temporary folder for the whole run, shared by the SQLite files and the acquisition files.
QTemporaryDir &workDir()
{
    static QTemporaryDir dir;
    return dir;
}

// One server for all the PostgreSQL benchmarks, started the first time one needs it.
PostgresServer &server()
{
    static PostgresServer postgres;
    return postgres;
}

QString patientName(int i)
{
    return QStringLiteral("Paziente %1 Rossi-%2").arg(i).arg(i % 97);
}

// A fresh archive of the given kind, or empty with the reason.
QString freshUrl(const std::string &kind, const QString &name, std::string *why)
{
    // SQLite gets a file named after the archive in the work folder; any other kind gets a new
    // database on the shared server.
    if (kind == "sqlite")
        return QStringLiteral("sqlite:") + workDir().filePath(name + QStringLiteral(".sqlite"));
    if (!server().start()) {
        *why = server().whyNot().toStdString();
        return QString();
    }
    return server().createDatabase(name);
}

const QString &acquisitionFolder()
{
    // The files are written once, on first use; a static initialised by a lambda is built only
    // once, even if several threads reach it.
    static const QString folder = [] {
        const QString path = workDir().filePath(QStringLiteral("files"));
        using Implant = AcquisitionFixture::ImplantSpec;
        const QDateTime start(QDate(2020, 1, 1), QTime(8, 0));
        for (int i = 0; i < filesToIndex; ++i) {
            QVector<Implant> list;
            // File i holds 1 + i % 4 implants, so the 10,000 files hold 25,000 implants. Example:
            // i = 6 gives 3 implants, at positions 11, 12 and 13, with lots L42, L43 and L44.
            for (int k = 0; k < 1 + i % implantsPerAcquisition; ++k)
                list.append(Implant{QString::number(11 + k), QStringLiteral("IMP-%1").arg(k),
                                    QStringLiteral("L%1").arg((i * 7 + k) % lots),
                                    start.addSecs(i * 3600LL + k * 600), 35, 5, 30.0 + k});
            AcquisitionFixture::writeFile(
                QStringLiteral("%1/%2/acq%3.csv").arg(path).arg(i / filesPerFolder).arg(i),
                QStringLiteral("Dott. Verdi"), patientName(i), list);
        }
        return path;
    }();
    return folder;
}

// Rows straight into the tables: the queries are measured, not the loading.
bool fill(ArchiveDatabase &db)
{
    QSqlDatabase connection = db.connection();
    // The whole load is one transaction that commits once.
    connection.transaction();
    QSqlQuery acquisition(connection);
    acquisition.prepare(QStringLiteral(
        "INSERT INTO acquisitions (id, path, content_hash, doctor, patient, doctor_key, "
        "patient_key, acquired_at, indexed_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    QSqlQuery implant(connection);
    implant.prepare(QStringLiteral(
        "INSERT INTO implants (acquisition_id, position, acquired_at, sector, code, lot, "
        "reference_torque, tolerance_torque, peak_torque, verdict) "
        "VALUES (?, ?, ?, ?, ?, ?, 35, 5, 36, 'in')"));
    const QDateTime start(QDate(2015, 1, 1), QTime(8, 0));
    for (int a = 1; a <= implants / implantsPerAcquisition; ++a) {
        const QString when = start.addSecs(a * 3600LL).toString(Qt::ISODate);
        const QString patient = patientName(a);
        for (const QVariant &value :
             {QVariant(a), QVariant(QStringLiteral("/archive/%1/acq%2.csv").arg(a / 500).arg(a)),
              QVariant(QString::number(a, 16)), QVariant(QStringLiteral("Dott. Verdi")),
              QVariant(patient), QVariant(QStringLiteral("dott. verdi")),
              QVariant(ArchiveIndexer::searchKey(patient)), QVariant(when), QVariant(when)})
            acquisition.addBindValue(value);
        if (!acquisition.exec())
            return false;
        for (int k = 0; k < implantsPerAcquisition; ++k) {
            implant.addBindValue(a);
            implant.addBindValue(k);
            implant.addBindValue(when);
            implant.addBindValue(QString::number(11 + k));
            implant.addBindValue(QStringLiteral("IMP-%1").arg(k));
            implant.addBindValue(QStringLiteral("L%1").arg((a * 7 + k) % lots));
            if (!implant.exec())
                return false;
        }
    }
    // Rows inserted with explicit ids do not advance the PostgreSQL sequence. setval moves it past
    // the largest id, so later inserts without an id do not collide.
    if (db.isPostgres())
        QSqlQuery(connection)
            .exec(QStringLiteral("SELECT setval('acquisitions_id_seq', "
                                 "(SELECT MAX(id) FROM acquisitions))"));
    connection.commit();
    // Gathers the planner statistics after the load, so the measured queries are planned on the
    // filled tables.
    QSqlQuery(connection).exec(QStringLiteral("ANALYZE"));
    return true;
}

ArchiveDatabase *filledArchive(const std::string &kind, std::string *why)
{
    // Each kind is filled once and then shared by the recall and search benchmarks. A failed open
    // or fill leaves the entry empty, so a later call tries again.
    static std::map<std::string, std::unique_ptr<ArchiveDatabase>> filled;
    auto &db = filled[kind];
    if (db)
        return db.get();
    const QString url = freshUrl(kind, QStringLiteral("recall_bench"), why);
    if (url.isEmpty())
        return nullptr;
    auto opened = std::make_unique<ArchiveDatabase>();
    QString error;
    if (!opened->open(ArchiveLocation::fromUrl(url), &error) || !fill(*opened)) {
        *why = error.toStdString();
        return nullptr;
    }
    db = std::move(opened);
    return db.get();
}

// Counts through a connection of its own. -1 on any failure never equals filesToIndex, so the run
// is flagged.
int rows(const QString &url)
{
    ArchiveDatabase db;
    QString error;
    if (!db.open(ArchiveLocation::fromUrl(url), &error))
        return -1;
    QSqlQuery query(db.connection());
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM acquisitions")) || !query.next())
        return -1;
    return query.value(0).toInt();
}

// The folders writer w of writers indexes: its share, or all of them when
// every writer indexes the same files (rooms catching up on one folder).
QStringList foldersOf(int w, int writers, bool sameFiles)
{
    QStringList paths;
    for (int f = 0; f < folders; ++f) {
        // Example: with 4 writers, writer 1 takes folders 1, 5, 9, 13 and 17.
        if (sameFiles || f % writers == w)
            paths << QStringLiteral("%1/%2").arg(acquisitionFolder()).arg(f);
    }
    return paths;
}

// state.range(0) writers at once into one fresh archive, each a thread with
// a connection of its own, all opening (and migrating) it together. files/s
// counts the files in the archive at the end over the wall-clock time.
void indexFiles(benchmark::State &state, const std::string &kind, bool sameFiles)
{
    // Writes the files before the timed loop begins.
    acquisitionFolder();
    const int writers = static_cast<int>(state.range(0));
    // Each iteration gets a database name never used before, so no earlier rows are counted.
    static int run = 0;
    for (auto _ : state) {
        // Creating the database is kept out of the measured time.
        state.PauseTiming();
        std::string why;
        const QString url = freshUrl(kind, QStringLiteral("index_bench_%1").arg(++run), &why);
        if (url.isEmpty()) {
            state.SkipWithError(why.c_str());
            return;
        }
        state.ResumeTiming();
        std::atomic<int> notIndexed{0};
        std::vector<std::thread> threads;
        for (int w = 0; w < writers; ++w) {
            threads.emplace_back([&, w] {
                ArchiveDatabase db;
                QString error;
                if (!db.open(ArchiveLocation::fromUrl(url), &error)) {
                    // A writer that cannot open the archive counts every file as not indexed, so
                    // the run is flagged.
                    notIndexed += filesToIndex;
                    return;
                }
                const ArchiveIndexer::Summary summary =
                    ArchiveIndexer(db).indexPaths(foldersOf(w, writers, sameFiles));
                notIndexed += summary.notIndexed();
            });
        }
        for (std::thread &thread : threads)
            thread.join();
        state.PauseTiming();
        // When all writers index the same files, the count must still come to exactly 10,000, so
        // the same file indexed by two writers must not add two rows.
        const int indexed = rows(url);
        if (notIndexed > 0 || indexed != filesToIndex)
            state.SkipWithError("not every file was indexed");
        state.counters["files"] = indexed;
        state.ResumeTiming();
    }
    // kIsRate divides the 10,000 files by the measured seconds.
    state.counters["files/s"] = benchmark::Counter(filesToIndex, benchmark::Counter::kIsRate);
}

void recallLot(benchmark::State &state, const std::string &kind)
{
    std::string why;
    ArchiveDatabase *db = filledArchive(kind, &why);
    if (!db) {
        state.SkipWithError(why.c_str());
        return;
    }
    ArchiveQuery query(*db);
    QVector<ArchiveRecord> records;
    QString error;
    int lot = 0;
    for (auto _ : state) {
        // Cycles through all 2,000 lots; the error text is not checked.
        query.recall(QStringLiteral("L%1").arg(lot++ % lots), QString(), &records, &error);
        benchmark::DoNotOptimize(records.size());
    }
    state.counters["rows"] = records.size();
}

void searchPatient(benchmark::State &state, const std::string &kind)
{
    std::string why;
    ArchiveDatabase *db = filledArchive(kind, &why);
    if (!db) {
        state.SkipWithError(why.c_str());
        return;
    }
    ArchiveQuery query(*db);
    QVector<ArchiveRecord> records;
    QString error;
    int i = 0;
    for (auto _ : state) {
        ArchiveFilter filter;
        // Cycles through 20,000 patients from 1000. The trailing space makes the text asked end
        // where the number ends, so 1000 does not also reach 10000.
        filter.patient = QStringLiteral("paziente %1 ").arg(1000 + (i++ % 20000));
        query.search(filter, &records, &error);
        benchmark::DoNotOptimize(records.size());
    }
    state.counters["rows"] = records.size();
}
} // namespace

// Writers wait for the database (the server's work, another writer's lock):
// wall-clock time, not this thread's processor time.
BENCHMARK_CAPTURE(indexFiles, sqlite, std::string("sqlite"), false)
    ->Arg(1)
    ->Arg(4)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
// Four writers, each indexing all 20 folders.
BENCHMARK_CAPTURE(indexFiles, sqlite_same_files, std::string("sqlite"), true)
    ->Arg(4)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(indexFiles, postgresql, std::string("postgresql"), false)
    ->Arg(1)
    ->Arg(4)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(indexFiles, postgresql_same_files, std::string("postgresql"), true)
    ->Arg(4)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(recallLot, sqlite, std::string("sqlite"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(recallLot, postgresql, std::string("postgresql"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(searchPatient, sqlite, std::string("sqlite"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(searchPatient, postgresql, std::string("postgresql"))
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    BenchApplication app(argc, argv, BenchApplication::Kind::WithoutWindows);
    return app.runBenchmarks();
}
