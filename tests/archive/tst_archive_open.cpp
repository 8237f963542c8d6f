// File > Archive in the program: the archive window opens, a search finds a
// saved acquisition, and opening its row loads it into the main window.
#include "archive/archivesettings.h"
#include "archivewindow/archivewindow.h"
#include "graph/graph.h"
#include "helpers/acquisitionfixture.h"
#include "helpers/modalscript.h"
#include "helpers/privatesettings.h"
#include "model/acquisition.h"
#include "model/implant.h"
#include "workspace/mainwindow.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <memory>

class TestArchiveOpen : public QObject
{
    Q_OBJECT

private slots:
    void openFromTheArchiveWindow();

private:
    PrivateSettings settings;
    QTemporaryDir files;
};

void TestArchiveOpen::openFromTheArchiveWindow()
{
    ArchiveSettings::setLocation(ArchiveLocation::sqlite(files.filePath("archive.sqlite")));
    const QString path = files.filePath("old/neri.csv");
    using Implant = AcquisitionFixture::ImplantSpec;
    QVERIFY(AcquisitionFixture::writeFile(
        path, "Dott. Rossi", "Anna Neri",
        {Implant{"36", "IMP-4", "L17", QDateTime(QDate(2024, 3, 5), QTime(9, 7)), 35, 5, 38}}));
    std::unique_ptr<MainWindow> window;
    {
        ModalScript meterWarning;
        meterWarning.answer(QMessageBox::Ok).repeat();
        window = std::make_unique<MainWindow>();
    }
    // The file came from elsewhere: the program's archive indexes it like a save.
    emit window->acquisitionSaved(path);

    window->findChild<QAction *>("actionArchive")->trigger();
    auto *archive = window->findChild<ArchiveWindow *>();
    QVERIFY(archive);
    QVERIFY(archive->isVisible());
    QTest::keyClicks(archive->findChild<QLineEdit *>("patientEdit"), "neri");
    QTest::mouseClick(archive->findChild<QPushButton *>("searchButton"), Qt::LeftButton);
    // The archive answers from its own thread, after the indexing asked before.
    QVERIFY(archive->isSearching());
    QTRY_VERIFY_WITH_TIMEOUT(!archive->isSearching(), 30000);
    auto *table = archive->findChild<QTableWidget *>("resultsTable");
    QCOMPARE(table->rowCount(), 1);
    table->selectRow(0);
    QTest::mouseClick(archive->findChild<QPushButton *>("openButton"), Qt::LeftButton);

    QCOMPARE(window->acquisitionFileName(), QFileInfo(path).canonicalFilePath());
    QCOMPARE(window->findChild<QLineEdit *>("mrLineEdit")->text(), QStringLiteral("Anna Neri"));
    QCOMPARE(window->graphs().size(), 1);
    QCOMPARE(window->graphs().first()->implant()->lot, QStringLiteral("L17"));
}

QTEST_MAIN(TestArchiveOpen)
#include "tst_archive_open.moc"
