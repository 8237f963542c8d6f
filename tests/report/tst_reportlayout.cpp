// Where the report puts things, as plain arithmetic, and which file a PDF goes to.
#include "report/pdftarget.h"
#include "report/reportpagelayout.h"
#include "report/reportpartlayout.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A4 landscape minus 5 mm on every side, in inches.
const QSizeF a4Printable(287 / 25.4, 200 / 25.4);

} // namespace

class TestReportLayout : public QObject
{
    Q_OBJECT

private slots:
    void a4PageAt300Dpi();
    void headerAndImplantPartFollowTheResolution_data();
    void headerAndImplantPartFollowTheResolution();
    void plotAndBoxesOfTheImplantPart();
    void middleAndRightBoxesArePlacedFromThePageEdge();
    void textRectanglesInsideABox();
    void pdfSuffix_data();
    void pdfSuffix();
    void writtenNeedsARegularFileWithContent();
    void failureReasonNamesTheCause();
};

void TestReportLayout::a4PageAt300Dpi()
{
    const ReportPageLayout page(a4Printable, 300);
    QCOMPARE(int(page.width()), 3389);
    QCOMPARE(int(page.height()), 2362);
    QCOMPARE(page.top(), 150.0f);
    QCOMPARE(page.ownerRect(), QRect(0, 150, 3389, 236));
    QCOMPARE(page.pageNumberRect(), QRect(0, 150, 3389, 236));
    QCOMPARE(page.serialRect(40), QRect(0, 190, 3389, 196));
    QCOMPARE(page.logoHeight(), 196);
    // 150 + 1.2 × 236.22 = 433.46; the part reaches the bottom at 2362.2.
    QCOMPARE(page.implantRect(), QRect(0, 433, 3389, 1928));
}

void TestReportLayout::headerAndImplantPartFollowTheResolution_data()
{
    QTest::addColumn<QSizeF>("inches");
    QTest::addColumn<int>("dpi");

    QTest::newRow("A4 landscape, 300 dpi") << a4Printable << 300;
    QTest::newRow("A4 landscape, 600 dpi") << a4Printable << 600;
    QTest::newRow("A4 landscape, 72 dpi") << a4Printable << 72;
    QTest::newRow("Letter landscape, 300 dpi") << QSizeF(10.6, 8.1) << 300;
}

void TestReportLayout::headerAndImplantPartFollowTheResolution()
{
    QFETCH(QSizeF, inches);
    QFETCH(int, dpi);

    const ReportPageLayout page(inches, dpi);
    const double h = inches.height() * dpi;
    QCOMPARE(page.ownerRect().top(), dpi / 2);
    QCOMPARE(page.implantRect().top(), int(dpi / 2 + 1.2 * h / 10));
    QCOMPARE(page.implantRect().width(), int(inches.width() * dpi));
    QVERIFY(page.implantRect().top() + page.implantRect().height() <= h);
    QVERIFY(page.implantRect().top() + page.implantRect().height() >= int(h) - 1);
}

void TestReportLayout::plotAndBoxesOfTheImplantPart()
{
    const ReportPartLayout part(QRect(0, 433, 3389, 1928), 53);
    QCOMPARE(part.plotRect(), QRect(0, 433, 3389, 1638));
    const double bw = 3389 / 3.1;
    const double top = 433 + 1928 * 0.87;
    const double height = 1928 * 0.13;
    QCOMPARE(part.boxRect(ReportPartLayout::Left), QRectF(0, top, bw, height));
    QCOMPARE(part.boxRect(ReportPartLayout::Middle), QRectF(3389 / 2.0 - bw / 2, top, bw, height));
    QCOMPARE(part.boxRect(ReportPartLayout::Right), QRectF(3389 - bw, top, bw, height));
    // The boxes sit under the plot, side by side, inside the part.
    QVERIFY(part.boxRect(ReportPartLayout::Left).top() > part.plotRect().bottom());
    QVERIFY(part.boxRect(ReportPartLayout::Left).right() <
            part.boxRect(ReportPartLayout::Middle).left());
    QVERIFY(part.boxRect(ReportPartLayout::Middle).right() <
            part.boxRect(ReportPartLayout::Right).left());
    QVERIFY(part.boxRect(ReportPartLayout::Right).bottom() <= 433 + 1928);
}

void TestReportLayout::middleAndRightBoxesArePlacedFromThePageEdge()
{
    const ReportPartLayout part(QRect(100, 0, 3100, 1000), 50);
    QCOMPARE(part.boxRect(ReportPartLayout::Left).left(), 100.0);
    QCOMPARE(part.boxRect(ReportPartLayout::Middle).left(), 1550 - 500.0);
    QCOMPARE(part.boxRect(ReportPartLayout::Right).left(), 3100 - 1000.0);
}

void TestReportLayout::textRectanglesInsideABox()
{
    const ReportPartLayout part(QRect(0, 433, 3389, 1928), 53);
    const QRectF box = part.boxRect(ReportPartLayout::Middle);
    const QRectF label = part.labelRect(ReportPartLayout::Middle, 4);
    QCOMPARE(label, QRectF(box.x() + 30, box.y() + 30, box.width() - 60, 4 * 53));
    QVERIFY(box.contains(label));

    const QRectF value = part.valueRect(label, 412);
    QCOMPARE(value.left(), label.left() + 412);
    QCOMPARE(value.right(), label.right());
    QCOMPARE(value.top(), label.top());
    QCOMPARE(value.height(), label.height());

    QCOMPARE(part.linesDown(label, 3), label.translated(0, 3 * 53));
}

void TestReportLayout::pdfSuffix_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");

    QTest::newRow("no suffix") << "/home/ana/report"
                               << "/home/ana/report.pdf";
    QTest::newRow("pdf") << "/home/ana/report.pdf"
                         << "/home/ana/report.pdf";
    QTest::newRow("upper-case pdf") << "/home/ana/report.PDF"
                                    << "/home/ana/report.PDF";
    QTest::newRow("other suffix") << "/home/ana/report.txt"
                                  << "/home/ana/report.txt";
    QTest::newRow("dot in the folder only") << "/home/ana.b/report"
                                            << "/home/ana.b/report.pdf";
    QTest::newRow("two suffixes") << "/home/ana/report.tar.gz"
                                  << "/home/ana/report.tar.gz";
}

void TestReportLayout::pdfSuffix()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QCOMPARE(PdfTarget(chosen).fileName(), written);
}

void TestReportLayout::writtenNeedsARegularFileWithContent()
{
    QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("empty.pdf"));
    const QString full = dir.filePath(QStringLiteral("full.pdf"));
    QFile(empty).open(QIODevice::WriteOnly);
    QFile file(full);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\n");
    file.close();
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.pdf")));

    QVERIFY(PdfTarget(full).written());
    QVERIFY(!PdfTarget(empty).written());
    QVERIFY(!PdfTarget(dir.filePath(QStringLiteral("missing.pdf"))).written());
    QVERIFY(!PdfTarget(dir.filePath(QStringLiteral("folder"))).written());
}

void TestReportLayout::failureReasonNamesTheCause()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.pdf")));
    QCOMPARE(PdfTarget(dir.filePath(QStringLiteral("folder"))).failureReason(),
             QStringLiteral("Il nome indica una cartella."));
    QCOMPARE(PdfTarget(dir.filePath(QStringLiteral("nowhere/report"))).failureReason(),
             QStringLiteral("La cartella non esiste."));
}

QTEST_MAIN(TestReportLayout)
#include "tst_reportlayout.moc"
