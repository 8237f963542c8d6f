/*
 * Keeps three inputs apart: the link (present, lost, reconnected), the pause with its torque
 * warning, and the last port failure. Each slot updates its part and calls present(), which picks
 * the state by priority and builds the texts; say() sets the label, the frame's colour and the
 * status bar. A single-shot timer ends the reconnected state, and a language change rebuilds the
 * texts.
 */
#include "linkstatus/linknotice.h"

#include "linkstatus/portfailuretext.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>

namespace {

// Strong enough to be seen from the chair, readable in every state.
const char *const lostStyle = "LinkNotice { background-color: rgb(190, 30, 30); }"
                              "QLabel { color: white; font-weight: bold; }";
const char *const reconnectedStyle = "LinkNotice { background-color: rgb(30, 120, 50); }"
                                     "QLabel { color: white; font-weight: bold; }";
const char *const pausedStyle = "LinkNotice { background-color: rgb(255, 191, 0); }"
                                "QLabel { color: black; font-weight: bold; }";
const char *const torqueStyle = "LinkNotice { background-color: rgb(215, 95, 0);"
                                " border: 3px solid rgb(120, 40, 0); }"
                                "QLabel { color: white; font-weight: bold; }";

} // namespace

LinkNotice::LinkNotice(QStatusBar *bar, QWidget *parent, int reconnectedShownMs)
    : QFrame(parent), label(new QLabel(this)), statusBar(bar)
{
    setObjectName(QStringLiteral("linkNotice"));
    label->setObjectName(QStringLiteral("linkNoticeText"));
    label->setWordWrap(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(label);
    // showReconnected restarts it, and showLost and clear stop it, so the timeout of an earlier
    // return cannot end a later state.
    fade.setSingleShot(true);
    fade.setInterval(reconnectedShownMs);
    connect(&fade, &QTimer::timeout, this, &LinkNotice::fadeReconnected);
    hide();
}

LinkNotice::State LinkNotice::state() const
{
    // The link outranks the pause: a meter lost while paused shows Lost, with the pause told in
    // its hint.
    if (link == Link::Lost)
        return State::Lost;
    if (link == Link::Reconnected)
        return State::Reconnected;
    if (paused)
        return torqueNotRecorded ? State::TorqueNotRecorded : State::Paused;
    return State::Hidden;
}

QString LinkNotice::text() const
{
    return label->text();
}

void LinkNotice::showLost()
{
    fade.stop();
    link = Link::Lost;
    present();
}

void LinkNotice::showReconnected()
{
    link = Link::Reconnected;
    present();
    fade.start();
}

void LinkNotice::clear()
{
    fade.stop();
    link = Link::Present;
    present();
}

void LinkNotice::setPaused(bool on)
{
    if (paused == on)
        return;
    paused = on;
    // Any change of pause drops the torque warning, so a warning belongs only to the pause it was
    // raised in.
    torqueNotRecorded = false;
    present();
}

void LinkNotice::warnTorqueNotRecorded()
{
    if (!paused || torqueNotRecorded)
        return;
    torqueNotRecorded = true;
    present();
}

void LinkNotice::setPortFailure(const QString &storedCom, PortFailure failure)
{
    // Unchanged values redraw nothing. Changed ones redraw only while lost, the one state that
    // shows them, and are kept for a later loss.
    if (failedCom == storedCom && portFailure == failure)
        return;
    failedCom = storedCom;
    portFailure = failure;
    if (link == Link::Lost)
        present();
}

// "Riconnesso" goes with its strip, from the status bar too.
void LinkNotice::fadeReconnected()
{
    // The link has moved on since the timer started, so there is nothing to undo.
    if (link != Link::Reconnected)
        return;
    link = Link::Present;
    present();
}

void LinkNotice::present()
{
    switch (state()) {
    case State::Lost: {
        // The reason, when known, replaces the general hint; a pause is
        // always told.
        const QString why = PortFailureText::of(failedCom, portFailure);
        const QString told = why.isEmpty() ? lostText() : lostText() + QStringLiteral(". ") + why;
        // The pause hint while paused, the general hint only when no reason is known, otherwise
        // none. So a reason without a pause reads as the lost text, ". " and the reason.
        const QString hint = paused          ? lostWhilePausedHint()
                             : why.isEmpty() ? lostHint()
                                             : QString();
        // Reason sentences end in a full stop, so a hint after one needs only a space. The status
        // bar gets told and never the hint.
        say(hint.isEmpty()
                ? told
                : told + (why.isEmpty() ? QStringLiteral(". ") : QStringLiteral(" ")) + hint,
            told, lostStyle);
        break;
    }
    case State::Reconnected:
        // Returned while paused: the strip says how to resume, and the status bar shows only the
        // reconnected text.
        say(paused ? reconnectedText() + QStringLiteral(". ") + resumeHint() : reconnectedText(),
            reconnectedText(), reconnectedStyle);
        break;
    case State::TorqueNotRecorded:
        say(torqueNotRecordedText() + QStringLiteral(". ") + resumeHint(), torqueNotRecordedText(),
            torqueStyle);
        break;
    case State::Paused:
        say(pausedText() + QStringLiteral(". ") + resumeHint(), pausedText(), pausedStyle);
        break;
    case State::Hidden:
        say(QString(), QString(), nullptr);
        break;
    }
}

void LinkNotice::say(const QString &strip, const QString &status, const char *style)
{
    // Cleared only if the bar still shows this strip's own message, so a message put up since by
    // others stays.
    if (statusBar && !statusShown.isEmpty() && statusBar->currentMessage() == statusShown)
        statusBar->clearMessage();
    statusShown = status;
    label->setText(strip);
    if (!style) {
        hide();
        return;
    }
    setStyleSheet(QLatin1String(style));
    // Without a timeout the message stays until it is cleared or replaced.
    if (statusBar)
        statusBar->showMessage(status);
    show();
}

QString LinkNotice::lostText() const
{
    return tr("Dispositivo Vorna non rilevato: nuovo tentativo ogni 2 secondi");
}

QString LinkNotice::lostHint() const
{
    return tr("Nessuna lettura: accendere il dispositivo o controllare la porta.");
}

QString LinkNotice::lostWhilePausedHint() const
{
    return tr("Acquisizione in pausa: i dati registrati sono conservati e, al ritorno del "
              "dispositivo, si potrà riprendere lo stesso impianto.");
}

QString LinkNotice::reconnectedText() const
{
    return tr("Riconnesso");
}

QString LinkNotice::resumeHint() const
{
    return tr("Premere Pausa per riprendere l'acquisizione dello stesso impianto, oppure Stop.");
}

QString LinkNotice::pausedText() const
{
    return tr("In pausa");
}

QString LinkNotice::torqueNotRecordedText() const
{
    return tr("In pausa: la coppia non viene registrata");
}

void LinkNotice::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    // The texts come from tr() inside present(), so presenting again retranslates them.
    if (event->type() == QEvent::LanguageChange)
        present();
}
