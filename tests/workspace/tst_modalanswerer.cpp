/*
 * Drives ModalAnswerer through real static QMessageBox calls, which block until the box is
 * dismissed, so the answerer must act while the box is open. Each answerer is built with the
 * button to press and, optionally, the title and text the box must show. The tests then read back
 * what it recorded: the returned button, answeredCount(), title() of the last box, and failure(),
 * a text naming what did not match. A missing box is reported after the timeout given as the
 * fourth constructor argument, and setAnswerAll(true) keeps answering after the first box.
 */
#include "helpers/modalanswerer.h"

#include <QtTest>

class TestModalAnswerer : public QObject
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

void TestModalAnswerer::pressesTheGivenButton_data()
{
    QTest::addColumn<int>("button");
    // question() offers Yes and No by default, so each row names a button on the box, and that
    // button must come back as the return value.
    QTest::newRow("Yes") << int(QMessageBox::Yes);
    QTest::newRow("No") << int(QMessageBox::No);
}

void TestModalAnswerer::pressesTheGivenButton()
{
    QFETCH(int, button);
    ModalAnswerer answerer(QMessageBox::StandardButton(button), "Titolo", "Testo");
    const int answer = QMessageBox::question(nullptr, "Titolo", "Testo");
    QCOMPARE(answer, button);
    VERIFY_ANSWERED(answerer);
    QCOMPARE(answerer.answeredCount(), 1);
}

void TestModalAnswerer::reportsWhatDidNotMatch_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("problem");
    QTest::newRow("title") << "Altro"
                           << "Testo" << int(QMessageBox::Ok) << "title";
    QTest::newRow("text") << "Titolo"
                          << "Altro" << int(QMessageBox::Ok) << "text";
    // information() shows only Ok, so asking for Save finds no button to press.
    QTest::newRow("button") << "Titolo"
                            << "Testo" << int(QMessageBox::Save) << "no button";
}

void TestModalAnswerer::reportsWhatDidNotMatch()
{
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(int, button);
    QFETCH(QString, problem);
    ModalAnswerer answerer(QMessageBox::StandardButton(button), title, text);
    QMessageBox::information(nullptr, "Titolo", "Testo"); // returns: the box is always dismissed
    QVERIFY2(answerer.failure().contains(problem), qPrintable(answerer.failure()));
}

void TestModalAnswerer::reportsAMissingBox()
{
    // The 50 ms timeout ends well inside the 100 ms wait below, so by then the failure must
    // already be set.
    ModalAnswerer answerer(QMessageBox::Ok, QString(), QString(), 50);
    QTest::qWait(100);
    QCOMPARE(answerer.failure(), QStringLiteral("no modal message box appeared"));
}

void TestModalAnswerer::answerAllAnswersEveryBox()
{
    ModalAnswerer answerer(QMessageBox::Ok);
    answerer.setAnswerAll(true);
    QMessageBox::warning(nullptr, "Uno", "1");
    QMessageBox::warning(nullptr, "Due", "2");
    QCOMPARE(answerer.answeredCount(), 2);
    // Two boxes are answered and title() keeps the title of the last one.
    QCOMPARE(answerer.title(), QStringLiteral("Due"));
}

QTEST_MAIN(TestModalAnswerer)
#include "tst_modalanswerer.moc"
