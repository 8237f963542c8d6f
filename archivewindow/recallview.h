#ifndef VORNA_ARCHIVE_RECALLVIEW_H
#define VORNA_ARCHIVE_RECALLVIEW_H

#include "archive/archiveanswer.h"
#include "archive/archiverecord.h"

#include <QVector>
#include <QWidget>

class ArchiveService;
class QPrinter;
namespace Ui {
class RecallView;
}

// "Which patients received lot X": the lot (and optionally the product code)
// asked for, the implants found, and the list exported as CSV or printed.
class RecallView : public QWidget
{
    Q_OBJECT

public:
    explicit RecallView(ArchiveService *archive, QWidget *parent = nullptr);
    ~RecallView() override;

    const QVector<ArchiveRecord> &records() const { return found; }
    // A recall was asked and its answer has not come yet.
    bool isSearching() const { return asked != 0; }
    // Writes the list shown; false with the reason when the file cannot be written.
    bool exportCsv(const QString &fileName, QString *error) const;

public slots:
    void recall();
    void printTo(QPrinter *printer);

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void askExport();
    void print();
    void preview();

private:
    void takeAnswer(const ArchiveAnswer &answer);
    void showRecords();

    Ui::RecallView *ui;
    ArchiveService *archive;
    QVector<ArchiveRecord> found;
    QString lotAsked;
    QString codeAsked;
    quint64 asked = 0;
    QString lotWanted;
    QString codeWanted;
};

#endif
