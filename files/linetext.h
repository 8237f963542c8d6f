#ifndef VORNA_FILES_LINETEXT_H
#define VORNA_FILES_LINETEXT_H

#include <QString>

// How text fields sit on the lines of an acquisition file. A line ends with
// LF or CR LF; only the one CR just before the LF belongs to the line end.
// So that a file reads back as it was written:
// - single-line fields (names, code, lot, sector) never carry a CR, and a
//   line break inside one is written as a space;
// - multi-line notes keep every character; a notes line that itself ends in
//   CR is written with a CR LF line end, which the reader takes off again.
class LineText
{
public:
    // The field as it is read and written: CRs dropped, LFs become spaces.
    static QString singleLine(const QString &text);
    // The notes as written: every line followed by its line end.
    static QString notesWithLineEnds(const QString &notes);
};

#endif
