/*
 * Builds the cue player and its mute action, and keeps the status bar notice for a lost output. It
 * reports a one-line state whenever the mute, the settings, the language or the output change. The
 * player is owned by this object and receives the mute toggle. stateText reads the player's flags
 * back, so the line follows them. loadSettings applies the stored volume and the on-off choice.
 */
#include "soundui/cuecontrols.h"

#include "sound/cueplayer.h"
#include "sound/cuesettings.h"
#include "sound/soundoutput.h"

#ifdef Q_OS_WIN
#include "soundui/wavesoundoutput.h"
#else
#include "soundui/qtsoundoutput.h"
#endif

#include <QAction>
#include <QIcon>
#include <QLabel>

CueControls::CueControls(ImplantMeasures *band, std::unique_ptr<SoundOutput> output,
                         QObject *parent)
    : QObject(parent)
    , cues(new CuePlayer(band, std::move(output), this))
    , mute(new QAction(this))
    , offNotice(new QLabel)
{
    setObjectName(QStringLiteral("cueControls"));
    mute->setObjectName(QStringLiteral("actionMute_cues"));
    mute->setCheckable(true);
    mute->setShortcut(QKeySequence(Qt::Key_F9));
    // Also from the surgery readout, which has the focus at times.
    mute->setShortcutContext(Qt::ApplicationShortcut);
    QIcon icon;
    icon.addFile(QStringLiteral(":/sound/cues-on.svg"), QSize(), QIcon::Normal, QIcon::Off);
    icon.addFile(QStringLiteral(":/sound/cues-muted.svg"), QSize(), QIcon::Normal, QIcon::On);
    mute->setIcon(icon);
    // The player is connected before tellState, so when the state is told the player already holds
    // the new mute flag.
    connect(mute, &QAction::toggled, cues, &CuePlayer::setMuted);
    connect(mute, &QAction::toggled, this, &CueControls::tellState);
    offNotice->setObjectName(QStringLiteral("cuesOffNotice"));
    offNotice->hide();
    connect(cues, &CuePlayer::cuesOff, this, &CueControls::showOff);
    retranslate();
    loadSettings();
}

CueControls::~CueControls()
{
    // Placed in the status bar, the notice belongs to it; otherwise to this.
    if (offNotice && !offNotice->parent())
        delete offNotice;
}

std::unique_ptr<SoundOutput> CueControls::systemOutput()
{
#ifdef Q_OS_WIN
    return std::make_unique<WaveSoundOutput>();
#else
    return std::make_unique<QtSoundOutput>();
#endif
}

void CueControls::loadSettings()
{
    const CueSettings settings = CueSettings::read();
    cues->setVolume(settings.volume);
    // With cues off in the settings, the mute action is disabled. The state line then reports the
    // cues as disabled, whatever the toggle says.
    cues->setEnabled(settings.on);
    mute->setEnabled(settings.on);
    tellState();
}

void CueControls::retranslate()
{
    mute->setText(tr("Silenzia i segnali acustici"));
    // The tooltip names the shortcut in the platform's own notation.
    mute->setToolTip(tr("Silenzia i segnali acustici della coppia (%1)")
                         .arg(mute->shortcut().toString(QKeySequence::NativeText)));
    offNotice->setText(tr("Segnali acustici spenti: nessuna uscita audio"));
    tellState();
}

// Said once: the notice stays in the status bar, no dialog interrupts.
void CueControls::showOff()
{
    offNotice->show();
    tellState();
}

QString CueControls::stateText() const
{
    const QString key = mute->shortcut().toString(QKeySequence::NativeText);
    // The order decides the line: disabled in the settings wins over a lost output, which wins
    // over muted. So a muted player without an output reads as having no audio output.
    if (!cues->isEnabled())
        return tr("Segnali acustici disattivati nelle impostazioni");
    if (!cues->hasOutput())
        return tr("Segnali acustici spenti: nessuna uscita audio");
    if (cues->isMuted())
        return tr("Segnali acustici silenziati (%1 per riattivarli)").arg(key);
    return tr("Segnali acustici attivi (%1 per silenziarli)").arg(key);
}

void CueControls::tellState()
{
    emit stateChanged(stateText());
}
