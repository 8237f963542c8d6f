// What the program remembers between runs: read once at construction, written
// soon after each change and at close; the meter's gain and serial number are
// stored as soon as they change.
#include "windowstore/configstore.h"

#include <climits>

#include <QAbstractItemModel>
#include <QEvent>
#include <QLocale>
#include <QSettings>
#include <QWidget>

#include "device/vorna.h"
#include "store/settingskeys.h"
#include "windowstore/curvestyletext.h"
#include "windowstore/settingsreader.h"
#include "windowstore/windowfit.h"

namespace {

QPen defaultCurvePen()
{
    return QPen(QBrush(Qt::NoBrush), 1.0, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
}

} // namespace

ConfigStore::ConfigStore(QWidget *window, Vorna &vorna, QDir &workingDir, QObject *parent)
    : QObject(parent), window(window), vorna(vorna), workingDir(workingDir)
{
    pending.setSingleShot(true);
    pending.setInterval(writeDelay);
    connect(&pending, &QTimer::timeout, this, [this] {
        if (this->writeAll)
            this->writeAll();
    });
}

void ConfigStore::writeOnChange(std::function<void()> writeAllNow)
{
    writeAll = std::move(writeAllNow);
    window->installEventFilter(this);
}

void ConfigStore::addPart(std::function<void(QSettings &)> writePart)
{
    parts.push_back(std::move(writePart));
}

void ConfigStore::watch(QAbstractItemModel *list)
{
    connect(list, &QAbstractItemModel::rowsInserted, this, &ConfigStore::changed);
    connect(list, &QAbstractItemModel::rowsRemoved, this, &ConfigStore::changed);
    connect(list, &QAbstractItemModel::dataChanged, this, &ConfigStore::changed);
    connect(list, &QAbstractItemModel::modelReset, this, &ConfigStore::changed);
}

// The first change starts the wait and later ones join it: a stream of
// changes (typing, dragging the window) is still written within the delay.
void ConfigStore::changed()
{
    if (writeAll && !pending.isActive())
        pending.start();
}

bool ConfigStore::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            if (window->isVisible())
                changed();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

int ConfigStore::readLanguage() const
{
    QSettings settings;
    return SettingsReader(settings).integer(SettingsKeys::Language, QLocale::system().language());
}

ConfigStore::FormSettings ConfigStore::read()
{
    QSettings settings;
    SettingsReader reader(settings);
    FormSettings form;

    settings.beginGroup(SettingsKeys::WindowGroup);
    workingDir = QDir(reader.text(SettingsKeys::WorkingDir));
    form.decimalPoint = reader.boolean(SettingsKeys::DecimalPoint, true);
    form.curvePen = reader.pen(SettingsKeys::Pen, defaultCurvePen());
    form.curveBrush = reader.brush(SettingsKeys::Brush, QBrush(Qt::NoBrush));
    form.doctor = reader.text(SettingsKeys::Doctor);
    form.codes = reader.textList(SettingsKeys::Codes);
    form.lots = reader.textList(SettingsKeys::Lots);
    settings.endGroup();

    settings.beginGroup(SettingsKeys::MeterGroup);
    // The window's own text, translated as the window's.
    form.owner = reader.text(SettingsKeys::Owner,
                             QCoreApplication::translate("MainWindow", "Studio Dentistico"));
    vorna.setCom(reader.text(SettingsKeys::Com));
    settings.endGroup();
    return form;
}

void ConfigStore::placeWindow()
{
    QSettings settings;
    SettingsReader reader(settings);
    settings.beginGroup(SettingsKeys::WindowGroup);
    // The stored place is kept where the window still fits the screen; a
    // missing or damaged one centres it.
    const QPoint noPos(INT_MIN, INT_MIN);
    const QPoint pos = reader.point(SettingsKeys::Pos, noPos);
    // Without a stored size (first start) the window takes most of the screen.
    WindowFit::restore(window, reader.size(SettingsKeys::Size, QSize()),
                       pos == noPos ? std::nullopt : std::optional<QPoint>(pos));
    if (reader.boolean(SettingsKeys::Maximized, false))
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
    settings.endGroup();
}

void ConfigStore::write(int language, const FormSettings &form) const
{
    QSettings settings;
    settings.setValue(SettingsKeys::Language, language);

    settings.beginGroup(SettingsKeys::WindowGroup);
    if (!window->isMaximized()) {
        settings.setValue(SettingsKeys::Size, window->size());
        settings.setValue(SettingsKeys::Pos, window->pos());
    }
    settings.setValue(SettingsKeys::Maximized, window->isMaximized());
    settings.setValue(SettingsKeys::WorkingDir, workingDir.absolutePath());
    settings.setValue(SettingsKeys::DecimalPoint, form.decimalPoint);
    // Plain text: QSettings would store Qt's binary form, which it decodes
    // without any check when the store is read.
    settings.setValue(SettingsKeys::Pen, CurveStyleText::penText(form.curvePen));
    settings.setValue(SettingsKeys::Brush, CurveStyleText::brushText(form.curveBrush));
    settings.setValue(SettingsKeys::Doctor, form.doctor);
    settings.setValue(SettingsKeys::Codes, form.codes);
    settings.setValue(SettingsKeys::Lots, form.lots);
    settings.endGroup();

    settings.beginGroup(SettingsKeys::MeterGroup);
    settings.setValue(SettingsKeys::Owner, form.owner);
    settings.setValue(SettingsKeys::Com, vorna.com());
    settings.endGroup();

    for (const auto &part : parts)
        part(settings);
    // On disk now (the registry flushed on Windows), not when Qt gets to it.
    settings.sync();
}

bool ConfigStore::loadMeterSettings(QString *serial)
{
    QSettings settings;
    SettingsReader reader(settings);
    settings.beginGroup(SettingsKeys::MeterGroup);
    double gain = 0.0;
    if (reader.real(SettingsKeys::Gain, &gain))
        vorna.setGain(gain);
    const bool stored = reader.text(SettingsKeys::SerialNumber, serial);
    if (stored)
        vorna.setSN(*serial);
    settings.endGroup();
    return stored;
}

void ConfigStore::saveMeterSettings() const
{
    QSettings settings;
    settings.beginGroup(SettingsKeys::MeterGroup);
    settings.setValue(SettingsKeys::Gain, vorna.gain());
    settings.setValue(SettingsKeys::SerialNumber, vorna.serialNumber());
    settings.endGroup();
    settings.sync();
}
