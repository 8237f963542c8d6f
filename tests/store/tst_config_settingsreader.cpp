// Typed reads from a settings store that may have been edited by hand or
// damaged: wrong types give the caller's default, never a loose conversion.
#include <QFile>
#include <QPen>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "windowstore/settingsreader.h"

// Each data row writes one line into a fresh INI file, opens a QSettings on it and asks
// SettingsReader for one typed value with a fallback, so a wrong type shows up as the fallback
// coming back.
class TestSettingsReader : public QObject
{
    Q_OBJECT

private slots:
    void integerValue_data();
    void integerValue();
    void booleanValue_data();
    void booleanValue();
    void sizeValue_data();
    void sizeValue();
    void realValue_data();
    void realValue();
    void damagedGraphicsValuesGiveDefaults();
    void textsAndLists();
    void penAndBrushRoundTrip();

private:
    // Each store is a fresh file: a file already cached by QSettings would
    // hand back typed values instead of the text a new process reads.
    QString storeWith(const QByteArray &line);

    QTemporaryDir dir;
    // Numbers the files store1.ini, store2.ini and so on, so every store has a new name within the
    // temporary directory.
    int stores = 0;
};

QString TestSettingsReader::storeWith(const QByteArray &line)
{
    const QString path = dir.filePath(QStringLiteral("store%1.ini").arg(++stores));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    // The line goes under [General], so a key such as v is read without a group; an empty line
    // leaves only the header, and the key is absent.
    file.write("[General]\n" + line + "\n");
    return path;
}

void TestSettingsReader::integerValue_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("expected");
    QTest::newRow("number") << QByteArray("v=31") << 31;
    QTest::newRow("negative") << QByteArray("v=-7") << -7;
    QTest::newRow("word") << QByteArray("v=English") << 99;
    QTest::newRow("size") << QByteArray("v=@Size(1 2)") << 99;
    // QSettings reads the unquoted 1, 2 as a list of two texts, so it is neither an integer nor a
    // number to convert and the fallback 99 comes back.
    QTest::newRow("list") << QByteArray("v=1, 2") << 99;
    QTest::newRow("absent") << QByteArray("other=1") << 99;
}

void TestSettingsReader::integerValue()
{
    QFETCH(QByteArray, line);
    QFETCH(int, expected);
    QSettings settings(storeWith(line), QSettings::IniFormat);
    QCOMPARE(SettingsReader(settings).integer(QStringLiteral("v"), 99), expected);
}

void TestSettingsReader::booleanValue_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("fallback");
    QTest::addColumn<bool>("expected");
    QTest::newRow("true") << QByteArray("v=true") << false << true;
    QTest::newRow("false") << QByteArray("v=false") << true << false;
    QTest::newRow("one") << QByteArray("v=1") << false << true;
    QTest::newRow("zero") << QByteArray("v=0") << true << false;
    // Both fallbacks are tried with unreadable words, so the result is shown to be the caller's
    // default and not a conversion to false.
    QTest::newRow("word keeps default true") << QByteArray("v=maybe") << true << true;
    QTest::newRow("word keeps default false") << QByteArray("v=yes please") << false << false;
    QTest::newRow("point") << QByteArray("v=@Point(1 2)") << false << false;
    QTest::newRow("absent") << QByteArray("") << true << true;
}

void TestSettingsReader::booleanValue()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, fallback);
    QFETCH(bool, expected);
    QSettings settings(storeWith(line), QSettings::IniFormat);
    QCOMPARE(SettingsReader(settings).boolean(QStringLiteral("v"), fallback), expected);
}

void TestSettingsReader::sizeValue_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QSize>("expected");
    const QSize fallback(640, 480);
    QTest::newRow("size") << QByteArray("v=@Size(800 600)") << QSize(800, 600);
    QTest::newRow("text") << QByteArray("v=large") << fallback;
    QTest::newRow("number") << QByteArray("v=800") << fallback;
    QTest::newRow("point") << QByteArray("v=@Point(800 600)") << fallback;
    // A size with a negative side is refused like text, a number, a point or a broken size.
    QTest::newRow("negative") << QByteArray("v=@Size(-5 600)") << fallback;
    QTest::newRow("broken") << QByteArray("v=@Size(800") << fallback;
}

void TestSettingsReader::sizeValue()
{
    QFETCH(QByteArray, line);
    QFETCH(QSize, expected);
    QSettings settings(storeWith(line), QSettings::IniFormat);
    QCOMPARE(SettingsReader(settings).size(QStringLiteral("v"), QSize(640, 480)), expected);
}

void TestSettingsReader::realValue_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("found");
    QTest::addColumn<double>("expected");
    QTest::newRow("six decimals") << QByteArray("v=1.234567") << true << 1.234567;
    // Thirteen decimals must come back exactly, so the value must not be rounded through a shorter
    // text form.
    QTest::newRow("full precision") << QByteArray("v=0.1234567890123") << true << 0.1234567890123;
    QTest::newRow("integer") << QByteArray("v=2") << true << 2.0;
    // The quotes make 1,5 one text; a decimal comma is not read as 1.5.
    QTest::newRow("comma") << QByteArray("v=\"1,5\"") << false << 0.0;
    QTest::newRow("word") << QByteArray("v=high") << false << 0.0;
    QTest::newRow("size") << QByteArray("v=@Size(1 2)") << false << 0.0;
    QTest::newRow("absent") << QByteArray("") << false << 0.0;
}

void TestSettingsReader::realValue()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, found);
    QFETCH(double, expected);
    QSettings settings(storeWith(line), QSettings::IniFormat);
    double value = 0.0;
    QCOMPARE(SettingsReader(settings).real(QStringLiteral("v"), &value), found);
    // Where nothing is found, the value must still be 0.0, what it held before the call.
    QCOMPARE(value, expected);
}

void TestSettingsReader::damagedGraphicsValuesGiveDefaults()
{
    const QPen pen(Qt::red, 2.0);
    const QBrush brush(Qt::Dense4Pattern);
    // A Qt warning matching invalid type is expected while the damaged values are read; Qt Test
    // fails this function if it never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("invalid type")));
    for (const QByteArray &damaged :
         {QByteArray("red"), QByteArray("@Size(3 4)"), QByteArray("@Variant(garbage)"),
          QByteArray("@Variant(\\0\\0\\0M)"), QByteArray("@Variant(\\0\\0\\0\\x42\\x1)"),
          QByteArray("1, 2, 3")}) {
        QSettings settings(storeWith("v=" + damaged), QSettings::IniFormat);
        SettingsReader reader(settings);
        // One damaged value is asked for as a pen, a brush and a point, and each read must return
        // the fallback unchanged.
        QCOMPARE(reader.pen(QStringLiteral("v"), pen), pen);
        QCOMPARE(reader.brush(QStringLiteral("v"), brush), brush);
        QCOMPARE(reader.point(QStringLiteral("v"), QPoint(5, 6)), QPoint(5, 6));
    }
}

void TestSettingsReader::textsAndLists()
{
    QSettings settings(storeWith("name=\"Rossi, Mario\"\nlist=A1, a1, A1\none=A1\n"
                                 "number=42\nsize=@Size(1 2)\nempty=@Invalid()\nblank=\n"
                                 "marked=@@L1, @String(L\\0\\x32), \nmixed=A1, @Size(1 2)"),
                       QSettings::IniFormat);
    SettingsReader reader(settings);
    // The quotes keep the comma inside a single text instead of making a list.
    QCOMPARE(reader.text(QStringLiteral("name")), QStringLiteral("Rossi, Mario"));
    QCOMPARE(reader.text(QStringLiteral("number")), QStringLiteral("42"));
    // A size is not text, so the fallback x comes back; a number does read as its text.
    QCOMPARE(reader.text(QStringLiteral("size"), QStringLiteral("x")), QStringLiteral("x"));
    QCOMPARE(reader.text(QStringLiteral("absent"), QStringLiteral("x")), QStringLiteral("x"));
    QString kept = QStringLiteral("kept");
    // The pointer form returns false and leaves the target untouched when the key is absent or
    // holds no text.
    QVERIFY(!reader.text(QStringLiteral("size"), &kept));
    QVERIFY(!reader.text(QStringLiteral("absent"), &kept));
    QCOMPARE(kept, QStringLiteral("kept"));
    // A blank key exists and holds an empty text, so it returns true and overwrites the target
    // with the empty text.
    QVERIFY(reader.text(QStringLiteral("blank"), &kept));
    QCOMPARE(kept, QString());
    QCOMPARE(reader.textList(QStringLiteral("list")),
             QStringList({QStringLiteral("A1"), QStringLiteral("a1"), QStringLiteral("A1")}));
    // A single item still reads as a one-element list.
    QCOMPARE(reader.textList(QStringLiteral("one")), QStringList{QStringLiteral("A1")});
    QCOMPARE(reader.textList(QStringLiteral("size")), QStringList());
    // Both a size and an invalid value give an empty list.
    QCOMPARE(reader.textList(QStringLiteral("empty")), QStringList());
    // Items QSettings writes in a marked form (starting with '@', holding a
    // NUL) make it return a list of variants: still a list of texts.
    QCOMPARE(reader.textList(QStringLiteral("marked")), QStringList({QStringLiteral("@L1"),
                                                                     QString::fromLatin1("L\0"
                                                                                         "2",
                                                                                         3),
                                                                     QString()}));
    // One item of another type empties the whole list, rather than keeping only the texts.
    QCOMPARE(reader.textList(QStringLiteral("mixed")), QStringList());
}

void TestSettingsReader::penAndBrushRoundTrip()
{
    const QString path = dir.filePath(QStringLiteral("graphics.ini"));
    // Flat cap and round join are the cap and join the window's default pen has, so both must
    // survive a round trip.
    const QPen pen(QBrush(Qt::NoBrush), 3.0, Qt::DashDotLine, Qt::FlatCap, Qt::RoundJoin);
    const QBrush brush(Qt::SolidPattern);
    {
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue(QStringLiteral("pen"), pen);
        settings.setValue(QStringLiteral("brush"), brush);
    }
    // Read the file as a new process would, through a copy QSettings never saw.
    const QString copy = dir.filePath(QStringLiteral("graphics-copy.ini"));
    QVERIFY(QFile::copy(path, copy));
    QSettings settings(copy, QSettings::IniFormat);
    SettingsReader reader(settings);
    // Whole values are compared: the pen's brush, width, style, cap and join, and the brush's
    // style.
    QCOMPARE(reader.pen(QStringLiteral("pen"), QPen()), pen);
    QCOMPARE(reader.brush(QStringLiteral("brush"), QBrush()), brush);
}

QTEST_MAIN(TestSettingsReader)
#include "tst_config_settingsreader.moc"
