#include "readouts/surgeryreadout.h"

#include "measures/measurestext.h"
#include "model/implantmeasures.h"
#include "readouts/verdictcolours.h"
#include "store/settingskeys.h"
#include "ui_surgeryreadout.h"
#include "windowstore/settingsreader.h"
#include "windowstore/windowfit.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QScreen>
#include <QSettings>
#include <QWindow>
#include <algorithm>
#include <climits>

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

// Amber, as the warning colour of the meter's own display.
const QColor pausedBackground(255, 176, 0);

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
    setMinimumSize(ReadoutPlacement::minimumWidth, ReadoutPlacement::minimumHeight);
    // The fonts follow the window's size (fitFonts), not the other way round:
    // a text set in the fonts of a larger size must not hold the window wide.
    for (QLabel *label : findChildren<QLabel *>())
        label->setMinimumWidth(1);
    colourLabel(ui->pausedBanner, pausedBackground, Qt::black);
    ui->pausedBanner->hide();
    ui->episodesValue->hide();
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
        showOn(on);
    });
}

void SurgeryReadout::showOn(bool on)
{
    if (!on) {
        hide();
        return;
    }
    placeFirstTime();
    show();
    // Brought forward when asked for, not when restored at start-up.
    if (!restoring) {
        raise();
        activateWindow();
    }
}

void SurgeryReadout::setSurroundings(std::function<ReadoutPlacement::MainWindow()> areas)
{
    surroundings = std::move(areas);
}

// Once a run: later the window keeps the place the user gives it.
void SurgeryReadout::placeFirstTime()
{
    if (placed)
        return;
    placed = true;
    QSettings settings;
    SettingsReader reader(settings);
    settings.beginGroup(QLatin1String(SettingsKeys::ReadoutGroup));
    const QPoint noPos(INT_MIN, INT_MIN);
    const QPoint pos = reader.point(QLatin1String(SettingsKeys::ReadoutPos), noPos);
    const QSize size = reader.size(QLatin1String(SettingsKeys::ReadoutSize), QSize());
    const bool maximized = reader.boolean(QLatin1String(SettingsKeys::ReadoutMaximized), false);
    settings.endGroup();

    if (pos != noPos && size.isValid()) {
        // Brought inside the screens there are now.
        WindowFit::restore(this, size, pos);
    } else {
        const QWidget *main = parentWidget();
        const QWindow *mainHandle = main ? main->windowHandle() : nullptr;
        // This window's frame is known only once shown; the main window's is alike.
        const QMargins frame = mainHandle ? mainHandle->frameMargins() : QMargins();
        ReadoutPlacement::MainWindow areas;
        if (surroundings)
            areas = surroundings();
        else if (main)
            areas.frame = main->frameGeometry();
        QList<QRect> screens;
        for (const QScreen *screen : QGuiApplication::screens())
            screens << screen->availableGeometry();
        const QRect chosen = ReadoutPlacement::choose(screens, areas, frame);
        resize(chosen.size().shrunkBy(frame));
        move(chosen.topLeft());
    }
    if (maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void SurgeryReadout::storePlace(QSettings &settings) const
{
    if (!placed)
        return;
    settings.beginGroup(QLatin1String(SettingsKeys::ReadoutGroup));
    // A maximized window keeps the place and size it had before.
    const bool maximized = windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
    if (!maximized) {
        settings.setValue(QLatin1String(SettingsKeys::ReadoutPos), pos());
        settings.setValue(QLatin1String(SettingsKeys::ReadoutSize), size());
    }
    settings.setValue(QLatin1String(SettingsKeys::ReadoutMaximized), maximized);
    settings.endGroup();
}

void SurgeryReadout::setPaused(bool on)
{
    if (on == paused)
        return;
    paused = on;
    showPaused();
    if (on)
        comeForward();
}

void SurgeryReadout::setAcquiring(bool acquiring)
{
    if (acquiring)
        comeForward();
    else
        setPaused(false);
}

// In front of the main window, where the assistant has just clicked; the
// keyboard stays there.
void SurgeryReadout::comeForward()
{
    if (isVisible())
        raise();
}

void SurgeryReadout::showPaused()
{
    ui->pausedBanner->setVisible(paused);
    fitFonts();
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
    const QString episodes = MeasuresText::episodesNote(source->measures().episodeCount());
    if (episodes != ui->episodesValue->text()) {
        ui->episodesValue->setText(episodes);
        ui->episodesValue->setVisible(!episodes.isEmpty());
    }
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
    // The pause banner takes a share of the height from the digits.
    const int digits = paused ? h * 3 / 10 : h * 2 / 5;
    big.setPixelSize(std::max(24, std::min(digits, w / 4)));
    ui->torqueValue->setFont(big);
    QFont medium = font();
    medium.setPixelSize(std::max(14, std::min(h / 12, w / 22)));
    for (QWidget *label : {ui->torqueUnit, ui->peakValue, ui->bandValue, ui->episodesValue})
        label->setFont(medium);
    QFont small = font();
    small.setPixelSize(std::max(12, std::min(h / 20, w / 36)));
    ui->cuesValue->setFont(small);
    medium.setBold(true);
    ui->verdictValue->setFont(medium);
    QFont banner = medium;
    banner.setPixelSize(std::max(18, std::min(h / 7, w / 10)));
    ui->pausedBanner->setFont(banner);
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
    if (placed && isVisible())
        emit placeChanged();
}

void SurgeryReadout::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (placed && isVisible())
        emit placeChanged();
}

// Closing the window by its title bar switches the readout off as the toggle
// does. When the program ends, the toolkit closes every window left after the
// main one: the readout then stays on, to open again at the next start.
void SurgeryReadout::closeEvent(QCloseEvent *event)
{
    const bool programEnds = parentWidget() && !parentWidget()->isVisible();
    if (!programEnds && toggleAction && toggleAction->isChecked())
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

void SurgeryReadout::showCues(const QString &text)
{
    ui->cuesValue->setText(text);
}

QString SurgeryReadout::cuesText() const
{
    return ui->cuesValue->text();
}

QString SurgeryReadout::episodesText() const
{
    return ui->episodesValue->isHidden() ? QString() : ui->episodesValue->text();
}
