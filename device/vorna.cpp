#include "device/vorna.h"

#include "device/eventpacer.h"
#include "device/serialportlink.h"
#include "device/steadyclock.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int pollIntervalMs = 10;
constexpr int reopenPauseMs = 100;
constexpr int afterOpenPauseMs = 100;
constexpr int beforeStopPauseMs = 200;
constexpr int afterCommandPauseMs = 200;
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

Vorna::Vorna()
    : Vorna(std::make_unique<SerialPortLink>(), std::make_unique<EventPacer>(),
            std::make_unique<SteadyClock>())
{
}

Vorna::Vorna(std::unique_ptr<SerialLink> link, std::unique_ptr<Pacer> pacer,
             std::unique_ptr<Clock> clock)
    : m_link(std::move(link)), m_pacer(std::move(pacer)), m_clock(std::move(clock))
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
}

QString Vorna::portName(const QString &com)
{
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
    m_closeAfterWrites = false;
    if (!on) {
        if (isOpen())
            closePort();
        return true;
    }
    if (isOpen()) {
        closePort();
        m_pacer->pause(reopenPauseMs);
    }
    m_noFrameCount = silenceAfterRestart;
    m_keepAliveCount = 0;
    if (!m_link->open(portName(m_com))) {
        m_pollTimer.stop();
        return false;
    }
    m_pacer->pause(afterOpenPauseMs);
    ++m_pendingSends;
    m_battery.reset();
    m_pollTimer.start();
    return true;
}

void Vorna::closeLink()
{
    m_pacer->pause(beforeStopPauseMs);
    writeCommand(fixedCommand(stopCode));
    // Inside another command's pauses: the stop goes out after it, then the port closes.
    if (m_writing)
        m_closeAfterWrites = true;
    else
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
    m_com = val;
}

void Vorna::setAlwaysOn(bool val)
{
    m_alwaysOn = val;
}

// --- Command channel ---

Vorna::Command Vorna::keepAliveCommand()
{
    return {{char(0xFF), 0x55, 0x55, commandEnd}, keepAliveBytePauseMs};
}

Vorna::Command Vorna::valueCommand(char code, double scaled)
{
    const qint64 units = toCommandUnits(scaled);
    return {{code, char(units & 0xFF), char((units >> 8) & 0xFF), commandEnd}, commandBytePauseMs};
}

Vorna::Command Vorna::fixedCommand(char code)
{
    return {{code, 0, 0, commandEnd}, commandBytePauseMs};
}

void Vorna::writeCommand(const Command &command)
{
    if (m_pendingSends > 0)
        return;
    if (m_writing) {
        m_queuedCommands.push_back(command);
        return;
    }
    m_writing = true;
    writeWhole(command);
    while (!m_queuedCommands.empty()) {
        const Command next = m_queuedCommands.front();
        m_queuedCommands.pop_front();
        writeWhole(next);
    }
    m_writing = false;
    if (m_closeAfterWrites) {
        m_closeAfterWrites = false;
        closePort();
    }
}

// A command to a closed port is lost; there is nothing to pace then.
void Vorna::writeWhole(const Command &command)
{
    for (char byte : command.bytes) {
        if (!isOpen())
            return;
        m_link->writeByte(byte);
        m_pacer->pause(command.bytePauseMs);
    }
    m_pacer->pause(afterCommandPauseMs);
}

void Vorna::sendSetPointAndGain()
{
    writeCommand(valueCommand(gainCode, m_gain * gainScale));
    writeCommand(valueCommand(setPointCode, m_point * setPointScale));
    writeCommand(keepAliveCommand());
}

void Vorna::closePort()
{
    m_link->close();
    m_inputBegin = m_inputEnd = 0;
}

void Vorna::onLinkLost()
{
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

// A closed port is silent on purpose: only an open one is watched.
bool Vorna::watchSilence()
{
    if (!isOpen())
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
    // Reset first: polls run inside the command's pauses.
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
