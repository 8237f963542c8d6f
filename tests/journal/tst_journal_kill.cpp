// The real program killed in the middle of an acquisition and started again.
// The first run is the vorna binary itself, on the offscreen platform with
// its own settings and data folders, connected to the meter simulator on a
// pseudo-terminal and driven from inside by a generic Qt plugin (the kill
// driver); it is ended with SIGKILL. The second start runs the program's own
// start-up steps and window in this process, on the same folders, and
// answers the recovery question.
#include "app/startup.h"
#include "graph/graph.h"
#include "helpers/metersimulator.h"
#include "helpers/modalscript.h"
#include "journal/journalreader.h"
#include "journal/journalstore.h"
#include "model/acquisition.h"
#include "model/implant.h"
#include "store/settingskeys.h"
#include "workspace/mainwindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <memory>

#include <signal.h>

namespace {

struct DriverStatus
{
    QMap<QString, QString> fields;
    QStringList boxes;
    QVector<QPointF> samples;
};

DriverStatus readStatus(const QString &path)
{
    DriverStatus status;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return status;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const int eq = line.indexOf('=');
        if (eq < 0)
            continue;
        const QString key = QString::fromUtf8(line.left(eq));
        const QByteArray value = line.mid(eq + 1);
        if (key == QLatin1String("sample")) {
            const QList<QByteArray> xy = value.split(' ');
            status.samples.append(QPointF(xy.value(0).toDouble(), xy.value(1).toDouble()));
        } else if (key == QLatin1String("box")) {
            status.boxes.append(QString::fromUtf8(value));
        } else {
            status.fields.insert(key, QString::fromUtf8(QByteArray::fromPercentEncoding(value)));
        }
    }
    return status;
}

QString journalFolder()
{
    return JournalStore().directory();
}

int journalSamples()
{
    const QDir dir(journalFolder());
    int samples = 0;
    for (const QFileInfo &info : dir.entryInfoList({QStringLiteral("*.vjl")}, QDir::Files))
        samples = qMax(samples, JournalReader::read(info.absoluteFilePath()).session.sampleCount());
    return samples;
}

} // namespace

class TestJournalKill : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void killedMidAcquisitionAndStartedAgain_data();
    void killedMidAcquisitionAndStartedAgain();

private:
    bool runAndKill(DriverStatus *seen);

    MeterSimulator meter;
    QString statusPath;
};

void TestJournalKill::initTestCase()
{
    QVERIFY(meter.start({"--trigger", "now", "--scenario", "insertion", "--repeat", "--ramp", "3",
                         "--hold", "0.5", "--release", "0.3", "--gap", "0.2", "--peak", "40"}));
    QSettings settings;
    settings.setValue(QLatin1String(SettingsKeys::Language), 58);
    settings.beginGroup(QLatin1String(SettingsKeys::MeterGroup));
    settings.setValue(QLatin1String(SettingsKeys::Com), meter.port());
    settings.setValue(QLatin1String(SettingsKeys::Gain), 1.25);
    settings.endGroup();
    settings.sync();
    QCOMPARE(settings.status(), QSettings::NoError);
    statusPath = QDir(qEnvironmentVariable("XDG_DATA_HOME")).filePath(QStringLiteral("status"));
}

// Runs the program until the journal on disk holds what its window showed
// at one moment of the acquisition, then kills it.
bool TestJournalKill::runAndKill(DriverStatus *seen)
{
    QFile::remove(statusPath);
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(VORNA_KILLDRIVER_PATH));
    env.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"),
               QStringLiteral("vornakilldriver:") + statusPath);
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(VORNA_BINARY), {});
    if (!program.waitForStarted(10000))
        return false;

    bool ok = true;
    [&] {
        QTRY_VERIFY_WITH_TIMEOUT(readStatus(statusPath).samples.size() >= 150, 60000);
        *seen = readStatus(statusPath);
        QCOMPARE(seen->fields.value(QStringLiteral("acquiring")), QStringLiteral("1"));
        // What the window showed has reached the disk (the journal is handed
        // to the system every half second).
        QTRY_VERIFY_WITH_TIMEOUT(journalSamples() >= seen->samples.size(), 5000);
    }();
    ok = !QTest::currentTestFailed();
    ::kill(pid_t(program.processId()), SIGKILL);
    program.waitForFinished(10000);
    return ok && program.exitStatus() == QProcess::CrashExit;
}

void TestJournalKill::killedMidAcquisitionAndStartedAgain_data()
{
    QTest::addColumn<bool>("recover");
    QTest::newRow("Yes restores") << true;
    QTest::newRow("No starts empty") << false;
}

void TestJournalKill::killedMidAcquisitionAndStartedAgain()
{
    QFETCH(bool, recover);
    DriverStatus seen;
    QVERIFY(runAndKill(&seen));
    QVERIFY2(seen.boxes.isEmpty(), qPrintable(seen.boxes.join(QLatin1Char(','))));
    const QStringList left = JournalStore().abandonedJournals();
    QCOMPARE(left.size(), 1);

    // The surgery readout was open at the last exit: it must not hide the question.
    QSettings().setValue(QStringLiteral("%1/%2").arg(QLatin1String(SettingsKeys::ReadoutGroup),
                                                     QLatin1String(SettingsKeys::ReadoutShown)),
                         true);
    MainWindow window;
    auto *readout = window.findChild<QWidget *>(QStringLiteral("surgeryReadout"));
    QVERIFY(readout);
    bool readoutOverQuestion = true;
    ModalScript question;
    question
        .answerTitled(QStringLiteral("Recupero acquisizione"),
                      recover ? QMessageBox::Yes : QMessageBox::No)
        .holdUntil([&] {
            readoutOverQuestion = readout->isVisible();
            return true;
        });
    window.show();
    QVERIFY(!question.answered()); // asked once the window is up, not while it is built
    Startup::askQuestions(window, false);
    QVERIFY(question.answered());
    QVERIFY(!readoutOverQuestion);
    QVERIFY(readout->isVisible()); // and it opens after the question
    QVERIFY2(question.text().contains(seen.fields.value(QStringLiteral("patient"))),
             qPrintable(question.text()));
    QVERIFY2(question.text().contains(QStringLiteral("Impianti: 1")), qPrintable(question.text()));

    // The journal is kept aside in either case, and is not offered again.
    QVERIFY(!QFile::exists(left.first()));
    QVERIFY(QFile::exists(JournalStore().asideDirectory() + QLatin1Char('/') +
                          QFileInfo(left.first()).fileName()));
    QVERIFY(JournalStore().abandonedJournals().isEmpty());
    QCOMPARE(window.windowTitle(), QStringLiteral("Vorna 2.2"));
    QVERIFY(window.acquisitionFileName().isEmpty());

    const Implant *graph = window.graphs().first()->implant();
    if (!recover) {
        QCOMPARE(window.graphs().size(), 1);
        QVERIFY(!graph->unsaved);
        QVERIFY(graph->times.size() <= 1);
        QVERIFY(graph->code.isEmpty());
        QVERIFY(window.findChild<QLineEdit *>(QStringLiteral("mrLineEdit"))->text().isEmpty());
        return;
    }

    QCOMPARE(window.graphs().size(), 1);
    QVERIFY(graph->unsaved);
    QCOMPARE(graph->code, seen.fields.value(QStringLiteral("code")));
    QCOMPARE(graph->lot, seen.fields.value(QStringLiteral("lot")));
    QCOMPARE(graph->sector, seen.fields.value(QStringLiteral("sector")));
    QCOMPARE(graph->notes, seen.fields.value(QStringLiteral("notes")));
    QCOMPARE(graph->reference, 35.5);
    QCOMPARE(graph->tolerance, 4.5);
    QCOMPARE(graph->dateTime.date(), QDate::currentDate());
    QCOMPARE(window.acquisition().doctor(), seen.fields.value(QStringLiteral("doctor")));
    QCOMPARE(window.acquisition().patient(), seen.fields.value(QStringLiteral("patient")));
    QCOMPARE(window.findChild<QLineEdit *>(QStringLiteral("mrLineEdit"))->text(),
             seen.fields.value(QStringLiteral("patient")));
    QCOMPARE(window.findChild<QComboBox *>(QStringLiteral("codeComboBox"))->currentText(),
             graph->code);

    // Every sample the window showed, exactly, and maybe some more.
    QVERIFY(graph->times.size() >= seen.samples.size());
    for (int i = 0; i < seen.samples.size(); ++i) {
        QCOMPARE(graph->times.at(i), seen.samples.at(i).x());
        QCOMPARE(graph->torques.at(i), seen.samples.at(i).y());
    }
    double peak = 0;
    for (double torque : graph->torques)
        peak = qMax(peak, torque);
    QCOMPARE(graph->peak, peak);
}

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Startup::setIdentity();
    TestJournalKill test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_journal_kill.moc"
