#ifndef VORNA_ARCHIVE_ARCHIVEWINDOW_H
#define VORNA_ARCHIVE_ARCHIVEWINDOW_H

#include "archive/archiveanswer.h"
#include "archive/archivefilter.h"
#include "archive/archiverecord.h"

#include <QVector>
#include <QWidget>

class ArchiveService;
class RecallView;
namespace Ui {
class ArchiveWindow;
}

// The archive window: search by patient, doctor, dates, product code, lot
// and sector, the results as a table with missing files marked, an
// acquisition opened from a row; and the lot recall.
class ArchiveWindow : public QWidget
{
    Q_OBJECT

public:
    // A search shows at most this many implants; more ask for a narrower one.
    static constexpr int maxShown = 2000;

    explicit ArchiveWindow(ArchiveService *archive, QWidget *parent = nullptr);
    ~ArchiveWindow() override;

    ArchiveFilter filter() const;
    const QVector<ArchiveRecord> &records() const { return found; }
    // A search was asked and its answer has not come yet.
    bool isSearching() const { return asked != 0; }
    RecallView *recallView() const { return recall; }

signals:
    // The user asked to open the acquisition file of a row.
    void openRequested(const QString &fileName);

public slots:
    void search();
    void openSelected();

protected:
    void changeEvent(QEvent *event) override;

private:
    void takeAnswer(const ArchiveAnswer &answer);
    void showRecords();

    Ui::ArchiveWindow *ui;
    ArchiveService *archive;
    RecallView *recall;
    QVector<ArchiveRecord> found;
    QString status;
    bool cut = false;
    quint64 asked = 0;
};

#endif
