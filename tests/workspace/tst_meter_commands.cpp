// The window's commands to the meter, through the meter simulator on a real
// pseudo-terminal: the stop goes out when the window closes, also in the
// middle of another command, and a storm of user actions never mixes two
// commands' bytes on the wire.
#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QtTest>

#include <memory>

#include "helpers/metersimulator.h"
#include "helpers/modalscript.h"
#include "helpers/privatesettings.h"
#include "workspace/mainwindow.h"

namespace {
// Bytes as the meter received them, in order.
QStringList receivedBytes(const QString &byteLog)
{
    // An unreadable or missing log gives an empty list, which firstBrokenCommand then accepts as
    // zero whole commands.
    QFile file(byteLog);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList bytes;
    // Only lines with exactly two space-separated fields count, and the second field is kept as
    // the byte text: a line "<first> FE" yields "FE".
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 2)
            bytes << QString::fromLatin1(parts[1]);
    }
    return bytes;
}

// Every 4 bytes make one whole command: a command code, two value bytes
// (fixed ones for the keep-alive, zero and stop) and the end byte.
QString firstBrokenCommand(const QStringList &bytes)
{
    // A count that is not a multiple of 4 is reported by itself. For example, 13 bytes returns "13
    // bytes" before any group is checked.
    if (bytes.size() % 4 != 0)
        return QStringLiteral("%1 bytes").arg(bytes.size());
    for (int i = 0; i < bytes.size(); i += 4) {
        const QString command = bytes.mid(i, 4).join(QLatin1Char(' '));
        const QString code = bytes[i];
        // Every group must end in 0D. FE and FD accept any value bytes, FF only 55 55, and FC and
        // FB only 00 00. mid(2) drops the two-character code, so "FC 00 00 0D" leaves " 00 00 0D".
        const bool whole =
            bytes[i + 3] == QLatin1String("0D") &&
            (code == QLatin1String("FE") || code == QLatin1String("FD") ||
             (code == QLatin1String("FF") && command == QLatin1String("FF 55 55 0D")) ||
             ((code == QLatin1String("FC") || code == QLatin1String("FB")) &&
              command.mid(2) == QLatin1String(" 00 00 0D")));
        // The first failing group is reported by its starting index, e.g. "at byte 8: FF 12 34
        // 0D".
        if (!whole)
            return QStringLiteral("at byte %1: %2").arg(i).arg(command);
    }
    // An empty result means every group passed; both tests compare against QString().
    return {};
}
} // namespace

class TstMeterCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void closeSendsStop_data();
    void closeSendsStop();
    void stormOfUserActions();

private:
    bool connectTo(const QStringList &scenario);
    // The byte log sits beside the simulator's command log and is handed to it in connectTo.
    QString byteLog() const { return meter.logPath() + QStringLiteral(".bytes"); }
    QAction *action(const char *name) { return w->findChild<QAction *>(QLatin1String(name)); }
    QDoubleSpinBox *reference()
    {
        return w->findChild<QDoubleSpinBox *>(QStringLiteral("limitSpinbox"));
    }
    QStringList meanings() const;

    // Reset in init so each test starts from the same settings.
    PrivateSettings settings;
    MeterSimulator meter;
    // The window under test, created by connectTo and destroyed first in cleanup.
    std::unique_ptr<MainWindow> w;
};

void TstMeterCommands::initTestCase()
{
#ifndef VORNA_METER_SIM
    QSKIP("the meter simulator is not built");
#endif
}

void TstMeterCommands::init()
{
    settings.reset();
}

void TstMeterCommands::cleanup()
{
    // The window goes before the simulator stops, so its close still reaches a live port. The log
    // is removed last so the next test cannot read old bytes.
    w.reset();
    meter.stop();
    QFile::remove(byteLog());
}

bool TstMeterCommands::connectTo(const QStringList &scenario)
{
    // Removing the log first means the byte counts below start from zero.
    QFile::remove(byteLog());
    if (!meter.start(QStringList{"--byte-log", byteLog()} + scenario))
        return false;
    // The port is written before the window is built, so the window created next finds it.
    QSettings().setValue(QStringLiteral("qx/com"), meter.privatePort());
    w = std::make_unique<MainWindow>();
    w->show();
    // Waits up to 5 s for the first three logged commands; closeSendsStop requires the third to be
    // "keepalive".
    return QTest::qWaitFor([this] { return meanings().size() >= 3; }, 5000);
}

// The command log without its times: "gain 1.000", "keepalive", ...
QStringList TstMeterCommands::meanings() const
{
    QStringList out;
    // Each log line is a time, a space and the meaning. section(' ', 1) keeps everything after the
    // first space, so "12.3 gain 1.000" becomes "gain 1.000".
    for (const QString &line : meter.log().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        out << line.section(QLatin1Char(' '), 1);
    return out;
}

void TstMeterCommands::closeSendsStop_data()
{
    QTest::addColumn<bool>("duringSequence");
    QTest::newRow("idle") << false;
    QTest::newRow("while the set point and gain go out") << true;
}

void TstMeterCommands::closeSendsStop()
{
    QFETCH(bool, duringSequence);
    QVERIFY(connectTo({"--scenario", "idle"}));
    QStringList expected = meanings().mid(0, 3);
    QCOMPARE(expected.value(2), QStringLiteral("keepalive"));
    if (duringSequence) {
        // A new reference repeats the first command, then sends the set point, then a keep-alive.
        expected << expected.value(0) << QStringLiteral("setpoint 42.0")
                 << QStringLiteral("keepalive");
        reference()->setValue(42.0);
        // More than 12 bytes means a fourth command has begun, so the close lands inside the new
        // sequence.
        QTRY_VERIFY_WITH_TIMEOUT(receivedBytes(byteLog()).size() > 12, 3000);
    }

    // A new reference is an edit of the implant: the close asks about it.
    ModalScript discard;
    // Only the edited case raises the dialog. answered() must match, so an unexpected dialog also
    // fails.
    if (duringSequence)
        discard.answerTitled(QStringLiteral("Dati modificati"), QMessageBox::Discard);
    QVERIFY(w->close());
    QCOMPARE(discard.answered(), duringSequence);
    QVERIFY(!w->device().isOpen());
    // On an empty log, value() returns an empty string, so the wait simply keeps polling.
    QTRY_COMPARE_WITH_TIMEOUT(meanings().value(meanings().size() - 1), QStringLiteral("stop"),
                              3000);
    // The exact list proves nothing was sent between the expected commands and the stop.
    QCOMPARE(meanings(), expected << QStringLiteral("stop"));
    QCOMPARE(firstBrokenCommand(receivedBytes(byteLog())), QString());
}

// Reference changes, zero, keep-awake, acquisitions started and stopped,
// disconnecting and connecting again, every few tens of milliseconds for
// seconds, then the window closes.
void TstMeterCommands::stormOfUserActions()
{
    QVERIFY(connectTo({"--scenario", "insertion", "--trigger", "now", "--start-delay", "0",
                       "--ramp", "0.2", "--hold", "1000", "--peak", "20"}));
    ModalScript stopQuestion;
    // repeat() answers every occurrence, since the storm can raise this dialog many times.
    stopQuestion.answerTitled(QStringLiteral("Richiesta di stop"), QMessageBox::Yes).repeat();
    ModalScript overwrite;
    overwrite.answerTitled(QStringLiteral("Attenzione!"), QMessageBox::Yes).repeat();
    w->findChild<QComboBox *>(QStringLiteral("codeComboBox"))->setEditText(QStringLiteral("C-1"));
    w->findChild<QComboBox *>(QStringLiteral("lotComboBox"))->setEditText(QStringLiteral("L-1"));
    w->findChild<QComboBox *>(QStringLiteral("sectorComboBox"))->setCurrentIndex(1);

    // step counts timer ticks. At 37 ms per tick, 150 ticks take about 5.5 s.
    int step = 0;
    QTimer storm;
    storm.setInterval(37);
    connect(&storm, &QTimer::timeout, [&] {
        ++step;
        QAction *startStop = action("actionStartStop");
        // By step % 9: 0 and 4 set the reference to 10 + step % 40 (step 9 gives 19.0); 1 zeroes;
        // 2 toggles keep-awake; 3 and 7 start or stop; 6 and 8 step up.
        switch (step % 9) {
        case 0:
        case 4:
            if (reference()->isEnabled())
                reference()->setValue(10.0 + step % 40);
            break;
        case 1:
            if (action("actionZero")->isEnabled())
                action("actionZero")->trigger();
            break;
        case 2:
            action("actionAlways_on")->trigger();
            break;
        case 3:
        case 7:
            if (startStop->isEnabled())
                startStop->trigger();
            break;
        case 5:
            // Reconnecting happens only at steps 5, 50, 95, 140 and so on. If the trigger left it
            // unchecked, it is triggered again to connect.
            if (step % 45 == 5 && action("actionConnect_Disconnect")->isEnabled()) {
                action("actionConnect_Disconnect")->trigger();
                if (!action("actionConnect_Disconnect")->isChecked())
                    action("actionConnect_Disconnect")->trigger();
            }
            break;
        default:
            if (reference()->isEnabled())
                reference()->stepUp();
            break;
        }
    });
    storm.start();
    QTRY_VERIFY_WITH_TIMEOUT(step >= 150, 30000);
    storm.stop();
    // Any running acquisition is stopped before the close.
    if (action("actionStartStop")->isChecked())
        action("actionStartStop")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!action("actionStartStop")->isChecked(), 5000);
    // A reference changed last is taken up by the next poll; a stop requested
    // before that would be dropped, as it must.
    QTest::qWait(200);
    ModalScript unsaved;
    unsaved.answerTitled(QStringLiteral("Dati modificati"), QMessageBox::Discard);
    QVERIFY(w->close());
    QVERIFY(!w->device().isOpen());
    QTRY_COMPARE_WITH_TIMEOUT(meanings().value(meanings().size() - 1), QStringLiteral("stop"),
                              3000);

    const QStringList bytes = receivedBytes(byteLog());
    // More than 40 bytes means more than ten commands reached the meter, so the storm really
    // exercised the wire.
    QVERIFY2(bytes.size() > 40, qPrintable(QString::number(bytes.size())));
    QCOMPARE(firstBrokenCommand(bytes), QString());
    // Any meaning starting with "garbage" or "unknown" fails, and the message prints that meaning.
    for (const QString &meaning : meanings())
        QVERIFY2(!meaning.startsWith(QLatin1String("garbage")) &&
                     !meaning.startsWith(QLatin1String("unknown")),
                 qPrintable(meaning));
}

QTEST_MAIN(TstMeterCommands)
#include "tst_meter_commands.moc"
