// The settings dialog as run from the main window.
#include "workspace/mainwindow.h"

#include "graph/graph.h"
#include "settings/settingsdialog.h"

#include "ui_mainwindow.h"

#include <QMessageBox>

#include <algorithm>

namespace {
const QString kSerialPrefix = QStringLiteral("Kestrion SN: ");
} // namespace

void MainWindow::showSettings()
{
    SettingsDialog dialog(this);
    dialog.setCom(vorna.com());
    dialog.setLicence(ui->ownerLabel->text());
    dialog.setGain(vorna.gain());
    dialog.setSerialNumber(shownSerialNumber());

    // Slots of one signal run in the order of connection: the device and the
    // serial label hold the new values before they are stored.
    QVector<QMetaObject::Connection> wiring;
    wiring << connect(&vorna, &Vorna::toutChanged, &dialog, &SettingsDialog::updateTimeout);
    wiring << connect(&dialog, &SettingsDialog::comChanged, &vorna, &Vorna::setCom);
    wiring << connect(&dialog, &SettingsDialog::licenceChanged, ui->ownerLabel, &QLabel::setText);
    wiring << connect(&dialog, &SettingsDialog::gainChanged, &vorna, &Vorna::setGain);
    wiring << connect(&dialog, &SettingsDialog::SNChanged, &vorna, &Vorna::setSN);
    wiring << connect(&dialog, &SettingsDialog::SNChanged, this, &MainWindow::showSerial);
    connect(&dialog, &SettingsDialog::gainChanged, this, &MainWindow::saveConfigSettings);
    connect(&dialog, &SettingsDialog::SNChanged, this, &MainWindow::saveConfigSettings);

    const int result = dialog.show();
    for (const QMetaObject::Connection &connection : qAsConst(wiring))
        disconnect(connection);

    if (result == -1) {
        saveBeforeForcedClose();
        closeWithoutAsking = true;
        close();
    }
}

// The serial label without its prefix, in the source text and in the shown
// language (where a translation could differ).
QString MainWindow::shownSerialNumber() const
{
    QString serial = ui->serialLabel->text();
    serial.remove(kSerialPrefix);
    serial.remove(tr("Kestrion SN: "));
    return serial;
}

// The close after too many wrong codes cannot be refused, but unsaved
// acquisition data is not thrown away without asking: Save or Discard, asked
// again until the data is saved or the user discards it.
void MainWindow::saveBeforeForcedClose()
{
    const auto anyUnsaved = [this] {
        return std::any_of(graphList.cbegin(), graphList.cend(),
                           [](const Graph *graph) { return graph->unsaved; });
    };
    while (anyUnsaved()) {
        QMessageBox box(QMessageBox::Question, tr("Dati modificati"),
                        tr("Sono presenti dati non salvati.\nVuoi salvare questi dati?"),
                        QMessageBox::Save | QMessageBox::Discard, this);
        box.setDefaultButton(QMessageBox::Save);
        if (box.exec() != QMessageBox::Save)
            return;
        saveAcquisition();
    }
}
