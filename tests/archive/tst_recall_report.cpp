// The printed recall list read back from its PDF with poppler's word boxes:
// every column as wide as it needs, the date whole whatever the length of
// the names and paths around it.
#include "archivewindow/recallreport.h"
#include "helpers/pdftools.h"
#include "measures/measurestext.h"
#include "report/reportprinter.h"

#include <QPrinter>
#include <QRegularExpression>
#include <QtTest>

namespace {
// The words of a page, with their edges in points.
struct Word
{
    QString text;
    double left = 0;
    double right = 0;
    double top = 0;
};

QVector<Word> wordsOf(const QString &pdf, int page)
{
    QVector<Word> words;
    for (const PdfWord &word : PdfTools::words(pdf, page))
        words.append({word.text, word.box.left(), word.box.right(), word.box.top()});
    return words;
}

// The first word of this text, on the line at top when one is given.
const Word *find(const QVector<Word> &words, const QString &text, double top = -1)
{
    for (const Word &word : words)
        if (word.text == text && (top < 0 || qFuzzyCompare(word.top, top)))
            return &word;
    return nullptr;
}

ArchiveRecord record(const QString &patient, const QString &path, const QDateTime &when)
{
    ArchiveRecord made;
    made.patient = patient;
    made.doctor = QStringLiteral("Dott.ssa Maria Grazia Bellavista");
    made.dateTime = when;
    made.sector = QStringLiteral("36");
    made.code = QStringLiteral("IMP-4");
    made.lot = QStringLiteral("L17");
    made.path = path;
    return made;
}
} // namespace

class TestRecallReport : public QObject
{
    Q_OBJECT

private slots:
    void dateShownWhole_data();
    void dateShownWhole();
};

void TestRecallReport::dateShownWhole_data()
{
    QTest::addColumn<QString>("patient");
    QTest::addColumn<QString>("folder");
    QTest::newRow("short names") << QStringLiteral("Anna Neri") << QStringLiteral("/a");
    QTest::newRow("long names and paths")
        << QStringLiteral("Maria Antonietta Bianchi Rossi Esposito Colombo Ricci")
        << QStringLiteral("/home/studio/acquisizioni/2026/dicembre/sala-operatoria-due/"
                          "pazienti-in-cura-da-lungo-tempo/controlli");
}

void TestRecallReport::dateShownWhole()
{
    QFETCH(QString, patient);
    QFETCH(QString, folder);
    const QDateTime first(QDate(2024, 12, 14), QTime(10, 52));
    const QDateTime second(QDate(2024, 11, 3), QTime(8, 5));
    const QVector<ArchiveRecord> records = {
        record(patient, folder + "/primo-impianto.csv", first),
        record(patient + " Secondo", folder + "/secondo-impianto.csv", second)};

    QTemporaryDir dir;
    const QString pdf = dir.filePath("recall.pdf");
    QPrinter printer(QPrinter::HighResolution);
    ReportPrinter::setUp(printer);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    QVERIFY(RecallReport("L17", "IMP-4", records).printOn(&printer));
    // For a look at the page: VORNA_SCREENSHOTS=folder.
    if (qEnvironmentVariableIsSet("VORNA_SCREENSHOTS"))
        QFile::copy(pdf, qEnvironmentVariable("VORNA_SCREENSHOTS") + "/recall-" +
                             QString(QTest::currentDataTag()).replace(' ', '-') + ".pdf");
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");

    const QVector<Word> words = wordsOf(pdf, 1);
    QVERIFY2(!words.isEmpty(), "no words read from the PDF");
    const Word *dateTitle = find(words, "Data");
    const Word *sectorTitle = find(words, "Settore");
    QVERIFY(dateTitle && sectorTitle);
    // The date and the time, as the window writes them, in the date column.
    for (const QDateTime &when : {first, second}) {
        const QStringList parts = MeasuresText::dateTime(when).split(' ');
        QCOMPARE(parts.size(), 2);
        const Word *time = find(words, parts.at(1));
        const Word *day = time ? find(words, parts.at(0), time->top) : nullptr;
        QVERIFY2(day && time, qPrintable(MeasuresText::dateTime(when) + " not printed whole"));
        QVERIFY(day->left >= dateTitle->left - 0.5);
        QVERIFY2(time->right < sectorTitle->left,
                 qPrintable(QStringLiteral("%1 runs into the next column").arg(parts.at(1))));
    }
    // Nothing cut on the page but what had to give room: the date never.
    for (const Word &word : words)
        if (word.text.contains(QChar(0x2026)))
            QVERIFY2(!word.text.contains(QRegularExpression("\\d\\d-\\d\\d-\\d{4}")),
                     qPrintable(word.text));
}

QTEST_MAIN(TestRecallReport)
#include "tst_recall_report.moc"
