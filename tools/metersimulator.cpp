/*
 * Plays the meter at the master end of a pseudo-terminal. Call start to open the terminal, the
 * optional symlink and the logs, then run. Each pass of run has produceFrames queue the frames
 * that are due as timed pieces in m_pieces, writeDuePieces move the pieces whose time has come
 * into m_outbox, and flushOutbox write them without blocking. poll then sleeps until the next
 * piece or frame is due or the program writes. readCommands passes the program's bytes through
 * CommandDecoder to TorqueScenario, which also supplies torques and noise. All times are seconds
 * since construction.
 */
#include "metersimulator.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {
constexpr int torqueType = 1;
constexpr int batteryType = 2;
constexpr int timeoutType = 3;
constexpr int unknownType = 7;
constexpr double batteryFactor = 28.4;
constexpr double statusPeriod = 1.0;
constexpr double splitStep = 0.004;
// Unread input beyond this means nobody reads the port: drop it.
constexpr int staleInputLimit = 2048;
constexpr std::size_t outboxLimit = 16384;
// 38400 baud with 10 bits per byte (8N1).
constexpr double lineBytesPerSecond = 3840.0;

// Nine bytes: type, 0x11, 0x22, the value as little-endian two's complement, 0x00, 0x0D. For
// example raw 35000 (0x88B8) with type 1 gives 01 11 22 B8 88 00 00 00 0D.
std::string frameBytes(int type, std::int32_t raw)
{
    const auto value = static_cast<std::uint32_t>(raw);
    std::string bytes;
    bytes += char(type);
    bytes += char(0x11);
    bytes += char(0x22);
    for (int shift = 0; shift < 32; shift += 8)
        bytes += char((value >> shift) & 0xFF);
    bytes += char(0);
    bytes += char(0x0D);
    return bytes;
}

std::int32_t toRaw(double ncm)
{
    // Ncm become thousandths, clamped to the int32 range so the cast never overflows; e.g. 35.5
    // becomes 35500 and 300 becomes 300000.
    const double raw = std::round(ncm * 1000);
    return std::int32_t(std::clamp(raw, double(INT32_MIN), double(INT32_MAX)));
}
} // namespace

MeterSimulator::MeterSimulator(const SimOptions &options)
    : m_options(options), m_scenario(options), m_started(std::chrono::steady_clock::now())
{
}

MeterSimulator::~MeterSimulator()
{
    // The link is removed only if it still points at this device, so a link that has since been
    // replaced is left alone. readlink does not terminate the string, so the returned size bounds
    // the comparison.
    if (m_linkPlaced) {
        char target[PATH_MAX + 1] = {};
        const ssize_t size = readlink(m_options.linkPath.c_str(), target, PATH_MAX);
        if (size > 0 && m_devicePath == std::string(target, std::size_t(size)))
            unlink(m_options.linkPath.c_str());
    }
    if (m_log && !m_logIsStdout)
        std::fclose(m_log);
    if (m_byteLog)
        std::fclose(m_byteLog);
    if (m_slave >= 0)
        close(m_slave);
    if (m_master >= 0)
        close(m_master);
}

bool MeterSimulator::start(std::string &error)
{
    char name[PATH_MAX] = {};
    // name receives the slave's path, which becomes devicePath and the symlink target.
    if (openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) {
        error = std::string("openpty: ") + std::strerror(errno);
        return false;
    }
    m_devicePath = name;
    // Raw line, no echo, until the program sets its own; keeping the slave
    // open lets the program close and reopen it without hanging up the master.
    termios line{};
    tcgetattr(m_slave, &line);
    cfmakeraw(&line);
    cfsetispeed(&line, B38400);
    cfsetospeed(&line, B38400);
    tcsetattr(m_slave, TCSANOW, &line);
    // The master is non-blocking, so the read and write loops in readCommands and flushOutbox end
    // with -1 once nothing more can move instead of stalling run.
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    // Packet mode: every read says whether it carries the program's bytes or
    // news of the line, among them a flush of the program's input (Start).
    int packet = 1;
    if (ioctl(m_master, TIOCPKT, &packet) != 0) {
        error = std::string("TIOCPKT: ") + std::strerror(errno);
        return false;
    }
    fcntl(m_master, F_SETFD, FD_CLOEXEC);
    fcntl(m_slave, F_SETFD, FD_CLOEXEC);
    // Lets any user open the slave device.
    chmod(name, 0666);

    if (!m_options.linkPath.empty()) {
        struct stat existing
        {
        };
        // lstat, not stat, so a dangling symlink still counts as existing and is replaced, while a
        // regular file or directory makes start fail.
        if (lstat(m_options.linkPath.c_str(), &existing) == 0) {
            if (!S_ISLNK(existing.st_mode)) {
                error = m_options.linkPath + " exists and is not a symbolic link";
                return false;
            }
            unlink(m_options.linkPath.c_str());
        }
        if (symlink(name, m_options.linkPath.c_str()) != 0) {
            error = "symlink " + m_options.linkPath + ": " + std::strerror(errno);
            return false;
        }
        m_linkPlaced = true;
    }
    if (m_options.logPath == "-") {
        m_log = stdout;
        m_logIsStdout = true;
    } else if (!m_options.logPath.empty()) {
        m_log = std::fopen(m_options.logPath.c_str(), "a");
        if (!m_log) {
            error = "cannot open log " + m_options.logPath + ": " + std::strerror(errno);
            return false;
        }
    }
    if (!m_options.byteLogPath.empty()) {
        m_byteLog = std::fopen(m_options.byteLogPath.c_str(), "a");
        if (!m_byteLog) {
            error = "cannot open byte log " + m_options.byteLogPath + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

int MeterSimulator::run(const volatile std::sig_atomic_t &stop)
{
    while (!stop) {
        const double t = now();
        produceFrames(t);
        writeDuePieces(t);
        flushOutbox();
        // POLLOUT is asked for only while the outbox holds bytes; otherwise poll would return at
        // once on every pass.
        pollfd master{m_master, short(POLLIN | (m_outbox.empty() ? 0 : POLLOUT)), 0};
        // The timeout comes from the next due time, measured after this pass's work.
        const int ready = poll(&master, 1, pollTimeoutMs(now()));
        // A signal interrupts poll with EINTR; the loop goes round and rechecks stop.
        if (ready < 0 && errno != EINTR) {
            std::perror("poll");
            return 1;
        }
        if (ready > 0 && (master.revents & POLLIN))
            readCommands();
    }
    return 0;
}

double MeterSimulator::now() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_started).count();
}

// In packet mode a read gives either a status byte alone or a zero byte
// followed by what the program wrote.
void MeterSimulator::readCommands()
{
    // One status byte plus up to 512 bytes of data per packet-mode read.
    unsigned char packet[513];
    for (;;) {
        const ssize_t size = read(m_master, packet, sizeof packet);
        // Zero, or -1 with EAGAIN on the non-blocking master, ends the draining loop.
        if (size <= 0)
            return;
        const double t = now();
        if (packet[0] != TIOCPKT_DATA) {
            if (packet[0] & TIOCPKT_FLUSHREAD)
                m_scenario.onInputFlushed(t);
            continue;
        }
        const unsigned char *bytes = packet + 1;
        const std::size_t count = std::size_t(size) - 1;
        logBytes(bytes, count, t);
        // The decoder keeps part of a command between reads, so a command split over two reads
        // still decodes.
        for (const auto &command : m_decoder.feed(bytes, count)) {
            log(command.text);
            m_scenario.onCommand(command, t);
        }
    }
}

void MeterSimulator::log(const std::string &meaning)
{
    if (!m_log)
        return;
    std::fprintf(m_log, "%.3f %s\n", now(), meaning.c_str());
    std::fflush(m_log);
}

// Microseconds: the pacing of the program's bytes is checked to the millisecond.
void MeterSimulator::logBytes(const unsigned char *bytes, std::size_t size, double at)
{
    if (!m_byteLog)
        return;
    for (std::size_t i = 0; i < size; ++i)
        std::fprintf(m_byteLog, "%.6f %02X\n", at, bytes[i]);
    std::fflush(m_byteLog);
}

void MeterSimulator::produceFrames(double t)
{
    const bool noisy = m_options.noiseAfter >= 0 && t >= m_options.noiseAfter;
    const bool silent = noisy || (m_options.silentAfter >= 0 && t >= m_options.silentAfter);
    // E.g. rate 50 gives a period of 0.02 s.
    const double period = 1.0 / m_options.rate;
    // After a stall, start afresh rather than bursting the missed frames.
    if (m_nextTorque < t - 0.5)
        m_nextTorque = t;
    // Each frame gets its own scheduled time rather than t, so the scenario's torque curve is
    // sampled on the frame grid even when several frames go out in one pass.
    while (m_nextTorque <= t) {
        // noisy implies silent, so noise replaces the frames rather than being mixed with them.
        if (noisy)
            sendNoise(period);
        else if (!silent)
            sendTorqueFrame(m_nextTorque);
        m_nextTorque += period;
    }
    if (m_nextBattery <= t) {
        if (!silent)
            queueFrame(batteryType,
                       std::int32_t(std::lround(m_options.batteryVolts * batteryFactor)), t);
        // The battery and timeout frames are rescheduled from t, not from their previous due time,
        // so their period is one second plus any lateness.
        m_nextBattery = t + statusPeriod;
    }
    if (m_nextTimeout <= t) {
        if (!silent)
            queueFrame(timeoutType, std::int32_t(m_options.timeoutRaw), t);
        m_nextTimeout = t + statusPeriod;
    }
}

void MeterSimulator::sendTorqueFrame(double t)
{
    ++m_torqueFrames;
    double torque = m_scenario.nextTorque(t);
    // Frame 10 gives (1 % 2) = 1 and so 300, frame 20 gives -10, frame 30 gives 300 again.
    if (m_options.outOfRange && m_torqueFrames % 10 == 0)
        torque = (m_torqueFrames / 10) % 2 ? 300.0 : -10.0;
    if (m_options.garbage)
        queueBytes(garbageBytes(), t);
    queueFrame(torqueType, toRaw(torque), t);
    if (m_options.unknownType && m_torqueFrames % 5 == 0)
        queueFrame(unknownType, toRaw(torque), t);
}

void MeterSimulator::queueFrame(int type, std::int32_t raw, double t)
{
    const std::string frame = frameBytes(type, raw);
    if (!m_options.split) {
        queueBytes(frame, t);
        return;
    }
    // The count of pieces alternates with the torque frame count, and battery and timeout frames
    // use that count as well.
    const std::size_t pieces = 2 + std::size_t(m_torqueFrames % 2);
    const std::size_t cut1 = 1 + std::size_t(std::fabs(m_scenario.noise(1)) * 6);
    // E.g. cut1 = 4: with three pieces cut2 = min(4 + 1 + 1, 8) = 6, giving bytes [0,4), [4,6),
    // [6,9); with two pieces cut2 = 9 and the third write is skipped.
    const std::size_t cut2 = pieces == 3 ? std::min<std::size_t>(cut1 + 1 + cut1 % 3, 8) : 9;
    queueBytes(frame.substr(0, cut1), t);
    queueBytes(frame.substr(cut1, cut2 - cut1), t + splitStep);
    if (cut2 < frame.size())
        queueBytes(frame.substr(cut2), t + 2 * splitStep);
}

void MeterSimulator::queueBytes(const std::string &bytes, double due)
{
    if (bytes.empty())
        return;
    // Pieces stay in time order: a piece never overtakes an earlier one.
    if (!m_pieces.empty())
        due = std::max(due, m_pieces.back().due);
    m_pieces.push_back({due, bytes});
}

void MeterSimulator::writeDuePieces(double t)
{
    bool any = false;
    while (!m_pieces.empty() && m_pieces.front().due <= t) {
        m_outbox += m_pieces.front().bytes;
        m_pieces.pop_front();
        any = true;
    }
    if (any)
        dropStaleInput();
}

void MeterSimulator::flushOutbox()
{
    // More than outboxLimit pending bytes are dropped all at once rather than piling up while the
    // master refuses writes.
    if (m_outbox.size() > outboxLimit)
        m_outbox.clear();
    while (!m_outbox.empty()) {
        const ssize_t written = write(m_master, m_outbox.data(), m_outbox.size());
        // When the pseudo-terminal's buffer is full, write fails with EAGAIN; the rest waits for
        // the next pass, where POLLOUT wakes run.
        if (written <= 0)
            return;
        m_outbox.erase(0, std::size_t(written));
    }
}

void MeterSimulator::dropStaleInput()
{
    int unread = 0;
    if (ioctl(m_slave, FIONREAD, &unread) == 0 && unread > staleInputLimit)
        tcflush(m_slave, TCIFLUSH);
}

int MeterSimulator::pollTimeoutMs(double t) const
{
    double next = std::min({m_nextTorque, m_nextBattery, m_nextTimeout});
    if (!m_pieces.empty())
        next = std::min(next, m_pieces.front().due);
    // Rounded up and never negative; e.g. the next event 0.0123 s away gives 13 ms, and an overdue
    // one gives 0.
    return std::max(0, int(std::ceil((next - t) * 1000)));
}

// Random bytes filling the line for the given time.
void MeterSimulator::sendNoise(double seconds)
{
    // m_noiseDue carries the fractional byte between calls, so at 50 Hz each 0.02 s slot adds 76.8
    // and the output averages 3840 bytes/s.
    m_noiseDue += seconds * lineBytesPerSecond;
    std::string bytes;
    for (; m_noiseDue >= 1.0; m_noiseDue -= 1.0) {
        auto byte = static_cast<unsigned char>(std::fabs(m_scenario.noise(1)) * 255);
        // 0x11 and 0x22 are the frame's second and third bytes, so replacing them keeps noise from
        // ever forming a frame.
        if (byte == 0x11 || byte == 0x22)
            byte = 0x0D;
        bytes += char(byte);
    }
    queueBytes(bytes, now());
}

std::string MeterSimulator::garbageBytes()
{
    const int count = 1 + int(std::fabs(m_scenario.noise(1)) * 6);
    std::string bytes;
    for (int i = 0; i < count; ++i) {
        auto byte = static_cast<unsigned char>(std::fabs(m_scenario.noise(1)) * 255);
        if (byte == 0x11 || byte == 0x22)
            byte = 0x0D;
        bytes += char(byte);
    }
    return bytes;
}
