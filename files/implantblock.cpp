// The implant block of the acquisition file: fixed labels, one line each.
#include "files/implantblock.h"

#include "files/acquisitionfile.h"
#include "files/linereader.h"
#include "files/linetext.h"
#include "files/numberformat.h"
#include "model/implant.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QTextStream>
#include <QTime>

namespace {
// Day, month, year, hour and minute, each zero-padded, which is exactly what readDateTime's
// pattern expects.
const QString dateTimeFormat = QStringLiteral("dd/MM/yyyy (hh:mm)");
// The reader ends the notes at the first line equal to this text.
const QString endOfNotes = QStringLiteral("#%#%#endnotes#%#%#");
// Compared as a whole line by readSamples, spacing included.
const QString tableHeading = QStringLiteral("Time     Ncm");

// A real number as the writer emits it: digits with a decimal part, and
// possibly a minus sign and an exponent (e.g. a tolerance of 1e+06).
const QString number = QStringLiteral("(-?[0-9]+\\.*[0-9]*(?:e[+-][0-9]+)?)");

QRegularExpression pattern(const QString &text)
{
    return QRegularExpression(text);
}

QRegularExpression numberLine(const QString &label)
{
    // The label is escaped so its parentheses match literally, e.g. "Offset (Ncm): " followed by
    // one number and the end of the line.
    return pattern(QLatin1Char('^') + QRegularExpression::escape(label) + number +
                   QLatin1Char('$'));
}

// Reads the next line and matches it; false on an overlong or unmatched line.
bool readMatch(LineReader &reader, const QRegularExpression &re, QRegularExpressionMatch &match)
{
    QString line;
    if (!reader.next(line))
        return false;
    match = re.match(line);
    return match.hasMatch();
}

bool capturedNumber(const QRegularExpressionMatch &match, int group, double *value)
{
    return NumberFormat::fromText(match.captured(group), value);
}

bool readNumberLine(LineReader &reader, const QRegularExpression &re, double *value)
{
    QRegularExpressionMatch match;
    return readMatch(reader, re, match) && capturedNumber(match, 1, value);
}

bool readDateTime(LineReader &reader, QDateTime *dateTime)
{
    static const QRegularExpression re =
        pattern(QStringLiteral("^Date/time : (\\d{2})/(\\d{2})/(\\d{4}) \\((\\d{2}):(\\d{2})\\)$"));
    QRegularExpressionMatch match;
    if (!readMatch(reader, re, match))
        return false;
    const auto field = [&match](int group) { return match.captured(group).toInt(); };
    // The file order is day, month, year, so groups 3, 2 and 1 feed QDate's year, month and day.
    dateTime->setDate(QDate(field(3), field(2), field(1)));
    // An impossible hour such as 25 gives an invalid QTime, and the check below then fails the
    // block.
    dateTime->setTime(QTime(field(4), field(5), 0));
    // A date such as 31/02 would be written back as an empty field that
    // could not be read again.
    return dateTime->isValid();
}

bool readNotes(LineReader &reader, QString *notes)
{
    static const QRegularExpression re = pattern(QStringLiteral("^Notes     : (.*)$"));
    QRegularExpressionMatch match;
    if (!readMatch(reader, re, match))
        return false;
    *notes = match.captured(1);
    QString line;
    for (;;) {
        // Without its end marker the notes would swallow the rest of the file.
        if (reader.atEnd() || !reader.next(line))
            return false;
        if (line == endOfNotes)
            return true;
        // LineReader has already taken off each line end, so the notes are rejoined with LF; a CR
        // that notesWithLineEnds doubled survives as the line's last character.
        notes->append(QLatin1Char('\n') + line);
        // The bound applies to the joined text, including the added LFs.
        if (notes->size() > AcquisitionFile::maxNotesLength)
            return false;
    }
}

bool readColor(LineReader &reader, RgbColor *color)
{
    static const QRegularExpression re =
        pattern(QStringLiteral("^Colore grafico: ([0-9]+) ([0-9]+) ([0-9]+)$"));
    QRegularExpressionMatch match;
    if (!readMatch(reader, re, match))
        return false;
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        // The pattern admits no sign and toInt fails on values that overflow int, so each channel
        // ends up between 0 and 255.
        rgb[i] = match.captured(i + 1).toInt(&ok);
        if (!ok || rgb[i] > 255)
            return false;
    }
    *color = RgbColors::of(rgb[0], rgb[1], rgb[2]);
    return true;
}

bool readTextLine(LineReader &reader, const QRegularExpression &re, QString *text)
{
    QRegularExpressionMatch match;
    if (!readMatch(reader, re, match))
        return false;
    *text = LineText::singleLine(match.captured(1));
    return true;
}

// Reference and tolerance, then the optional pair of peak and average. Leaves
// in line the first line after them, which is the sector line.
bool readTorques(LineReader &reader, Implant &implant, QString &line)
{
    static const QRegularExpression referenceLine =
        numberLine(QStringLiteral("Coppia di soglia (Ncm): "));
    static const QRegularExpression toleranceLine = numberLine(QStringLiteral("Offset (Ncm): "));
    static const QRegularExpression peakLine = numberLine(QStringLiteral("Coppia max (Ncm): "));
    static const QRegularExpression averageLine =
        numberLine(QStringLiteral("Coppia media (Ncm): "));
    // Only the reference is bounded; a larger value fails the whole block.
    const double maxReference = 150.0;

    if (!readNumberLine(reader, referenceLine, &implant.reference) ||
        implant.reference > maxReference)
        return false;
    // The line after the tolerance is read ahead: it is either the peak line or already the sector
    // line.
    if (!readNumberLine(reader, toleranceLine, &implant.tolerance) || !reader.next(line))
        return false;
    const QRegularExpressionMatch peak = peakLine.match(line);
    // Without a peak line, peak and average keep whatever the implant held, and line already holds
    // the sector line.
    if (!peak.hasMatch())
        return true;
    double average = 0.0;
    if (!capturedNumber(peak, 1, &implant.peak) || !readNumberLine(reader, averageLine, &average))
        return false;
    implant.averageSum = average;
    // The file holds only the average, so it is kept as a sum over one sample: 35.2 gives sum 35.2
    // and count 1, while exactly 0 gives count 0, as if no average were taken.
    implant.averageCount = average != 0.0 ? 1 : 0;
    // Reads on to the sector line for readDescription.
    return reader.next(line);
}

// Sector (from the line already read), product code and lot, colour.
bool readDescription(LineReader &reader, Implant &implant, const QString &sectorText)
{
    // The digits are optional, so "Settore: " alone gives an empty sector.
    static const QRegularExpression sectorLine =
        pattern(QStringLiteral("^Settore: ([0-9]+){0,1}$"));
    static const QRegularExpression codeLine =
        pattern(QStringLiteral("^Codice prodotto: (.*){0,1}$"));
    static const QRegularExpression lotLine =
        pattern(QStringLiteral("^Lotto prodotto: (.*){0,1}$"));

    const QRegularExpressionMatch sector = sectorLine.match(sectorText);
    if (!sector.hasMatch())
        return false;
    implant.sector = sector.captured(1);
    return readTextLine(reader, codeLine, &implant.code) &&
           readTextLine(reader, lotLine, &implant.lot) && readColor(reader, &implant.color);
}

// The table heading and the samples up to an empty line or the end.
bool readSamples(LineReader &reader, Implant &implant)
{
    // Time and torque are separated by a tab; the comma before it is optional.
    static const QRegularExpression sampleLine =
        pattern(QLatin1Char('^') + number + QStringLiteral(",?\\t") + number + QLatin1Char('$'));
    QString line;
    if (!reader.next(line) || line != tableHeading)
        return false;
    for (;;) {
        if (!reader.next(line))
            return false;
        // At the end of the stream next() also yields an empty line, so a block that lacks its
        // closing empty line still reads.
        if (line.isEmpty())
            return true;
        const QRegularExpressionMatch sample = sampleLine.match(line);
        double time = 0.0;
        double torque = 0.0;
        // The bound is checked before appending, so a block holds at most maxBlockSamples samples.
        if (!sample.hasMatch() || !capturedNumber(sample, 1, &time) ||
            !capturedNumber(sample, 2, &torque) ||
            implant.times.size() >= AcquisitionFile::maxBlockSamples)
            return false;
        // times and torques grow together, so after a read they are the same length.
        implant.times.append(time);
        implant.torques.append(torque);
    }
}
} // namespace

void ImplantBlock::write(QTextStream &out, Implant &implant)
{
    // The C locale keeps the digits and layout independent of the user's locale.
    out << "Date/time : " << QLocale::c().toString(implant.dateTime, dateTimeFormat) << '\n';
    // Each notes line gets its own line end, so the marker starts a fresh line; empty notes give
    // the label, an LF, then the marker.
    out << "Notes     : " << LineText::notesWithLineEnds(implant.notes);
    out << endOfNotes << '\n';
    out << "Coppia di soglia (Ncm): " << NumberFormat::toText(implant.reference) << '\n';
    out << "Offset (Ncm): " << NumberFormat::toText(implant.tolerance) << '\n';
    out << "Coppia max (Ncm): " << NumberFormat::toText(implant.peak) << '\n';
    // Read back by readTorques into averageSum with averageCount 1, or 0 when the value is 0.
    out << "Coppia media (Ncm): " << NumberFormat::toText(implant.pickedAverage()) << '\n';
    out << "Settore: " << LineText::singleLine(implant.sector) << '\n';
    out << "Codice prodotto: " << LineText::singleLine(implant.code) << '\n';
    out << "Lotto prodotto: " << LineText::singleLine(implant.lot) << '\n';
    out << "Colore grafico: " << RgbColors::red(implant.color) << ' '
        << RgbColors::green(implant.color) << ' ' << RgbColors::blue(implant.color) << '\n';
    out << tableHeading << '\n';
    const QVector<double> &times = implant.times;
    const QVector<double> &torques = implant.torques;
    // Only pairs present in both vectors are written; any surplus in the longer one is left out.
    const int count = qMin(times.size(), torques.size());
    for (int i = 0; i < count; ++i)
        out << NumberFormat::toText(times[i]) << ",\t" << NumberFormat::toText(torques[i]) << '\n';
    // The empty line ends the sample table for readSamples and separates this block from the next
    // one.
    out << '\n';
    implant.unsaved = false;
}

// Each step runs only if the one before succeeded, so a failure leaves the implant holding the
// fields read up to that point.
bool ImplantBlock::read(QTextStream &in, Implant &implant)
{
    LineReader reader(in);
    QString line;
    return readDateTime(reader, &implant.dateTime) && readNotes(reader, &implant.notes) &&
           readTorques(reader, implant, line) && readDescription(reader, implant, line) &&
           readSamples(reader, implant);
}
