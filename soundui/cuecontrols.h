#ifndef VORNA_SOUND_CUECONTROLS_H
#define VORNA_SOUND_CUECONTROLS_H

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class CuePlayer;
class ImplantMeasures;
class QAction;
class QLabel;
class SoundOutput;

// The sound cues as the window offers them: the player, the mute toggle (for
// the toolbar, the Acquisition menu and the surgery readout), the status
// bar's notice that the cues are off, and a line that says how they stand.
// The window creates it, places the action and the notice and feeds the player.
class CueControls : public QObject
{
    Q_OBJECT

public:
    CueControls(ImplantMeasures *band, std::unique_ptr<SoundOutput> output,
                QObject *parent = nullptr);
    ~CueControls() override;

    // This system's sound device: Qt Multimedia, or the wave output on Windows.
    static std::unique_ptr<SoundOutput> systemOutput();

    CuePlayer *player() const { return cues; }
    QAction *muteAction() const { return mute; }
    // Hidden until the cues go off for lack of a device.
    QLabel *notice() const { return offNotice; }
    QString stateText() const;

public slots:
    // The settings dialog's choice, from the store.
    void loadSettings();
    void retranslate();

signals:
    void stateChanged(const QString &text);

private:
    void showOff();
    void tellState();

    CuePlayer *cues;
    QAction *mute;
    // Placed in the status bar, which may go first.
    QPointer<QLabel> offNotice;
};

#endif
