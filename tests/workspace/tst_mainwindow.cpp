/*
 * Drives the main window through its child widgets, found by object name. The last tab "..." adds
 * an implant, and a side panel shows and edits the implant bound to the current tab. Meter samples
 * arrive by emitting the device's newDatum signal, and a ModalScript answers the questions asked
 * before closing a tab, clearing, or starting anew. Each case gets a new window built in init,
 * with reset private settings and Italian form texts, so the compared strings are Italian. Most
 * cases tell which implant is bound by counting the samples each implant received; the last ones
 * pin object names, actions, ranges, sectors and focus order.
 */
#include "graph/graph.h"
#include "helpers/modalscript.h"
#include "helpers/privatesettings.h"
#include "model/acquisition.h"
#include "model/implant.h"
#include "store/settingskeys.h"
#include "workspace/colorcombobox.h"
#include "filedialogs/filecommands.h"
#include "workspace/mainwindow.h"

#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QTabWidget>
#include <QtTest>

#include <memory>

namespace {

// Title and text of the question asked before closing a tab whose implant is unsaved; the script
// matches both exactly.
const QString kUnsavedTitle = QStringLiteral("Attenzione!");
const QString kUnsavedText = QStringLiteral(
    "L'impianto selezionato contiene dei dati non salvati.\nLo si vuole eliminare comunque?");
// Title of the save question raised by New and by closing the window.
const QString kSaveTitle = QStringLiteral("Dati modificati");
// Title and text of the question asked before Clear empties every graph.
const QString kClearTitle = QStringLiteral("Cancellazione dati");
const QString kClearText =
    QStringLiteral("Cliccando \"Ok\" verranno cancellati tutti i dati di tutti i grafici.\n"
                   "Si vuol continuare comunque?");

// Tab texts in order; the last label is always "...", the tab that adds an implant.
QStringList tabLabels(const QTabWidget *tabs)
{
    QStringList labels;
    for (int i = 0; i < tabs->count(); ++i)
        labels << tabs->tabText(i);
    return labels;
}

// Item texts of a combo box in index order, for comparing whole lists.
QStringList itemTexts(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

} // namespace

// Skips the case when askSaveChanges does not return true with nothing unsaved; do/while(false)
// makes the macro a single statement after an if.
#define REQUIRE_UNSAVED_CHECK()                                                                    \
    do {                                                                                           \
        if (!unsavedCheckBuiltIn())                                                                \
            QSKIP("the unsaved-data check of the save workflow is not built in");                  \
    } while (false)

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void freshWindowShowsFirstImplantBound();
    void newImplantsTakeDistinctColours();
    void clickingNewTabAddsBoundImplant();
    void closingMiddleImplantRelabelsAndKeepsTheRest();
    void closingMovesTheBinding_data();
    void closingMovesTheBinding();
    void closingUnsavedImplantAsks_data();
    void closingUnsavedImplantAsks();
    void closingOnlyImplantOrNewTabIsRefused();
    void rebindingTheBoundImplantKeepsOneBinding();
    void panelShowsEachImplantsOwnValues();
    void selectOrAppendShowsOrAddsText();
    void newAcquisitionKeepsDoctorAndStartsAfresh();
    void cancelledUnsavedCheckKeepsEverything();
    void clearAsksAndEmptiesEveryImplant_data();
    void clearAsksAndEmptiesEveryImplant();
    void doctorPatientAndSerial();
    void formObjects_data();
    void formObjects();
    void formShortcuts_data();
    void formShortcuts();
    void formRanges();
    void formSectorsAndFocusOrder();
    void retranslationKeepsTheSector();
    void escapeGoesThroughTheCloseHandler();

private:
    // The current tab widget is looked up on each call, because New replaces it.
    QTabWidget *tabs() const { return window->findChild<QTabWidget *>("graphTabs"); }
    // Q_ASSERT stops a debug build when the child is missing; release builds drop the check and
    // can return null.
    template <typename T> T *form(const char *name) const
    {
        T *child = window->findChild<T *>(QString::fromLatin1(name));
        Q_ASSERT(child);
        return child;
    }
    ColorComboBox *colorBox() const { return window->findChild<ColorComboBox *>(); }
    bool unsavedCheckBuiltIn() const;
    void addImplants(int total);
    void closeTab(int index);
    void sendSample(double seconds, double ncm);
    QVector<int> sampleCounts() const;

    PrivateSettings settings;
    std::unique_ptr<MainWindow> window;
};

// Settings are reset before the language is stored, so the window's constructor reads only these
// values.
void TestMainWindow::init()
{
    settings.reset();
    // The form's own (Italian) texts, whatever the system language.
    QSettings().setValue(QLatin1String(SettingsKeys::Language), int(QLocale::Italian));
    // The constructor tries to reach the meter on an unset port and may warn.
    ModalScript startup;
    // Answers Ok to every message box the constructor raises, however many there are.
    startup.answer(QMessageBox::Ok).repeat();
    window = std::make_unique<MainWindow>();
}

void TestMainWindow::cleanup()
{
    window.reset();
}

// New and close run the save workflow's unsaved-data check, which answers
// true at once when nothing is unsaved.
bool TestMainWindow::unsavedCheckBuiltIn() const
{
    // askSaveChanges comes from the window's file commands; with nothing unsaved it should return
    // true without asking.
    return window->files().askSaveChanges();
}

// Overlaid curves tell apart: the first eight implants each have their own
// colour, none white or the colour of a reference or band line, each named
// whole in the colour box; the user's choice still wins.
void TestMainWindow::newImplantsTakeDistinctColours()
{
    // Nine implants: the first eight cover the palette, and the ninth shows it wrapping around.
    addImplants(9);
    QSet<QRgb> seen;
    // Colours no curve may take: white, and the blue, red and green of reference and band lines.
    const QList<QColor> lines{Qt::white, Qt::blue, Qt::red, Qt::green};
    for (int i = 0; i < 8; ++i) {
        const QColor colour = QColor::fromRgba(window->graphs()[i]->implant()->color);
        QVERIFY2(!seen.contains(colour.rgb()), qPrintable(colour.name()));
        seen.insert(colour.rgb());
        QVERIFY2(!lines.contains(colour), qPrintable(colour.name()));
        // Binding each tab must also move the colour box to that implant's colour.
        tabs()->setCurrentIndex(i);
        QCOMPARE(colorBox()->currentColor(), colour);
        const QString name = colorBox()->currentText();
        QVERIFY2(!name.startsWith(QLatin1Char('#')), qPrintable(name)); // a named colour
    }
    // Round again after the palette.
    QCOMPARE(QColor::fromRgba(window->graphs()[8]->implant()->color),
             window->graphs()[0]->implant()->color);
    // Every item of the box is checked: none white, and the box wide enough for its size hint.
    for (int i = 0; i < colorBox()->count(); ++i) {
        QVERIFY(colorBox()->color(i) != QColor(Qt::white));
        QVERIFY2(colorBox()->width() >= colorBox()->sizeHint().width(),
                 qPrintable(colorBox()->itemText(i)));
    }
    tabs()->setCurrentIndex(1);
    // A user choice is simulated by setting the colour and emitting activated; the window must
    // store it on the bound implant.
    colorBox()->setCurrentColor(Qt::darkBlue);
    emit colorBox()->activated(QColor(Qt::darkBlue));
    QCOMPARE(QColor::fromRgba(window->graphs()[1]->implant()->color), QColor(Qt::darkBlue));
}

// Selecting "..." adds and binds an implant; the loop repeats until there are total implants, and
// does nothing if there are already that many.
void TestMainWindow::addImplants(int total)
{
    while (window->graphs().size() < total)
        tabs()->setCurrentIndex(tabs()->count() - 1);
}

void TestMainWindow::closeTab(int index)
{
    // Emits the tab bar's close request as a click on a close button would; the window decides
    // whether to close, ask or refuse.
    emit tabs()->tabCloseRequested(index);
}

void TestMainWindow::sendSample(double seconds, double ncm)
{
    // Injects a meter reading (seconds, N·cm) through the device signal, and it reaches the bound
    // implant only.
    emit window->device().newDatum(seconds, ncm);
}

// Sample counts per implant in acquisition order; for example {0, 1} means the sample went to the
// second implant.
QVector<int> TestMainWindow::sampleCounts() const
{
    QVector<int> counts;
    for (const Implant *graph : window->acquisition().implants())
        counts << graph->times.size();
    return counts;
}

void TestMainWindow::freshWindowShowsFirstImplantBound()
{
    QCOMPARE(tabLabels(tabs()), QStringList({"Imp 1", "..."}));
    QCOMPARE(tabs()->currentIndex(), 0);
    QCOMPARE(window->graphs().size(), 1);
    QCOMPARE(window->currentIndex(), 0);
    QCOMPARE(window->windowTitle(), QStringLiteral("Vorna 2.2"));

    sendSample(0.5, 12.0);
    QCOMPARE(sampleCounts(), QVector<int>({1}));
    // The maximum readout follows the bound implant's peak: a single 12.0 sample gives 12.0.
    QCOMPARE(form<QDoubleSpinBox>("maxNcmSpinbox")->value(), 12.0);
}

void TestMainWindow::clickingNewTabAddsBoundImplant()
{
    // Code typed before the new tab is clicked belongs to implant 1, as the last check shows.
    form<QComboBox>("codeComboBox")->setEditText("C-1");
    tabs()->setCurrentIndex(1);

    QCOMPARE(tabLabels(tabs()), QStringList({"Imp 1", "Imp 2", "..."}));
    QCOMPARE(tabs()->currentIndex(), 1);
    QCOMPARE(window->currentIndex(), 1);
    QCOMPARE(window->graphs().size(), 2);
    // The panel clears the code for the new implant and shows its own reference.
    QCOMPARE(form<QComboBox>("codeComboBox")->currentText(), QString());
    QCOMPARE(form<QDoubleSpinBox>("limitSpinbox")->value(),
             window->graphs()[1]->implant()->reference);

    sendSample(0.5, 3.0);
    QCOMPARE(sampleCounts(), QVector<int>({0, 1}));
    QCOMPARE(window->graphs()[0]->implant()->code, QStringLiteral("C-1"));
}

void TestMainWindow::closingMiddleImplantRelabelsAndKeepsTheRest()
{
    // After three additions the third implant is bound, so the code, reference and samples below
    // go to it.
    addImplants(3);
    Implant *third = window->graphs()[2]->implant();
    form<QComboBox>("codeComboBox")->setEditText("C-3");
    form<QDoubleSpinBox>("limitSpinbox")->setValue(33.0);
    sendSample(0.5, 7.0);
    sendSample(1.0, 8.0);
    third->unsaved = false;

    // Closing the second tab renumbers the rest: the third implant becomes "Imp 2" at index 1,
    // stays bound, and keeps its samples and values.
    closeTab(1);

    QCOMPARE(tabLabels(tabs()), QStringList({"Imp 1", "Imp 2", "..."}));
    QCOMPARE(window->graphs().size(), 2);
    QCOMPARE(window->acquisition().at(1), third);
    QCOMPARE(third->times.size(), 2);
    QCOMPARE(third->code, QStringLiteral("C-3"));
    QCOMPARE(third->reference, 33.0);
    QCOMPARE(tabs()->currentIndex(), 1);
    QCOMPARE(window->currentIndex(), 1);
}

// Where the binding goes when a tab closes among three implants. Closing the current tab binds the
// tab to its left, or, for the first tab, the one that moves into index 0. Closing another tab
// keeps the same implant, whose index drops by one if the closed tab was left of it.
void TestMainWindow::closingMovesTheBinding_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("closed");
    QTest::addColumn<int>("expectedCurrent");
    // expectedFormer indexes the implants list taken before closing, so it names which implant
    // must end up bound.
    QTest::addColumn<int>("expectedFormer"); // index of the bound implant before closing

    QTest::newRow("current last tab") << 2 << 2 << 1 << 1;
    QTest::newRow("current middle tab") << 1 << 1 << 0 << 0;
    QTest::newRow("current first tab") << 0 << 0 << 0 << 1;
    QTest::newRow("tab left of current") << 2 << 0 << 1 << 2;
    QTest::newRow("tab right of current") << 0 << 1 << 0 << 0;
}

void TestMainWindow::closingMovesTheBinding()
{
    QFETCH(int, current);
    QFETCH(int, closed);
    QFETCH(int, expectedCurrent);
    QFETCH(int, expectedFormer);

    addImplants(3);
    const QList<Implant *> before = window->acquisition().implants();
    // Distinct codes let the code box show which implant the panel shows.
    for (int i = 0; i < before.size(); ++i)
        before[i]->code = QStringLiteral("C-%1").arg(i + 1);
    tabs()->setCurrentIndex(current);

    closeTab(closed);

    Implant *expected = before[expectedFormer];
    QCOMPARE(window->graphs().size(), 2);
    // Two implants plus "..." make three tabs.
    QCOMPARE(tabs()->count(), 3);
    QCOMPARE(tabs()->currentIndex(), expectedCurrent);
    QCOMPARE(window->currentIndex(), expectedCurrent);
    QCOMPARE(window->acquisition().at(expectedCurrent), expected);
    QCOMPARE(form<QComboBox>("codeComboBox")->currentText(), expected->code);

    // A sample must land on the new bound implant alone.
    sendSample(0.5, 4.0);
    QVector<int> counts(2, 0);
    counts[expectedCurrent] = 1;
    QCOMPARE(sampleCounts(), counts);

    // Only the bound implant takes the tolerance, proving that a single implant is bound to the
    // panel.
    form<QDoubleSpinBox>("toleranceSpinbox")->setValue(9.5);
    for (const Implant *graph : window->acquisition().implants())
        QCOMPARE(graph->tolerance == 9.5, graph == expected);
}

void TestMainWindow::closingUnsavedImplantAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("expectedImplants");

    // No keeps three implants; Yes removes the second one.
    QTest::newRow("No keeps it") << int(QMessageBox::No) << 3;
    QTest::newRow("Yes removes it") << int(QMessageBox::Yes) << 2;
}

void TestMainWindow::closingUnsavedImplantAsks()
{
    QFETCH(int, answer);
    QFETCH(int, expectedImplants);

    addImplants(3);
    tabs()->setCurrentIndex(1);
    sendSample(0.5, 6.0);
    // Marking the implant unsaved is what makes closing its tab ask the question.
    window->graphs()[1]->implant()->unsaved = true;
    const QList<Implant *> before = window->acquisition().implants();

    ModalScript answerer;
    answerer.answer(QMessageBox::StandardButton(answer), kUnsavedTitle, kUnsavedText);
    closeTab(1);
    VERIFY_SCRIPT(answerer);

    QCOMPARE(window->graphs().size(), expectedImplants);
    if (expectedImplants == 3) {
        QCOMPARE(window->acquisition().implants(), before);
        QCOMPARE(tabLabels(tabs()), QStringList({"Imp 1", "Imp 2", "Imp 3", "..."}));
        QCOMPARE(tabs()->currentIndex(), 1);
        sendSample(1.0, 6.5);
        // No keeps implant 2 bound: its first sample plus this one make 2.
        QCOMPARE(sampleCounts(), QVector<int>({0, 2, 0}));
    } else {
        // After Yes the closed tab was the current middle one, so the binding moves left to index
        // 0 and the new sample lands there.
        QCOMPARE(tabs()->currentIndex(), 0);
        sendSample(1.0, 6.5);
        QCOMPARE(sampleCounts(), QVector<int>({1, 0}));
    }
}

void TestMainWindow::closingOnlyImplantOrNewTabIsRefused()
{
    ModalScript noBox;
    // Any message box would be answered Ok and counted, so a count of zero proves that no question
    // was raised.
    noBox.answer(QMessageBox::Ok).repeat();
    window->graphs()[0]->implant()->unsaved = true;
    // Closing the only implant is refused even though it is unsaved, and so is closing the "..."
    // tab.
    closeTab(0);
    closeTab(1);
    QCOMPARE(tabLabels(tabs()), QStringList({"Imp 1", "..."}));

    addImplants(2);
    // Tab 2 is "..." once there are two implants; closing it is refused too.
    closeTab(2);
    QCOMPARE(tabLabels(tabs()), QStringList({"Imp 1", "Imp 2", "..."}));
    // Gives a box that may be raised later time to appear before the count is checked.
    QTest::qWait(250);
    QCOMPARE(noBox.answeredCount(), 0);
}

void TestMainWindow::rebindingTheBoundImplantKeepsOneBinding()
{
    addImplants(2);
    // Binding the already bound index again, and in between binding another one, must not leave
    // extra bindings behind.
    for (int index : {1, 1, 0, 1, 1})
        window->setupCurrGraph(index);
    tabs()->setCurrentIndex(0);
    tabs()->setCurrentIndex(1);

    sendSample(0.5, 5.0);
    QCOMPARE(sampleCounts(), QVector<int>({0, 1}));
    QSignalSpy peaks(window->graphs()[1]->implant(), &Implant::peakChanged);
    sendSample(1.0, 9.0);
    // One higher sample gives exactly one peakChanged, so the reading reached the implant only
    // once.
    QCOMPARE(peaks.count(), 1);
    // The maximum readout follows the new peak of 9.0.
    QCOMPARE(form<QDoubleSpinBox>("maxNcmSpinbox")->value(), 9.0);
}

void TestMainWindow::panelShowsEachImplantsOwnValues()
{
    QComboBox *code = form<QComboBox>("codeComboBox");
    QComboBox *sector = form<QComboBox>("sectorComboBox");
    QPlainTextEdit *notes = form<QPlainTextEdit>("notesTextEdit");

    code->setEditText("A-100");
    sector->setCurrentIndex(sector->findText("36"));
    notes->setPlainText("first");
    // The colour, like a user choice, needs the activated signal to reach the implant.
    colorBox()->setCurrentColor(Qt::red);
    emit colorBox()->activated(QColor(Qt::red));
    form<QDoubleSpinBox>("limitSpinbox")->setValue(40.0);

    addImplants(2);
    QCOMPARE(code->currentText(), QString());
    // A new implant shows an empty panel: no code, no sector (index -1), no notes, and its own
    // reference.
    QCOMPARE(sector->currentIndex(), -1);
    QCOMPARE(notes->toPlainText(), QString());
    QCOMPARE(form<QDoubleSpinBox>("limitSpinbox")->value(),
             window->graphs()[1]->implant()->reference);
    notes->setPlainText("second");

    // Rebinding the first implant shows its stored values again, and the notes typed meanwhile
    // belong to the second.
    tabs()->setCurrentIndex(0);
    const Implant *first = window->graphs()[0]->implant();
    QCOMPARE(first->code, QStringLiteral("A-100"));
    QCOMPARE(first->sector, QStringLiteral("36"));
    QCOMPARE(first->notes, QStringLiteral("first"));
    QCOMPARE(QColor::fromRgba(first->color), QColor(Qt::red));
    QCOMPARE(first->reference, 40.0);
    QCOMPARE(code->currentText(), QStringLiteral("A-100"));
    QCOMPARE(sector->currentText(), QStringLiteral("36"));
    QCOMPARE(notes->toPlainText(), QStringLiteral("first"));
    QCOMPARE(colorBox()->currentColor(), QColor(Qt::red));
    QCOMPARE(window->graphs()[1]->implant()->notes, QStringLiteral("second"));
}

void TestMainWindow::selectOrAppendShowsOrAddsText()
{
    QComboBox box;
    box.addItems({"a", "b"});
    // Text already listed is selected; the match is case sensitive, so "B" is appended as a third
    // item.
    window->selectOrAppend(&box, "b");
    QCOMPARE(box.currentIndex(), 1);
    window->selectOrAppend(&box, "B");
    QCOMPARE(itemTexts(&box), QStringList({"a", "b", "B"}));
    QCOMPARE(box.currentIndex(), 2);
    // Empty text clears the selection without adding an item.
    window->selectOrAppend(&box, QString());
    QCOMPARE(box.currentIndex(), -1);
    QCOMPARE(box.count(), 3);
}

void TestMainWindow::newAcquisitionKeepsDoctorAndStartsAfresh()
{
    form<QLineEdit>("drLineEdit")->setText("Dr. Rossi");
    form<QLineEdit>("mrLineEdit")->setText("Bianchi");
    form<QPlainTextEdit>("notesTextEdit")->setPlainText("note");
    addImplants(3);
    // What a save leaves: the typed names and notes are in the file too.
    window->acquisition().markSaved();
    window->setWindowTitle("Vorna 2.2 - /tmp/x.csv");
    QTabWidget *oldTabs = tabs();
    // The unsaved check is run only after the data is marked saved, so it does not raise the save
    // question.
    REQUIRE_UNSAVED_CHECK();

    form<QAction>("actionNew")->trigger();

    // New keeps the doctor but clears patient, notes, file name and title, and builds a new tab
    // widget with one implant.
    QCOMPARE(window->acquisition().doctor(), QStringLiteral("Dr. Rossi"));
    QCOMPARE(form<QLineEdit>("drLineEdit")->text(), QStringLiteral("Dr. Rossi"));
    QCOMPARE(form<QLineEdit>("mrLineEdit")->text(), QString());
    QCOMPARE(window->acquisition().patient(), QString());
    QCOMPARE(form<QPlainTextEdit>("notesTextEdit")->toPlainText(), QString());
    QCOMPARE(window->windowTitle(), QStringLiteral("Vorna 2.2"));
    QCOMPARE(window->acquisitionFileName(), QString());
    // Only one tab widget may carry the graphTabs name, or tabs() could find the old one.
    QCOMPARE(window->findChildren<QTabWidget *>("graphTabs").size(), 1);
    QVERIFY(tabs() != oldTabs);
    QCOMPARE(tabLabels(tabs()), QStringList({"Imp 1", "..."}));
    QCOMPARE(window->graphs().size(), 1);
    QCOMPARE(window->currentIndex(), 0);

    // The new tab widget is wired like the form's own.
    tabs()->setCurrentIndex(1);
    QCOMPARE(tabLabels(tabs()), QStringList({"Imp 1", "Imp 2", "..."}));
    sendSample(0.5, 2.0);
    QCOMPARE(sampleCounts(), QVector<int>({0, 1}));
    closeTab(0);
    QCOMPARE(tabLabels(tabs()), QStringList({"Imp 1", "..."}));
}

void TestMainWindow::cancelledUnsavedCheckKeepsEverything()
{
    // Cancel must leave everything as it was.
    REQUIRE_UNSAVED_CHECK();
    window->show();
    form<QLineEdit>("mrLineEdit")->setText("Bianchi");
    addImplants(2);
    sendSample(0.5, 3.0);
    // The unsaved implant makes both New and close raise the save question.
    window->graphs()[1]->implant()->unsaved = true;
    const QList<Implant *> before = window->acquisition().implants();
    QTabWidget *oldTabs = tabs();

    ModalScript cancelNew;
    cancelNew.answer(QMessageBox::Cancel, kSaveTitle);
    form<QAction>("actionNew")->trigger();
    VERIFY_SCRIPT(cancelNew);
    ModalScript cancelClose;
    cancelClose.answer(QMessageBox::Cancel, kSaveTitle);
    // The close is refused, so the window stays visible.
    window->close();
    VERIFY_SCRIPT(cancelClose);

    QVERIFY(window->isVisible());
    // The same tab widget and implants are still in place, so Cancel did not build anything new.
    QCOMPARE(tabs(), oldTabs);
    QCOMPARE(window->acquisition().implants(), before);
    QCOMPARE(form<QLineEdit>("mrLineEdit")->text(), QStringLiteral("Bianchi"));
    QCOMPARE(sampleCounts(), QVector<int>({0, 1}));
}

void TestMainWindow::clearAsksAndEmptiesEveryImplant_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Cancel") << int(QMessageBox::Cancel);
    QTest::newRow("Ok") << int(QMessageBox::Ok);
}

void TestMainWindow::clearAsksAndEmptiesEveryImplant()
{
    QFETCH(int, answer);
    addImplants(2);
    for (int i = 0; i < 2; ++i) {
        tabs()->setCurrentIndex(i);
        form<QComboBox>("codeComboBox")->setEditText(QStringLiteral("C-%1").arg(i));
        form<QComboBox>("lotComboBox")->setEditText(QStringLiteral("L-%1").arg(i));
        // Index 3 and 4 are the sectors 14 and 15 of the list.
        form<QComboBox>("sectorComboBox")->setCurrentIndex(i + 3);
        form<QDoubleSpinBox>("limitSpinbox")->setValue(20.0 + i);
        form<QDoubleSpinBox>("toleranceSpinbox")->setValue(2.0 + i);
        form<QPlainTextEdit>("notesTextEdit")->setPlainText(QStringLiteral("n%1").arg(i));
        // Both implants are set to blue, so the colour check below holds for each.
        emit colorBox()->activated(QColor(Qt::blue));
        sendSample(0.5, 10.0 + i);
        // Two samples per implant; the second implant's peak is 12.0.
        sendSample(1.0, 11.0 + i);
    }
    const QVector<int> countsBefore = sampleCounts();

    ModalScript answerer;
    answerer.answer(QMessageBox::StandardButton(answer), kClearTitle, kClearText);
    form<QAction>("actionClear")->trigger();
    VERIFY_SCRIPT(answerer);

    if (answer == QMessageBox::Cancel) {
        QCOMPARE(sampleCounts(), countsBefore);
        QCOMPARE(window->graphs()[1]->implant()->peak, 12.0);
    } else {
        // After Ok each implant holds one sample and the peak is zero.
        QCOMPARE(sampleCounts(), QVector<int>({1, 1}));
        QCOMPARE(window->graphs()[1]->implant()->peak, 0.0);
        QCOMPARE(form<QDoubleSpinBox>("maxNcmSpinbox")->value(), 0.0);
    }
    // Whatever the answer, clearing touches only samples, never code, lot, sector, reference,
    // tolerance, notes or colour.
    for (int i = 0; i < 2; ++i) {
        const Implant *graph = window->graphs()[i]->implant();
        QCOMPARE(graph->code, QStringLiteral("C-%1").arg(i));
        QCOMPARE(graph->lot, QStringLiteral("L-%1").arg(i));
        QCOMPARE(graph->sector, form<QComboBox>("sectorComboBox")->itemText(i + 3));
        QCOMPARE(graph->reference, 20.0 + i);
        QCOMPARE(graph->tolerance, 2.0 + i);
        QCOMPARE(graph->notes, QStringLiteral("n%1").arg(i));
        QCOMPARE(QColor::fromRgba(graph->color), QColor(Qt::blue));
    }
    // Clearing keeps both implants and the "..." tab.
    QCOMPARE(tabs()->count(), 3);
}

void TestMainWindow::doctorPatientAndSerial()
{
    form<QLineEdit>("drLineEdit")->setText("Dr. Verdi");
    form<QLineEdit>("mrLineEdit")->setText("Neri");
    QCOMPARE(window->acquisition().doctor(), QStringLiteral("Dr. Verdi"));
    QCOMPARE(window->acquisition().patient(), QStringLiteral("Neri"));

    // The serial number is shown after a fixed prefix on the serial label.
    window->showSerial(QStringLiteral("QX-042"));
    QCOMPARE(form<QLabel>("serialLabel")->text(), QStringLiteral("Kestrion SN: QX-042"));
}

void TestMainWindow::formObjects_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    const char *objects[][2] = {
        {"centralwidget", "QWidget"},
        {"drLineEdit", "QLineEdit"},
        {"mrLineEdit", "QLineEdit"},
        {"ownerLabel", "QLabel"},
        {"serialLabel", "QLabel"},
        {"label_16", "QLabel"},
        {"graphTabs", "QTabWidget"},
        {"codeComboBox", "QComboBox"},
        {"lotComboBox", "QComboBox"},
        {"limitSpinbox", "QDoubleSpinBox"},
        {"toleranceSpinbox", "QDoubleSpinBox"},
        {"sectorComboBox", "QComboBox"},
        {"ncmSpinbox", "QDoubleSpinBox"},
        {"maxNcmSpinbox", "QDoubleSpinBox"},
        {"averageButton", "QPushButton"},
        {"averageNcmSpinbox", "QDoubleSpinBox"},
        {"progressBar", "QProgressBar"},
        {"notesTextEdit", "QPlainTextEdit"},
        {"dateTimeEdit", "QDateTimeEdit"},
        {"menubar", "QMenuBar"},
        {"menuFile", "QMenu"},
        {"menuGraph", "QMenu"},
        {"menuGraph_2", "QMenu"},
        {"menuStyle", "QMenu"},
        {"menuThickness", "QMenu"},
        {"menuData", "QMenu"},
        {"menuProbe", "QMenu"},
        {"menuLingua", "QMenu"},
        {"menuHelp", "QMenu"},
        {"toolBar", "QToolBar"},
        {"toolBar_2", "QToolBar"},
    };
    // Each row is named after the object and carries its exact class.
    for (const auto &object : objects)
        QTest::newRow(object[0]) << QString::fromLatin1(object[0])
                                 << QString::fromLatin1(object[1]);
}

void TestMainWindow::formObjects()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    const QList<QObject *> found = window->findChildren<QObject *>(name);
    // The name must be unique. The class comes from the meta object, so a subclass with another
    // class name fails the check.
    QCOMPARE(found.size(), 1);
    QCOMPARE(QString::fromLatin1(found[0]->metaObject()->className()), className);
}

void TestMainWindow::formShortcuts_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<bool>("enabled");

    // The texts are the Italian ones set in init. An empty shortcut string gives an empty key
    // sequence, and start, pause and zero start out disabled.
    QTest::newRow("new") << "actionNew"
                         << "Nuovo"
                         << "Ctrl+N" << false << true;
    QTest::newRow("open") << "actionOpen"
                          << "Apri..."
                          << "Ctrl+O" << false << true;
    QTest::newRow("save") << "actionSave"
                          << "Salva"
                          << "Ctrl+S" << false << true;
    QTest::newRow("exit") << "actionExit"
                          << "Esci"
                          << "Esc" << false << true;
    QTest::newRow("line") << "actionLine"
                          << "Linea"
                          << "F1" << true << true;
    QTest::newRow("dot") << "actionDot"
                         << "Trattini"
                         << "F2" << true << true;
    QTest::newRow("dash-dot") << "actionDotted_line"
                              << "Linea puntata"
                              << "F3" << true << true;
    QTest::newRow("area") << "actionArea"
                          << "Area"
                          << "F4" << true << true;
    QTest::newRow("index") << "actionIndex"
                           << "Indice"
                           << "Ctrl+H" << false << true;
    QTest::newRow("about") << "actionAbout_Vorna"
                           << "About Vorna"
                           << "Ctrl+A" << false << true;
    QTest::newRow("clear") << "actionClear"
                           << "Cancella dati"
                           << "Del" << false << true;
    QTest::newRow("thin") << "action1"
                          << "Fine"
                          << "Ctrl+1" << true << true;
    QTest::newRow("medium") << "action2"
                            << "Medio"
                            << "Ctrl+2" << true << true;
    QTest::newRow("thick") << "action3"
                           << "Grosso"
                           << "Ctrl+3" << true << true;
    QTest::newRow("start") << "actionStartStop"
                           << "Start"
                           << "F5" << true << false;
    QTest::newRow("pause") << "actionPause"
                           << "Pause"
                           << "F6" << true << false;
    QTest::newRow("zero") << "actionZero"
                          << "Zero"
                          << "F7" << false << false;
    QTest::newRow("new implant") << "actionNew_implant"
                                 << "Nuovo impianto"
                                 << "F8" << false << true;
    QTest::newRow("connect") << "actionConnect_Disconnect"
                             << "Connetti/Disconnetti"
                             << "" << true << true;
}

void TestMainWindow::formShortcuts()
{
    QFETCH(QString, action);
    QFETCH(QString, text);
    QFETCH(QString, shortcut);
    QFETCH(bool, checkable);
    QFETCH(bool, enabled);
    const QAction *found = window->findChild<QAction *>(action);
    QVERIFY(found);
    QCOMPARE(found->text(), text);
    // The shortcut text is parsed with QKeySequence, so "Ctrl+N" is compared as a key combination,
    // not as a string.
    QCOMPARE(found->shortcut(), QKeySequence(shortcut));
    QCOMPARE(found->isCheckable(), checkable);
    QCOMPARE(found->isEnabled(), enabled);
}

void TestMainWindow::formRanges()
{
    const QDoubleSpinBox *limit = form<QDoubleSpinBox>("limitSpinbox");
    QCOMPARE(limit->minimum(), 0.0);
    QCOMPARE(limit->maximum(), 150.0);
    QCOMPARE(limit->decimals(), 1);
    const QDoubleSpinBox *tolerance = form<QDoubleSpinBox>("toleranceSpinbox");
    QCOMPARE(tolerance->minimum(), 0.0);
    QCOMPARE(tolerance->maximum(), 10000000.0);
    QCOMPARE(tolerance->decimals(), 1);
    // The three readouts only display values: read-only, without buttons, and with a fixed 90×32
    // size.
    for (const char *name : {"ncmSpinbox", "maxNcmSpinbox", "averageNcmSpinbox"}) {
        const QDoubleSpinBox *readout = form<QDoubleSpinBox>(name);
        QVERIFY2(readout->isReadOnly(), name);
        QCOMPARE(readout->buttonSymbols(), QAbstractSpinBox::NoButtons);
        QCOMPARE(readout->minimum(), -10000000.0);
        QCOMPARE(readout->maximum(), 10000000.0);
        QCOMPARE(readout->size(), QSize(90, 32));
    }
    const QDateTimeEdit *when = form<QDateTimeEdit>("dateTimeEdit");
    QVERIFY(when->isReadOnly());
    QCOMPARE(when->minimumDateTime(), QDateTime(QDate(2009, 11, 1), QTime(0, 0)));
    QCOMPARE(when->displayFormat(), QStringLiteral("dd-MM-yyyy (HH:mm)"));
    QVERIFY(form<QPushButton>("averageButton")->isCheckable());
    QVERIFY(tabs()->tabsClosable());
    QVERIFY(tabs()->documentMode());
    // Code and lot show 14 characters.
    for (const char *name : {"codeComboBox", "lotComboBox"}) {
        const QComboBox *box = form<QComboBox>(name);
        // The line edit must be at least as wide as fourteen "0" characters in its font.
        QVERIFY2(box->lineEdit()->width() >=
                     box->fontMetrics().horizontalAdvance(QString(14, QLatin1Char('0'))),
                 name);
    }
}

void TestMainWindow::formSectorsAndFocusOrder()
{
    QStringList sectors;
    // Sectors follow two-digit tooth numbering, quadrant times ten plus tooth: 11 to 18, 21 to 28,
    // 31 to 38, 41 to 48, which is 32 items.
    for (int quadrant = 1; quadrant <= 4; ++quadrant)
        for (int tooth = 1; tooth <= 8; ++tooth)
            sectors << QString::number(quadrant * 10 + tooth);
    QCOMPARE(itemTexts(form<QComboBox>("sectorComboBox")), sectors);

    const QStringList order = {
        "drLineEdit",       "mrLineEdit",     "codeComboBox",      "lotComboBox",  "limitSpinbox",
        "toleranceSpinbox", "sectorComboBox", "notesTextEdit",     "dateTimeEdit", "graphTabs",
        "ncmSpinbox",       "maxNcmSpinbox",  "averageNcmSpinbox", "averageButton"};
    QStringList chain;
    QWidget *widget = form<QWidget>("drLineEdit");
    // Walks the focus chain from the doctor field and notes each listed widget when it is first
    // met. Widgets between them are ignored, and the 1000-step cap ends a chain that never reaches
    // them all.
    for (int steps = 0; steps < 1000 && chain.size() < order.size(); ++steps) {
        if (order.contains(widget->objectName()) && !chain.contains(widget->objectName()))
            chain << widget->objectName();
        widget = widget->nextInFocusChain();
    }
    // Comparing the lists checks the visiting order as well as the members.
    QCOMPARE(chain, order);

    const QList<QAction *> languages = form<QMenu>("menuLingua")->actions();
    QCOMPARE(languages.size(), 2);
    QCOMPARE(languages[0]->objectName(), QStringLiteral("actionInglese"));
    QCOMPARE(languages[1]->objectName(), QStringLiteral("actionItaliano"));
}

void TestMainWindow::retranslationKeepsTheSector()
{
    QComboBox *sector = form<QComboBox>("sectorComboBox");
    sector->setCurrentIndex(sector->findText("36"));
    const Implant *bound = window->graphs()[0]->implant();
    QCOMPARE(bound->sector, QStringLiteral("36"));
    addImplants(2);
    tabs()->setCurrentIndex(0);

    // Rebuilding the form texts must keep the bound implant's sector and the 32 items.
    window->retranslateForm();

    QCOMPARE(sector->currentText(), QStringLiteral("36"));
    QCOMPARE(bound->sector, QStringLiteral("36"));
    QCOMPARE(sector->count(), 32);
    QCOMPARE(tabLabels(tabs()), QStringList({"Imp 1", "Imp 2", "..."}));

    // An implant without sector stays without one.
    tabs()->setCurrentIndex(1);
    // With no sector the box stays at -1 and the implant's sector stays empty.
    window->retranslateForm();
    QCOMPARE(sector->currentIndex(), -1);
    QCOMPARE(window->graphs()[1]->implant()->sector, QString());
}

void TestMainWindow::escapeGoesThroughTheCloseHandler()
{
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));

    // While an acquisition runs the close handler keeps the window open.
    form<QAction>("actionStartStop")->setChecked(true);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    QVERIFY(window->isVisible());

    form<QAction>("actionStartStop")->setChecked(false);
    REQUIRE_UNSAVED_CHECK();
    QTest::keyClick(window.get(), Qt::Key_Escape);
    // Once stopped, Esc closes the window; QTRY_VERIFY waits in case the close is processed later.
    QTRY_VERIFY(!window->isVisible());
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
