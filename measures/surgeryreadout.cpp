#include "measures/surgeryreadout.h"

#include "measures/implantmeasures.h"
#include "measures/measurestext.h"
#include "measures/verdictcolours.h"
#include "store/settingskeys.h"
#include "ui_surgeryreadout.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QSettings>
#include <algorithm>

namespace {

// Within this share of the upper bound the torque shows the warning colour.
constexpr double warningShare = 0.10;

QColor zoneBackground(SurgeryReadout::Zone zone)
{
    switch (zone) {
    case SurgeryReadout::Warning:
        return QColor(255, 190, 0);
    case SurgeryReadout::Beyond:
        return QColor(150, 0, 0); // darker than the verdict's red, which sits on it
    case SurgeryReadout::Normal:
        break;
    }
    return QColor(20, 20, 20);
}

QColor zoneForeground(SurgeryReadout::Zone zone)
{
    return zone == SurgeryReadout::Warning ? QColor(Qt::black) : QColor(Qt::white);
}

void colourLabel(QWidget *widget, const QColor &background, const QColor &foreground)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, foreground);
    widget->setPalette(palette);
}

bool storedFlag(const char *key)
{
    QSettings settings;
    settings.beginGroup(QLatin1String(SettingsKeys::ReadoutGroup));
    return settings.value(QLatin1String(key), false).toBool();
}

void storeFlag(const char *key, bool on)
{
    QSettings settings;
    settings.beginGroup(QLatin1String(SettingsKeys::ReadoutGroup));
    settings.setValue(QLatin1String(key), on);
}

} // namespace

SurgeryReadout::SurgeryReadout(ImplantMeasures *source, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , ui(new Ui::SurgeryReadout)
    , source(source)
    , beeper([] { QApplication::beep(); })
{
    ui->setupUi(this);
    ui->torqueValue->setText(noReadingText());
    connect(source, &ImplantMeasures::changed, this, &SurgeryReadout::refresh);
    refresh();
    fitFonts();
}

SurgeryReadout::~SurgeryReadout()
{
    delete ui;
}

void SurgeryReadout::bindActions(QAction *toggle, QAction *sound)
{
    toggleAction = toggle;
    soundAction = sound;
    addAction(toggle); // F11 also works while this window has the focus
    sound->setChecked(storedFlag(SettingsKeys::ReadoutSound));
    connect(sound, &QAction::toggled, this,
            [](bool on) { storeFlag(SettingsKeys::ReadoutSound, on); });
    connect(toggle, &QAction::toggled, this, [this](bool on) {
        storeFlag(SettingsKeys::ReadoutShown, on);
        setVisible(on);
        // Brought forward when asked for, not when restored at start-up.
        if (on && !restoring) {
            raise();
            activateWindow();
        }
    });
}

void SurgeryReadout::restoreShown()
{
    if (!toggleAction)
        return;
    restoring = true;
    toggleAction->setChecked(storedFlag(SettingsKeys::ReadoutShown));
    restoring = false;
}

void SurgeryReadout::setBeeper(std::function<void()> beep)
{
    beeper = std::move(beep);
}

SurgeryReadout::Zone SurgeryReadout::zoneOf(double torque, double upperBound)
{
    if (upperBound <= 0.0)
        return Normal;
    if (torque > upperBound)
        return Beyond;
    if (torque >= upperBound * (1.0 - warningShare))
        return Warning;
    return Normal;
}

// The meter sends thousandths of Ncm; a recorded sample keeps whole tenths,
// cut toward zero. The live value is cut the same way, so that the digits
// never read above the peak of the very samples they show.
double SurgeryReadout::asRecorded(double load)
{
    const qint64 thousandths = qRound64(load * 1000.0);
    return double(thousandths / 100) / 10.0;
}

void SurgeryReadout::setTorque(double value)
{
    torque = asRecorded(value);
    hasReading = true;
    showTorque();
    showZone();
}

QString SurgeryReadout::noReadingText()
{
    return QStringLiteral("--");
}

void SurgeryReadout::showNoReading()
{
    torque = 0.0;
    hasReading = false;
    showTorque();
    showZone();
}

void SurgeryReadout::showTorque()
{
    ui->torqueValue->setText(hasReading ? MeasuresText::number(torque) : noReadingText());
}

void SurgeryReadout::refresh()
{
    showTorque();
    ui->peakValue->setText(tr("Picco %1 Ncm").arg(MeasuresText::number(source->peak())));
    ui->bandValue->setText(tr("Banda %1 - %2 Ncm")
                               .arg(MeasuresText::number(source->lowerBound()),
                                    MeasuresText::number(source->upperBound())));
    showVerdict();
    showZone();
}

// The sound marks the passing of the upper bound, once per passing.
void SurgeryReadout::showZone()
{
    const Zone zone = zoneOf(torque, source->upperBound());
    if (zone == currentZone && zoneShown)
        return;
    if (zone == Beyond && currentZone != Beyond && soundAction && soundAction->isChecked() &&
        beeper)
        beeper();
    currentZone = zone;
    zoneShown = true;
    colourLabel(this, zoneBackground(zone), zoneForeground(zone));
}

void SurgeryReadout::showVerdict()
{
    const Verdict::Kind kind = source->verdict();
    ui->verdictValue->setText(MeasuresText::verdict(kind));
    // Palettes spread to the children: set one only when the colour changes.
    if (kind == verdictShown)
        return;
    verdictShown = kind;
    colourLabel(ui->verdictValue, VerdictColours::colour(kind), VerdictColours::textColour(kind));
}

// Digits as large as the window allows, so that they read from afar.
void SurgeryReadout::fitFonts()
{
    const int h = height();
    const int w = width();
    QFont big = font();
    big.setBold(true);
    big.setPixelSize(std::max(24, std::min(h * 2 / 5, w / 4)));
    ui->torqueValue->setFont(big);
    QFont medium = font();
    medium.setPixelSize(std::max(14, std::min(h / 12, w / 22)));
    for (QWidget *label : {ui->torqueUnit, ui->peakValue, ui->bandValue})
        label->setFont(medium);
    medium.setBold(true);
    ui->verdictValue->setFont(medium);
}

void SurgeryReadout::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        refresh();
    }
    QWidget::changeEvent(event);
}

void SurgeryReadout::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitFonts();
}

// Closing the window by its title bar switches the readout off as the toggle does.
void SurgeryReadout::closeEvent(QCloseEvent *event)
{
    if (toggleAction && toggleAction->isChecked())
        toggleAction->setChecked(false);
    QWidget::closeEvent(event);
}

QString SurgeryReadout::torqueText() const
{
    return ui->torqueValue->text();
}

QString SurgeryReadout::peakText() const
{
    return ui->peakValue->text();
}

QString SurgeryReadout::bandText() const
{
    return ui->bandValue->text();
}

QString SurgeryReadout::verdictText() const
{
    return ui->verdictValue->text();
}
