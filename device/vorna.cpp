#include "device/vorna.h"

#include "device/portname.h"

#ifdef Q_OS_WIN
#include "device/winseriallink.h"
#else
#include "device/serialportlink.h"
#endif
#include "device/steadyclock.h"
#include "device/timerpacer.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int pollIntervalMs = 10;
constexpr int reopenPauseMs = 100;
constexpr int afterOpenPauseMs = 100;
constexpr int beforeStopPauseMs = 200;
// Closing waits for the commands still going out, at most this long (a
// whole set-point-and-gain sequence and the stop fit in it).
constexpr int closeWaitLimitMs = 2500;
// The command under way when the port closes or reopens is never cut.
constexpr int finishCommandLimitMs = 1000;
constexpr int keepAliveBytePauseMs = 25;
constexpr int commandBytePauseMs = 100;

constexpr char gainCode = char(0xFE);
constexpr char setPointCode = char(0xFD);
constexpr char zeroCode = char(0xFC);
constexpr char stopCode = char(0xFB);
constexpr char commandEnd = 0x0D;
constexpr double gainScale = 1000.0;
constexpr double setPointScale = 10.0;

constexpr int silenceLimit = 150;
constexpr int silenceAfterRestart = 75;
constexpr int keepAliveEvery = 2000;
// A poll decodes one frame; a meter sending faster than that would have the
// readout and the sample times fall further behind every second. Beyond this
// many unread bytes (about 0.6 s of polls) the oldest are dropped.
constexpr qint64 backlogLimit = 64 * FrameBuffer::frameSize;

constexpr int torqueFrame = 1;
constexpr int batteryFrame = 2;
constexpr int timeoutFrame = 3;

constexpr float batteryDivisor = 28.4f;
constexpr double batteryEmpty = 3.6;
constexpr double batteryRange = 0.4;
constexpr int timeoutBase = 300;
constexpr float torqueLimit = 250.0f;
constexpr float zeroTorqueFloor = -1.0f;

// Scaled command values are meant as whole units (0.1 Ncm, 0.001 of gain):
// absorb the binary representation error before cutting toward zero, so
// that a gain of 1.001 is sent as 1001 and not 1000.
qint64 toCommandUnits(double scaled)
{
    const double tolerance = 1e-6;
    const double cut = std::trunc(scaled + (scaled < 0 ? -tolerance : tolerance));
    if (!std::isfinite(cut) || std::fabs(cut) > 9.0e18)
        return 0;
    return static_cast<qint64>(cut);
}
} // namespace

namespace {
// Qt's serial port on Linux; on Windows a COM port line of our own.
std::unique_ptr<SerialLink> platformLink()
{
#ifdef Q_OS_WIN
    return std::make_unique<WinSerialLink>();
#else
    return std::make_unique<SerialPortLink>();
#endif
}
} // namespace

Vorna::Vorna()
    : Vorna(platformLink(), std::make_unique<TimerPacer>(), std::make_unique<SteadyClock>())
{
}

Vorna::Vorna(std::unique_ptr<SerialLink> link, std::unique_ptr<Pacer> pacer,
             std::unique_ptr<Clock> clock)
    : m_link(std::move(link))
    , m_pacer(std::move(pacer))
    , m_clock(std::move(clock))
    , m_writer(*m_link, *m_pacer)
{
    m_battery.reset();
    m_pollTimer.setInterval(pollIntervalMs);
    // A coarse timer may fire late by several ms and fall into step with the
    // meter's frames, so that the one-sample-per-two-polls rule drops more.
    m_pollTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_pollTimer, &QTimer::timeout, this, &Vorna::COMreceiveData, Qt::UniqueConnection);
    connect(m_link.get(), &SerialLink::lost, this, &Vorna::onLinkLost);
}

Vorna::~Vorna()
{
    m_pollTimer.stop();
    disconnect(&m_pollTimer, nullptr, this, nullptr);
    m_pacer->cancel();
}

QString Vorna::portName(const QString &stored)
{
    // A port stored by an older version may still read "COM5".
    const QString com = PortName::normalized(stored);
#ifdef Q_OS_WIN
    return QStringLiteral("\\\\.\\COM") + com;
#else
    const bool digitsOnly = !com.isEmpty() && std::all_of(com.begin(), com.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    bool ok = false;
    const int number = com.toInt(&ok);
    if (digitsOnly && ok && number >= 1)
        return QStringLiteral("/dev/ttyS") + QString::number(number - 1);
    return com;
#endif
}

bool Vorna::openLink(bool on)
{
    if (!on) {
        if (isOpen()) {
            m_writer.finishCurrent(finishCommandLimitMs);
            closePort();
        }
        return true;
    }
    if (isOpen()) {
        m_writer.finishCurrent(finishCommandLimitMs);
        closePort();
        m_pacer->block(reopenPauseMs);
    }
    m_noFrameCount = silenceAfterRestart;
    m_keepAliveCount = 0;
    if (!m_link->open(portName(m_com))) {
        m_pollTimer.stop();
        return false;
    }
    // Nothing is written until the meter has had this pause after the opening.
    m_writer.holdOff(afterOpenPauseMs);
    ++m_pendingSends;
    m_battery.reset();
    m_pollTimer.start();
    return true;
}

// The stop goes out behind the commands already requested; the port closes
// once it and its pauses are on the wire.
void Vorna::closeLink()
{
    writeCommand(fixedCommand(stopCode), CommandWriter::Kind::Single, beforeStopPauseMs);
    m_writer.finish(closeWaitLimitMs);
    closePort();
}

void Vorna::sendZero()
{
    writeCommand(fixedCommand(zeroCode));
    writeCommand(keepAliveCommand());
}

void Vorna::setAcquiring(bool on)
{
    if (!isOpen()) {
        m_acquiring = false;
        return;
    }
    writeCommand(keepAliveCommand());
    if (on)
        restartClock();
    m_acquiring = on;
}

void Vorna::setPaused(bool paused)
{
    m_acquiring = !paused;
}

bool Vorna::isAcquiring() const
{
    return m_acquiring;
}

bool Vorna::isAlwaysOn() const
{
    return m_alwaysOn;
}

bool Vorna::isOpen() const
{
    return m_link->isOpen();
}

void Vorna::flushInput()
{
    m_inputBegin = m_inputEnd = 0;
    m_link->discardInput();
    m_frame.clear();
    excludeTimeSinceLastReading();
}

void Vorna::restartClock()
{
    m_noFrameCount = silenceAfterRestart;
    m_excludedMs = 0;
    m_lastReadingMs = 0;
    m_clock->restart();
}

double Vorna::point() const
{
    return m_point;
}

double Vorna::gain() const
{
    return m_gain;
}

QString Vorna::serialNumber() const
{
    return m_serialNumber;
}

QString Vorna::com() const
{
    return m_com;
}

void Vorna::setPoint(double val)
{
    m_point = val;
    if (isOpen())
        ++m_pendingSends;
}

void Vorna::setGain(double val)
{
    m_gain = val;
    if (isOpen())
        ++m_pendingSends;
}

void Vorna::setSN(QString val)
{
    m_serialNumber = val;
}

void Vorna::setCom(QString val)
{
    m_com = PortName::normalized(val);
}

void Vorna::setAlwaysOn(bool val)
{
    m_alwaysOn = val;
}

// --- Command channel ---

MeterCommand Vorna::keepAliveCommand()
{
    return {{char(0xFF), 0x55, 0x55, commandEnd}, keepAliveBytePauseMs};
}

MeterCommand Vorna::valueCommand(char code, double scaled)
{
    const qint64 units = toCommandUnits(scaled);
    return {{code, char(units & 0xFF), char((units >> 8) & 0xFF), commandEnd}, commandBytePauseMs};
}

MeterCommand Vorna::fixedCommand(char code)
{
    return {{code, 0, 0, commandEnd}, commandBytePauseMs};
}

// A command requested while the set point and gain are pending is dropped,
// one to a closed port is lost; the others go out in order, whole.
void Vorna::writeCommand(const MeterCommand &command, CommandWriter::Kind kind, int leadMs)
{
    if (m_pendingSends > 0 || !isOpen())
        return;
    m_writer.write(command, kind, leadMs);
}

// Values still waiting from an earlier sequence are stale: only the newest go out.
void Vorna::sendSetPointAndGain()
{
    const auto sequence = CommandWriter::Kind::SetPointAndGain;
    m_writer.dropWaiting(sequence);
    writeCommand(valueCommand(gainCode, m_gain * gainScale), sequence);
    writeCommand(valueCommand(setPointCode, m_point * setPointScale), sequence);
    writeCommand(keepAliveCommand(), sequence);
}

void Vorna::closePort()
{
    m_writer.clear();
    m_link->close();
    m_inputBegin = m_inputEnd = 0;
}

void Vorna::onLinkLost()
{
    m_writer.clear();
    m_inputBegin = m_inputEnd = 0;
    emit warnNotConnected();
}

// --- The poll ---

void Vorna::COMreceiveData()
{
    if (!watchSilence())
        return;
    m_warningGiven = false;
    resendKeepAlive();
    if (sendPending())
        return;

    bool torqueDecoded = false;
    qint32 raw = 0;
    if (readFrame()) {
        torqueDecoded = m_frame.frameType() == torqueFrame;
        raw = m_frame.frameValue();
        decodeFrame();
        m_noFrameCount = 0;
    }
    advanceTimeAxis(torqueDecoded, raw);
    if (m_frame.endsWithFrame())
        m_frame.clear();
}

// A closed port is silent on purpose: only an open one is watched. Nor does
// silence count while a command goes out: the meter is being spoken to (the
// set point and gain take 1.5 s), as it never did when the pauses blocked.
bool Vorna::watchSilence()
{
    if (!isOpen() || !m_writer.isIdle())
        return true;
    if (++m_noFrameCount <= silenceLimit)
        return true;
    if (!m_warningGiven) {
        m_warningGiven = true;
        emit warnNotConnected();
    }
    return false;
}

void Vorna::resendKeepAlive()
{
    if (++m_keepAliveCount <= keepAliveEvery || m_noFrameCount == silenceLimit)
        return;
    // Reset first, whether or not a keep-alive is due.
    m_keepAliveCount = 0;
    if (m_alwaysOn || m_acquiring)
        writeCommand(keepAliveCommand());
}

bool Vorna::sendPending()
{
    if (m_pendingSends <= 0)
        return false;
    if (--m_pendingSends == 0)
        sendSetPointAndGain();
    return true;
}

bool Vorna::readFrame()
{
    dropBacklog();
    char byte = 0;
    while (nextByte(byte)) {
        if (m_frame.append(byte))
            return true;
    }
    return false;
}

void Vorna::dropBacklog()
{
    const qint64 buffered = m_inputEnd - m_inputBegin;
    qint64 excess = buffered + std::max<qint64>(0, m_link->bytesAvailable()) - backlogLimit;
    if (excess <= 0)
        return;
    const qint64 fromBuffer = std::min(excess, buffered);
    m_inputBegin += int(fromBuffer);
    excess -= fromBuffer;
    while (excess > 0) {
        const qint64 got = m_link->read(m_input.data(), std::min<qint64>(excess, m_input.size()));
        if (got <= 0)
            break;
        excess -= got;
    }
    if (m_inputBegin == m_inputEnd)
        m_inputBegin = m_inputEnd = 0;
    // A partial frame in front of the gap must not join bytes after it.
    m_frame.clear();
}

bool Vorna::nextByte(char &byte)
{
    if (m_inputBegin == m_inputEnd && !refillInput())
        return false;
    byte = m_input[m_inputBegin++];
    return true;
}

// Takes what the port holds in one read; a failed read ends this poll's reading.
bool Vorna::refillInput()
{
    m_inputBegin = m_inputEnd = 0;
    const qint64 available = m_link->bytesAvailable();
    if (available <= 0)
        return false;
    const qint64 wanted = std::min<qint64>(available, qint64(m_input.size()));
    const qint64 got = m_link->read(m_input.data(), wanted);
    if (got <= 0)
        return false;
    m_inputEnd = int(std::min(got, wanted));
    return true;
}

void Vorna::decodeFrame()
{
    const qint32 raw = m_frame.frameValue();
    switch (m_frame.frameType()) {
    case torqueFrame:
        emit loadChanged(raw / 1000.0);
        break;
    case batteryFrame:
        decodeBattery(raw);
        break;
    case timeoutFrame:
        emit toutChanged(static_cast<int>(timeoutBase - raw / 1000.0));
        break;
    default:
        break;
    }
}

void Vorna::decodeBattery(qint32 raw)
{
    const double reading = raw / double(batteryDivisor);
    const double mean = m_battery.filter(reading);
    const double percent = (mean - batteryEmpty) / batteryRange * 100;
    emit battChanged(static_cast<int>(std::clamp(percent, 0.0, 100.0)));
}

void Vorna::advanceTimeAxis(bool torqueDecoded, qint32 raw)
{
    if (!m_acquiring) {
        excludeTimeSinceLastReading();
        return;
    }
    if (m_sampleGate++ == 0)
        return;
    if (torqueDecoded)
        evaluateTorque(raw);
}

// Time runs on the sample axis only while torque is applied.
void Vorna::evaluateTorque(qint32 raw)
{
    m_sampleGate = 0;
    const float torque = static_cast<float>((raw / 100) / 10.0);
    const int now = m_clock->elapsedMs();
    if (torque > 0 && torque < torqueLimit) {
        m_zeroSent = false;
        m_lastReadingMs = now;
        emit newDatum((now - m_excludedMs) / 1000.0, torque);
    } else if (torque >= zeroTorqueFloor && torque < torqueLimit && !m_zeroSent) {
        m_zeroSent = true;
        m_lastReadingMs = now;
        emit newDatum((now - m_excludedMs) / 1000.0, 0.0);
    } else {
        m_excludedMs += now - m_lastReadingMs;
        m_lastReadingMs = now;
    }
}

void Vorna::excludeTimeSinceLastReading()
{
    const int now = m_clock->elapsedMs();
    m_excludedMs += now - m_lastReadingMs;
    m_lastReadingMs = now;
}
