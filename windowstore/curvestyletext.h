#ifndef VORNA_STORE_CURVESTYLETEXT_H
#define VORNA_STORE_CURVESTYLETEXT_H

#include <QBrush>
#include <QByteArray>
#include <QPen>
#include <QString>

class QVariant;

// The curve pen and brush as they are stored: plain text of our own that
// QSettings keeps as a string, for example
//   pen   = "2 DashLine FlatCap RoundJoin NoBrush 0 0 0 255"
//           (width, line style, cap, join, then the pen's brush)
//   brush = "SolidPattern 255 0 0 255"  (pattern, red, green, blue, alpha)
// Only what a curve can be drawn with is accepted: a line style from solid to
// dash-dot-dot, a width from 0 to 100, a plain pattern (no gradient, no
// texture) and an RGB colour.
// Stores of earlier versions hold Qt's binary form ("@Variant(...)"); those
// bytes are read here field by field, checked, and never handed to Qt.
class CurveStyleText
{
public:
    static QString penText(const QPen &pen);
    static QString brushText(const QBrush &brush);
    static bool penFromText(const QString &text, QPen *pen);
    static bool brushFromText(const QString &text, QBrush *brush);

    // The bytes inside "@Variant(...)" of an earlier version's pen or brush.
    static bool penFromVariantBytes(const QByteArray &bytes, QPen *pen);
    static bool brushFromVariantBytes(const QByteArray &bytes, QBrush *brush);

    // A pen or brush a store hands back as Qt's own type (a store that is no
    // INI file keeps an earlier version's value that way): checked on the
    // bytes of its binary form, like the two above.
    static bool penFromStoredValue(const QVariant &value, QPen *pen);
    static bool brushFromStoredValue(const QVariant &value, QBrush *brush);

    static constexpr double maxWidth = 100.0;
};

#endif
