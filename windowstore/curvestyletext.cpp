/*
 * Turns curve pens and brushes into a space-separated text and back, and reads Qt's binary form of
 * a pen or brush field by field instead of through QDataStream. Text is split into words, the word
 * count is checked, and then the width, each enum name and each 0–255 colour part are checked.
 * Binary bytes go through Fields, a big-endian cursor that fails instead of reading past the end;
 * they are accepted only if the type number and every field check out and no byte is left over.
 * The stored-value functions first write the QVariant out with QDataStream and then check those
 * bytes in the same way.
 */
#include "windowstore/curvestyletext.h"

#include <QDataStream>
#include <QMetaEnum>
#include <QStringList>
#include <QVariant>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace {

// Type numbers and layout of Qt's binary form as QSettings writes it
// (QDataStream version Qt_4_0, no null flag after the type).
constexpr quint32 storedPenType = 77;
constexpr quint32 storedBrushType = 66;
constexpr int storedRgbSpec = 1;
// Caps the skipped dash values at 256 × 8 = 2048 bytes.
constexpr quint32 maxDashes = 256;

// A value with no key name gives empty text; split drops it, so the readers see too few words and
// refuse the text.
template <typename Enum> QString enumText(Enum value)
{
    return QString::fromLatin1(QMetaEnum::fromType<Enum>().valueToKey(int(value)));
}

// The name must exist and its number must fall within [low, high]; a named value beyond high, such
// as CustomDashLine, is refused.
template <typename Enum> bool enumFromText(const QString &text, Enum low, Enum high, Enum *value)
{
    bool ok = false;
    const int number = QMetaEnum::fromType<Enum>().keyToValue(text.toLatin1().constData(), &ok);
    if (!ok || number < int(low) || number > int(high))
        return false;
    *value = Enum(number);
    return true;
}

// Caps and joins are spaced flag values, so a range is not enough: flags & MPenCapStyle can give
// 0x30, which is no cap.
bool isCap(int cap)
{
    return cap == Qt::FlatCap || cap == Qt::SquareCap || cap == Qt::RoundCap;
}

bool isJoin(int join)
{
    return join == Qt::MiterJoin || join == Qt::BevelJoin || join == Qt::RoundJoin ||
           join == Qt::SvgMiterJoin;
}

bool isDrawableWidth(double width)
{
    // NaN and infinities fail isfinite; zero is allowed.
    return std::isfinite(width) && width >= 0.0 && width <= CurveStyleText::maxWidth;
}

// Colours as 8-bit RGBA: what the store keeps.
QColor eightBit(const QColor &color)
{
    // An invalid colour becomes opaque black; any other spec is converted to RGB and cut to 8-bit
    // parts.
    const QColor rgb = color.isValid() ? color.toRgb() : QColor(Qt::black);
    return QColor(rgb.red(), rgb.green(), rgb.blue(), rgb.alpha());
}

bool colorFromWords(const QStringList &words, int first, QColor *color)
{
    // The caller has checked that four words follow first; "256", "-1" or "1.5" is refused.
    int rgba[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        rgba[i] = words.at(first + i).toInt(&ok);
        if (!ok || rgba[i] < 0 || rgba[i] > 255)
            return false;
    }
    *color = QColor(rgba[0], rgba[1], rgba[2], rgba[3]);
    return true;
}

QString brushWords(const QBrush &brush)
{
    const QColor color = eightBit(brush.color());
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(enumText(brush.style()))
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

bool brushFromWords(const QStringList &words, int first, QBrush *brush)
{
    // The range stops at DiagCrossPattern, which keeps out gradient and texture brushes.
    Qt::BrushStyle style = Qt::NoBrush;
    QColor color;
    if (!enumFromText(words.at(first), Qt::NoBrush, Qt::DiagCrossPattern, &style) ||
        !colorFromWords(words, first + 1, &color))
        return false;
    *brush = QBrush(color, style);
    return true;
}

// Big-endian fields of a byte array, refusing to read past its end.
class Fields
{
public:
    explicit Fields(const QByteArray &bytes) : data(bytes) {}

    bool u8(quint8 *value) { return take(value); }
    bool u16(quint16 *value) { return take(value); }
    bool u32(quint32 *value) { return take(value); }
    // The 8 bytes are read as a big-endian integer and their bits are copied into the double.
    bool f64(double *value)
    {
        quint64 bits = 0;
        if (!take(&bits))
            return false;
        std::memcpy(value, &bits, sizeof bits);
        return true;
    }
    bool skip(qint64 count)
    {
        // A negative count, or one longer than what is left, fails and leaves the position
        // unchanged.
        if (count < 0 || count > data.size() - pos)
            return false;
        pos += int(count);
        return true;
    }
    bool atEnd() const { return pos == data.size(); }

private:
    template <typename T> bool take(T *value)
    {
        // The remaining size is compared before reading, so a short tail fails instead of
        // overrunning.
        if (data.size() - pos < int(sizeof(T)))
            return false;
        *value = qFromBigEndian<T>(data.constData() + pos);
        pos += int(sizeof(T));
        return true;
    }

    const QByteArray &data;
    int pos = 0;
};

bool storedColor(Fields &fields, QColor *color)
{
    quint8 spec = 0;
    quint16 alpha = 0, red = 0, green = 0, blue = 0, pad = 0;
    // Spec, then alpha, red, green, blue and pad as 16-bit values; only the RGB spec passes, and
    // the result is cut to 8 bits.
    if (!fields.u8(&spec) || !fields.u16(&alpha) || !fields.u16(&red) || !fields.u16(&green) ||
        !fields.u16(&blue) || !fields.u16(&pad) || spec != storedRgbSpec)
        return false;
    *color = eightBit(QColor::fromRgba64(red, green, blue, alpha));
    return true;
}

bool storedBrush(Fields &fields, QBrush *brush)
{
    quint8 style = 0;
    QColor color;
    // A style above DiagCrossPattern fails before the colour is read, so data that follows a
    // gradient or texture is never parsed.
    if (!fields.u8(&style) || style > Qt::DiagCrossPattern || !storedColor(fields, &color))
        return false;
    *brush = QBrush(color, Qt::BrushStyle(style));
    return true;
}

// The value's binary form as QSettings writes it inside "@Variant(...)".
QByteArray variantBytes(const QVariant &value)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The version must match the layout that the byte readers expect.
    out.setVersion(QDataStream::Qt_4_0);
    out << value;
    return bytes;
}

bool storedType(Fields &fields, quint32 expected)
{
    quint32 type = 0;
    return fields.u32(&type) && type == expected;
}

} // namespace

QString CurveStyleText::penText(const QPen &pen)
{
    // 'g' with 17 digits writes the width so that it reads back as the same double.
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(QString::number(pen.widthF(), 'g', 17), enumText(pen.style()),
             enumText(pen.capStyle()), enumText(pen.joinStyle()), brushWords(pen.brush()));
}

QString CurveStyleText::brushText(const QBrush &brush)
{
    return brushWords(brush);
}

bool CurveStyleText::penFromText(const QString &text, QPen *pen)
{
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Nine words: width, style, cap and join, then the brush's five.
    if (words.size() != 9)
        return false;
    bool ok = false;
    const double width = words.at(0).toDouble(&ok);
    Qt::PenStyle style = Qt::SolidLine;
    Qt::PenCapStyle cap = Qt::FlatCap;
    Qt::PenJoinStyle join = Qt::RoundJoin;
    QBrush brush;
    if (!ok || !isDrawableWidth(width) ||
        !enumFromText(words.at(1), Qt::SolidLine, Qt::DashDotDotLine, &style) ||
        !enumFromText(words.at(2), Qt::FlatCap, Qt::RoundCap, &cap) || !isCap(cap) ||
        !enumFromText(words.at(3), Qt::MiterJoin, Qt::SvgMiterJoin, &join) || !isJoin(join) ||
        !brushFromWords(words, 4, &brush))
        return false;
    *pen = QPen(brush, width, style, cap, join);
    return true;
}

bool CurveStyleText::brushFromText(const QString &text, QBrush *brush)
{
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return words.size() == 5 && brushFromWords(words, 0, brush);
}

// Layout: type, style|cap|join in one byte, width, brush, miter limit, dash
// pattern (count and values); nothing after it.
bool CurveStyleText::penFromVariantBytes(const QByteArray &bytes, QPen *pen)
{
    Fields fields(bytes);
    quint8 flags = 0;
    double width = 0.0;
    double miterLimit = 0.0;
    quint32 dashes = 0;
    QBrush brush;
    // The miter limit and the dash values are read only to be checked and skipped; the rebuilt pen
    // keeps neither.
    if (!storedType(fields, storedPenType) || !fields.u8(&flags) || !fields.f64(&width) ||
        !storedBrush(fields, &brush) || !fields.f64(&miterLimit) || !fields.u32(&dashes) ||
        dashes > maxDashes || !fields.skip(qint64(dashes) * 8) || !fields.atEnd())
        return false;
    // A single byte holds the style, cap and join; each mask picks out one of them.
    const int style = flags & Qt::MPenStyle;
    const int cap = flags & Qt::MPenCapStyle;
    const int join = flags & Qt::MPenJoinStyle;
    if (style < Qt::SolidLine || style > Qt::DashDotDotLine || !isCap(cap) || !isJoin(join) ||
        !isDrawableWidth(width))
        return false;
    *pen = QPen(brush, width, Qt::PenStyle(style), Qt::PenCapStyle(cap), Qt::PenJoinStyle(join));
    return true;
}

// Layout: type, pattern, colour; nothing after it.
bool CurveStyleText::brushFromVariantBytes(const QByteArray &bytes, QBrush *brush)
{
    Fields fields(bytes);
    return storedType(fields, storedBrushType) && storedBrush(fields, brush) && fields.atEnd();
}

bool CurveStyleText::penFromStoredValue(const QVariant &value, QPen *pen)
{
    // The type is checked first, so only a real QPen is written out, and the bytes it gives are
    // then checked like stored bytes.
    return value.userType() == QMetaType::QPen && penFromVariantBytes(variantBytes(value), pen);
}

bool CurveStyleText::brushFromStoredValue(const QVariant &value, QBrush *brush)
{
    return value.userType() == QMetaType::QBrush &&
           brushFromVariantBytes(variantBytes(value), brush);
}
