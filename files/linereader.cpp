/*
 * Reads lines from a QTextStream, asking for one character past maxLineLength so that an overlong
 * line is detected and refused.
 */
#include "files/linereader.h"

#include <QTextStream>

LineReader::LineReader(QTextStream &stream) : in(stream)
{
}

bool LineReader::next(QString &line)
{
    if (!in.readLineInto(&line, maxLineLength + 1))
        line.clear();
    return line.size() <= maxLineLength;
}

bool LineReader::atEnd() const
{
    return in.atEnd();
}
