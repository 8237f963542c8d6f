#include "device/vorna.h"

#include "device/commandencoder.h"
#include "device/portname.h"

#ifdef Q_OS_WIN
#include "device/winseriallink.h"
#else
#include "device/serialportlink.h"
#endif
#include "device/steadyclock.h"
#include "device/timerpacer.h"
#include "device/timerticker.h"

#include <algorithm>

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
constexpr int silenceLimit = 150;
constexpr int silenceAfterRestart = 75;
constexpr int keepAliveEvery = 2000;
// A poll decodes one frame; a meter sending faster than that would have the
// readout and the sample times fall further behind every second. Beyond this
// many unread bytes (about 0.6 s of polls) the oldest are dropped.
constexpr qint64 backlogLimit = 64 * FrameDecoder::frameSize;

constexpr float torqueLimit = 250.0f;
constexpr float zeroTorqueFloor = -1.0f;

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
    : Vorna(std::move(link), std::move(pacer), std::move(clock), std::make_unique<TimerTicker>())
{
}

Vorna::Vorna(std::unique_ptr<SerialLink> link, std::unique_ptr<Pacer> pacer,
             std::unique_ptr<Clock> clock, std::unique_ptr<Ticker> pollTicker)
    : m_link(std::move(link))
    , m_pacer(std::move(pacer))
    , m_clock(std::move(clock))
    , m_pollTicker(std::move(pollTicker))
    , m_writer(*m_link, *m_pacer)
{
    m_decoder.restartBatteryMean();
    connect(m_pollTicker.get(), &Ticker::tick, this, &Vorna::COMreceiveData, Qt::UniqueConnection);
    connect(m_link.get(), &SerialLink::lost, this, &Vorna::onLinkLost);
}

Vorna::~Vorna()
{
    m_pollTicker->stop();
    disconnect(m_pollTicker.get(), nullptr, this, nullptr);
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
    const bool opened = m_link->open(portName(m_com));
    m_checkedCom = m_com;
    emit portChecked(m_com, m_link->openFailure());
    if (!opened) {
        m_pollTicker->stop();
        return false;
    }
    // Nothing is written until the meter has had this pause after the opening.
    m_writer.holdOff(afterOpenPauseMs);
    ++m_pendingSends;
    m_decoder.restartBatteryMean();
    m_pollTicker->start(pollIntervalMs);
    return true;
}

// The stop goes out behind the commands already requested; the port closes
// once it and its pauses are on the wire.
void Vorna::closeLink()
{
    writeCommand(CommandEncoder::stop(), CommandWriter::Kind::Single, beforeStopPauseMs);
    m_writer.finish(closeWaitLimitMs);
    closePort();
}

void Vorna::sendZero()
{
    writeCommand(CommandEncoder::zero());
    writeCommand(CommandEncoder::keepAlive());
}

void Vorna::setAcquiring(bool on)
{
    if (!isOpen()) {
        m_acquiring = false;
        return;
    }
    writeCommand(CommandEncoder::keepAlive());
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
    m_decoder.clear();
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

QString Vorna::checkedCom() const
{
    return m_checkedCom;
}

PortFailure Vorna::portFailure() const
{
    return m_link->openFailure();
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
    for (const MeterCommand &command : CommandEncoder::setPointAndGain(m_gain, m_point))
        writeCommand(command, sequence);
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

    const std::optional<MeterReading> reading = readFrame();
    if (reading) {
        announce(*reading);
        m_noFrameCount = 0;
    }
    advanceTimeAxis(reading);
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
        writeCommand(CommandEncoder::keepAlive());
}

bool Vorna::sendPending()
{
    if (m_pendingSends <= 0)
        return false;
    if (--m_pendingSends == 0)
        sendSetPointAndGain();
    return true;
}

// At most one frame a poll: the bytes after it wait for the next.
std::optional<MeterReading> Vorna::readFrame()
{
    dropBacklog();
    while (m_inputBegin < m_inputEnd || refillInput()) {
        const FrameDecoder::Result result =
            m_decoder.decode(m_input.data() + m_inputBegin, m_inputEnd - m_inputBegin);
        m_inputBegin += result.taken;
        if (result.reading)
            return result.reading;
    }
    return std::nullopt;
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
    m_decoder.clear();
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

void Vorna::announce(const MeterReading &reading)
{
    switch (reading.kind) {
    case MeterReading::Kind::Torque:
        emit loadChanged(reading.load);
        break;
    case MeterReading::Kind::Battery:
        emit battChanged(reading.batteryPercent);
        break;
    case MeterReading::Kind::Timeout:
        emit toutChanged(reading.timeout);
        break;
    case MeterReading::Kind::Other:
        break;
    }
}

void Vorna::advanceTimeAxis(const std::optional<MeterReading> &reading)
{
    if (!m_acquiring) {
        excludeTimeSinceLastReading();
        return;
    }
    if (m_sampleGate++ == 0)
        return;
    if (reading && reading->kind == MeterReading::Kind::Torque)
        evaluateTorque(reading->sampleTorque);
}

// Time runs on the sample axis only while torque is applied.
void Vorna::evaluateTorque(float torque)
{
    m_sampleGate = 0;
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
