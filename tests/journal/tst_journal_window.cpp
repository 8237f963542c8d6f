// When the window ends the journal: a successful save, New or closing with
// Discard end it; a failed save, or Cancel, leave it running. And every action
// that would throw the acquisition away stops when the user answered Save but
// nothing was written: the window, the implants and the journal stay.
#include "graph/graph.h"
#include "helpers/modalscript.h"
#include "helpers/privatesettings.h"
#include "journal/acquisitionjournal.h"
#include "model/acquisition.h"
#include "model/implant.h"
#include "workspace/mainwindow.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
// The five ways of ending a step in the first test; each data row pairs one of them with whether
// the journal should be over afterwards.
enum class Step { Save, SaveFails, NewDiscard, NewCancel, CloseDiscard };
// The actions that would throw the acquisition away; the second test runs each one after a Save
// answer that wrote nothing.
enum class Caller { New, Open, Exit, CloseWindow, OpenFromArchive };
// The two ways a Save answer writes nothing: the file dialog is cancelled, or the chosen path lies
// in a folder that does not exist, so the write fails.
enum class NoSave { DialogCancelled, WriteFailed };
} // namespace
// Registering the enums lets QTest::addColumn and QFETCH carry them as data columns.
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(Caller)
Q_DECLARE_METATYPE(NoSave)

class TestJournalWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void endsOnlyWhenTheDataIsSavedOrDiscarded_data();
    void endsOnlyWhenTheDataIsSavedOrDiscarded();
    void saveThatWroteNothingKeepsEverything_data();
    void saveThatWroteNothingKeepsEverything();

private:
    PrivateSettings settings;
    // Holds the saved files; it never gets a "missing" subfolder, so missing/folder/saved.csv
    // cannot be written.
    QTemporaryDir dir;
};

void TestJournalWindow::initTestCase()
{
    // Makes Qt use its own widget dialogs instead of the platform's, for both the file dialogs and
    // the message boxes.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // The port path under qx/com names a file that does not exist, so opening it cannot succeed.
    QSettings().setValue(QStringLiteral("qx/com"), QStringLiteral("/nonexistent/vorna-port"));
}

void TestJournalWindow::endsOnlyWhenTheDataIsSavedOrDiscarded_data()
{
    QTest::addColumn<Step>("step");
    QTest::addColumn<bool>("ended");
    QTest::newRow("saved") << Step::Save << true;
    QTest::newRow("save failed") << Step::SaveFails << false;
    QTest::newRow("New, Discard") << Step::NewDiscard << true;
    QTest::newRow("New, Cancel") << Step::NewCancel << false;
    QTest::newRow("closed, Discard") << Step::CloseDiscard << true;
}

void TestJournalWindow::endsOnlyWhenTheDataIsSavedOrDiscarded()
{
    QFETCH(Step, step);
    QFETCH(bool, ended);
    MainWindow window;
    Implant *graph = window.graphs().first()->implant();
    // Five samples, 11 to 15 Ncm at 0.02 s to 0.1 s, give the implant data the journal has to
    // keep.
    for (int i = 1; i <= 5; ++i)
        graph->add(i * 0.02, 10.0 + i);
    AcquisitionJournal *journal = window.acquisitionJournal();
    // One tick with data must start the journal and create its file; the path is kept so the file
    // can be checked once the step is done.
    journal->tick();
    QVERIFY(journal->isActive());
    const QString path = journal->path();
    QVERIFY(QFile::exists(path));

    ModalScript script;
    switch (step) {
    case Step::Save:
        script.chooseFile(dir.filePath(QStringLiteral("saved.csv")));
        window.findChild<QAction *>(QStringLiteral("actionSave"))->trigger();
        break;
    case Step::SaveFails:
        // The save goes to a folder that does not exist, so the write fails, and Ok closes the
        // error message that follows.
        script.chooseFile(dir.filePath(QStringLiteral("missing/folder/saved.csv")))
            .answer(QMessageBox::Ok);
        window.findChild<QAction *>(QStringLiteral("actionSave"))->trigger();
        break;
    case Step::NewDiscard:
    case Step::NewCancel:
        script.answer(step == Step::NewDiscard ? QMessageBox::Discard : QMessageBox::Cancel);
        window.findChild<QAction *>(QStringLiteral("actionNew"))->trigger();
        break;
    case Step::CloseDiscard:
        script.answer(QMessageBox::Discard);
        window.show();
        // close() returns true only when the close was accepted, here after the Discard answer.
        QVERIFY(window.close());
        break;
    }
    QVERIFY2(script.failure().isEmpty(), qPrintable(script.failure()));
    // A second tick after the step: rows that ended the journal expect it to stay inactive and its
    // file gone, even with the data still in memory.
    journal->tick();
    QCOMPARE(journal->isActive(), !ended);
    QCOMPARE(QFile::exists(path), !ended);
}

void TestJournalWindow::saveThatWroteNothingKeepsEverything_data()
{
    QTest::addColumn<Caller>("caller");
    QTest::addColumn<NoSave>("noSave");
    const QList<QPair<const char *, Caller>> callers{
        {"New", Caller::New},
        {"Open", Caller::Open},
        {"Exit", Caller::Exit},
        {"window closed", Caller::CloseWindow},
        {"open from archive", Caller::OpenFromArchive}};
    // Every caller is paired with each way of not saving: five callers times two give ten rows.
    for (const auto &[name, caller] : callers) {
        QTest::addRow("%s, dialog cancelled", name) << caller << NoSave::DialogCancelled;
        QTest::addRow("%s, write failed", name) << caller << NoSave::WriteFailed;
    }
}

void TestJournalWindow::saveThatWroteNothingKeepsEverything()
{
    QFETCH(Caller, caller);
    QFETCH(NoSave, noSave);
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Implant *graph = window.graphs().first()->implant();
    for (int i = 1; i <= 5; ++i)
        graph->add(i * 0.02, 10.0 + i);
    AcquisitionJournal *journal = window.acquisitionJournal();
    journal->tick();
    const QString path = journal->path();
    QVERIFY(QFile::exists(path));

    ModalScript script;
    // Every row answers Save to the modified-data question; the next step depends on noSave,
    // either cancelling the file dialog or picking a path that cannot be written and confirming
    // the write error with Ok.
    script.answer(QMessageBox::Save, QStringLiteral("Dati modificati"));
    if (noSave == NoSave::DialogCancelled)
        script.cancelFileDialog();
    else
        script.chooseFile(dir.filePath(QStringLiteral("missing/folder/saved.csv")))
            .answer(QMessageBox::Ok, QStringLiteral("Errore in fase di scrittura"));
    switch (caller) {
    case Caller::New:
        window.findChild<QAction *>(QStringLiteral("actionNew"))->trigger();
        break;
    case Caller::Open:
        window.findChild<QAction *>(QStringLiteral("actionOpen"))->trigger();
        break;
    case Caller::Exit:
        window.findChild<QAction *>(QStringLiteral("actionExit"))->trigger();
        break;
    case Caller::CloseWindow:
        // The close must be refused, so close() returns false.
        QVERIFY(!window.close());
        break;
    case Caller::OpenFromArchive:
        // a.csv was never written; the counts below allow no dialog beyond the Save question and
        // its own file dialog.
        window.openFromArchive(dir.filePath(QStringLiteral("a.csv")));
        break;
    }
    VERIFY_SCRIPT(script);
    // One answer when the dialog is cancelled (Save), two when the write fails (Save, then Ok);
    // exactly one file dialog in both, so Open did not go on to its own dialog.
    QCOMPARE(script.answeredCount(), noSave == NoSave::DialogCancelled ? 1 : 2);
    QCOMPARE(script.count(ModalScript::fileDialog), 1);

    // Everything stays: the same implant at index 0, its five samples, the unsaved flag, a running
    // journal with its file, and a title with no file name.
    QVERIFY(window.isVisible());
    QCOMPARE(window.graphs().size(), 1);
    QCOMPARE(window.acquisition().at(0), graph);
    QCOMPARE(graph->times.size(), 5);
    QVERIFY(graph->unsaved);
    journal->tick();
    QVERIFY(journal->isActive());
    QVERIFY(QFile::exists(path));
    QCOMPARE(window.windowTitle(), QStringLiteral("Vorna 2.2"));
}

QTEST_MAIN(TestJournalWindow)
#include "tst_journal_window.moc"
