// When the window ends the journal: a successful save, New or closing with
// Discard end it; a failed save, or Cancel, leave it running.
#include "graph/graph.h"
#include "helpers/modalscript.h"
#include "helpers/privatesettings.h"
#include "journal/acquisitionjournal.h"
#include "workspace/mainwindow.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
enum class Step { Save, SaveFails, NewDiscard, NewCancel, CloseDiscard };
}
Q_DECLARE_METATYPE(Step)

class TestJournalWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void endsOnlyWhenTheDataIsSavedOrDiscarded_data();
    void endsOnlyWhenTheDataIsSavedOrDiscarded();

private:
    PrivateSettings settings;
    QTemporaryDir dir;
};

void TestJournalWindow::initTestCase()
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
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
    ModalScript noMeter;
    noMeter.answerTitled(QStringLiteral("Dispositivo Vorna non rilevato"), QMessageBox::Ok);
    MainWindow window;
    Graph *graph = window.graphs().first();
    for (int i = 1; i <= 5; ++i)
        graph->add(i * 0.02, 10.0 + i);
    AcquisitionJournal *journal = window.acquisitionJournal();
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
        QVERIFY(window.close());
        break;
    }
    QVERIFY2(script.failure().isEmpty(), qPrintable(script.failure()));
    journal->tick();
    QCOMPARE(journal->isActive(), !ended);
    QCOMPARE(QFile::exists(path), !ended);
}

QTEST_MAIN(TestJournalWindow)
#include "tst_journal_window.moc"
