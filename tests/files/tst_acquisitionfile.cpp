// The acquisition file format without the window: the exact text written,
// what the reader accepts and refuses, and the bounds on hostile input.
#include "files/acquisitionfile.h"
#include "files/linereader.h"
#include "files/numberformat.h"
#include "helpers/acquisitionfixture.h"
#include "helpers/filesizelimit.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <memory>
#include <vector>

namespace {
using namespace AcquisitionFixture;

// Column padding is part of the format: "Mr/Mrs: Bianchi" without the padding is refused in the
// "patient line wrong" row.
const QByteArray header = "Dr        : Rossi\nMr/Mrs    : Bianchi\n";

// The rows below rely on replaced() finding exact substrings in this block, such as "Offset (Ncm):
// 5", "Settore: 36", "Lotto prodotto: L17" and the samples "0,\t0\n0.5,\t12.25\n"; a substring
// that is not found leaves the block unchanged without any error.
const QByteArray validBlock = implantBlock("");

// Works on a copy because QByteArray::replace changes the array in place and the block passed in
// is const.
QByteArray replaced(const QByteArray &block, const QByteArray &from, const QByteArray &to)
{
    QByteArray copy = block;
    return copy.replace(from, to);
}

// The golden acquisition: two implants covering multi-line and empty notes,
// an average and none, whole and decimal samples, rounding to 6 digits, a
// negative torque and numbers in exponent form.
Owned goldenAcquisition()
{
    Owned golden = acquisition(QStringLiteral("Dott. Rossi"), QStringLiteral("Maria Bianchi"));
    Implant &first = freshImplant(*golden);
    first.dateTime = QDateTime(QDate(2024, 3, 5), QTime(9, 7, 42));
    first.notes = QStringLiteral("Primo impianto\nosso di tipo D2");
    first.reference = 35.0;
    first.tolerance = 2.5;
    first.peak = 42.5;
    // The sum of 80 over 2 readings is written as the average 40 and read back as sum 40 with
    // count 1.
    first.averageSum = 80.0;
    first.averageCount = 2;
    first.sector = QStringLiteral("36");
    first.code = QStringLiteral("IMP-4510");
    first.lot = QStringLiteral("L2024/17");
    // Only red, green and blue are written ("255 0 0"); alpha is not in the file.
    first.color = QColor(255, 0, 0).rgba();
    first.times = {0.0, 0.5, 1234.567, 1234.6};
    first.torques = {0.0, 12.25, 40.0, -0.5};
    // Set so that goldenFile can check that writing clears the flag.
    first.unsaved = true;

    Implant &second = freshImplant(*golden);
    second.dateTime = QDateTime(QDate(2024, 12, 31), QTime(23, 59));
    second.reference = 50.0;
    // The tolerance is one million so that it is written in exponent form, as "1e+06".
    second.tolerance = 1000000.0;
    second.color = QColor(0, 128, 255).rgba();
    second.times = {0.00001};
    second.torques = {7.0};
    second.unsaved = true;
    return golden;
}

// Every implant block ends with an empty line, the last one included; only the first block carries
// the doctor and patient lines, and the seconds of 09:07:42 are not written.
const QByteArray goldenText = "Dr        : Dott. Rossi\n"
                              "Mr/Mrs    : Maria Bianchi\n"
                              "Date/time : 05/03/2024 (09:07)\n"
                              "Notes     : Primo impianto\n"
                              "osso di tipo D2\n"
                              "#%#%#endnotes#%#%#\n"
                              "Coppia di soglia (Ncm): 35\n"
                              "Offset (Ncm): 2.5\n"
                              "Coppia max (Ncm): 42.5\n"
                              "Coppia media (Ncm): 40\n"
                              "Settore: 36\n"
                              "Codice prodotto: IMP-4510\n"
                              "Lotto prodotto: L2024/17\n"
                              "Colore grafico: 255 0 0\n"
                              "Time     Ncm\n"
                              "0,\t0\n"
                              "0.5,\t12.25\n"
                              "1234.57,\t40\n"
                              "1234.6,\t-0.5\n"
                              "\n"
                              "Date/time : 31/12/2024 (23:59)\n"
                              "Notes     : \n"
                              "#%#%#endnotes#%#%#\n"
                              "Coppia di soglia (Ncm): 50\n"
                              "Offset (Ncm): 1e+06\n"
                              "Coppia max (Ncm): 0\n"
                              "Coppia media (Ncm): 0\n"
                              "Settore: \n"
                              "Codice prodotto: \n"
                              "Lotto prodotto: \n"
                              "Colore grafico: 0 128 255\n"
                              "Time     Ncm\n"
                              "1e-05,\t7\n"
                              "\n";

} // namespace

class TestAcquisitionFile : public QObject
{
    Q_OBJECT

private slots:
    // The rows follow printf %g with 6 significant digits: plain notation from 0.0001 up to
    // 999999, exponent form below that or when rounding reaches a million, as 999999.5 becomes
    // "1e+06".
    void numberFormat_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 50.0 << "50";
        QTest::newRow("decimals") << 12.25 << "12.25";
        QTest::newRow("rounded to 6 digits") << 1234.567 << "1234.57";
        QTest::newRow("small") << 0.00001 << "1e-05";
        QTest::newRow("smallest plain") << 0.0001 << "0.0001";
        QTest::newRow("million") << 1000000.0 << "1e+06";
        QTest::newRow("rounds up to a million") << 999999.5 << "1e+06";
        QTest::newRow("largest plain") << 999999.0 << "999999";
        QTest::newRow("large") << 123456789.0 << "1.23457e+08";
        QTest::newRow("negative") << -3.5 << "-3.5";
        QTest::newRow("zero") << 0.0 << "0";
    }

    void numberFormat()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(NumberFormat::toText(value), text);
        // Only checks that the text is accepted back, not that it equals value, since rounding
        // loses digits (1234.567 reads back as 1234.57).
        double back = 0.0;
        QVERIFY(NumberFormat::fromText(text, &back));
    }

    void numberFormatIgnoresTheLocale()
    {
        const QLocale saved;
        // The Italian locale uses a decimal comma; the default is restored before QCOMPARE so that
        // a failure cannot leave it set for later tests.
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        const QString text = NumberFormat::toText(1234.5);
        QLocale::setDefault(saved);
        QCOMPARE(text, QStringLiteral("1234.5"));
    }

    void goldenFile()
    {
        const Owned golden = goldenAcquisition();
        QCOMPARE(writeText(*golden), goldenText);
        for (const Implant *implant : golden->implants())
            QVERIFY(!implant->unsaved);
    }

    void goldenFileReadsBack()
    {
        // What is read back differs from goldenAcquisition() where the format loses information:
        // seconds, the sum and count behind the average, and digits past the sixth.
        const ReadResult read = readText(goldenText);
        QVERIFY(read.ok);
        QCOMPARE(read.doctor, QStringLiteral("Dott. Rossi"));
        QCOMPARE(read.mister, QStringLiteral("Maria Bianchi"));
        QCOMPARE(int(read.implants.size()), 2);

        const Implant &first = *read.implants[0];
        QCOMPARE(first.dateTime, QDateTime(QDate(2024, 3, 5), QTime(9, 7)));
        QCOMPARE(first.notes, QStringLiteral("Primo impianto\nosso di tipo D2"));
        QCOMPARE(first.reference, 35.0);
        QCOMPARE(first.tolerance, 2.5);
        QCOMPARE(first.peak, 42.5);
        QCOMPARE(first.averageSum, 40.0);
        QCOMPARE(first.averageCount, 1);
        QCOMPARE(first.sector, QStringLiteral("36"));
        QCOMPARE(first.code, QStringLiteral("IMP-4510"));
        QCOMPARE(first.lot, QStringLiteral("L2024/17"));
        QCOMPARE(QColor::fromRgba(first.color), QColor(255, 0, 0));
        QCOMPARE(first.times, QVector<double>({0.0, 0.5, 1234.57, 1234.6}));
        QCOMPARE(first.torques, QVector<double>({0.0, 12.25, 40.0, -0.5}));
        QVERIFY(!first.unsaved);

        const Implant &second = *read.implants[1];
        QCOMPARE(second.dateTime, QDateTime(QDate(2024, 12, 31), QTime(23, 59)));
        QCOMPARE(second.notes, QString());
        QCOMPARE(second.reference, 50.0);
        QCOMPARE(second.tolerance, 1000000.0);
        // The second implant had no peak, and the 0 written for it reads back as 0.
        QCOMPARE(second.peak, 0.0);
        QCOMPARE(second.averageSum, 0.0);
        QCOMPARE(second.averageCount, 0);
        QVERIFY(second.sector.isEmpty());
        QVERIFY(second.code.isEmpty());
        QVERIFY(second.lot.isEmpty());
        QCOMPARE(QColor::fromRgba(second.color), QColor(0, 128, 255));
        QCOMPARE(second.times, QVector<double>({0.00001}));
        QCOMPARE(second.torques, QVector<double>({7.0}));
    }

    void nonAsciiNamesAndNotesRoundTrip()
    {
        const Owned written =
            acquisition(QStringLiteral("Dott. Niccolò Ferrè"), QStringLiteral("Ottavia Cantù"));
        // Notes with an empty line and leading and trailing spaces must come back character for
        // character.
        freshImplant(*written).notes = QStringLiteral("perché sì\n\n  righe vuote e spazi  ");
        const ReadResult read = readText(writeText(*written));
        QVERIFY(read.ok);
        QCOMPARE(read.doctor, written->doctor());
        QCOMPARE(read.mister, written->patient());
        QCOMPARE(read.implants[0]->notes, written->at(0)->notes);
    }

    void reader_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("implants");
        QTest::addColumn<int>("samples");

        // The implants column counts what was read even on failure, and it is at least one in
        // every row, even for an empty or header-only file.
        const QByteArray block = validBlock;
        // Drops the final newline, that is, the empty line that closes the block.
        const QByteArray lastBlock = block.left(block.size() - 1);
        QTest::newRow("one block") << header + block << true << 1 << 2;
        QTest::newRow("two blocks") << header + block + block << true << 2 << 4;
        QTest::newRow("only the header") << header << true << 1 << 0;
        QTest::newRow("header without final line end")
            << QByteArray("Dr        : Rossi\nMr/Mrs    : Bianchi") << true << 1 << 0;
        QTest::newRow("empty file") << QByteArray() << false << 1 << 0;
        QTest::newRow("doctor line only") << QByteArray("Dr        : Rossi\n") << false << 1 << 0;
        QTest::newRow("patient line wrong")
            << QByteArray("Dr        : Rossi\nMr/Mrs: Bianchi\n") << false << 1 << 0;
        QTest::newRow("last block without closing empty line")
            << header + block + lastBlock << true << 2 << 4;
        // The extra empty line starts a second implant that fails at once, so two implants are
        // reported but only the first one's 2 samples.
        QTest::newRow("extra empty line between blocks")
            << header + block + "\n" + block << false << 2 << 2;
        QTest::newRow("extra empty line at the end") << header + block + "\n" << false << 2 << 2;
        QTest::newRow("CR LF") << header + replaced(block, "\n", "\r\n") << true << 1 << 2;
        QTest::newRow("no peak and average")
            << header + replaced(block, "Coppia max (Ncm): 42.5\nCoppia media (Ncm): 40\n", "")
            << true << 1 << 2;
        // Peak and average go together: both lines present or both absent.
        QTest::newRow("peak without average")
            << header + replaced(block, "Coppia media (Ncm): 40\n", "") << false << 1 << 0;
        QTest::newRow("samples without comma")
            << header + replaced(block, ",\t", "\t") << true << 1 << 2;
        // The first sample is kept, the second is refused, hence 1 sample.
        QTest::newRow("sample with a space instead of the tab")
            << header + replaced(block, "0.5,\t12.25", "0.5, 12.25") << false << 1 << 1;
        // 150 is accepted and 150.5 is refused, so the reference bound is 150 inclusive.
        QTest::newRow("reference 150")
            << header + replaced(block, "soglia (Ncm): 35", "soglia (Ncm): 150") << true << 1 << 2;
        QTest::newRow("reference above 150")
            << header + replaced(block, "soglia (Ncm): 35", "soglia (Ncm): 150.5") << false << 1
            << 0;
        QTest::newRow("empty sector")
            << header + replaced(block, "Settore: 36", "Settore: ") << true << 1 << 2;
        QTest::newRow("sector with letters")
            << header + replaced(block, "Settore: 36", "Settore: 3a") << false << 1 << 0;
        // Nested replaced() calls change the offset and the second sample in one block.
        QTest::newRow("exponent and negative numbers")
            << header + replaced(replaced(block, "Offset (Ncm): 5", "Offset (Ncm): 1e+06"),
                                 "0.5,\t12.25", "1e-05,\t-0.5")
            << true << 1 << 2;
        // A lowercase e is accepted while a capital E is refused.
        QTest::newRow("capital exponent")
            << header + replaced(block, "Offset (Ncm): 5", "Offset (Ncm): 1E+06") << false << 1
            << 0;
        QTest::newRow("number that is no number")
            << header + replaced(block, "Offset (Ncm): 5", "Offset (Ncm): 1..5") << false << 1 << 0;
        // A value that overflows a double is refused after the first sample was kept.
        QTest::newRow("number too large for a double")
            << header + replaced(block, "0.5,\t12.25", "0.5,\t1e+999") << false << 1 << 1;
        QTest::newRow("no samples")
            << header + replaced(block, "0,\t0\n0.5,\t12.25\n", "") << true << 1 << 0;
        QTest::newRow("notes without end marker")
            << header + replaced(block, "#%#%#endnotes#%#%#\n", "") << false << 1 << 0;
        // The notes end at the first marker, so the following "b" line is not what the reader
        // expects next.
        QTest::newRow("end marker inside the notes")
            << header + replaced(block, "Notes     : \n", "Notes     : a\n#%#%#endnotes#%#%#\nb\n")
            << false << 1 << 0;
        QTest::newRow("impossible date")
            << header + replaced(block, "05/03/2024", "31/02/2024") << false << 1 << 0;
        QTest::newRow("date with a single-digit day")
            << header + replaced(block, "05/03/2024", "5/03/2024") << false << 1 << 0;
        QTest::newRow("colour above 255")
            << header + replaced(block, "255 0 0", "256 0 0") << false << 1 << 0;
        QTest::newRow("table heading with one space less")
            << header + replaced(block, "Time     Ncm", "Time    Ncm") << false << 1 << 0;
        // The length is given explicitly so that the embedded NUL bytes are kept.
        QTest::newRow("binary data")
            << header + QByteArray("\x00\xff\x13\x10\n\x00\x00", 7) << false << 1 << 0;
    }

    void reader()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, ok);
        QFETCH(int, implants);
        QFETCH(int, samples);
        const ReadResult read = readText(text);
        QCOMPARE(read.ok, ok);
        QCOMPARE(int(read.implants.size()), implants);
        int total = 0;
        for (const auto &graph : read.implants)
            total += graph->times.size();
        QCOMPARE(total, samples);
    }

    // Missing peak and average lines leave the fresh values, and the lines after them are still
    // read.
    void readerKeepsTheFreshValuesWithoutPeakAndAverage()
    {
        const ReadResult read = readText(
            header + replaced(validBlock, "Coppia max (Ncm): 42.5\nCoppia media (Ncm): 40\n", ""));
        QVERIFY(read.ok);
        QCOMPARE(read.implants[0]->peak, 0.0);
        QCOMPARE(read.implants[0]->averageCount, 0);
        QCOMPARE(read.implants[0]->sector, QStringLiteral("36"));
    }

    // A failing line still leaves what was read up to it: the reference 151 is stored even though
    // it is over the bound that refuses the file.
    void readerKeepsWhatWasReadBeforeAFailure()
    {
        const ReadResult read =
            readText(header + replaced(validBlock, "soglia (Ncm): 35", "soglia (Ncm): 151"));
        QVERIFY(!read.ok);
        QCOMPARE(read.doctor, QStringLiteral("Rossi"));
        QCOMPARE(read.implants[0]->dateTime.date(), QDate(2024, 3, 5));
        QCOMPARE(read.implants[0]->reference, 151.0);
    }

    // Compared through writeText() because the two reads should give equal acquisitions, not equal
    // bytes.
    void crLfReadsTheSameAsLf()
    {
        const ReadResult lf = readText(goldenText);
        const ReadResult crlf = readText(replaced(goldenText, "\n", "\r\n"));
        QVERIFY(crlf.ok);
        QCOMPARE(writeText(*crlf.acquisition), writeText(*lf.acquisition));
    }

    // Control characters inside fields: only the CR of a CR LF line end
    // belongs to the line end; single-line fields drop their CRs, notes keep
    // every character. Whatever was read writes back to a file that reads the
    // same, and a second write gives the same bytes.
    void controlCharactersInFields_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");

        const QByteArray block = validBlock;
        // Each helper swaps one line of the valid block for the line under test.
        const auto code = [&block](const QByteArray &line) {
            return header + replaced(block, "Codice prodotto: IMP-4510\n", line);
        };
        const auto notes = [&block](const QByteArray &lines) {
            return header + replaced(block, "Notes     : \n", lines);
        };
        QTest::newRow("code ending in CR before CR LF")
            << code("Codice prodotto: IMP\r\r\n") << "code"
            << "IMP";
        QTest::newRow("code ending in several CRs")
            << code("Codice prodotto: IMP\r\r\r\r\n") << "code"
            << "IMP";
        QTest::newRow("CR inside the code") << code("Codice prodotto: IM\rP\n") << "code"
                                            << "IMP";
        // Length 24 is given explicitly (17 for the label, 7 for the value and its newline) so
        // that the NUL is kept.
        QTest::newRow("tab, NUL and escape in the code")
            << code(QByteArray("Codice prodotto: I\tM\x1b\0P\n", 24)) << "code"
            << QString::fromLatin1("I\tM\x1b\0P", 6);
        QTest::newRow("lot ending in CRs")
            << header + replaced(block, "Lotto prodotto: L17\n", "Lotto prodotto: L17\r\r\n")
            << "lot"
            << "L17";
        QTest::newRow("doctor ending in CRs")
            << replaced(header + block, "Dr        : Rossi\n", "Dr        : Rossi\r\r\r\n")
            << "doctor"
            << "Rossi";
        QTest::newRow("patient with a CR inside")
            << replaced(header + block, "Mr/Mrs    : Bianchi\n", "Mr/Mrs    : Bian\rchi\r\n")
            << "mister"
            << "Bianchi";
        // Only the last CR before a LF belongs to the line end: "a\r\r\n" gives the line "a\r" and
        // "b\r\n" gives "b", joined as "a\r\nb".
        QTest::newRow("notes line ending in CR") << notes("Notes     : a\r\r\nb\r\n") << "notes"
                                                 << "a\r\nb";
        QTest::newRow("notes lines ending in several CRs")
            << notes("Notes     : a\r\r\r\nb\r\r\n") << "notes"
            << "a\r\r\nb\r";
        QTest::newRow("notes with a lone CR and controls inside")
            << notes("Notes     : a\rb\x01\x7f\n\r\n") << "notes"
            << "a\rb\x01\x7f\n";
        // Each "\r\r\n" gives a line "\r", so the two lines join to "\r\n\r".
        QTest::newRow("notes of CRs only") << notes("Notes     : \r\r\n\r\r\n") << "notes"
                                           << "\r\n\r";
        // The second replace also turns the code's "\r\n" into "\r\r\n", which still reads back as
        // "IMP".
        QTest::newRow("CR LF file with a code ending in CR")
            << replaced(code("Codice prodotto: IMP\r\n"), "\n", "\r\n") << "code"
            << "IMP";
    }

    void controlCharactersInFields()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, field);
        QFETCH(QString, value);
        // A field name that is not in the hash yields an empty string.
        const auto fieldOf = [&field](const ReadResult &read) {
            const Implant &graph = *read.implants[0];
            const QHash<QString, QString> fields{{"code", graph.code},
                                                 {"lot", graph.lot},
                                                 {"notes", graph.notes},
                                                 {"doctor", read.doctor},
                                                 {"mister", read.mister}};
            return fields.value(field);
        };
        // Three checks: the first read, a write and reread giving the same value, and a second
        // write giving identical bytes.
        const ReadResult first = readText(text);
        QVERIFY(first.ok);
        QCOMPARE(fieldOf(first), value);

        const QByteArray written = writeText(*first.acquisition);
        const ReadResult second = readText(written);
        QVERIFY(second.ok);
        QCOMPARE(fieldOf(second), value);
        QCOMPARE(writeText(*second.acquisition), written);
    }

    // Fields typed or remembered with a line break must not break the file.
    void lineBreaksInSingleLineFieldsAreWrittenAsSpaces()
    {
        const Owned written = acquisition(QStringLiteral("Dott.\nRossi\r"));
        Implant &implant = freshImplant(*written);
        // A CR LF pair becomes one space, so "IMP\r\n4510" reads back as "IMP 4510".
        implant.code = QStringLiteral("IMP\r\n4510");
        implant.lot = QStringLiteral("L\n17");
        const ReadResult read = readText(writeText(*written));
        QVERIFY(read.ok);
        QCOMPARE(read.doctor, QStringLiteral("Dott. Rossi"));
        QCOMPARE(read.implants[0]->code, QStringLiteral("IMP 4510"));
        QCOMPARE(read.implants[0]->lot, QStringLiteral("L 17"));
    }

    void overlongLineIsRefusedWithoutReadingItAll()
    {
        QByteArray data = header + "Date/time : 05/03/2024 (09:07)\nNotes     : ";
        // Three times the line limit, so the check shows the reader stops at the limit instead of
        // taking the whole line.
        data.append(QByteArray(3 * LineReader::maxLineLength, 'x'));
        data.append("\n#%#%#endnotes#%#%#\n");
        const ReadResult read = readText(data);
        QVERIFY(!read.ok);
        QVERIFY(read.implants[0]->notes.size() <= LineReader::maxLineLength);
    }

    void notesAreBounded()
    {
        QByteArray data = header + "Date/time : 05/03/2024 (09:07)\nNotes     : \n";
        const QByteArray line(1000, 'n');
        // Writes maxNotesLength / 1000 + 1 lines; each adds 1001 characters with its joining
        // newline, so the kept notes may pass the limit by at most one line.
        for (int i = 0; i <= AcquisitionFile::maxNotesLength / 1000; ++i)
            data.append(line).append('\n');
        data.append("#%#%#endnotes#%#%#\n");
        const ReadResult read = readText(data);
        QVERIFY(!read.ok);
        QVERIFY(read.implants[0]->notes.size() <= AcquisitionFile::maxNotesLength + 1001);
    }

    void implantsAreBounded()
    {
        QByteArray data = header;
        // One block more than allowed: the read fails while keeping exactly maxImplants, and one
        // block fewer is accepted.
        for (int i = 0; i <= AcquisitionFile::maxImplants; ++i)
            data.append(validBlock);
        const ReadResult read = readText(data);
        QVERIFY(!read.ok);
        QCOMPARE(int(read.implants.size()), AcquisitionFile::maxImplants);

        const ReadResult justBelow = readText(data.left(data.size() - validBlock.size()));
        QVERIFY(justBelow.ok);
    }

    void samplesAreBounded()
    {
        // Removes both samples and the closing empty line, so the block ends at the table heading
        // and the appended lines are its only samples.
        QByteArray data = header + replaced(validBlock, "0,\t0\n0.5,\t12.25\n\n", "");
        // Each appended sample is 4 bytes; reserving 5 per sample avoids repeated growth of a
        // large array.
        data.reserve(data.size() + 5 * (AcquisitionFile::maxBlockSamples + 1));
        for (int i = 0; i <= AcquisitionFile::maxBlockSamples; ++i)
            data.append("1\t2\n");
        const ReadResult read = readText(data);
        QVERIFY(!read.ok);
        QCOMPARE(int(read.implants[0]->times.size()), AcquisitionFile::maxBlockSamples);
    }

    void saveWritesTheFileAtomically()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("a.csv"));
        const Owned golden = goldenAcquisition();
        QString error;
        QVERIFY(AcquisitionFile::save(name, *golden, &error));
        QFile file(name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), goldenText);
        // Only a.csv may be left in the folder, so no temporary file may remain after the save.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.csv"});
    }

    void saveThatCannotOpenKeepsUnsaved()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("folder.csv"));
        // A directory at the target path makes the save fail; the directory must stay, and the
        // unsaved flag must remain set.
        QVERIFY(QDir().mkdir(name));
        const Owned golden = goldenAcquisition();
        QString error;
        QVERIFY(!AcquisitionFile::save(name, *golden, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(golden->at(0)->unsaved);
        QVERIFY(QFileInfo(name).isDir());
    }

    void saveThatCannotWriteKeepsTheOldFile()
    {
        if (!FileSizeLimit::available())
            QSKIP("no file size limit to stand for a full disk on this system");
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("a.csv"));
        QFile old(name);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old contents\n");
        old.close();

        const Owned golden = goldenAcquisition();
        // 20000 samples make the file far larger than the 4096-byte limit set below.
        golden->at(0)->times.fill(1.5, 20000);
        golden->at(0)->torques.fill(2.5, 20000);
        // Marked as saved beforehand, so the failed save must leave each flag as it was, in either
        // direction.
        golden->at(1)->unsaved = false;
        QString error;
        {
            // Scoped so that the limit is lifted before the old file is read back.
            const FileSizeLimit limit(4096);
            QVERIFY(!AcquisitionFile::save(name, *golden, &error));
        }
        QVERIFY(!error.isEmpty());
        QVERIFY(golden->at(0)->unsaved);
        QVERIFY(!golden->at(1)->unsaved);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old contents\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.csv"});
    }
};

QTEST_GUILESS_MAIN(TestAcquisitionFile)
#include "tst_acquisitionfile.moc"
