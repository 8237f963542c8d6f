// The archive window driven through its widgets: a search typed and run,
// the results table, missing files, opening a row, and the lot recall with
// its CSV export and printed list.
#include "archive/archivedatabase.h"
#include "archive/archiveindexer.h"
#include "archive/archiveservice.h"
#include "archivebackends.h"
#include "archivewindow/archivewindow.h"
#include "archivewindow/recallreport.h"
#include "archivewindow/recallview.h"
#include "helpers/acquisitionfixture.h"
#include "helpers/modalscript.h"
#include "helpers/privatesettings.h"
#include "report/reportprinter.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include <memory>

// Drives a real ArchiveWindow over a freshly indexed archive and finds its widgets by object name.
class TestArchiveWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void searchThroughTheWidgets_data() { ArchiveBackends::addRows(); }
    void searchThroughTheWidgets();
    void missingFileMarkedAndNotOpened();
    void recallExportAndPrint_data() { ArchiveBackends::addRows(); }
    void recallExportAndPrint();
    void unreachableArchiveSaidInTheWindow();

private:
    void openArchive(const QString &backend);
    // Looks up a child widget by object name and aborts the whole run if it is missing, instead of
    // returning a null pointer.
    template <typename T> T *widget(const char *name) const
    {
        T *found = window->findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qFatal("no widget %s", name);
        return found;
    }
    QStringList column(const QTableWidget *table, int column) const;
    void type(const char *field, const QString &text);
    void click(const char *button);
    void search();

    PrivateSettings settings;
    ArchiveBackends backends;
    // Members are destroyed in reverse order: window, then service, then files. cleanup() also
    // resets window and service explicitly.
    std::unique_ptr<QTemporaryDir> files;
    ArchiveLocation location;
    // Built with a lambda that reads this->location, so location must outlive the service.
    std::unique_ptr<ArchiveService> service;
    std::unique_ptr<ArchiveWindow> window;
};

void TestArchiveWindow::initTestCase()
{
}

void TestArchiveWindow::init()
{
    files = std::make_unique<QTemporaryDir>();
    using Implant = AcquisitionFixture::ImplantSpec;
    const QDateTime when(QDate(2024, 3, 5), QTime(9, 7));
    // Every implant uses lot L17 except a.csv's second implant, which uses L18. With reference 35
    // and tolerance 5, the peaks 38, 45, 20 and 0 read in range, above, below and no verdict.
    // b.csv is three days after a.csv, and c.csv nine days after.
    QVERIFY(AcquisitionFixture::writeFile(files->filePath("a.csv"), "Dott. Rossi", "Anna Neri",
                                          {Implant{"36", "IMP-4", "L17", when, 35, 5, 38},
                                           Implant{"46", "IMP-5", "L18", when, 35, 5, 45}}));
    QVERIFY(
        AcquisitionFixture::writeFile(files->filePath("b.csv"), "Dr Ünal", "Zoë O'Neri",
                                      {Implant{"11", "IMP-4", "L17", when.addDays(3), 35, 5, 20}}));
    QVERIFY(
        AcquisitionFixture::writeFile(files->filePath("c.csv"), "Dott. Rossi", "Luca Bianchi",
                                      {Implant{"21", "IMP-9", "L17", when.addDays(9), 35, 5, 0}}));
}

void TestArchiveWindow::cleanup()
{
    // The window holds a raw pointer to the service, so the window goes first.
    window.reset();
    service.reset();
}

// Indexes the files before the window exists, so the first search sees all three. A failed QVERIFY
// leaves window null, and callers return when they see that.
void TestArchiveWindow::openArchive(const QString &backend)
{
    FRESH_ARCHIVE_URL(url, backends, backend);
    location = ArchiveLocation::fromUrl(url);
    ArchiveDatabase db;
    QString error;
    QVERIFY2(db.open(location, &error), qPrintable(error));
    QVERIFY(ArchiveIndexer(db).indexPaths({files->path()}).ok());
    service = std::make_unique<ArchiveService>([this] { return location; });
    window = std::make_unique<ArchiveWindow>(service.get());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

// Assumes every cell holds an item; an empty cell would be dereferenced as null.
QStringList TestArchiveWindow::column(const QTableWidget *table, int index) const
{
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row)
        texts << table->item(row, index)->text();
    return texts;
}

// Clears the field first, so the typed keys replace the old text instead of appending to it.
void TestArchiveWindow::type(const char *field, const QString &text)
{
    auto *edit = widget<QLineEdit>(field);
    edit->clear();
    QTest::keyClicks(edit, text);
}

void TestArchiveWindow::click(const char *button)
{
    QTest::mouseClick(widget<QPushButton>(button), Qt::LeftButton);
}

// The archive answers on its own thread: the window says so until then.
void TestArchiveWindow::search()
{
    click("searchButton");
    // Checked straight after the click, before the event loop runs, so the search must not finish
    // synchronously. QTRY then polls for up to 30 seconds.
    QVERIFY(window->isSearching());
    QCOMPARE(widget<QLabel>("statusLabel")->text(), QStringLiteral("Ricerca in corso..."));
    QTRY_VERIFY_WITH_TIMEOUT(!window->isSearching(), 30000);
}

void TestArchiveWindow::searchThroughTheWidgets()
{
    QFETCH(QString, backend);
    openArchive(backend);
    if (!window)
        return;
    auto *table = widget<QTableWidget>("resultsTable");

    // "NERI" matches "Anna Neri" and "Zoë O'Neri" regardless of case. Column 7 shows the verdicts
    // for peaks 38, 45 and 20.
    type("patientEdit", "NERI");
    search();
    QCOMPARE(column(table, 0), QStringList({"Anna Neri", "Anna Neri", "Zoë O'Neri"}));
    QCOMPARE(column(table, 3), QStringList({"36", "46", "11"}));
    QCOMPARE(column(table, 7), QStringList({"Nel range", "Sopra", "Sotto"}));
    QCOMPARE(widget<QLabel>("statusLabel")->text(), QStringLiteral("Impianti trovati: 3"));

    // The patient text is still set, so the filters combine, and a.csv's L18 implant drops out.
    type("lotEdit", "L17");
    search();
    QCOMPARE(column(table, 3), QStringList({"36", "11"}));
    // A lot typed in lower case, with a stray space, finds the same.
    type("lotEdit", " l17 ");
    search();
    QCOMPARE(column(table, 3), QStringList({"36", "11"}));

    type("patientEdit", "");
    type("lotEdit", "");
    // From day 8, doctor Rossi: b.csv on day 8 is another doctor, so only c.csv's implant remains.
    widget<QCheckBox>("fromCheck")->setChecked(true);
    widget<QDateEdit>("fromDate")->setDate(QDate(2024, 3, 8));
    type("doctorEdit", "rossi");
    search();
    QCOMPARE(column(table, 0), QStringList{"Luca Bianchi"});
    QCOMPARE(table->item(0, 6)->text(), QString());
    // For a look at the window: VORNA_SCREENSHOTS=folder.
    if (qEnvironmentVariableIsSet("VORNA_SCREENSHOTS"))
        window->grab().save(qEnvironmentVariable("VORNA_SCREENSHOTS") + "/archive-search-" +
                            backend + ".png");

    // A row opened: the window asks for its file.
    QSignalSpy opened(window.get(), &ArchiveWindow::openRequested);
    table->selectRow(0);
    QVERIFY(widget<QPushButton>("openButton")->isEnabled());
    click("openButton");
    QCOMPARE(opened.count(), 1);
    // Compared as canonical paths, so a temporary folder reached through a link still matches.
    QCOMPARE(opened.at(0).at(0).toString(),
             QFileInfo(files->filePath("c.csv")).canonicalFilePath());
}

void TestArchiveWindow::missingFileMarkedAndNotOpened()
{
    // Only SQLite runs this test; b.csv is removed after indexing, so its row remains but is
    // marked missing.
    openArchive("sqlite");
    if (!window)
        return;
    QVERIFY(QFile::remove(files->filePath("b.csv")));
    type("lotEdit", "L17");
    search();
    auto *table = widget<QTableWidget>("resultsTable");
    QCOMPARE(table->rowCount(), 3);
    // The last column holds the file.
    const int last = table->columnCount() - 1;
    const QString path = QFileInfo(files->filePath("a.csv")).canonicalFilePath();
    // The file's name reads whole; its folder is in the tooltip.
    QCOMPARE(table->item(0, last)->text(), QStringLiteral("a.csv"));
    QCOMPARE(table->item(0, last)->toolTip(), QDir::toNativeSeparators(path));
    QVERIFY(!table->item(1, last)->text().startsWith("(mancante) "));
    // Rows by patient: Anna Neri, Luca Bianchi, then Zoë O'Neri, whose file is gone.
    QCOMPARE(table->item(2, last)->text(), QStringLiteral("(mancante) b.csv"));
    QVERIFY(table->item(2, last)->toolTip().contains(QFileInfo(files->path()).canonicalFilePath() +
                                                     "/b.csv"));
    // The date as the main window writes it.
    QCOMPARE(table->item(0, 2)->text(), QStringLiteral("05-03-2024 (09:07)"));
    // A missing file's row is also shown with red text.
    QCOMPARE(table->item(2, 0)->foreground().color(), QColor(Qt::red));

    QSignalSpy opened(window.get(), &ArchiveWindow::openRequested);
    table->selectRow(2);
    // Set up before the click, so that the modal box opened by the click is answered with Ok and
    // its text is captured.
    ModalScript answer;
    answer.answer(QMessageBox::Ok, "Archivio");
    click("openButton");
    VERIFY_SCRIPT(answer);
    QVERIFY(answer.text().startsWith("Il file non si trova più in "));
    // For a missing file the window shows the message and does not emit openRequested.
    QCOMPARE(opened.count(), 0);
}

void TestArchiveWindow::recallExportAndPrint()
{
    QFETCH(QString, backend);
    openArchive(backend);
    if (!window)
        return;
    RecallView *recall = window->recallView();
    auto *lot = recall->findChild<QLineEdit *>("recallLotEdit");
    auto *code = recall->findChild<QLineEdit *>("recallCodeEdit");
    auto *table = recall->findChild<QTableWidget *>("recallTable");
    // Lot and code together keep only the IMP-4 implants in L17: a.csv sector 36 and b.csv sector
    // 11.
    QTest::keyClicks(lot, "L17");
    QTest::keyClicks(code, "IMP-4");
    QTest::mouseClick(recall->findChild<QPushButton *>("recallButton"), Qt::LeftButton);
    QVERIFY(recall->isSearching());
    QTRY_VERIFY_WITH_TIMEOUT(!recall->isSearching(), 30000);
    QCOMPARE(column(table, 0), QStringList({"Anna Neri", "Zoë O'Neri"}));
    QCOMPARE(recall->findChild<QLabel *>("countLabel")->text(),
             QStringLiteral("Impianti trovati: 2"));
    QVERIFY(recall->findChild<QPushButton *>("exportButton")->isEnabled());
    if (qEnvironmentVariableIsSet("VORNA_SCREENSHOTS")) {
        window->findChild<QTabWidget *>("tabs")->setCurrentIndex(1);
        window->grab().save(qEnvironmentVariable("VORNA_SCREENSHOTS") + "/archive-recall-" +
                            backend + ".png");
    }

    const QString csv = files->filePath("recall.csv");
    QString error;
    QVERIFY2(recall->exportCsv(csv, &error), qPrintable(error));
    QFile written(csv);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QString a = QFileInfo(files->filePath("a.csv")).canonicalFilePath();
    const QString b = QFileInfo(files->filePath("b.csv")).canonicalFilePath();
    // Header first, then one row per implant: the date as year-month-day hours:minutes, the full
    // canonical path last, each line ending with CR LF.
    QCOMPARE(QString::fromUtf8(written.readAll()),
             "patient,doctor,date,sector,code,lot,file\r\n"
             "Anna Neri,Dott. Rossi,2024-03-05 09:07,36,IMP-4,L17," +
                 a +
                 "\r\n"
                 "Zoë O'Neri,Dr Ünal,2024-03-08 09:07,11,IMP-4,L17," +
                 b + "\r\n");

    // Printed like the report: an A4 landscape PDF with the list.
    const QString pdf = files->filePath("recall.pdf");
    QPrinter printer(QPrinter::HighResolution);
    ReportPrinter::setUp(printer);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    recall->printTo(&printer);
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    // Skips when pdftotext is missing or fails. pdfinfo is then expected to be present.
    if (!text.waitForFinished(30000) || text.exitCode() != 0)
        QSKIP("pdftotext (poppler-utils) cannot read the PDF here");
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(printed.contains("Richiamo lotto L17, codice IMP-4"), qPrintable(printed));
    QVERIFY(printed.contains("Anna Neri"));
    QVERIFY(printed.contains("Zoë O'Neri"));
    QVERIFY(printed.contains("Pagina 1 di 1"));
    QProcess info;
    info.start("pdfinfo", {pdf});
    QVERIFY(info.waitForFinished(30000));
    // 842 x 595 points is A4 in landscape.
    QVERIFY(info.readAllStandardOutput().contains("842 x 595"));
}

void TestArchiveWindow::unreachableArchiveSaidInTheWindow()
{
    // No indexing and no open database here: the search itself must fail to reach the server and
    // say so in the status label.
    location = ArchiveLocation::fromUrl("postgresql://vorna@127.0.0.1:1/archive");
    service = std::make_unique<ArchiveService>([this] { return location; });
    window = std::make_unique<ArchiveWindow>(service.get());
    window->show();
    search();
    QVERIFY(widget<QLabel>("statusLabel")->text().startsWith("Archivio non raggiungibile: "));
    QCOMPARE(widget<QTableWidget>("resultsTable")->rowCount(), 0);
}

// Widgets need a full GUI application.
QTEST_MAIN(TestArchiveWindow)
#include "tst_archive_window.moc"
