#include "linkstatus/linknotice.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>

namespace {

// Strong enough to be seen from the chair, readable in both states.
const char *const lostStyle = "LinkNotice { background-color: rgb(190, 30, 30); }"
                              "QLabel { color: white; font-weight: bold; }";
const char *const reconnectedStyle = "LinkNotice { background-color: rgb(30, 120, 50); }"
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
    fade.setSingleShot(true);
    fade.setInterval(reconnectedShownMs);
    connect(&fade, &QTimer::timeout, this, &LinkNotice::clear);
    hide();
}

QString LinkNotice::text() const
{
    return label->text();
}

void LinkNotice::showLost()
{
    fade.stop();
    current = State::Lost;
    present();
}

void LinkNotice::showReconnected()
{
    current = State::Reconnected;
    present();
    fade.start();
}

void LinkNotice::clear()
{
    fade.stop();
    // The status bar keeps "Riconnesso" until something else is said there.
    if (statusBar && current == State::Lost && statusBar->currentMessage() == lostText())
        statusBar->clearMessage();
    current = State::Hidden;
    label->clear();
    hide();
}

void LinkNotice::present()
{
    const bool lost = current == State::Lost;
    const QString message = lost ? lostText() : reconnectedText();
    setStyleSheet(QLatin1String(lost ? lostStyle : reconnectedStyle));
    label->setText(lost ? message + QStringLiteral(". ") + lostHint() : message);
    if (statusBar)
        statusBar->showMessage(message);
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

QString LinkNotice::reconnectedText() const
{
    return tr("Riconnesso");
}

void LinkNotice::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && current != State::Hidden)
        present();
}
