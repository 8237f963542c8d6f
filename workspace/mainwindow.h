#ifndef VORNA_WORKSPACE_MAINWINDOW_H
#define VORNA_WORKSPACE_MAINWINDOW_H

#include <QDir>
#include <QList>
#include <QLocale>
#include <QMainWindow>
#include <QString>

#include "device/vorna.h"
#include "model/acquisition.h"
#include "workspace/currentimplant.h"
#include "workspace/formmemory.h"
#include "workspace/implantpanel.h"
#include "workspace/implanttablock.h"
#include "workspace/implanttabs.h"

#include <memory>

class QComboBox;
class AcquisitionController;
class AcquisitionControls;
class AcquisitionJournal;
class AcquisitionSession;
class Reconnector;
class ArchiveAccess;
class ConfigStore;
class CurveStyleMenu;
class FileCommands;
class Graph;
class ImplantReadouts;
class LanguageCommands;
class ReportCommands;
class SettingsCommands;
class ImplantMeasures;
class LinkNotice;
class BatteryReadout;
class GainNotice;
class SurgeryReadout;
class CueControls;
namespace Ui {
class MainWindow;
}

// The program's only top-level window. It creates the parts of the window
// and the commands (classes of their own: the implant tabs and panel, the
// acquisition session and controller, the file, report, settings and
// language commands, the stored settings) and wires them to the form.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Read access for tests and for the areas that draw or store the acquisition.
    const QList<Graph *> &graphs() const { return implantTabs->graphs(); }
    Acquisition &acquisition() { return acquisitionModel; }
    int currentIndex() const { return current->index(); }
    Vorna &device() { return vorna; }
    AcquisitionJournal *acquisitionJournal() const { return journal; }
    Reconnector *meterReconnector() const { return reconnector; }
    QString acquisitionFileName() const { return fileName; }
    int language() const { return languageNumber; }
    LinkNotice *meterNotice() const { return linkNotice; }
    FileCommands &files() const { return *fileCommands; }
    ReportCommands &report() const { return *reportCommands; }

    void addGraphTab() { implantTabs->add(); }
    void selectOrAppend(QComboBox *box, const QString &text)
    {
        ImplantPanel::selectOrAppend(box, text);
    }
    // Binds the implant of the tab at index to the panel, the readouts and
    // the meter (the trailing tab becomes a new implant first).
    void setupCurrGraph(int index) { current->choose(index); }
    void readSettings() { memory->read(); }
    void writeSettings() { memory->write(); }
    // The meter's gain and serial number, read from and written to the store.
    void loadConfigSettings();
    void saveConfigSettings();
    void showSerial(const QString &serial);

    // Sets the form's texts again in the current language, keeping the
    // selected sector (and so the bound implant's sector) and the tab labels.
    void retranslateForm();

    // Start-up asks these from the event loop once the window is on screen,
    // in this order, so that nothing hides the question: the recovery of an
    // acquisition an earlier run left behind, then the surgery readout
    // reopens if it was open at the last exit.
    void offerRecovery();
    void reopenSurgeryReadout();

public slots:
    // A file asked for from outside the window (the archive, a second start
    // of the program): refused while an acquisition runs, and opened after
    // the unsaved-data question.
    void openFromArchive(const QString &name);

signals:
    // An acquisition was written to this file.
    void acquisitionSaved(const QString &fileName);

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createImplantParts();
    void setKeyboardOrder();
    void createJournalAndReconnector();
    void createMeasures();
    void createCommands();
    void connectCommandActions();
    void connectFormActions();
    void createAcquisitionControls();
    void createAcquisitionController();
    void createArchive();
    void wireSoundCues();
    // What the window remembers is written soon after it changes, not only at close.
    void rememberChanges();
    // Esc to what is on top, and the unsaved data shown in the title.
    void createKeyboardAndTitle();
    void newAcquisition();
    // A new implant in a new tab, last.
    Implant *appendImplant();
    // A new, empty acquisition, without the unsaved-data question.
    void resetAcquisition();
    void setAveraging(bool on);
    void createFormMemory();
    void forceClose();

    Ui::MainWindow *ui = nullptr;
    ImplantPanel *panel = nullptr;
    Vorna vorna;
    // The data; the plots in the tabs show its implants, one Graph each.
    Acquisition acquisitionModel;
    AcquisitionJournal *journal = nullptr;
    Reconnector *reconnector = nullptr;
    // The implant tabs, one Graph each; the bound one is the current implant.
    ImplantTabs *implantTabs = nullptr;
    CurveStyleMenu *curveStyle = nullptr;
    // What the window remembers between runs.
    FormMemory *memory = nullptr;
    ImplantReadouts *readouts = nullptr;
    AcquisitionSession *session = nullptr;
    CurrentImplant *current = nullptr;
    bool closeWithoutAsking = false;
    QString fileName;
    QDir workingDir;
    int languageNumber = QLocale::Italian;

    // Measures of the bound implant, shown next to the readouts and in the
    // surgery readout.
    ImplantMeasures *implantMeasures = nullptr;
    SurgeryReadout *surgeryReadout = nullptr;
    CueControls *cueControls = nullptr;
    LinkNotice *linkNotice = nullptr;
    // The meter's battery ("--" without a meter) and a gain never entered.
    BatteryReadout *battery = nullptr;
    GainNotice *gainNotice = nullptr;

    // No switching, adding or closing implants while acquiring or averaging.
    ImplantTabLock tabLock;

    // The archive of saved acquisitions and its window.
    ArchiveAccess *archive = nullptr;

    // Last, so that they go before the members they refer to.
    std::unique_ptr<AcquisitionControls> controls;
    std::unique_ptr<AcquisitionController> acquisitionController;
    std::unique_ptr<ConfigStore> configStore;
    std::unique_ptr<LanguageCommands> languageCommands;
    std::unique_ptr<FileCommands> fileCommands;
    std::unique_ptr<ReportCommands> reportCommands;
    std::unique_ptr<SettingsCommands> settingsCommands;
};

#endif
