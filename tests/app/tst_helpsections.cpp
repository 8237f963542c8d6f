// The help pages' sections are numbered once each, 1 to N without a gap, in
// both languages alike, and the contents list has one entry per section that
// leads to it.
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

class TestHelpSections : public QObject
{
    Q_OBJECT

private slots:
    void sectionsNumberedOnce_data();
    void sectionsNumberedOnce();
};

void TestHelpSections::sectionsNumberedOnce_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("Italian") << QStringLiteral("help_it.html");
    QTest::newRow("English") << QStringLiteral("help_en.html");
}

void TestHelpSections::sectionsNumberedOnce()
{
    QFETCH(QString, page);
    QFile file(QStringLiteral(VORNA_HELP_DIR "/") + page);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromLatin1(file.readAll());

    QList<int> numbers;
    const QRegularExpression heading(QStringLiteral("<h2>(\\d+)\\. "));
    for (auto it = heading.globalMatch(html); it.hasNext();)
        numbers << it.next().captured(1).toInt();
    QVERIFY(numbers.size() >= 15);
    for (int i = 0; i < numbers.size(); ++i)
        QCOMPARE(numbers.at(i), i + 1);

    // The contents: an ordered list of links, one per numbered section, each
    // to an anchor that stands just before its section.
    const int contentsStart = html.indexOf(QStringLiteral("<ol>"));
    const int contentsEnd = html.indexOf(QStringLiteral("</ol>"), contentsStart);
    QVERIFY(contentsStart >= 0 && contentsEnd > contentsStart);
    const QString contents = html.mid(contentsStart, contentsEnd - contentsStart);
    const QRegularExpression link(QStringLiteral("<li><a href=\"#(\\w+)\">"));
    int entry = 0;
    for (auto it = link.globalMatch(contents); it.hasNext(); ++entry) {
        const QString anchor = it.next().captured(1);
        const QRegularExpression section(
            QStringLiteral("<a name=\"%1\"></a>\\s*<h2>(\\d+)\\. ").arg(anchor));
        const auto match = section.match(html);
        QVERIFY2(match.hasMatch(), qPrintable(anchor));
        QCOMPARE(match.captured(1).toInt(), entry + 1);
    }
    QCOMPARE(entry, numbers.size());
}

QTEST_MAIN(TestHelpSections)
#include "tst_helpsections.moc"
