#ifndef VORNA_MEASURES_SURGERYREADOUT_H
#define VORNA_MEASURES_SURGERYREADOUT_H

#include "readouts/readoutplacement.h"

#include <QWidget>
#include <functional>

class ImplantMeasures;
class QAction;
class QSettings;
namespace Ui {
class SurgeryReadout;
}

// A window for the surgeon to read from a metre or two away: the live torque
// in large digits, the peak, the band and the verdict in its colour. The
// torque turns to a warning colour when it comes within 10 % of the upper
// bound, and to the over colour past it; a short sound can mark the moment
// the upper bound is passed. A paused acquisition is told in large letters.
//
// It is a window of the main window's own (kept above it by the window
// system) and comes to the front again when an acquisition starts or pauses.
// It opens at its last place and size; the first time where it covers none of
// the main window's controls (ReadoutPlacement).
class SurgeryReadout : public QWidget
{
    Q_OBJECT

public:
    enum Zone { Normal, Warning, Beyond };

    explicit SurgeryReadout(ImplantMeasures *source, QWidget *parent = nullptr);
    ~SurgeryReadout() override;

    // Switches the window with the toggle and keeps the sound choice; both are
    // remembered across runs. The toggle is also reachable from this window.
    void bindActions(QAction *toggle, QAction *sound);
    // Opens the window if it was open at the last exit. Start-up calls it
    // after its questions, so that the window never hides one of them.
    void restoreShown();

    // Where the main window's controls and plot are now, for the first place.
    void setSurroundings(std::function<ReadoutPlacement::MainWindow()> surroundings);
    // Writes the place and size the window has had in this run, if any; the
    // settings store calls it with each of its writes.
    void storePlace(QSettings &settings) const;

    // What makes the sound; the platform beep unless replaced (tests count).
    void setBeeper(std::function<void()> beep);

    static Zone zoneOf(double torque, double upperBound);
    // A meter reading as the acquisition records it: whole tenths of Ncm.
    static double asRecorded(double load);

    Zone zone() const { return currentZone; }
    QString torqueText() const;
    QString peakText() const;
    QString bandText() const;
    QString verdictText() const;
    // Empty unless the curve holds more than one torque episode.
    QString episodesText() const;
    QString cuesText() const;
    bool isPaused() const { return paused; }

    // What the live digits show while there is no reading.
    static QString noReadingText();

public slots:
    void setTorque(double torque);
    // The meter is gone: no number rather than the last one.
    void showNoReading();
    void refresh();
    // The acquisition is paused (true) or runs or has ended (false).
    void setPaused(bool paused);
    // An acquisition starts (true) or ends: a shown readout comes to the front.
    void setAcquiring(bool acquiring);
    // How the sound cues stand (on, muted, off), in a line under the verdict.
    void showCues(const QString &text);

signals:
    // Moved or resized by the user: the store writes the place soon.
    void placeChanged();

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void showOn(bool on);
    void placeFirstTime();
    void comeForward();
    void showPaused();
    void showTorque();
    void showZone();
    void showVerdict();
    void fitFonts();

    Ui::SurgeryReadout *ui;
    ImplantMeasures *source;
    QAction *toggleAction = nullptr;
    QAction *soundAction = nullptr;
    std::function<void()> beeper;
    double torque = 0.0;
    bool hasReading = false;
    Zone currentZone = Normal;
    bool zoneShown = false;
    bool restoring = false;
    bool placed = false;
    bool paused = false;
    int verdictShown = -1;
    std::function<ReadoutPlacement::MainWindow()> surroundings;
};

#endif
