// A database server that stops answering in the middle of a session (a
// frozen host, stood in for by stopping the server's processes with SIGSTOP):
// a save goes through and the window stays live while the archive waits; the
// server back, the record arrives. Closing while the server is frozen does
// not wait for it, and what was not indexed is indexed at the next start.
// Searches and recalls come back from the archive's thread, on both
// databases, in the order they were asked.
#include "archive/archivedatabase.h"
#include "archive/archivequery.h"
#include "archive/archiveservice.h"
#include "archive/archivesettings.h"
#include "archivebackends.h"
#include "archivewindow/archivewindow.h"
#include "helpers/acquisitionfixture.h"
#include "helpers/modalscript.h"
#include "helpers/privatesettings.h"
#include "workspace/mainwindow.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {
constexpr int serverWaitMs = 60000;

// The patients of every implant in the archive, read on a connection of the test's.
QStringList patientsIn(const ArchiveLocation &location)
{
    ArchiveDatabase db;
    QString error;
    QVector<ArchiveRecord> records;
    if (!db.open(location, &error) || !ArchiveQuery(db).search({}, &records, &error))
        return {QStringLiteral("error: ") + error};
    QStringList patients;
    for (const ArchiveRecord &record : records)
        patients << record.patient;
    return patients;
}

// Whether the window's thread takes a queued event now: posted, then waited for.
bool eventLoopAnswers()
{
    bool ran = false;
    QTimer::singleShot(0, qApp, [&ran] { ran = true; });
    return QTest::qWaitFor([&ran] { return ran; }, 30000);
}
} // namespace

class TestArchiveFrozen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void saveWhileServerFrozen();
    void closingDoesNotWaitForFrozenServer();
    void answersComeInOrder_data() { ArchiveBackends::addRows(); }
    void answersComeInOrder();

private:
    void writeFile(const QString &path, const QString &patient);
    bool freshPostgres();

    PrivateSettings settings;
    ArchiveBackends backends;
    QTemporaryDir files;
    ArchiveLocation location;
};

void TestArchiveFrozen::initTestCase()
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void TestArchiveFrozen::init()
{
    settings.reset();
}

// A test that failed half-way must not leave the server stopped for the next.
void TestArchiveFrozen::cleanup()
{
    if (backends.postgres().isRunning())
        backends.postgres().thaw();
}

bool TestArchiveFrozen::freshPostgres()
{
    const QString url = backends.freshUrl(QStringLiteral("postgresql"));
    if (url.isEmpty())
        return false;
    location = ArchiveLocation::fromUrl(url);
    return true;
}

void TestArchiveFrozen::writeFile(const QString &path, const QString &patient)
{
    using Implant = AcquisitionFixture::ImplantSpec;
    QVERIFY(AcquisitionFixture::writeFile(
        path, "Dott. Rossi", patient,
        {Implant{"36", "IMP-4", "L17", QDateTime(QDate(2024, 3, 5), QTime(9, 7))}}));
}

// Through the real window: acquire, save, and look at the window while the
// archive's server does not answer.
void TestArchiveFrozen::saveWhileServerFrozen()
{
    if (!freshPostgres())
        QSKIP(qPrintable(backends.whyNot()));
    ArchiveSettings::setLocation(location);
    std::unique_ptr<MainWindow> window;
    {
        ModalScript meterWarning;
        meterWarning.answer(QMessageBox::Ok).repeat();
        window = std::make_unique<MainWindow>();
    }
    window->show();
    auto *archive = window->findChild<ArchiveService *>();
    QVERIFY(archive);
    QTRY_VERIFY_WITH_TIMEOUT(archive->isReachable(), serverWaitMs);
    QAction *save = window->findChild<QAction *>("actionSave");
    QVERIFY(QDir().mkpath(files.filePath("frozen")));

    if (!backends.postgres().freeze())
        QSKIP("the server's processes cannot be stopped here");
    const auto acquireAndSave = [&](const QString &patient, const QString &name) {
        window->findChild<QLineEdit *>("mrLineEdit")->setText(patient);
        for (int i = 1; i <= 5; ++i)
            emit window->device().newDatum(i * 0.5, 10.0 + i);
        ModalScript script;
        script.chooseFile(files.filePath("frozen/" + name));
        save->trigger();
        VERIFY_SCRIPT(script);
        QCOMPARE(window->acquisitionFileName(), files.filePath("frozen/" + name));
    };
    acquireAndSave("Anna Neri", "first.csv");
    // The save returned; the archive still waits for the server, and the
    // window takes its events meanwhile.
    QCOMPARE(archive->pendingSaves(), 1);
    QVERIFY(eventLoopAnswers());
    QVERIFY(eventLoopAnswers());
    QCOMPARE(archive->pendingSaves(), 1);
    // A second save queues behind the first.
    acquireAndSave("Luca Bianchi", "second.csv");
    QVERIFY(eventLoopAnswers());
    QCOMPARE(archive->pendingSaves(), 2);
    // A search from the archive window waits its turn; the window says so.
    window->findChild<QAction *>("actionArchive")->trigger();
    auto *archiveWindow = window->findChild<ArchiveWindow *>();
    QVERIFY(archiveWindow);
    QTest::mouseClick(archiveWindow->findChild<QPushButton *>("searchButton"), Qt::LeftButton);
    QVERIFY(eventLoopAnswers());
    QVERIFY(archiveWindow->isSearching());
    QCOMPARE(archiveWindow->findChild<QLabel *>("statusLabel")->text(),
             QStringLiteral("Ricerca in corso..."));
    if (qEnvironmentVariableIsSet("VORNA_SCREENSHOTS"))
        archiveWindow->grab().save(qEnvironmentVariable("VORNA_SCREENSHOTS") +
                                   "/archive-frozen-search.png");

    QVERIFY(backends.postgres().thaw());
    QTRY_COMPARE_WITH_TIMEOUT(archive->pendingSaves(), 0, serverWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!archiveWindow->isSearching(), serverWaitMs);
    QCOMPARE(archiveWindow->records().size(), 2);
    QCOMPARE(patientsIn(location), QStringList({"Anna Neri", "Luca Bianchi"}));
    QVERIFY(ArchiveSettings::pendingFolders().isEmpty());
    window.reset();
}

void TestArchiveFrozen::closingDoesNotWaitForFrozenServer()
{
    if (!freshPostgres())
        QSKIP(qPrintable(backends.whyNot()));
    const QString file = files.filePath("closing/one.csv");
    writeFile(file, "Uno");
    auto service = std::make_unique<ArchiveService>([this] { return location; });
    service->start();
    QTRY_VERIFY_WITH_TIMEOUT(service->isReachable(), serverWaitMs);
    if (!backends.postgres().freeze())
        QSKIP("the server's processes cannot be stopped here");
    service->indexSaved(file);
    QVERIFY(eventLoopAnswers());
    QCOMPARE(service->pendingSaves(), 1);
    // Gone without the server's answer: the file waits for the catch-up.
    service.reset();
    QCOMPARE(ArchiveSettings::pendingFolders(), QStringList{files.filePath("closing")});

    QVERIFY(backends.postgres().thaw());
    ArchiveService next([this] { return location; });
    next.start();
    QTRY_COMPARE_WITH_TIMEOUT(patientsIn(location), QStringList{"Uno"}, serverWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(ArchiveSettings::pendingFolders().isEmpty(), serverWaitMs);
}

// Asked one after the other without waiting: the search sees the file
// indexed before it, the recall the one after that too.
void TestArchiveFrozen::answersComeInOrder()
{
    QFETCH(QString, backend);
    FRESH_ARCHIVE_URL(url, backends, backend);
    location = ArchiveLocation::fromUrl(url);
    const QString folder = files.filePath("order-" + backend);
    writeFile(folder + "/a.csv", "Anna Neri");
    writeFile(folder + "/b.csv", "Zoë O'Neri");

    ArchiveService service([this] { return location; });
    QSignalSpy answers(&service, &ArchiveService::answered);
    service.start();
    service.indexSaved(folder + "/a.csv");
    ArchiveFilter neri;
    neri.patient = QStringLiteral("neri");
    const quint64 search = service.search(neri, 0);
    service.indexSaved(folder + "/b.csv");
    const quint64 recall = service.recall(QStringLiteral(" l17 "), QStringLiteral("IMP-4"));
    QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 2, serverWaitMs);

    const auto answer = [&](int index) { return answers.at(index).at(0).value<ArchiveAnswer>(); };
    QCOMPARE(answer(0).ticket, search);
    QVERIFY2(answer(0).ok, qPrintable(answer(0).error));
    QCOMPARE(answer(0).records.size(), 1);
    QCOMPARE(answer(0).records.at(0).patient, QStringLiteral("Anna Neri"));
    QCOMPARE(answer(1).ticket, recall);
    QVERIFY2(answer(1).ok, qPrintable(answer(1).error));
    QCOMPARE(answer(1).records.size(), 2);
    QCOMPARE(answer(1).records.at(1).patient, QStringLiteral("Zoë O'Neri"));
    QCOMPARE(service.pendingSaves(), 0);
    QVERIFY(service.isReachable());
}

QTEST_MAIN(TestArchiveFrozen)
#include "tst_archive_frozen.moc"
