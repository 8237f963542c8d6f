// The archive server goes away and comes back: the program acquires and
// saves on, says so once, and indexes what was saved meanwhile as soon as the
// server answers again.
#include "archive/archivedatabase.h"
#include "archive/archivequery.h"
#include "archive/archiveservice.h"
#include "archive/archivesettings.h"
#include "graph/graph.h"
#include "helpers/acquisitionfixture.h"
#include "helpers/modalscript.h"
#include "helpers/postgresserver.h"
#include "helpers/privatesettings.h"
#include "model/acquisition.h"
#include "model/implant.h"
#include "workspace/mainwindow.h"

#include <QAction>
#include <QLineEdit>
#include <QMessageBox>
#include <QtTest>

#include <memory>

namespace {
// Only visible message boxes with exactly this title are counted by notices(), so other dialogs
// the program shows do not change the count.
const QString noticeTitle = QStringLiteral("Archivio");

// The patients of every implant of a lot (of every implant for no lot).
QStringList patientsOfLot(const ArchiveLocation &location, const QString &lot)
{
    // A connection of its own, apart from the service's, so the result shows what actually reached
    // the database and not what the service believes it sent.
    ArchiveDatabase db;
    QString error;
    QVector<ArchiveRecord> records;
    ArchiveFilter filter;
    filter.lot = lot;
    // On failure the list holds one entry starting with "error: ", so a QCOMPARE prints the reason
    // instead of an empty list.
    if (!db.open(location, &error) || !ArchiveQuery(db).search(filter, &records, &error))
        return {QStringLiteral("error: ") + error};
    QStringList patients;
    for (const ArchiveRecord &record : records)
        patients << record.patient;
    return patients;
}

// The archive notices on screen (they are not modal).
int notices()
{
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // A box the user closed or that is hidden stops counting, because only visible ones are
        // added.
        auto *box = qobject_cast<QMessageBox *>(widget);
        if (box && box->isVisible() && box->windowTitle() == noticeTitle)
            ++count;
    }
    return count;
}
} // namespace

// Both tests share one server, started once in initTestCase, and each gets its own new database
// from init(); a test stops and restarts that server to make the outage.
class TestArchiveOutage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void serviceCatchesUp();
    void programWorksOnAndCatchesUp();

private:
    void writeFile(const QString &path, const QString &patient);

    PrivateSettings settings;
    PostgresServer server;
    QTemporaryDir files;
    ArchiveLocation location;
    // Numbers the databases created so far, so each test gets outage_1, outage_2 and so on and
    // never sees rows an earlier one indexed.
    int databases = 0;
};

void TestArchiveOutage::initTestCase()
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // Without the server at the start, every test here is skipped, since each needs it.
    if (!server.start())
        QSKIP(qPrintable("no PostgreSQL server: " + server.whyNot()));
}

void TestArchiveOutage::init()
{
    settings.reset();
    // Started again before each test because the one before may have left it stopped; for the
    // first test it is already running, and start() must succeed then too.
    QVERIFY(server.start());
    const QString url = server.createDatabase(QStringLiteral("outage_%1").arg(++databases));
    // An empty URL means the database could not be created; whyNot() gives the reason.
    QVERIFY2(!url.isEmpty(), qPrintable(server.whyNot()));
    location = ArchiveLocation::fromUrl(url);
}

void TestArchiveOutage::writeFile(const QString &path, const QString &patient)
{
    using Implant = AcquisitionFixture::ImplantSpec;
    QVERIFY(AcquisitionFixture::writeFile(
        path, "Dott. Rossi", patient,
        {Implant{"36", "IMP-4", "L17", QDateTime(QDate(2024, 3, 5), QTime(9, 7))}}));
}

void TestArchiveOutage::serviceCatchesUp()
{
    // The lambda captures this, so the service reads the location that init() set for this test.
    ArchiveService service([this] { return location; });
    QSignalSpy lost(&service, &ArchiveService::unreachable);
    QSignalSpy caught(&service, &ArchiveService::caughtUp);
    // The service answers on its own thread: each step is waited for.
    const auto indexSaved = [&](const QString &name) {
        service.indexSaved(files.filePath(name));
        // Right after indexSaved() returns, one save is still pending, which shows the call only
        // queues the work; the QTRY then waits for the service's thread to finish it.
        QCOMPARE(service.pendingSaves(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(service.pendingSaves(), 0, 30000);
    };
    service.start();
    QTRY_VERIFY(service.isReachable());
    writeFile(files.filePath("s/one.csv"), "Uno");
    indexSaved("s/one.csv");
    QCOMPARE(patientsOfLot(location, "L17"), QStringList{"Uno"});

    // From here on, saves cannot reach the archive, and the service should report unreachable.
    QVERIFY(server.stop());
    writeFile(files.filePath("s/later/two.csv"), "Due");
    indexSaved("s/later/two.csv");
    QCOMPARE(lost.count(), 1);
    QVERIFY(!service.isReachable());
    writeFile(files.filePath("s/later/three.csv"), "Tre");
    indexSaved("s/later/three.csv");
    // Still one after a second failing save, so the signal is not repeated for the same outage.
    QCOMPARE(lost.count(), 1);
    // Both two.csv and three.csv failed, yet their folder is remembered once, not per file.
    QCOMPARE(ArchiveSettings::pendingFolders(), QStringList{files.filePath("s/later")});

    QVERIFY(server.start());
    writeFile(files.filePath("s/later/four.csv"), "Quattro");
    // Indexing this save is what the test waits for; by then the service must be reachable again
    // and must have caught up.
    indexSaved("s/later/four.csv");
    QVERIFY(service.isReachable());
    QCOMPARE(caught.count(), 1);
    // The count that caughtUp carries is 2, matching the two files saved while the server was
    // down; four.csv was indexed normally and is not part of it.
    QCOMPARE(caught.at(0).at(0).toInt(), 2);
    QCOMPARE(lost.count(), 1);
    QVERIFY(ArchiveSettings::pendingFolders().isEmpty());
    // The expected list is alphabetical, not in the order of saving, so the comparison relies on
    // the search returning records sorted that way.
    QCOMPARE(patientsOfLot(location, "L17"), QStringList({"Due", "Quattro", "Tre", "Uno"}));
}

// The whole program: started while the server is down, it tells the user
// once, acquires and saves; the server back, the next save catches up.
void TestArchiveOutage::programWorksOnAndCatchesUp()
{
    ArchiveSettings::setLocation(location);
    // Stopped before the window is built, so the program starts with its archive unreachable.
    QVERIFY(server.stop());
    std::unique_ptr<MainWindow> window;
    {
        ModalScript meterWarning;
        // Any message box raised while the window is being built is answered with Ok, again each
        // time, within this scope.
        meterWarning.answer(QMessageBox::Ok).repeat();
        window = std::make_unique<MainWindow>();
    }
    window->show();
    // The notice is not modal, so QTRY polls until it shows; exactly one is expected.
    QTRY_COMPARE(notices(), 1);
    QAction *save = window->findChild<QAction *>("actionSave");
    window->findChild<QLineEdit *>("mrLineEdit")->setText("Anna Neri");

    const auto acquireAndSave = [&](const QString &name) {
        for (int i = 1; i <= 5; ++i)
            emit window->device().newDatum(i * 0.5, 10.0 + i);
        ModalScript script;
        script.chooseFile(files.filePath("program/" + name));
        save->trigger();
        VERIFY_SCRIPT(script);
        QCOMPARE(window->acquisitionFileName(), files.filePath("program/" + name));
        // Each save waits until nothing is pending, so the next step sees what this save led to,
        // whether indexed or remembered as pending.
        QTRY_COMPARE_WITH_TIMEOUT(window->findChild<ArchiveService *>()->pendingSaves(), 0, 30000);
    };
    QVERIFY(QDir().mkpath(files.filePath("program")));
    acquireAndSave("first.csv");
    acquireAndSave("second.csv");
    // Ten points: the second acquisition's five are added to the first's five on the same graph.
    QCOMPARE(window->graphs().first()->implant()->times.size(), 10);
    QCOMPARE(notices(), 1);
    // While the server is down, the folder is remembered as pending instead of its files being
    // indexed.
    QCOMPARE(ArchiveSettings::pendingFolders(), QStringList{files.filePath("program")});

    QVERIFY(server.start());
    window->findChild<QLineEdit *>("mrLineEdit")->setText("Luca Bianchi");
    acquireAndSave("third.csv");
    // The server coming back raises no second notice.
    QCOMPARE(notices(), 1);
    QVERIFY(ArchiveSettings::pendingFolders().isEmpty());
    // Both earlier saves went to files of Anna Neri; the third one of Luca.
    QCOMPARE(patientsOfLot(location, QString()),
             QStringList({"Anna Neri", "Anna Neri", "Luca Bianchi"}));
    window.reset();
}

// QTEST_MAIN builds a full application object, which the windows and message boxes here need.
QTEST_MAIN(TestArchiveOutage)
#include "tst_archive_outage.moc"
