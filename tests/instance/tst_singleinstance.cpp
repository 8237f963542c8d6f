// One running program per user: a second start hands its request to the
// first and ends; the first brings its window forward and opens the file.
#include "app/startup.h"
#include "files/acquisitionfile.h"
#include "helpers/privatesettings.h"
#include "instance/singleinstance.h"
#include "model/implant.h"
#include "workspace/mainwindow.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <thread>

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void secondStartHandsOver_data();
    void secondStartHandsOver();
    void nobodyRunningMeansNoHandOver();
    void otherStoresDoNotMeet();
    void bringToFrontOpensTheFile();
#ifdef VORNA_BINARY
    void secondRealProgramEndsAndTheFirstStays();
#endif

private:
    // This is constructed with the test object, so it exists before any test slot runs.
    PrivateSettings store;
};

void TestSingleInstance::secondStartHandsOver_data()
{
    QTest::addColumn<QString>("file");
    // The rows cover an empty request, spaces and non-ASCII characters; each must reach the
    // running instance unchanged.
    QTest::newRow("window only") << QString();
    QTest::newRow("a file") << QStringLiteral("/tmp/Rossi Mario 2026-12-14.csv");
    QTest::newRow("accents") << QStringLiteral("/tmp/Niccolò Àlvaro.csv");
}

void TestSingleInstance::secondStartHandsOver()
{
    QFETCH(QString, file);
    SingleInstance running(QStringLiteral("store-a"));
    QVERIFY(running.listen());
    QSignalSpy asked(&running, &SingleInstance::activationRequested);

    // The later start on a thread of its own, as in a process of its own:
    // the running one answers from its event loop, here this thread's.
    std::atomic<bool> handedOver{false};
    std::atomic<bool> done{false};
    // handOver blocks, so it runs on another thread while this thread keeps its event loop turning
    // inside QTRY_VERIFY. Joining at once would leave the listener unable to answer until the 20 s
    // timeout.
    std::thread later([&] {
        SingleInstance other(QStringLiteral("store-a"));
        handedOver = other.handOver(file, 20000);
        done = true;
    });
    // The 30 s limit exceeds the 20 s handOver timeout, so the thread has ended by then even if
    // the hand-over fails.
    QTRY_VERIFY_WITH_TIMEOUT(done, 30000);
    later.join();
    QVERIFY(handedOver);
    // The request reaches the spy through the event loop and may arrive after handOver returns,
    // hence the retrying compare.
    QTRY_COMPARE_WITH_TIMEOUT(asked.size(), 1, 20000);
    QCOMPARE(asked.at(0).at(0).toString(), file);
}

void TestSingleInstance::nobodyRunningMeansNoHandOver()
{
    SingleInstance alone(QStringLiteral("store-b"));
    // With nobody listening on store-b, handOver fails within its 200 ms, and the name is then
    // still free to listen on.
    QVERIFY(!alone.handOver(QString(), 200));
    QVERIFY(alone.listen());
}

void TestSingleInstance::otherStoresDoNotMeet()
{
    SingleInstance running(QStringLiteral("store-c"));
    QVERIFY(running.listen());
    SingleInstance other(QStringLiteral("store-d"));
    // Different keys must give different server names, so a hand-over to store-d finds nobody.
    QVERIFY(other.serverName() != running.serverName());
    QVERIFY(!other.handOver(QString(), 200));
}

void TestSingleInstance::bringToFrontOpensTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Bianchi.csv"));
    Acquisition saved;
    saved.setDoctor(QStringLiteral("Dr Rossi"));
    saved.setPatient(QStringLiteral("Bianchi"));
    saved.append()->code = QStringLiteral("IMP-4012");
    QString error;
    QVERIFY2(AcquisitionFile::save(path, saved, &error), qPrintable(error));

    MainWindow window;
    window.showMinimized();
    // An empty path only restores the minimized window; no acquisition file is opened.
    Startup::bringToFront(window, QString());
    QVERIFY(!window.isMinimized());
    QVERIFY(window.acquisitionFileName().isEmpty());

    // A path loads that file into the window, as the saved patient field read back shows.
    Startup::bringToFront(window, path);
    QCOMPARE(window.acquisitionFileName(), path);
    QCOMPARE(window.acquisition().patient(), QStringLiteral("Bianchi"));
}

#ifdef VORNA_BINARY
// The real program twice on one settings store: the second ends at once
// with success, the first goes on.
void TestSingleInstance::secondRealProgramEndsAndTheFirstStays()
{
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The config and data folders point into the temporary home, so both runs share one fresh
    // settings store; the offscreen platform needs no display.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    QProcess first;
    first.setProcessEnvironment(env);
    first.start(QStringLiteral(VORNA_BINARY), {});
    QVERIFY(first.waitForStarted(30000));
    // The program's key: its settings file under that configuration folder.
    const QString settingsFile = home.filePath(QStringLiteral("config/%1/%2.conf")
                                                   .arg(QLatin1String(SettingsKeys::Organization),
                                                        QLatin1String(SettingsKeys::Application)));
    // The probe keys on the settings file path under that home; a successful hand-over to it means
    // the first program is listening.
    SingleInstance probe(settingsFile);
    // This is retried until the first program answers or stops running; the next compare tells
    // which of the two happened.
    QTRY_VERIFY_WITH_TIMEOUT(probe.handOver(QString(), 500) || first.state() != QProcess::Running,
                             60000);
    QCOMPARE(first.state(), QProcess::Running);

    QProcess second;
    second.setProcessEnvironment(env);
    // Given a file that does not exist, the second start must still hand over and exit with code 0
    // while the first keeps running.
    second.start(QStringLiteral(VORNA_BINARY), {home.filePath(QStringLiteral("none.csv"))});
    QVERIFY(second.waitForStarted(30000));
    QVERIFY(second.waitForFinished(60000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished(30000);
}
#endif

QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
