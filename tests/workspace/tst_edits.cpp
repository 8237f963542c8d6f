// An edit is data: on an opened file every field the user changes makes the
// acquisition unsaved (the "Dati modificati" question on New, Open and close,
// the mark in the title) and reaches the recovery journal; values the window
// sets itself (open, binding another tab, a new acquisition) do not. The
// lists remembered for the next start hold what went into files only, and
// the questions that erase data default to the safe button.
#include "graph/graph.h"
#include "helpers/acquisitionfixture.h"
#include "helpers/modalscript.h"
#include "helpers/privatesettings.h"
#include "journal/acquisitionjournal.h"
#include "journal/journalreader.h"
#include "model/acquisition.h"
#include "model/implant.h"
#include "workspace/mainwindow.h"
#include "workspace/unsavedtitle.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The fields a test case changes: per-implant ones, read from the first implant, plus doctor and
// patient of the acquisition.
enum class Edit { Notes, Lot, Sector, Reference, Doctor, Patient, Colour, Tolerance };
// The three ways of throwing the acquisition away, each of which must ask the "Dati modificati"
// question first.
enum class Then { New, Open, Close };

const QString kQuestion = QStringLiteral("Dati modificati");
// The lot written into the file for both implants; the Lot edit turns its last character from B
// into C.
const QString kLot = QStringLiteral("L2026-0871-AB");

// The edited value as the acquisition and as the journal hold it.
QString valueOf(Edit edit, const Acquisition &acquisition)
{
    // Every implant field is read from the first implant, the one bound after opening. Numbers go
    // through QString::number (colour in base 16), so the same text can be compared with the
    // journal and with the saved file.
    const Implant *implant = acquisition.at(0);
    switch (edit) {
    case Edit::Notes:
        return implant->notes;
    case Edit::Lot:
        return implant->lot;
    case Edit::Sector:
        return implant->sector;
    case Edit::Reference:
        return QString::number(implant->reference);
    case Edit::Doctor:
        return acquisition.doctor();
    case Edit::Patient:
        return acquisition.patient();
    case Edit::Colour:
        return QString::number(implant->color, 16);
    case Edit::Tolerance:
        return QString::number(implant->tolerance);
    }
    return QString();
}

QString valueOf(Edit edit, const JournalSession &session)
{
    // Doctor and patient live on the journal session rather than on an implant.
    if (edit == Edit::Doctor)
        return session.doctor;
    if (edit == Edit::Patient)
        return session.patient;
    // An empty implant list gives a text no field can hold, so the comparison fails rather than
    // passing on two empty strings.
    if (session.implants.isEmpty())
        return QStringLiteral("no implant");
    const JournalImplant &implant = session.implants.first();
    switch (edit) {
    case Edit::Notes:
        return implant.notes;
    case Edit::Lot:
        return implant.lot;
    case Edit::Sector:
        return implant.sector;
    case Edit::Reference:
        return QString::number(implant.reference);
    case Edit::Colour:
        return QString::number(implant.color, 16);
    case Edit::Tolerance:
        return QString::number(implant.tolerance);
    // Doctor and Patient are returned above, so only they can reach this branch.
    default:
        return QString();
    }
}

} // namespace

// Needed so Edit and Then can be columns of QTest data tables and fetched with QFETCH.
Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(Then)

class TestEdits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void editOnAnOpenedFileIsUnsavedData_data();
    void editOnAnOpenedFileIsUnsavedData();
    void valuesTheWindowSetsAreNoEdit();
    void listsRememberOnlyWhatWasSaved_data();
    void listsRememberOnlyWhatWasSaved();
    void eraseQuestionsDefaultToTheSafeButton_data();
    void eraseQuestionsDefaultToTheSafeButton();

private:
    // Looks a form child up by object name and type; the result is null when it is absent.
    template <typename T> T *form(const char *name) const
    {
        return window->findChild<T *>(QLatin1String(name));
    }
    // The colour box is found by class name because no object name is used for it.
    QComboBox *colourBox() const;
    void openFile();
    void edit(Edit what);
    // The mark is looked for on the native window title. QWidget::windowTitle() is checked
    // separately to stay "name - file" without it.
    bool titleMarked() const
    {
        return window->windowHandle() &&
               window->windowHandle()->title().endsWith(UnsavedTitle::mark());
    }

    // Private settings, reset in each init, so stored lists and the remembered doctor start empty
    // in every case.
    PrivateSettings settings;
    QTemporaryDir dir;
    QString file;
    std::unique_ptr<MainWindow> window;
};

void TestEdits::initTestCase()
{
    // Dialogs then are Qt widgets rather than platform ones, which a script running inside the
    // application can find and answer.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QVERIFY(dir.isValid());
}

void TestEdits::init()
{
    // Each case opens the same file as first written (a case saves its edit).
    file = dir.filePath(QStringLiteral("opened.csv"));
    // Two implants alike except for the sector, 36 and 46, so switching tabs shows a visible
    // change in the sector box.
    AcquisitionFixture::ImplantSpec first;
    first.sector = QStringLiteral("36");
    first.code = QStringLiteral("IMP-4012");
    first.lot = kLot;
    first.dateTime = QDateTime(QDate(2026, 3, 5), QTime(9, 7));
    first.peak = 38.5;
    AcquisitionFixture::ImplantSpec second = first;
    second.sector = QStringLiteral("46");
    // The file is rewritten before each case because editOnAnOpenedFileIsUnsavedData saves its
    // edit into it.
    QVERIFY(AcquisitionFixture::writeFile(file, QStringLiteral("Dott. Verdi"),
                                          QStringLiteral("Anna Neri"), {first, second}));
    // Settings are reset after the file is written and before the window reads them at
    // construction.
    settings.reset();
    QSettings().setValue(QStringLiteral("language"), 58);
    // The meter port points to a path that does not exist, so the window cannot connect to a
    // device. The startup script answers Ok to every message box the constructor may raise.
    QSettings().setValue(QStringLiteral("qx/com"), QStringLiteral("/nonexistent/vorna-port"));
    ModalScript startup;
    startup.answer(QMessageBox::Ok).repeat();
    window = std::make_unique<MainWindow>();
    window->show();
    // The window must be exposed, or title marks and key clicks would not reach it.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestEdits::cleanup()
{
    // Destroying the window here keeps one case's state out of the next.
    window.reset();
}

QComboBox *TestEdits::colourBox() const
{
    // Returns the first ColorComboBox among all combo boxes, or null if there is none.
    for (QComboBox *box : window->findChildren<QComboBox *>()) {
        if (box->metaObject()->className() == QByteArray("ColorComboBox"))
            return box;
    }
    return nullptr;
}

void TestEdits::openFile()
{
    ModalScript script;
    // The script picks the fixture file in the Open dialog; the two checks then confirm the file
    // was loaded with both implants.
    script.chooseFile(file);
    form<QAction>("actionOpen")->trigger();
    VERIFY_SCRIPT(script);
    QCOMPARE(window->acquisitionFileName(), file);
    QCOMPARE(window->acquisition().size(), 2);
}

// As the user makes each change: typing, the arrow keys on a box or a spin box.
void TestEdits::edit(Edit what)
{
    // Each edit goes through the keyboard, as a user would, so the change travels the same signal
    // path as a real edit.
    switch (what) {
    case Edit::Notes:
        QTest::keyClicks(form<QPlainTextEdit>("notesTextEdit"), QStringLiteral("Osso D2"));
        break;
    case Edit::Lot: {
        // End, Backspace, then "C" replaces only the last character of the lot.
        QLineEdit *lot = form<QComboBox>("lotComboBox")->lineEdit();
        QTest::keyClick(lot, Qt::Key_End);
        QTest::keyClick(lot, Qt::Key_Backspace);
        QTest::keyClicks(lot, QStringLiteral("C"));
        break;
    }
    case Edit::Sector:
        // One step down moves the sector from 36 to the next item, 37.
        QTest::keyClick(form<QComboBox>("sectorComboBox"), Qt::Key_Down);
        break;
    case Edit::Reference:
        // Reference and tolerance go up one spin box step; the exact result depends on the step,
        // so no expected value is given for them.
        QTest::keyClick(form<QDoubleSpinBox>("limitSpinbox"), Qt::Key_Up);
        break;
    case Edit::Doctor:
        QTest::keyClicks(form<QLineEdit>("drLineEdit"), QStringLiteral("f"));
        break;
    case Edit::Patient:
        QTest::keyClicks(form<QLineEdit>("mrLineEdit"), QStringLiteral(" Rossi"));
        break;
    case Edit::Colour:
        QTest::keyClick(colourBox(), Qt::Key_Up); // Down may reach "Altro..."
        break;
    case Edit::Tolerance:
        QTest::keyClick(form<QDoubleSpinBox>("toleranceSpinbox"), Qt::Key_Up);
        break;
    }
}

// Eight edits times three ways out give 24 rows, named like "lot, close".
void TestEdits::editOnAnOpenedFileIsUnsavedData_data()
{
    QTest::addColumn<Edit>("what");
    // An empty expected value means only "changed from before" is checked.
    QTest::addColumn<QString>("expected"); // the value after the edit, where fixed
    QTest::addColumn<Then>("then");
    // Each row pairs one edit with one way of throwing the acquisition away.
    const QList<QPair<const char *, Then>> thens{
        {"New", Then::New}, {"Open", Then::Open}, {"close", Then::Close}};
    const QList<std::tuple<const char *, Edit, QString>> edits{
        {"notes", Edit::Notes, QStringLiteral("Osso D2")},
        {"lot", Edit::Lot, QStringLiteral("L2026-0871-AC")},
        {"sector", Edit::Sector, QStringLiteral("37")},
        {"reference", Edit::Reference, QString()},
        {"doctor", Edit::Doctor, QStringLiteral("Dott. Verdif")},
        {"patient", Edit::Patient, QStringLiteral("Anna Neri Rossi")},
        {"colour", Edit::Colour, QString()},
        {"tolerance", Edit::Tolerance, QString()}};
    for (const auto &[editName, what, expected] : edits) {
        for (const auto &[thenName, then] : thens)
            QTest::addRow("%s, %s", editName, thenName) << what << expected << then;
    }
}

// The sequence: open a file (not unsaved), edit (unsaved, title marked, journal written), answer
// Cancel to the question (everything kept), save over the file (clean again, journal idle), and
// finally read the file back to find the edit.
void TestEdits::editOnAnOpenedFileIsUnsavedData()
{
    QFETCH(Edit, what);
    QFETCH(QString, expected);
    QFETCH(Then, then);
    openFile();
    QVERIFY(!window->acquisition().unsaved());
    AcquisitionJournal *journal = window->acquisitionJournal();
    // A tick right after opening must leave the journal inactive: loading a file is not an edit.
    journal->tick();
    QVERIFY(!journal->isActive());
    const QString before = valueOf(what, window->acquisition());

    edit(what);
    const QString after = valueOf(what, window->acquisition());
    // The edit must change the value; the message prints the new value when it does not.
    QVERIFY2(after != before, qPrintable(after));
    if (!expected.isEmpty())
        QCOMPARE(after, expected);
    QVERIFY(window->acquisition().unsaved());
    QTRY_VERIFY(titleMarked());
    // The widget title keeps the plain "name - file" form; only the native title carries the mark.
    QCOMPARE(window->windowTitle(), QStringLiteral("Vorna 2.2 - ") + file);

    // The journal holds the edit, as it holds samples.
    journal->tick();
    QVERIFY(journal->isActive());
    const JournalReader::Result recorded = JournalReader::read(journal->path());
    QVERIFY(recorded.readable);
    QCOMPARE(valueOf(what, recorded.session), after);

    // Each way of throwing the acquisition away asks first; Cancel keeps it.
    ModalScript script;
    // The question is matched by title and answered Cancel, whichever of New, Open or close raised
    // it.
    script.answerTitled(kQuestion, QMessageBox::Cancel);
    switch (then) {
    case Then::New:
        form<QAction>("actionNew")->trigger();
        break;
    case Then::Open:
        form<QAction>("actionOpen")->trigger();
        break;
    case Then::Close:
        // close() returns false because Cancel refused it.
        QVERIFY(!window->close());
        break;
    }
    VERIFY_SCRIPT(script);
    QCOMPARE(script.answeredCount(), 1);
    // Cancel must stop Open before its file dialog appears.
    QCOMPARE(script.count(ModalScript::fileDialog), 0);
    QVERIFY(window->isVisible());
    QCOMPARE(window->acquisitionFileName(), file);
    QCOMPARE(valueOf(what, window->acquisition()), after);
    QVERIFY(window->acquisition().unsaved());

    // Saved, the edit is in the file and nothing is unsaved any more.
    ModalScript save;
    // The same path is chosen in the save dialog, and Yes answers the question that follows the
    // choice.
    save.chooseFile(file).answer(QMessageBox::Yes);
    form<QAction>("actionSave")->trigger();
    VERIFY_SCRIPT(save);
    QVERIFY(!window->acquisition().unsaved());
    QTRY_VERIFY(!titleMarked());
    // Once saved, a tick leaves the journal inactive again.
    journal->tick();
    QVERIFY(!journal->isActive());
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The saved text is parsed by the fixture reader, which is independent of the window.
    AcquisitionFixture::ReadResult read = AcquisitionFixture::readText(saved.readAll());
    QVERIFY(read.ok);
    QCOMPARE(valueOf(what, *read.acquisition), after);
}

// Values the window fills in itself must not count as edits: the remembered doctor at start-up,
// opening a file, rebinding the panel to another tab, and a new acquisition.
void TestEdits::valuesTheWindowSetsAreNoEdit()
{
    // The remembered doctor at start-up.
    window.reset();
    QSettings().setValue(QStringLiteral("mainwindow/doctor"), QStringLiteral("Dott. Bianchi"));
    ModalScript startup;
    startup.answer(QMessageBox::Ok).repeat();
    // The window is not shown; the constructor alone must fill in the doctor.
    window = std::make_unique<MainWindow>();
    QCOMPARE(window->acquisition().doctor(), QStringLiteral("Dott. Bianchi"));
    QVERIFY(!window->acquisition().unsaved());

    openFile();
    QVERIFY(!window->acquisition().unsaved());
    QCOMPARE(form<QComboBox>("lotComboBox")->currentText(), kLot);

    // Binding another implant fills the panel with its values.
    QTabWidget *tabs = form<QTabWidget>("graphTabs");
    // Binding tab 1 shows sector 46, and binding tab 0 shows 36 again.
    tabs->setCurrentIndex(1);
    QCOMPARE(form<QComboBox>("sectorComboBox")->currentText(), QStringLiteral("46"));
    tabs->setCurrentIndex(0);
    QCOMPARE(form<QComboBox>("sectorComboBox")->currentText(), QStringLiteral("36"));
    QVERIFY(!window->acquisition().unsaved());

    // A new acquisition clears patient and notes without asking afterwards.
    ModalScript none;
    form<QAction>("actionNew")->trigger();
    VERIFY_SCRIPT(none);
    QCOMPARE(none.answeredCount(), 0);
    QVERIFY(!window->acquisition().unsaved());
    // close() succeeds because nothing was left unsaved.
    QVERIFY(window->close());
}

void TestEdits::listsRememberOnlyWhatWasSaved_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("typed, then discarded") << false;
    QTest::newRow("typed, then saved") << true;
}

// Doctor, code and lot are typed on the fresh acquisition, then New is answered with Save
// (choosing typed.csv) or with Discard.
void TestEdits::listsRememberOnlyWhatWasSaved()
{
    QFETCH(bool, save);
    // The doctor field starts empty after settings.reset(), so the whole typed text "Bianchif"
    // becomes the doctor.
    QTest::keyClicks(form<QLineEdit>("drLineEdit"), QStringLiteral("Bianchif"));
    QTest::keyClicks(form<QComboBox>("codeComboBox")->lineEdit(), QStringLiteral("IMP-9"));
    QTest::keyClicks(form<QComboBox>("lotComboBox")->lineEdit(), QStringLiteral("L-TYPED"));
    QVERIFY(window->acquisition().unsaved());

    ModalScript script;
    if (save)
        script.answerTitled(kQuestion, QMessageBox::Save)
            .chooseFile(dir.filePath(QStringLiteral("typed.csv")));
    else
        script.answerTitled(kQuestion, QMessageBox::Discard);
    form<QAction>("actionNew")->trigger();
    VERIFY_SCRIPT(script);
    // The window closes without asking, because New left nothing unsaved.
    QVERIFY(window->close());
    // The window is destroyed before the stored settings are read.
    window.reset();

    QSettings stored;
    stored.beginGroup(QStringLiteral("mainwindow"));
    // Each stored list holds the typed value only in the saved row.
    QCOMPARE(stored.value(QStringLiteral("lots")).toStringList().contains("L-TYPED"), save);
    QCOMPARE(stored.value(QStringLiteral("codes")).toStringList().contains("IMP-9"), save);
    QCOMPARE(stored.value(QStringLiteral("doctor")).toString() == "Bianchif", save);
}

// Each row gives the title of a question that erases data and the command that raises it: the
// Clear action (Del) or closing an implant tab.
void TestEdits::eraseQuestionsDefaultToTheSafeButton_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("command");
    QTest::newRow("Cancella dati (Del)")
        << QStringLiteral("Cancellazione dati") << QStringLiteral("Del");
    QTest::newRow("closing an implant")
        << QStringLiteral("Attenzione!") << QStringLiteral("close tab");
}

void TestEdits::eraseQuestionsDefaultToTheSafeButton()
{
    QFETCH(QString, title);
    QFETCH(QString, command);
    openFile();
    Implant *first = window->acquisition().at(0);
    // The opened implant must already hold samples, so that erasing them would be visible.
    const int samples = first->times.size();
    QVERIFY(samples > 1);
    // One more sample; after the question the count must be samples + 1, proving nothing was
    // erased.
    first->add(6.0, 12.0);

    // A hurried Enter answers with the default button.
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    ModalScript script;
    // The step closes any window that is not a message box. It records the default button only of
    // the box with the expected title and a default button, then presses Return as a hurried user
    // would.
    script.then(ModalScript::Step([&](QWidget *window) {
        auto *box = qobject_cast<QMessageBox *>(window);
        if (!box) {
            window->close();
            return;
        }
        if (box->windowTitle() == title && box->defaultButton())
            defaultButton = box->standardButton(box->defaultButton());
        QTest::keyClick(box, Qt::Key_Return);
    }));
    if (command == QLatin1String("Del")) {
        form<QAction>("actionClear")->trigger();
    } else {
        QTabBar *bar = form<QTabWidget>("graphTabs")->tabBar();
        // Closing tab 0 is requested the same way a click on its close button does.
        emit bar->tabCloseRequested(0);
    }
    VERIFY_SCRIPT(script);
    // The default is Cancel or No; both keep the data, as the last three checks confirm.
    QVERIFY(defaultButton == QMessageBox::Cancel || defaultButton == QMessageBox::No);
    QCOMPARE(window->acquisition().size(), 2);
    // The first implant is still the same object, not a reloaded copy.
    QCOMPARE(window->acquisition().at(0), first);
    QCOMPARE(first->times.size(), samples + 1);
}

QTEST_MAIN(TestEdits)
#include "tst_edits.moc"
