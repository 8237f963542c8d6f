#ifndef VORNA_FILES_IMPLANTBLOCK_H
#define VORNA_FILES_IMPLANTBLOCK_H

class Implant;
class QTextStream;

// One implant's block of the acquisition file: written line by line with
// fixed labels, read back line by line, each line checked against its pattern.
class ImplantBlock
{
public:
    // Writes the block; the implant becomes saved.
    static void write(QTextStream &out, Implant &implant);
    // Reads one block into the implant; false at the first line that does not fit.
    static bool read(QTextStream &in, Implant &implant);
};

#endif
