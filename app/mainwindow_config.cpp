// What the program remembers between runs: read once at construction, written
// once at close; the meter's gain and serial number are stored as soon as they
// change.
#include "workspace/mainwindow.h"

#include <climits>

#include <QLocale>
#include <QSettings>

#include "app/settingskeys.h"
#include "app/settingsreader.h"
#include "app/windowfit.h"
#include "graph/graph.h"
#include "store/curvestyletext.h"
#include "ui_mainwindow.h"

namespace {

constexpr int ItalianLanguage = QLocale::Italian;
constexpr int EnglishLanguage = QLocale::English;

QPen defaultCurvePen()
{
    return QPen(QBrush(Qt::NoBrush), 1.0, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
}

QStringList entries(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

void appendEntries(QComboBox *box, const QStringList &texts)
{
    box->addItems(texts);
    box->setCurrentIndex(-1);
}

} // namespace

void MainWindow::readSettings()
{
    QSettings settings;
    SettingsReader reader(settings);

    const int language = reader.integer(SettingsKeys::Language, QLocale::system().language());
    if (language == ItalianLanguage) {
        languageNumber = ItalianLanguage;
        changeLanguageToItalian();
    } else {
        languageNumber = EnglishLanguage;
        changeLanguageToEnglish();
    }

    settings.beginGroup(SettingsKeys::WindowGroup);
    // The stored place is kept where the window still fits the screen; a
    // missing or damaged one centres it.
    const QPoint noPos(INT_MIN, INT_MIN);
    const QPoint pos = reader.point(SettingsKeys::Pos, noPos);
    WindowFit::restore(this, reader.size(SettingsKeys::Size, QSize(640, 480)),
                       pos == noPos ? std::nullopt : std::optional<QPoint>(pos));
    if (reader.boolean(SettingsKeys::Maximized, false))
        setWindowState(windowState() | Qt::WindowMaximized);
    workingDir = QDir(reader.text(SettingsKeys::WorkingDir));

    const bool decimalPoint = reader.boolean(SettingsKeys::DecimalPoint, true);
    ui->actionDecimals->setChecked(decimalPoint);
    decimals(decimalPoint);

    Graph::setCurvePen(reader.pen(SettingsKeys::Pen, defaultCurvePen()));
    const int width = int(Graph::curvePen().widthF());
    ui->action1->setChecked(width == 1);
    ui->action2->setChecked(width == 2);
    ui->action3->setChecked(width == 3);

    Graph::setCurveBrush(reader.brush(SettingsKeys::Brush, QBrush(Qt::NoBrush)));
    // Patterns, not whole brushes: every redraw paints the shared brush in the
    // implant's colour, so the stored brush rarely has the default colour.
    const Qt::PenStyle style = Graph::curvePen().style();
    const Qt::BrushStyle fill = Graph::curveBrush().style();
    ui->actionLine->setChecked(style == Qt::SolidLine && fill == Qt::NoBrush);
    ui->actionDot->setChecked(style == Qt::DashLine && fill == Qt::NoBrush);
    ui->actionDotted_line->setChecked(style == Qt::DashDotLine && fill == Qt::NoBrush);
    ui->actionArea->setChecked(style == Qt::SolidLine && fill == Qt::SolidPattern);

    Graph::doctor = reader.text(SettingsKeys::Doctor);
    ui->drLineEdit->setText(Graph::doctor);
    appendEntries(ui->codeComboBox, reader.textList(SettingsKeys::Codes));
    appendEntries(ui->lotComboBox, reader.textList(SettingsKeys::Lots));
    settings.endGroup();

    settings.beginGroup(SettingsKeys::MeterGroup);
    ui->ownerLabel->setText(reader.text(SettingsKeys::Owner, tr("Studio Dentistico")));
    vorna.setCom(reader.text(SettingsKeys::Com));
    settings.endGroup();
}

void MainWindow::writeSettings()
{
    QSettings settings;
    settings.setValue(SettingsKeys::Language, languageNumber);

    settings.beginGroup(SettingsKeys::WindowGroup);
    if (!isMaximized()) {
        settings.setValue(SettingsKeys::Size, size());
        settings.setValue(SettingsKeys::Pos, pos());
    }
    settings.setValue(SettingsKeys::Maximized, isMaximized());
    settings.setValue(SettingsKeys::WorkingDir, workingDir.absolutePath());
    settings.setValue(SettingsKeys::DecimalPoint, ui->actionDecimals->isChecked());
    // Plain text: QSettings would store Qt's binary form, which it decodes
    // without any check when the store is read.
    settings.setValue(SettingsKeys::Pen, CurveStyleText::penText(Graph::curvePen()));
    settings.setValue(SettingsKeys::Brush, CurveStyleText::brushText(Graph::curveBrush()));
    settings.setValue(SettingsKeys::Doctor, Graph::doctor);
    settings.setValue(SettingsKeys::Codes, entries(ui->codeComboBox));
    settings.setValue(SettingsKeys::Lots, entries(ui->lotComboBox));
    settings.endGroup();

    settings.beginGroup(SettingsKeys::MeterGroup);
    settings.setValue(SettingsKeys::Owner, ui->ownerLabel->text());
    settings.setValue(SettingsKeys::Com, vorna.com());
    settings.endGroup();
}

// Until a gain or serial number has been stored, the device keeps its own
// and the serial label stays as the form sets it.
void MainWindow::loadConfigSettings()
{
    QSettings settings;
    SettingsReader reader(settings);
    settings.beginGroup(SettingsKeys::MeterGroup);
    double gain = 0.0;
    if (reader.real(SettingsKeys::Gain, &gain))
        vorna.setGain(gain);
    QString serial;
    if (reader.text(SettingsKeys::SerialNumber, &serial)) {
        vorna.setSN(serial);
        showSerial(serial);
    }
    settings.endGroup();
}

// Reads the device, not the dialog's signal arguments: the dialog connects
// the device first, so the device already holds the new value.
void MainWindow::saveConfigSettings()
{
    QSettings settings;
    settings.beginGroup(SettingsKeys::MeterGroup);
    settings.setValue(SettingsKeys::Gain, vorna.gain());
    settings.setValue(SettingsKeys::SerialNumber, vorna.serialNumber());
    settings.endGroup();
}
