/*
 * Connects the cue controls to the meter, the acquisition actions and the readout, and places the
 * mute action and the notice. Each call adds the connections and entries again.
 */
#include "soundui/cuewiring.h"

#include "device/vorna.h"
#include "readouts/surgeryreadout.h"
#include "sound/cueplayer.h"
#include "soundui/cuecontrols.h"

#include <QAction>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>

// The cues follow the live samples of the shown implant, as its colours do.
void CueWiring::wire(CueControls &cues, Vorna &meter, SurgeryReadout &readout, const Window &window)
{
    CuePlayer *player = cues.player();
    QObject::connect(&meter, &Vorna::newDatum, player, &CuePlayer::addSample);
    QObject::connect(window.startStop, &QAction::toggled, player, &CuePlayer::setAcquiring);
    QObject::connect(window.pause, &QAction::toggled, player, &CuePlayer::setPaused);
    QAction *mute = cues.muteAction();
    window.acquisitionMenu->addSeparator();
    window.acquisitionMenu->addAction(mute);
    window.toolBar->addAction(mute);
    window.statusBar->addPermanentWidget(cues.notice());
    QObject::connect(&cues, &CueControls::stateChanged, &readout, &SurgeryReadout::showCues);
    // stateChanged may have fired before this connection existed, so the readout is given the
    // current state directly.
    readout.showCues(cues.stateText());
}
