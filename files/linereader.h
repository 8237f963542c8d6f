#ifndef VORNA_FILES_LINEREADER_H
#define VORNA_FILES_LINEREADER_H

#include <QString>

class QTextStream;

// Reads lines from a text stream without letting one line grow without
// bound: a line longer than the limit is refused after reading at most the
// limit, so a hostile file cannot fill the memory with a single line.
// Line ends are LF or CR LF.
class LineReader
{
public:
    static constexpr int maxLineLength = 1 << 20;

    explicit LineReader(QTextStream &in);

    // The next line without its terminator, empty at the end of the stream.
    // False when the line is longer than maxLineLength.
    bool next(QString &line);
    bool atEnd() const;

private:
    QTextStream &in;
};

#endif
