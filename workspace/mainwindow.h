#ifndef VORNA_WORKSPACE_MAINWINDOW_H
#define VORNA_WORKSPACE_MAINWINDOW_H

#include <QBrush>
#include <QDir>
#include <QList>
#include <QLocale>
#include <QMainWindow>
#include <QMetaObject>
#include <QPen>
#include <QString>
#include <QVector>

#include "device/vorna.h"
#include "model/acquisition.h"
#include "workspace/implanttablock.h"
#include "workspace/keptentries.h"

#include <memory>

class QComboBox;
class QPrinter;
class AcquisitionController;
class AcquisitionControls;
class AcquisitionJournal;
class Reconnector;
class ColorComboBox;
class ArchiveService;
class ArchiveWindow;
class ConfigStore;
class FileCommands;
class Graph;
class LanguageCommands;
class ReportCommands;
class SettingsCommands;
class ImplantMeasures;
class ImplantTabs;
class LinkNotice;
class BatteryReadout;
class GainNotice;
class SurgeryReadout;
class CueControls;
namespace Ui {
class MainWindow;
}

// The program's only top-level window. It owns the form, the meter link and
// one Graph per implant tab. The commands are classes of their own
// (AcquisitionController, FileCommands, ReportCommands, SettingsCommands,
// LanguageCommands, ConfigStore), which the window creates and wires to its
// actions; its own slots work on the form, or are called by name.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Read access for tests and for the areas that draw or store the acquisition.
    const QList<Graph *> &graphs() const;
    Acquisition &acquisition() { return acquisitionModel; }
    int currentIndex() const { return currIndex; }
    Vorna &device() { return vorna; }
    AcquisitionJournal *acquisitionJournal() const { return journal; }
    Reconnector *meterReconnector() const { return reconnector; }
    QString acquisitionFileName() const { return fileName; }
    int language() const { return languageNumber; }

    void addGraphTab();
    void selectOrAppend(QComboBox *box, const QString &text);
    void initGraphTabs();
    void readSettings();
    void writeSettings();
    bool askSaveChanges();
    bool readAcquisitionFile(const QString &name);
    QPrinter *createPrinter();

    // Sets the form's texts again in the current language, keeping the
    // selected sector (and so the bound implant's sector) and the tab labels.
    void retranslateForm();

    LinkNotice *meterNotice() const { return linkNotice; }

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

private slots:
    void on_graphTabs_tabCloseRequested(int index);
    void newAcquisition();
    // The file and report commands by name (their actions reach the
    // commands directly).
    void saveAcquisition();
    void print();
    void printPdf();
    void printPreview();
    void printTo(QPrinter *printer);
    void showSerial(QString serial);
    void setSolidCurvePen();
    void setDashCurvePen();
    void setDashDotCurvePen();
    void setAreaCurvePen();
    void setThickness1();
    void setThickness2();
    void setThickness3();
    void setNotes();
    void clear();
    void setupCurrGraph(int index);
    void storeCodeInList(QString code);
    void storeLotInList(QString lot);
    void doAverage(bool start);
    void decimals(bool on);
    void closeEvent(QCloseEvent *event) override;
    void loadConfigSettings();
    void saveConfigSettings();
    void showArchive();
    void tellArchiveUnreachable(const QString &reason);

private:
    void createColorBox();
    void fitCodeAndLotBoxes();
    void createActionGroups();
    void makePermanentConnections();
    // The crash-safe journal and the meter's reconnection (journal/, device/),
    // told in the window by the link notice (linkstatus/).
    void createJournalAndReconnector();
    void showNoReading();
    void createMeasures();
    // The surgery readout: where it may open, above the window while acquiring.
    void wireSurgeryReadout();
    void wireSoundCues();
    // What the window remembers is written soon after it changes, not only at close.
    void rememberChanges();
    void createImplantTabs();
    void showGraphInPanel(Graph *graph);
    bool confirmDiscardImplant();
    // A new, empty acquisition, without the unsaved-data question.
    void resetAcquisition();
    void forgetUnkeptEntries(bool closing);
    void replaceTabWidget();
    void createCommands();
    // The actions of the file, settings, language and help commands.
    void connectCommandActions();
    void createAcquisitionControls();
    // Start, stop, pause and the meter's link (acquisition/), on the actions.
    void createAcquisitionController();
    void showCurveStyle();
    // Esc to what is on top, and the unsaved data shown in the title.
    void createKeyboardAndTitle();
    // A new implant by the keyboard or the menu, as a click on "..." does.
    void appendImplantTab();
    void applyCurveStyle();
    void forceClose();

    Ui::MainWindow *ui = nullptr;
    Vorna vorna;
    // The data; the plots in the tabs show its implants, one Graph each.
    Acquisition acquisitionModel;
    AcquisitionJournal *journal = nullptr;
    Reconnector *reconnector = nullptr;
    ColorComboBox *colorBox = nullptr;
    // The implant tabs, one Graph each, and the implant bound to the panel.
    ImplantTabs *implantTabs = nullptr;
    // The curves' line style and fill, the same for every plot.
    QPen curvePen;
    QBrush curveBrush;
    int currIndex = 0;
    int codeEntryTyped = -1;
    int lotEntryTyped = -1;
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

    // The bound implant's average feeding its readout while points are picked.
    QMetaObject::Connection averageConnection;

    // No switching, adding or closing implants while acquiring or averaging.
    ImplantTabLock tabLock;

    // The doctor, codes and lots that were in the settings or in files.
    KeptEntries keptEntries;

    // The archive of saved acquisitions and its window (archive/).
    void createArchive();
    ArchiveService *archive = nullptr;
    ArchiveWindow *archiveWindow = nullptr;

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
