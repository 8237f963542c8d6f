#ifndef VORNA_TOOLS_COMMANDDECODER_H
#define VORNA_TOOLS_COMMANDDECODER_H

#include <cstddef>
#include <string>
#include <vector>

// Splits the bytes the program writes into the meter's 4-byte commands
// (FB..FF, lo, hi, 0D), skipping anything that cannot start one.
class CommandDecoder
{
public:
    struct Command
    {
        enum class Kind { KeepAlive, Gain, SetPoint, Zero, Stop, Unknown, Garbage };
        Kind kind;
        double value;
        // The log's meaning text, e.g. "gain 1.250".
        std::string text;
    };

    std::vector<Command> feed(const unsigned char *bytes, std::size_t size);

private:
    static Command decode(const unsigned char *command);
    void flushGarbage(std::vector<Command> &out);

    std::vector<unsigned char> m_pending;
    std::string m_garbage;
};

#endif
