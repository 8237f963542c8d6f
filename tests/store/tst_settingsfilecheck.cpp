// The settings file checked before QSettings reads it: which lines are kept,
// converted or dropped, and that QSettings can then read every key of what is
// left without decoding a binary object.
#include "store/inivalue.h"
#include "windowstore/curvestyletext.h"
#include "windowstore/settingsfilecheck.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {
using Outcome = SettingsFileCheck::Outcome;

// Yields an empty array if the file cannot be opened.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Holds forms QSettings writes itself: @Size and @Point, an '@' escaped as "@@", a quoted list
// item with a comma, a \x escape and plain pen and brush text. Its row expects the outcome Sound
// and an unchanged text.
const QByteArray soundStore = "[General]\n"
                              "language=58\n"
                              "[mainwindow]\n"
                              "size=@Size(1024 700)\n"
                              "pos=@Point(40 30)\n"
                              "doctor=studio@rossi.it\n"
                              "codes=@@home, IMP-4, \"a, b\"\n"
                              "lots=Niccol\\xf2\n"
                              "pen=2 DashLine FlatCap RoundJoin NoBrush 0 0 0 255\n"
                              "brush=SolidPattern 255 0 0 255\n"
                              "[qx]\n"
                              "gain=1.25\n";

// Pen and brush as binary objects from an earlier version; rows below truncate or edit these bytes
// to build damaged variants.
const QByteArray oldPen =
    "@Variant(\\0\\0\\0M\\x82@\\0\\0\\0\\0\\0\\0\\0\\0\\x1\\xff\\xff\\0\\0\\0\\0\\0\\0\\0\\0@\\0\\0"
    "\\0\\0\\0\\0\\0\\0\\0\\0\\x2@\\x10\\0\\0\\0\\0\\0\\0@\\0\\0\\0\\0\\0\\0\\0)";
const QByteArray oldBrush =
    "@Variant(\\0\\0\\0\\x42\\x1\\x1\\xff\\xff\\xff\\xff\\0\\0\\0\\0\\0\\0)";

// Wraps the given lines in the window group and appends "doctor=Rossi" after them, so a row can
// check that a dropped line does not take the following lines with it.
QByteArray windowStore(const QByteArray &lines)
{
    return "[General]\nlanguage=58\n[mainwindow]\n" + lines + "doctor=Rossi\n";
}
} // namespace

class TestSettingsFileCheck : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a store text, the outcome clean() must report, a text the cleaned output must
    // contain and one it must not; an empty "dropped" skips that check.
    void clean_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QByteArray>("kept");    // a line the cleaned text has
        QTest::addColumn<QByteArray>("dropped"); // a text it no longer has

        const int sound = int(Outcome::Sound);
        const int converted = int(Outcome::Converted);
        const int repaired = int(Outcome::Repaired);
        // Unchanged: "@@" is an escaped '@', not a binary object.
        QTest::newRow("sound store")
            << soundStore << sound << QByteArray("codes=@@home") << QByteArray();
        // Converted rows expect the binary object replaced by the plain text form that
        // CurveStyleText reads.
        QTest::newRow("earlier version's pen")
            << windowStore("pen=" + oldPen + "\n") << converted
            << QByteArray("pen=2 DashLine FlatCap RoundJoin NoBrush 0 0 0 255\n")
            << QByteArray("@Variant");
        QTest::newRow("earlier version's brush")
            << windowStore("brush=" + oldBrush + "\n") << converted
            << QByteArray("brush=SolidPattern 255 0 0 255\n") << QByteArray("@Variant");
        // The same conversion must work when the value is quoted and its bytes contain escaped
        // quotes, backslashes, '=', ',' and ';'.
        QTest::newRow("earlier version's pen and brush in quotes, with escapes")
            << windowStore(
                   "brush=\"@Variant(\\0\\0\\0\\x42\\x4\\x1\\\"\\\"\\\\\\\\==;;\\0\\0)\"\n"
                   "pen=\"@Variant(\\0\\0\\0Mc?\\xf8\\0\\0\\0\\0\\0\\0\\x1\\x1\\xff\\xff,,"
                   "\\\"\\\";;\\0\\0@\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\x2?\\xf0\\0\\0\\0\\0\\0"
                   "\\0@\\0\\0\\0\\0\\0\\0\\0)\"\n")
            << converted
            << QByteArray("brush=Dense3Pattern 92 61 59 34\n"
                          "pen=1.5 DotLine RoundCap BevelJoin SolidPattern 44 34 59 255\n")
            << QByteArray("@Variant");
        // The fuzzer's file is repaired, yet its doctor line, with its \xf2 escape, must survive.
        QTest::newRow("the damaged pen the fuzzer found")
            << fileBytes(VORNA_FUZZ_FINDINGS "/fuzz_settings/settings-damaged-pen.conf") << repaired
            << QByteArray("doctor=Dott. Rossi Niccol\\xf2\n") << QByteArray("@Variant");
        // Cutting the pen after 40 characters leaves an incomplete object; the pen line is dropped
        // and the doctor line after it is kept.
        QTest::newRow("truncated pen") << windowStore("pen=" + oldPen.left(40) + "\n") << repaired
                                       << QByteArray("doctor=Rossi") << QByteArray("pen=");
        // The closing ')' is replaced by "\0)", so one extra byte follows the object; leftovers
        // are damage, not something to ignore.
        QTest::newRow("pen with bytes left over")
            << windowStore("pen=" + oldPen.left(oldPen.size() - 1) + "\\0)\n") << repaired
            << QByteArray("doctor=Rossi") << QByteArray("pen=");
        // The edited pen must be dropped, not converted, and the line after it must survive.
        QTest::newRow("pen with a million dashes")
            << windowStore(
                   "pen=" +
                   QByteArray(oldPen).replace("\\0\\0\\0\\x2@\\x10", "\\0\\xf\\xff\\xff@\\x10") +
                   "\n")
            << repaired << QByteArray("doctor=Rossi") << QByteArray("pen=");
        // Gradient and texture brushes have no plain form (see the refused "gradient" pen below),
        // so such a brush line is dropped rather than converted.
        QTest::newRow("gradient brush")
            << windowStore(
                   "brush=" + QByteArray(oldBrush).replace("\\x42\\x1\\x1", "\\x42\\xf\\x1") + "\n")
            << repaired << QByteArray("doctor=Rossi") << QByteArray("brush=");
        QTest::newRow("texture brush")
            << windowStore("brush=" +
                           QByteArray(oldBrush).replace("\\x42\\x1\\x1", "\\x42\\x18\\x1") + "\n")
            << repaired << QByteArray("doctor=Rossi") << QByteArray("brush=");
        // A binary object under a key other than pen or brush is never converted; the whole line
        // is dropped.
        QTest::newRow("binary object under another key")
            << windowStore("size=@Variant(\\0\\0\\0\\x45\\0)\n") << repaired
            << QByteArray("doctor=Rossi") << QByteArray("size=");
        // A binary object is found even as the second item of a list or inside quotes, and the
        // whole line goes.
        QTest::newRow("binary object inside a list")
            << windowStore("codes=a, @Variant(\\0\\0\\0\\x7f\\0\\0\\0\\0)\n") << repaired
            << QByteArray("doctor=Rossi") << QByteArray("codes=");
        QTest::newRow("binary object in quotes")
            << windowStore("lots=\"@Variant(\\0\\0\\0M)\"\n") << repaired
            << QByteArray("doctor=Rossi") << QByteArray("lots=");
        // These rows hide the '@' behind hex and octal escapes, or put an unknown or empty escape
        // before it; each must still be caught.
        QTest::newRow("'@' written as a hex escape")
            << windowStore("pen=\\x40Variant(\\0\\0\\0M)\n") << repaired
            << QByteArray("doctor=Rossi") << QByteArray("pen=");
        QTest::newRow("'@' as a long hex escape")
            << windowStore("lots=\\x10040Variant(\\0)\n") << repaired << QByteArray("doctor=Rossi")
            << QByteArray("lots=");
        QTest::newRow("'@' written as an octal escape")
            << windowStore("lots=\\100Variant(\\0)\n") << repaired << QByteArray("doctor=Rossi")
            << QByteArray("lots=");
        QTest::newRow("unknown escape before '@'")
            << windowStore("lots=\\M@Variant(\\0\\0\\0M)\n") << repaired
            << QByteArray("doctor=Rossi") << QByteArray("lots=");
        QTest::newRow("hex escape without digits before '@'")
            << windowStore("lots=\\x@Variant(\\0\\0\\0M)\n") << repaired
            << QByteArray("doctor=Rossi") << QByteArray("lots=");
        // A quoted list item that begins with '@' counts as a binary object too.
        QTest::newRow("quoted list item starting with '@'")
            << windowStore("codes=a, \"@Variant(\\0\\0\\0M)\"\n") << repaired
            << QByteArray("doctor=Rossi") << QByteArray("codes=");
        // A quote that is never closed makes the line unreadable, so it is dropped.
        QTest::newRow("unbalanced quote") << windowStore("lots=\"abc\n") << repaired
                                          << QByteArray("doctor=Rossi") << QByteArray("lots=");
        // These values look close to the rows above but are what QSettings writes for ordinary
        // text; the outcome must stay Sound and the text unchanged. The '@' after "\t" or a quoted
        // blank does not open the value, "\x401" is not an '@' escape, and "@String" is not a
        // binary object.
        QTest::newRow("escaped tab, then '@', as Qt writes it")
            << windowStore("lots=\\t@Variant(\\0)\n") << sound << QByteArray("lots=\\t@Variant")
            << QByteArray();
        QTest::newRow("quoted blank, then '@', as Qt writes it")
            << windowStore("lots=\" @x\"\n") << sound << QByteArray("lots=\" @x\"") << QByteArray();
        QTest::newRow("Cyrillic name written as escapes")
            << windowStore("lots=\\x401\\x43b\n") << sound << QByteArray("lots=\\x401")
            << QByteArray();
        QTest::newRow("text with NUL, as Qt writes it")
            << windowStore("lots=@String(a\\0@b)\n") << sound << QByteArray("lots=@String")
            << QByteArray();
        // A key containing '=' inside quotes, or as an escaped '=', is dropped along with its
        // line, so the dropped text checked is the key's start.
        QTest::newRow("'=' inside quotes in the key")
            << windowStore("a\"=b\"=@Variant(\\0\\0\\0M)\n") << repaired
            << QByteArray("doctor=Rossi") << QByteArray("a\"=");
        QTest::newRow("escaped '=' in the key")
            << windowStore("a\\=b=@Variant(\\0\\0\\0M)\n") << repaired << QByteArray("doctor=Rossi")
            << QByteArray("a\\=");
        // A key ending in the '/' that separates subkeys is dropped.
        QTest::newRow("key ending in the subkey separator")
            << windowStore("workingdirh/=ome/studio\n") << repaired << QByteArray("doctor=Rossi")
            << QByteArray("workingdirh");
        // A backslash at the end of a line continues the value on the next line, so the '@' there
        // belongs to it and must be caught.
        QTest::newRow("value continued on the next line")
            << windowStore("lots=\\\n@Variant(\\0\\0\\0M)\n") << repaired
            << QByteArray("doctor=Rossi") << QByteArray("@Variant");
        // A lone CR splits the line: "lots=x" is kept with a newline and the binary object after
        // the CR is dropped.
        QTest::newRow("binary object after a lone CR")
            << windowStore("lots=x\r@Variant(\\0\\0\\0M)\n") << repaired << QByteArray("lots=x\n")
            << QByteArray("@Variant");
        // A raw control byte in a value makes the line dropped.
        QTest::newRow("control characters") << windowStore("lots=a\x01z\n") << repaired
                                            << QByteArray("doctor=Rossi") << QByteArray("lots=");
        QTest::newRow("line without a key")
            << windowStore("just words\n") << repaired << QByteArray("doctor=Rossi")
            << QByteArray("just words");
        // An empty file or one holding only blanks is Repaired with nothing kept; an empty "kept"
        // is contained in any output.
        QTest::newRow("empty file") << QByteArray() << repaired << QByteArray() << QByteArray();
        QTest::newRow("blanks only")
            << QByteArray(" \n\t\n") << repaired << QByteArray() << QByteArray();
        // Random bytes are repaired, and no binary object may survive in what is left.
        QTest::newRow("random bytes") << fileBytes(VORNA_DAMAGED_STORES "/random-bytes.conf")
                                      << repaired << QByteArray() << QByteArray("@Variant");
    }

    void clean()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, outcome);
        QFETCH(QByteArray, kept);
        QFETCH(QByteArray, dropped);
        QByteArray cleaned;
        QCOMPARE(int(SettingsFileCheck::clean(text, &cleaned)), outcome);
        // On failure the cleaned text is printed, so the reason can be seen.
        QVERIFY2(cleaned.contains(kept), cleaned.constData());
        if (!dropped.isEmpty())
            QVERIFY2(!cleaned.contains(dropped), cleaned.constData());
        // A Sound result must return the input byte for byte.
        if (outcome == int(Outcome::Sound))
            QCOMPARE(cleaned, text);

        // QSettings reads every key of the cleaned text, and no value
        // comes back as a binary object.
        QTemporaryDir dir;
        // The cleaned text is written to a temporary file so that QSettings reads it as the
        // program would.
        const QString path = dir.filePath(QStringLiteral("store.conf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(cleaned);
        file.close();
        QSettings store(path, QSettings::IniFormat);
        for (const QString &key : store.allKeys()) {
            const QVariant value = store.value(key);
            // Only these types may come back. @Size and @Point give QSize and QPoint; a leftover
            // binary object would come back as some other type.
            QVERIFY2(value.userType() == QMetaType::QString ||
                         value.userType() == QMetaType::QStringList ||
                         value.userType() == QMetaType::QSize ||
                         value.userType() == QMetaType::QPoint ||
                         value.userType() == QMetaType::QRect ||
                         value.userType() == QMetaType::QByteArray,
                     qPrintable(key));
        }
        // What was cleaned stays as it is.
        QByteArray again;
        // Cleaning again must not repair anything. Empty output is exempt because an empty text is
        // itself reported as Repaired, as the "empty file" row shows.
        QVERIFY(SettingsFileCheck::clean(cleaned, &again) != Outcome::Repaired ||
                cleaned.isEmpty());
    }

    // Each pen and brush must come back equal after being written as text and read again.
    void plainPenAndBrush_data()
    {
        QTest::addColumn<QPen>("pen");
        QTest::addColumn<QBrush>("brush");
        QTest::newRow("default") << QPen(QBrush(Qt::NoBrush), 1.0, Qt::SolidLine, Qt::FlatCap,
                                         Qt::RoundJoin)
                                 << QBrush(Qt::NoBrush);
        QTest::newRow("area") << QPen(QColor(10, 20, 30, 40), 3.0)
                              << QBrush(QColor(1, 2, 3), Qt::SolidPattern);
        // 0.1 + 0.2 is not exactly 0.3 as a double, and QPen equality compares widths exactly, so
        // the text must carry the width without rounding.
        QTest::newRow("fractional width")
            << QPen(QBrush(Qt::red), 0.1 + 0.2, Qt::DashDotDotLine, Qt::RoundCap, Qt::SvgMiterJoin)
            << QBrush(Qt::blue, Qt::DiagCrossPattern);
    }

    void plainPenAndBrush()
    {
        QFETCH(QPen, pen);
        QFETCH(QBrush, brush);
        QPen penBack;
        QBrush brushBack;
        QVERIFY(CurveStyleText::penFromText(CurveStyleText::penText(pen), &penBack));
        QVERIFY(CurveStyleText::brushFromText(CurveStyleText::brushText(brush), &brushBack));
        QCOMPARE(penBack, pen);
        QCOMPARE(brushBack, brush);
    }

    // Each row is a pen line that must be refused: a style, cap or width that cannot be drawn, a
    // colour part above 255, a gradient, or a missing word.
    void plainFormRefusesWhatCannotBeDrawn_data()
    {
        QTest::addColumn<QString>("pen");
        QTest::newRow("no line") << "1 NoPen FlatCap RoundJoin NoBrush 0 0 0 255";
        QTest::newRow("custom dashes") << "1 CustomDashLine FlatCap RoundJoin NoBrush 0 0 0 255";
        QTest::newRow("width above 100") << "101 SolidLine FlatCap RoundJoin NoBrush 0 0 0 255";
        QTest::newRow("width not a number") << "nan SolidLine FlatCap RoundJoin NoBrush 0 0 0 255";
        QTest::newRow("negative width") << "-1 SolidLine FlatCap RoundJoin NoBrush 0 0 0 255";
        QTest::newRow("gradient")
            << "1 SolidLine FlatCap RoundJoin LinearGradientPattern 0 0 0 255";
        QTest::newRow("colour above 255") << "1 SolidLine FlatCap RoundJoin NoBrush 0 0 256 255";
        QTest::newRow("word missing") << "1 SolidLine FlatCap RoundJoin NoBrush 0 0 0";
        QTest::newRow("unknown cap") << "1 SolidLine MPenCapStyle RoundJoin NoBrush 0 0 0 255";
    }

    void plainFormRefusesWhatCannotBeDrawn()
    {
        QFETCH(QString, pen);
        QPen result;
        QVERIFY(!CurveStyleText::penFromText(pen, &result));
    }

    // check() rewrites the file in place and keeps the original bytes beside it under the damaged
    // suffix; a second check then finds it sound, so the repair happens only once.
    void damagedFileIsRewrittenAndKeptAside()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("store.conf"));
        const QByteArray damaged =
            fileBytes(VORNA_FUZZ_FINDINGS "/fuzz_settings/settings-damaged-pen.conf");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(damaged);
        file.close();
        QCOMPARE(SettingsFileCheck::check(path), Outcome::Repaired);
        QCOMPARE(fileBytes(path + SettingsFileCheck::damagedSuffix), damaged);
        QVERIFY(!fileBytes(path).contains("@Variant"));
        QCOMPARE(SettingsFileCheck::check(path), Outcome::Sound);
    }

    // A directory at the settings path is renamed, contents and all, to the damaged suffix, so
    // nothing remains at the path itself.
    void folderWhereTheFileShouldBeIsMovedAside()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("store.conf"));
        QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));
        QCOMPARE(SettingsFileCheck::check(path), Outcome::Repaired);
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(
            QFileInfo(path + SettingsFileCheck::damagedSuffix + QStringLiteral("/inside")).isDir());
    }

    // A missing file is not damage; the program starts with empty settings and gives no notice.
    void noFileIsSound()
    {
        QTemporaryDir dir;
        QCOMPARE(SettingsFileCheck::check(dir.filePath(QStringLiteral("none.conf"))),
                 Outcome::Sound);
    }
};

QTEST_MAIN(TestSettingsFileCheck)
#include "tst_settingsfilecheck.moc"
