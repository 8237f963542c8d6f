/*
 * Declares the meter simulator that owns the pseudo-terminal's descriptors, the log files and a
 * time-ordered queue of output pieces. Copying is deleted because the destructor closes the
 * descriptors and files and removes the symlink. Construct it, call start, read devicePath, then
 * call run. The timing fields hold times in seconds on the clock that now() reads.
 */
#ifndef VORNA_TOOLS_METERSIMULATOR_H
#define VORNA_TOOLS_METERSIMULATOR_H

#include "commanddecoder.h"
#include "simoptions.h"
#include "torquescenario.h"

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>

// The meter on the master side of a pseudo-terminal: reads and logs the
// program's commands and sends torque, battery and timeout frames.
class MeterSimulator
{
public:
    explicit MeterSimulator(const SimOptions &options);
    ~MeterSimulator();
    MeterSimulator(const MeterSimulator &) = delete;
    MeterSimulator &operator=(const MeterSimulator &) = delete;

    // Opens the pseudo-terminal, the symlink and the log.
    bool start(std::string &error);
    const std::string &devicePath() const { return m_devicePath; }
    // Serves until stop becomes non-zero.
    int run(const volatile std::sig_atomic_t &stop);

private:
    // Bytes that may be written only once now() reaches due.
    struct Piece
    {
        double due;
        std::string bytes;
    };

    double now() const;
    void readCommands();
    void log(const std::string &meaning);
    void logBytes(const unsigned char *bytes, std::size_t size, double at);
    void produceFrames(double now);
    void sendTorqueFrame(double now);
    void queueFrame(int type, std::int32_t raw, double now);
    void queueBytes(const std::string &bytes, double due);
    void writeDuePieces(double now);
    void flushOutbox();
    void dropStaleInput();
    int pollTimeoutMs(double now) const;
    std::string garbageBytes();
    void sendNoise(double seconds);

    // A reference, so the options passed to the constructor must outlive the simulator.
    const SimOptions &m_options;
    TorqueScenario m_scenario;
    CommandDecoder m_decoder;
    std::chrono::steady_clock::time_point m_started;
    int m_master = -1;
    int m_slave = -1;
    std::string m_devicePath;
    bool m_linkPlaced = false;
    std::FILE *m_log = nullptr;
    std::FILE *m_byteLog = nullptr;
    bool m_logIsStdout = false;

    double m_nextTorque = 0;
    double m_nextBattery = 0;
    // Timeout frames start half a second after the first battery frame, so the two status frames
    // do not share a pass.
    double m_nextTimeout = 0.5;
    // Counts torque frames; the split, out-of-range and unknown-type faults key off it.
    long m_torqueFrames = 0;
    double m_noiseDue = 0.0;
    std::deque<Piece> m_pieces;
    // Bytes that are due but not yet accepted by the master.
    std::string m_outbox;
};

#endif
