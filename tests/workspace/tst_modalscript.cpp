/*
 * Runs the ModalAnswerer cases again against ModalScript. Here the expectation is queued with
 * answer() after construction instead of being passed to the constructor. A chained repeat()
 * replaces setAnswerAll(true), so one step answers every box that follows. No timeout is passed,
 * so the missing-box case relies on the failure being reported within the test's own 100 ms wait.
 */
#include "helpers/modalscript.h"

#include <QtTest>

class TestModalScript : public QObject
{
    Q_OBJECT

private slots:
    void pressesTheGivenButton_data();
    void pressesTheGivenButton();
    void reportsWhatDidNotMatch_data();
    void reportsWhatDidNotMatch();
    void reportsAMissingBox();
    void answerAllAnswersEveryBox();
};

void TestModalScript::pressesTheGivenButton_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("Yes") << int(QMessageBox::Yes);
    QTest::newRow("No") << int(QMessageBox::No);
}

void TestModalScript::pressesTheGivenButton()
{
    QFETCH(int, button);
    ModalScript answerer;
    answerer.answer(QMessageBox::StandardButton(button), "Titolo", "Testo");
    const int answer = QMessageBox::question(nullptr, "Titolo", "Testo");
    QCOMPARE(answer, button);
    VERIFY_SCRIPT(answerer);
    QCOMPARE(answerer.answeredCount(), 1);
}

void TestModalScript::reportsWhatDidNotMatch_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("problem");
    QTest::newRow("title") << "Altro"
                           << "Testo" << int(QMessageBox::Ok) << "title";
    QTest::newRow("text") << "Titolo"
                          << "Altro" << int(QMessageBox::Ok) << "text";
    QTest::newRow("button") << "Titolo"
                            << "Testo" << int(QMessageBox::Save) << "no button";
}

void TestModalScript::reportsWhatDidNotMatch()
{
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(int, button);
    QFETCH(QString, problem);
    ModalScript answerer;
    answerer.answer(QMessageBox::StandardButton(button), title, text);
    // Save is not among information()'s buttons (only Ok), which is why the third row expects "no
    // button".
    QMessageBox::information(nullptr, "Titolo", "Testo"); // returns: the box is always dismissed
    QVERIFY2(answerer.failure().contains(problem), qPrintable(answerer.failure()));
}

void TestModalScript::reportsAMissingBox()
{
    ModalScript answerer;
    answerer.answer(QMessageBox::Ok);
    QTest::qWait(100);
    QCOMPARE(answerer.failure(), QStringLiteral("no modal message box appeared"));
}

void TestModalScript::answerAllAnswersEveryBox()
{
    ModalScript answerer;
    // Without repeat() the second warning would find no step left to answer it.
    answerer.answer(QMessageBox::Ok).repeat();
    QMessageBox::warning(nullptr, "Uno", "1");
    QMessageBox::warning(nullptr, "Due", "2");
    QCOMPARE(answerer.answeredCount(), 2);
    QCOMPARE(answerer.title(), QStringLiteral("Due"));
}

QTEST_MAIN(TestModalScript)
#include "tst_modalscript.moc"
