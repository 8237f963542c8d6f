// What the window says of the meter and the acquisition without asking: the
// notice strip and the status bar, the battery bar, the gain never entered.
#include "helpers/privatesettings.h"
#include "linkstatus/batteryreadout.h"
#include "linkstatus/gainnotice.h"
#include "linkstatus/linknotice.h"
#include "store/settingskeys.h"

#include <QMainWindow>
#include <QProgressBar>
#include <QStatusBar>
#include <QTranslator>
#include <QtTest>

#include <functional>

namespace {

using Notice = LinkNotice::State;
using Step = std::function<void(LinkNotice &)>;

// A shown main window whose central widget is the notice under test; the notice is given that
// window's status bar, the same bar the tests read back.
struct Window
{
    Window()
    {
        window.setCentralWidget(notice);
        window.show();
    }
    QMainWindow window;
    // Declared after window, so the status bar already exists when the notice is built;
    // setCentralWidget then makes the window its owner and deletes it.
    LinkNotice *notice = new LinkNotice(window.statusBar(), nullptr, 100);
};

} // namespace

// Registering both types lets them serve as QTest data columns.
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(Notice)

class TstLinkStatus : public QObject
{
    Q_OBJECT

private slots:
    void noticeShowsTheMostPressing_data();
    void noticeShowsTheMostPressing();
    void reconnectedGoesWithItsStrip_data();
    void reconnectedGoesWithItsStrip();
    void statusBarKeepsOthersMessages();
    void batteryText_data();
    void batteryText();
    void gainNoticeUntilAGainIsStored();
    void lostStripSaysWhyThePortDoesNotOpen_data();
    void lostStripSaysWhyThePortDoesNotOpen();

private:
    PrivateSettings settings;
};

void TstLinkStatus::noticeShowsTheMostPressing_data()
{
    // Each row runs its steps in order on a fresh notice, then checks the state, the status-bar
    // message and the start of the strip text; the strip only has to begin with stripStart because
    // it goes on with further words.
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<Notice>("state");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("stripStart");
    const Step lost = [](LinkNotice &n) { n.showLost(); };
    const Step back = [](LinkNotice &n) { n.showReconnected(); };
    const Step clear = [](LinkNotice &n) { n.clear(); };
    const Step pause = [](LinkNotice &n) { n.setPaused(true); };
    const Step resume = [](LinkNotice &n) { n.setPaused(false); };
    const Step torque = [](LinkNotice &n) { n.warnTorqueNotRecorded(); };
    const QString missing =
        QStringLiteral("Dispositivo Vorna non rilevato: nuovo tentativo ogni 2 secondi");
    const QString paused = QStringLiteral("In pausa");
    const QString notRecorded = QStringLiteral("In pausa: la coppia non viene registrata");

    QTest::newRow("nothing") << QList<Step>{} << Notice::Hidden << QString() << QString();
    QTest::newRow("lost") << QList<Step>{lost} << Notice::Lost << missing << missing + ". Nessuna";
    QTest::newRow("lost while paused") << QList<Step>{pause, lost} << Notice::Lost << missing
                                       << missing + ". Acquisizione in pausa";
    // Lost and then back while paused: the strip tells the user to press Pausa to go on.
    QTest::newRow("back while paused: invites Resume")
        << QList<Step>{pause, lost, back} << Notice::Reconnected << QStringLiteral("Riconnesso")
        << QStringLiteral("Riconnesso. Premere Pausa");
    QTest::newRow("paused") << QList<Step>{pause} << Notice::Paused << paused
                            << paused + ". Premere";
    QTest::newRow("torque while paused")
        << QList<Step>{pause, torque} << Notice::TorqueNotRecorded << notRecorded << notRecorded;
    // Without a pause the torque warning is ignored and the notice stays hidden.
    QTest::newRow("torque not paused: nothing")
        << QList<Step>{torque} << Notice::Hidden << QString() << QString();
    QTest::newRow("resumed: the warning goes")
        << QList<Step>{pause, torque, resume} << Notice::Hidden << QString() << QString();
    // Resuming clears the warning; pausing again shows plain "In pausa" until a new warning comes.
    QTest::newRow("paused again: not yet warned")
        << QList<Step>{pause, torque, resume, pause} << Notice::Paused << paused << paused;
    // clear() after a loss during a pause falls back to the Paused notice, not to hidden.
    QTest::newRow("user reconnects while paused")
        << QList<Step>{pause, lost, clear} << Notice::Paused << paused << paused;
    // A lost meter replaces the torque warning, and its status message replaces the warning's.
    QTest::newRow("lost outranks the warning")
        << QList<Step>{pause, torque, lost} << Notice::Lost << missing << missing;
}

void TstLinkStatus::noticeShowsTheMostPressing()
{
    QFETCH(QList<Step>, steps);
    QFETCH(Notice, state);
    QFETCH(QString, status);
    QFETCH(QString, stripStart);
    Window w;
    for (const Step &step : steps)
        step(*w.notice);
    QCOMPARE(w.notice->state(), state);
    // The strip is visible exactly when the state is anything but Hidden.
    QCOMPARE(w.notice->isVisible(), state != Notice::Hidden);
    QCOMPARE(w.window.statusBar()->currentMessage(), status);
    QVERIFY2(w.notice->text().startsWith(stripStart), qPrintable(w.notice->text()));
}

void TstLinkStatus::reconnectedGoesWithItsStrip_data()
{
    QTest::addColumn<bool>("paused");
    QTest::addColumn<Notice>("after");
    QTest::addColumn<QString>("status");
    QTest::newRow("nothing running") << false << Notice::Hidden << QString();
    QTest::newRow("paused acquisition") << true << Notice::Paused << QStringLiteral("In pausa");
}

// "Riconnesso" leaves the strip and the status bar after a few seconds.
void TstLinkStatus::reconnectedGoesWithItsStrip()
{
    QFETCH(bool, paused);
    QFETCH(Notice, after);
    QFETCH(QString, status);
    Window w;
    // Lost and then back, with or without a pause first; "Riconnesso" shows at once.
    w.notice->setPaused(paused);
    w.notice->showLost();
    w.notice->showReconnected();
    QCOMPARE(w.window.statusBar()->currentMessage(), QStringLiteral("Riconnesso"));
    // Within 5 s the notice must drop back by itself: to Hidden when nothing runs, to Paused
    // during a pause, where the status bar shows "In pausa" again.
    QTRY_COMPARE_WITH_TIMEOUT(w.notice->state(), after, 5000);
    QCOMPARE(w.window.statusBar()->currentMessage(), status);
    QCOMPARE(w.notice->isVisible(), paused);
}

// The status bar is shared: the notice takes away only what it said.
void TstLinkStatus::statusBarKeepsOthersMessages()
{
    Window w;
    w.notice->setPaused(true);
    const QString other = QStringLiteral("Impossibile scrivere il giornale di recupero");
    // Another part of the program writes over the notice's "In pausa"; ending the pause must not
    // clear that message.
    w.window.statusBar()->showMessage(other);
    w.notice->setPaused(false);
    QCOMPARE(w.window.statusBar()->currentMessage(), other);
}

void TstLinkStatus::batteryText_data()
{
    // A -1 in the list stands for showNoMeter(); any other number goes to showLevel().
    QTest::addColumn<QList<int>>("levels"); // -1: no meter
    QTest::addColumn<QString>("text");
    QTest::newRow("never connected") << QList<int>{} << QStringLiteral("--");
    QTest::newRow("a meter") << QList<int>{85} << QStringLiteral("85%");
    QTest::newRow("empty battery") << QList<int>{0} << QStringLiteral("0%");
    QTest::newRow("lost") << QList<int>{85, -1} << QStringLiteral("--");
    QTest::newRow("back") << QList<int>{85, -1, 84} << QStringLiteral("84%");
}

void TstLinkStatus::batteryText()
{
    QFETCH(QList<int>, levels);
    QFETCH(QString, text);
    QProgressBar bar;
    BatteryReadout battery(&bar);
    // Levels are applied in order and the last one sets the text: 85, then -1, then 84 shows
    // "84%".
    for (int level : levels) {
        if (level < 0)
            battery.showNoMeter();
        else
            battery.showLevel(level);
    }
    QCOMPARE(bar.text(), text);
}

void TstLinkStatus::gainNoticeUntilAGainIsStored()
{
    // After this reset the test expects no gain to be stored, so the notice must show.
    settings.reset();
    QMainWindow window;
    // Created without a parent; addPermanentWidget reparents it into the status bar, which then
    // owns it.
    auto *notice = new GainNotice;
    window.statusBar()->addPermanentWidget(notice);
    window.show();
    QVERIFY(!GainNotice::gainStored());
    QVERIFY(notice->isVisible());
    QVERIFY(notice->text().contains(QLatin1String("Impostazioni")));

    // The gain is stored under MeterGroup/Gain, the key gainStored() must see; visibility is
    // checked only after refresh().
    QSettings().setValue(QStringLiteral("%1/%2").arg(QLatin1String(SettingsKeys::MeterGroup),
                                                     QLatin1String(SettingsKeys::Gain)),
                         1.25);
    notice->refresh();
    QVERIFY(GainNotice::gainStored());
    QVERIFY(!notice->isVisible());

    // A gain stored, a new window tells nothing.
    GainNotice again;
    // isHidden(), because the widget is never shown: isVisible() would be false either way, while
    // isHidden() tells whether the notice hid itself.
    QVERIFY(again.isHidden());
}

void TstLinkStatus::lostStripSaysWhyThePortDoesNotOpen_data()
{
    QTest::addColumn<PortFailure>("failure");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("why");
    // The same port name goes into every expected sentence, Italian and English.
    const QString port = QStringLiteral("/dev/ttyUSB0");
    QTest::newRow("missing") << PortFailure::Missing << false
                             << "La porta " + port +
                                    " non esiste: adattatore scollegato o nome della porta errato.";
    QTest::newRow("in use") << PortFailure::InUse << false
                            << "La porta " + port + " è occupata da un altro programma: chiuderlo.";
    QTest::newRow("refused") << PortFailure::Refused << false
                             << "Il sistema nega l'accesso alla porta " + port +
                                    " a questo utente.";
    QTest::newRow("other") << PortFailure::Other << false << "La porta " + port + " non si apre.";
    QTest::newRow("missing, English")
        << PortFailure::Missing << true
        << "Port " + port + " does not exist: the adapter is unplugged or the port name is wrong.";
    QTest::newRow("in use, English") << PortFailure::InUse << true
                                     << "Port " + port + " is in use by another program: close it.";
    QTest::newRow("refused, English")
        << PortFailure::Refused << true
        << "The system refuses this user access to port " + port + ".";
    QTest::newRow("other, English")
        << PortFailure::Other << true << "Port " + port + " cannot be opened.";
}

// A lost meter whose port does not open: the strip and the status bar say
// why, and follow the next attempt's reason; a port that opens says none.
void TstLinkStatus::lostStripSaysWhyThePortDoesNotOpen()
{
    QFETCH(PortFailure, failure);
    QFETCH(bool, english);
    QFETCH(QString, why);
    QTranslator translator;
    // The translator is loaded only for English rows; otherwise it stays empty, the strings stay
    // Italian, and installing it changes nothing.
    if (english)
        QVERIFY(translator.load(QStringLiteral(VORNA_QM_FILE)));
    QCoreApplication::installTranslator(&translator);
    Window w;
    const QString port = QStringLiteral("/dev/ttyUSB0");
    // The failure is set before showLost(), so the first strip already gives the reason.
    w.notice->setPortFailure(port, failure);
    w.notice->showLost();
    const QString strip = w.notice->text();
    const QString status = w.window.statusBar()->currentMessage();
    // The next attempt opens the port: the reason must leave the strip, while the strip keeps some
    // text.
    w.notice->setPortFailure(port, PortFailure::None);
    const QString stripWhenOpened = w.notice->text();
    // Removing the translator here, before any check can return early, keeps later rows in
    // Italian.
    QCoreApplication::removeTranslator(&translator);

    QVERIFY2(strip.contains(why), qPrintable(strip));
    // The status bar carries the reason at the end of its message.
    QVERIFY2(status.endsWith(why), qPrintable(status));
    QVERIFY2(!stripWhenOpened.contains(why), qPrintable(stripWhenOpened));
    QVERIFY(!stripWhenOpened.isEmpty());
}

QTEST_MAIN(TstLinkStatus)
#include "tst_linkstatus.moc"
