// Saving and opening through the main window: the file dialogs, the suffix
// rule, titles, the unsaved-data prompt and every failure path.
#include "graph/graph.h"
#include "helpers/acquisitionfixture.h"
#include "helpers/filesizelimit.h"
#include "helpers/modalscript.h"
#include "helpers/privatesettings.h"
#include "model/acquisition.h"
#include "model/implant.h"
#include "workspace/mainwindow.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
// The title expected whenever no file is attached to the acquisition; tests compare it after a
// cancelled or failed save or open to show the window kept its state.
const QString plainTitle = QStringLiteral("Vorna 2.2");
// The captions, filter list, prompt and error strings are compared verbatim against what the
// window shows, so any change to the window's wording must be repeated here.
const QString saveCaption = QStringLiteral("Salva file");
const QString openCaption = QStringLiteral("Open file");
const QStringList filters{QStringLiteral("Csv file (*.csv)")};
// The unsaved-data prompt that comes before an open; promptAnswers expects it as the first modal
// the script sees.
const QString promptTitle = QStringLiteral("Dati modificati");
const QString promptText =
    QStringLiteral("Sono presenti dati non salvati.\nVuoi salvare questi dati?");
const QString readErrorTitle = QStringLiteral("Errore in fase di lettura");
// Expected as the title of the last modal when a save fails in failingSaveKeepsEverything.
const QString writeErrorTitle = QStringLiteral("Errore in fase di scrittura");
// Kinds of modal for ModalScript::count, used to check how many file dialogs or message boxes
// actually appeared.
const QString &fileDialog = ModalScript::fileDialog;
const QString &messageBox = ModalScript::messageBox;

// One implant block from the fixture, with notes of two lines, so the reader must keep a line
// break inside the notes.
const QByteArray block = AcquisitionFixture::implantBlock("prima riga\nseconda riga");
// A doctor line and a patient line, then the same block twice; opening it is expected to give two
// graphs of two samples each.
const QByteArray twoImplants = "Dr        : Dott. Verdi\nMr/Mrs    : Anna Neri\n" + block + block;

// The title names the file as the system writes its path.
QString fileTitle(const QString &path)
{
    // Native separators turn forward slashes into backslashes on Windows and leave them as they
    // are elsewhere, so the expected title matches on either system.
    return QStringLiteral("Vorna 2.2 - ") + QDir::toNativeSeparators(path);
}

// The same text is expected for a broken, empty, binary, device or oversized file, with the full
// path placed between the two sentences.
QString readErrorText(const QString &path)
{
    return QStringLiteral("Si è verificato un errore inatteso durante la lettura del file ") +
           path + QStringLiteral("\nIl file potrebbe essere corrotto.");
}

// A file that cannot be opened yields an empty array, so a missing file compares equal to an empty
// one.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Checks that every byte was written; the file is flushed and closed when the QFile leaves scope.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}
} // namespace

// Lets QTest::addColumn and QFETCH carry message box buttons in the data rows.
Q_DECLARE_METATYPE(QMessageBox::StandardButton)

class TestSaveOpen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void saveCompletesTheSuffix_data();
    void saveCompletesTheSuffix();
    void saveDialogCancelledChangesNothing();
    void dialogsStartInTheLastFilesDirectory();
    void replacingTheCompletedNameAsks_data();
    void replacingTheCompletedNameAsks();
    void typedNameThatExistsIsAskedOnce();
    void failingSaveKeepsEverything_data();
    void failingSaveKeepsEverything();
    void openReadsTheFile();
    void savedAcquisitionOpensAgain();
    void failedOpenShowsTheReadError_data();
    void failedOpenShowsTheReadError();
    void openRefusesDevicesAndHugeFiles_data();
    void openRefusesDevicesAndHugeFiles();
    void openCancelledKeepsTheAcquisition();
    void promptAnswers_data();
    void promptAnswers();
    void promptSaveThatDidNotHappenStops_data();
    void promptSaveThatDidNotHappenStops();

private:
    // Finds the action by its object name on the window and fails the test if no such action
    // exists.
    void trigger(const char *action);
    // Emits the device's newDatum signal as if the meter had sent readings: a count of 3 gives
    // (0.5, 11), (1.0, 12) and (1.5, 13), and they land on the implant of the current tab.
    void addUnsavedSamples(int count = 3);
    bool anyUnsaved() const;
    QString path(const QString &name) const { return dir.filePath(name); }

    PrivateSettings settings;
    QTemporaryDir dir;
    // Held by pointer so init builds a new window for each test and cleanup destroys it before the
    // folder is emptied.
    std::unique_ptr<MainWindow> window;
};

void TestSaveOpen::initTestCase()
{
    // The toolkit's own dialogs, which a test can find and answer.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QVERIFY(dir.isValid());
}

void TestSaveOpen::init()
{
    settings.reset();
    // The constructor tries to reach the meter on an unset port and may warn.
    ModalScript startup;
    // The repeated Ok lets construction finish whether it shows no warning or several; the script
    // ends with init, before the test's own script begins.
    startup.answer(QMessageBox::Ok).repeat();
    window = std::make_unique<MainWindow>();
}

void TestSaveOpen::cleanup()
{
    window.reset();
    // removeRecursively deletes the temporary folder itself, so mkpath recreates the same path and
    // the next test finds it empty and valid.
    QDir(dir.path()).removeRecursively();
    QDir().mkpath(dir.path());
}

void TestSaveOpen::trigger(const char *action)
{
    QAction *found = window->findChild<QAction *>(QString::fromLatin1(action));
    QVERIFY(found);
    found->trigger();
}

void TestSaveOpen::addUnsavedSamples(int count)
{
    for (int i = 1; i <= count; ++i)
        emit window->device().newDatum(i * 0.5, 10.0 + i);
}

bool TestSaveOpen::anyUnsaved() const
{
    return window->acquisition().unsaved();
}

// The suffix is added unless the name already ends in lowercase ".csv": "acq.CSV" becomes
// "acq.CSV.csv", so the check is case-sensitive.
void TestSaveOpen::saveCompletesTheSuffix_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("no suffix") << "acq"
                               << "acq.csv";
    QTest::newRow("csv suffix") << "acq.csv"
                                << "acq.csv";
    QTest::newRow("capital suffix") << "acq.CSV"
                                    << "acq.CSV.csv";
}

void TestSaveOpen::saveCompletesTheSuffix()
{
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    addUnsavedSamples();
    ModalScript script;
    script.chooseFile(path(typed));
    trigger("actionSave");
    VERIFY_SCRIPT(script);

    QCOMPARE(script.seen().first().title, saveCaption);
    QCOMPARE(script.seen().first().filters, filters);
    // Exactly one file must remain, so the typed name without its suffix and any temporary file
    // must not be left behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{saved});
    QVERIFY(contents(path(saved)).startsWith("Dr        : "));
    QCOMPARE(window->acquisitionFileName(), path(saved));
    QCOMPARE(window->windowTitle(), fileTitle(path(saved)));
    QVERIFY(!anyUnsaved());
}

void TestSaveOpen::saveDialogCancelledChangesNothing()
{
    addUnsavedSamples();
    ModalScript script;
    script.cancelFileDialog();
    trigger("actionSave");
    VERIFY_SCRIPT(script);
    QVERIFY(anyUnsaved());
    QCOMPARE(window->windowTitle(), plainTitle);
    QVERIFY(window->acquisitionFileName().isEmpty());
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// After a save into "patients" the open dialog must start there; once that folder is deleted, the
// save dialog must still start in a folder that exists.
void TestSaveOpen::dialogsStartInTheLastFilesDirectory()
{
    const QString sub = path(QStringLiteral("patients"));
    QVERIFY(QDir().mkpath(sub));
    {
        ModalScript script;
        script.chooseFile(sub + QStringLiteral("/a.csv"));
        trigger("actionSave");
        VERIFY_SCRIPT(script);
    }
    {
        ModalScript script;
        script.cancelFileDialog();
        trigger("actionOpen");
        VERIFY_SCRIPT(script);
        QCOMPARE(script.seen().first().title, openCaption);
        QCOMPARE(script.seen().first().filters, filters);
        QCOMPARE(script.seen().first().directory, sub);
    }
    QVERIFY(QDir(sub).removeRecursively());
    {
        ModalScript script;
        script.cancelFileDialog();
        trigger("actionSave");
        VERIFY_SCRIPT(script);
        // The deleted folder cannot be offered, so some existing folder must stand in its place.
        QVERIFY(QFileInfo(script.seen().first().directory).isDir());
    }
}

void TestSaveOpen::replacingTheCompletedNameAsks_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("replace") << QMessageBox::Yes;
    QTest::newRow("keep") << QMessageBox::No;
}

// The typed "acq" becomes "acq.csv", which already exists; the dialog saw another name, so the
// window asks itself, and that question is the last modal seen, with the save caption and the full
// path.
void TestSaveOpen::replacingTheCompletedNameAsks()
{
    QFETCH(QMessageBox::StandardButton, answer);
    const QString existing = path(QStringLiteral("acq.csv"));
    writeFile(existing, "old\n");
    addUnsavedSamples();
    ModalScript script;
    script.chooseFile(path(QStringLiteral("acq"))).answer(answer);
    trigger("actionSave");
    VERIFY_SCRIPT(script);
    QCOMPARE(script.seen().last().title, saveCaption);
    QVERIFY(script.seen().last().text.contains(existing));

    const bool replaced = answer == QMessageBox::Yes;
    // With No the old four bytes stay, the data stays unsaved and the title stays plain; with Yes
    // all three change.
    QCOMPARE(contents(existing) != "old\n", replaced);
    QCOMPARE(anyUnsaved(), !replaced);
    QCOMPARE(window->windowTitle(), replaced ? fileTitle(existing) : plainTitle);
}

void TestSaveOpen::typedNameThatExistsIsAskedOnce()
{
    const QString existing = path(QStringLiteral("acq.csv"));
    writeFile(existing, "old\n");
    ModalScript script;
    // The dialog itself asks about the name it was given; nothing else does.
    script.chooseFile(existing).answer(QMessageBox::Yes);
    trigger("actionSave");
    VERIFY_SCRIPT(script);
    // A single message box proves the window does not ask a second time about a name the dialog
    // already confirmed.
    QCOMPARE(script.count(messageBox), 1);
    QVERIFY(contents(existing).startsWith("Dr        : "));
}

// "folder" becomes "folder.csv", which is a directory; "old" becomes "old.csv", an existing file
// that is replaced under a 4096-byte file size limit.
void TestSaveOpen::failingSaveKeepsEverything_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("fullDisk");
    QTest::newRow("completed name is a directory") << "folder"
                                                   << "folder.csv" << false;
    QTest::newRow("disk full while writing") << "old"
                                             << "old.csv" << true;
}

void TestSaveOpen::failingSaveKeepsEverything()
{
    QFETCH(QString, typed);
    QFETCH(QString, target);
    QFETCH(bool, fullDisk);
    if (fullDisk && !FileSizeLimit::available())
        QSKIP("no file size limit to stand for a full disk on this system");
    const QString targetPath = path(target);
    if (fullDisk)
        writeFile(targetPath, "old contents\n");
    else
        QVERIFY(QDir().mkdir(targetPath));
    // Enough samples that the written file should outgrow the 4096-byte limit, so the write fails
    // partway through.
    addUnsavedSamples(2000);

    // Scripted in order: the file dialog, the replace question (full disk only), then Ok on the
    // write error.
    ModalScript script;
    script.chooseFile(path(typed));
    if (fullDisk)
        script.answer(QMessageBox::Yes); // replace the existing old.csv
    script.answer(QMessageBox::Ok);
    {
        // The limit lives only around the trigger, so the checks below read and compare files
        // without it.
        std::unique_ptr<FileSizeLimit> limit;
        if (fullDisk)
            limit = std::make_unique<FileSizeLimit>(4096);
        trigger("actionSave");
    }
    VERIFY_SCRIPT(script);
    const ModalScript::Seen warning = script.seen().last();
    QCOMPARE(warning.title, writeErrorTitle);
    QVERIFY2(warning.text.contains(targetPath), qPrintable(warning.text));
    // The warning must have exactly two lines: one line break, and none at the end.
    QVERIFY2(warning.text.count(QLatin1Char('\n')) == 1 && !warning.text.endsWith('\n'),
             qPrintable(warning.text));

    // The old contents surviving a failed write, and no extra file in the folder, show the target
    // was not truncated in place and no partial file was left.
    if (fullDisk)
        QCOMPARE(contents(targetPath), QByteArray("old contents\n"));
    else
        QVERIFY(QFileInfo(targetPath).isDir());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
             fullDisk ? QStringList{target} : QStringList());
    QVERIFY(anyUnsaved());
    QCOMPARE(window->windowTitle(), plainTitle);
    QVERIFY(window->acquisitionFileName().isEmpty());
}

// Opening with nothing unsaved goes straight to the file dialog.
void TestSaveOpen::openReadsTheFile()
{
    const QString file = path(QStringLiteral("two.csv"));
    writeFile(file, twoImplants);
    ModalScript script;
    script.chooseFile(file); // nothing unsaved: no prompt
    trigger("actionOpen");
    VERIFY_SCRIPT(script);

    QCOMPARE(window->windowTitle(), fileTitle(file));
    QCOMPARE(window->acquisitionFileName(), file);
    QCOMPARE(window->graphs().size(), 2);
    // Three tabs for two graphs: selecting the last tab adds an implant, as
    // savedAcquisitionOpensAgain relies on.
    QCOMPARE(window->findChild<QTabWidget *>("graphTabs")->count(), 3);
    QCOMPARE(window->findChild<QLineEdit *>("drLineEdit")->text(), QStringLiteral("Dott. Verdi"));
    QCOMPARE(window->findChild<QLineEdit *>("mrLineEdit")->text(), QStringLiteral("Anna Neri"));
    QCOMPARE(window->acquisition().patient(), QStringLiteral("Anna Neri"));
    // After opening, the first implant is current and the code box shows its code from the file.
    QCOMPARE(window->currentIndex(), 0);
    QCOMPARE(window->findChild<QComboBox *>("codeComboBox")->currentText(),
             QStringLiteral("IMP-4510"));
    for (const Implant *graph : window->acquisition().implants()) {
        QCOMPARE(graph->times.size(), 2);
        QCOMPARE(graph->notes, QStringLiteral("prima riga\nseconda riga"));
        QVERIFY(!graph->unsaved);
    }
}

// A round trip through save, new and open: three implants with 5, 2 and 0 samples, notes with a
// line break, a code and a doctor name with accented letters must all come back.
void TestSaveOpen::savedAcquisitionOpensAgain()
{
    auto *tabs = window->findChild<QTabWidget *>("graphTabs");
    window->findChild<QLineEdit *>("drLineEdit")->setText(QStringLiteral("Dott. Niccolò Ferrè"));
    window->findChild<QLineEdit *>("mrLineEdit")->setText(QStringLiteral("Anna Neri"));
    addUnsavedSamples(5);
    window->graphs()[0]->implant()->notes = QStringLiteral("due\nrighe");
    window->graphs()[0]->implant()->code = QStringLiteral("IMP-1");
    // Selecting the last tab appends an implant and makes it current, so the next samples go to
    // it.
    tabs->setCurrentIndex(tabs->count() - 1); // Imp 2, with samples
    addUnsavedSamples(2);
    tabs->setCurrentIndex(tabs->count() - 1); // Imp 3, left empty
    QCOMPARE(window->graphs().size(), 3);

    const QString file = path(QStringLiteral("round.csv"));
    {
        ModalScript script;
        script.chooseFile(file);
        trigger("actionSave");
        VERIFY_SCRIPT(script);
    }
    // Nothing is unsaved after the save, so New resets to one graph without a prompt.
    trigger("actionNew");
    QCOMPARE(window->graphs().size(), 1);
    {
        ModalScript script;
        script.chooseFile(file);
        trigger("actionOpen");
        VERIFY_SCRIPT(script);
    }
    QCOMPARE(window->windowTitle(), fileTitle(file));
    QCOMPARE(window->graphs().size(), 3);
    QCOMPARE(window->graphs()[0]->implant()->times.size(), 5);
    QCOMPARE(window->graphs()[1]->implant()->times.size(), 2);
    QCOMPARE(window->graphs()[2]->implant()->times.size(), 0);
    QCOMPARE(window->graphs()[0]->implant()->notes, QStringLiteral("due\nrighe"));
    QCOMPARE(window->graphs()[0]->implant()->code, QStringLiteral("IMP-1"));
    QCOMPARE(window->acquisition().doctor(), QStringLiteral("Dott. Niccolò Ferrè"));
    QCOMPARE(window->findChild<QLineEdit *>("mrLineEdit")->text(), QStringLiteral("Anna Neri"));
    QVERIFY(!anyUnsaved());
}

// When the third block is broken, the two implants read before it and the one begun stay on screen
// with the patient; an empty or binary file leaves one empty implant and no patient.
void TestSaveOpen::failedOpenShowsTheReadError_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("implants");
    QTest::addColumn<QString>("patient");
    QTest::newRow("third block broken")
        << QByteArray(twoImplants + "Date/time : 05/03/2024\n") << 3 << "Anna Neri";
    QTest::newRow("empty file") << QByteArray() << 1 << "";
    // The length of 10 is given because the bytes contain zeros, at which a plain C string would
    // end.
    QTest::newRow("binary") << QByteArray("\x7f"
                                          "ELF\x02\x01\x01\0\0\0",
                                          10)
                            << 1 << "";
}

void TestSaveOpen::failedOpenShowsTheReadError()
{
    QFETCH(QByteArray, text);
    QFETCH(int, implants);
    QFETCH(QString, patient);
    const QString file = path(QStringLiteral("bad.csv"));
    writeFile(file, text);
    ModalScript script;
    script.chooseFile(file).answer(QMessageBox::Ok);
    trigger("actionOpen");
    VERIFY_SCRIPT(script);

    QCOMPARE(script.seen().last().title, readErrorTitle);
    QCOMPARE(script.seen().last().text, readErrorText(file));
    // Even when some implants were read, a failed open attaches no file name and leaves the title
    // plain.
    QCOMPARE(window->windowTitle(), plainTitle);
    QVERIFY(window->acquisitionFileName().isEmpty());
    QCOMPARE(window->graphs().size(), implants);
    QCOMPARE(window->findChild<QLineEdit *>("mrLineEdit")->text(), patient);
    if (implants > 1)
        QCOMPARE(window->graphs().first()->implant()->times.size(), 2);
}

// An endless device and a 65 MiB file (65 << 20 = 68157440 bytes) must both be refused with the
// read error, leaving the single empty graph.
void TestSaveOpen::openRefusesDevicesAndHugeFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("endless device") << "/dev/zero";
    QTest::newRow("larger than any acquisition") << "huge.csv";
}

void TestSaveOpen::openRefusesDevicesAndHugeFiles()
{
    QFETCH(QString, file);
    // Only the generated file's row has a relative name; the device row names an absolute path.
    if (QDir::isRelativePath(file)) {
        file = path(file);
        QFile huge(file);
        QVERIFY(huge.open(QIODevice::WriteOnly));
        // A valid header, so the refusal cannot come from the content.
        huge.write("Dr        : x\nMr/Mrs    : y\n");
        QVERIFY(huge.resize(qint64(65) << 20)); // sparse: no disk space used
    }
    // Skips systems that lack the device.
    if (!QFileInfo::exists(file))
        QSKIP("no such device here");
    ModalScript script;
    script.chooseFile(file).answer(QMessageBox::Ok);
    trigger("actionOpen");
    VERIFY_SCRIPT(script);
    QCOMPARE(script.seen().last().text, readErrorText(file));
    QCOMPARE(window->graphs().size(), 1);
}

// Discard at the prompt followed by a cancelled file dialog must keep the three samples and leave
// them unsaved.
void TestSaveOpen::openCancelledKeepsTheAcquisition()
{
    addUnsavedSamples();
    ModalScript script;
    script.answer(QMessageBox::Discard).cancelFileDialog();
    trigger("actionOpen");
    VERIFY_SCRIPT(script);
    QCOMPARE(window->graphs().first()->implant()->times.size(), 3);
    QVERIFY(anyUnsaved());
}

void TestSaveOpen::promptAnswers_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("save") << QMessageBox::Save;
    QTest::newRow("discard") << QMessageBox::Discard;
    QTest::newRow("cancel") << QMessageBox::Cancel;
}

void TestSaveOpen::promptAnswers()
{
    QFETCH(QMessageBox::StandardButton, answer);
    const QString other = path(QStringLiteral("other.csv"));
    const QString saved = path(QStringLiteral("saved.csv"));
    writeFile(other, twoImplants);
    addUnsavedSamples();

    ModalScript script;
    script.answer(answer);
    // Save brings a save dialog before the open dialog; Discard brings only the open dialog;
    // Cancel brings neither.
    if (answer == QMessageBox::Save)
        script.chooseFile(saved);
    if (answer != QMessageBox::Cancel)
        script.chooseFile(other);
    trigger("actionOpen");
    VERIFY_SCRIPT(script);
    QCOMPARE(script.seen().first().title, promptTitle);
    QCOMPARE(script.seen().first().text, promptText);

    QCOMPARE(QFileInfo::exists(saved), answer == QMessageBox::Save);
    if (answer == QMessageBox::Cancel) {
        QCOMPARE(script.count(fileDialog), 0);
        QCOMPARE(window->graphs().first()->implant()->times.size(), 3);
        QVERIFY(anyUnsaved());
        QCOMPARE(window->windowTitle(), plainTitle);
    } else {
        QCOMPARE(window->windowTitle(), fileTitle(other));
        QCOMPARE(window->graphs().size(), 2);
        QVERIFY(!anyUnsaved());
    }
}

void TestSaveOpen::promptSaveThatDidNotHappenStops_data()
{
    QTest::addColumn<bool>("declineReplace");
    QTest::newRow("save failed") << false;
    QTest::newRow("replacement declined") << true;
}

// A save requested from the prompt that fails (the target is a directory) or is declined (No to
// replacing target.csv) must stop the open, so only the save dialog appears and the data stays
// unsaved.
void TestSaveOpen::promptSaveThatDidNotHappenStops()
{
    QFETCH(bool, declineReplace);
    const QString other = path(QStringLiteral("other.csv"));
    writeFile(other, twoImplants);
    if (declineReplace)
        writeFile(path(QStringLiteral("target.csv")), "old\n");
    else
        QVERIFY(QDir().mkdir(path(QStringLiteral("target.csv"))));
    addUnsavedSamples();

    ModalScript script;
    script.answer(QMessageBox::Save).chooseFile(path(QStringLiteral("target")));
    script.answer(declineReplace ? QMessageBox::No : QMessageBox::Ok);
    trigger("actionOpen");
    VERIFY_SCRIPT(script);
    QCOMPARE(script.count(fileDialog), 1); // no open dialog after the failed save
    QCOMPARE(window->graphs().first()->implant()->times.size(), 3);
    QVERIFY(anyUnsaved());
    QCOMPARE(window->windowTitle(), plainTitle);
}

QTEST_MAIN(TestSaveOpen)
#include "tst_saveopen.moc"
