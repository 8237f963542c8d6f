/*
 * Reads typed values from a QSettings store, checking each stored variant's type before converting
 * it, so a value of the wrong kind gives the caller's default or a false result instead of a loose
 * conversion. Every public reader fetches the raw variant through value(), and two small helpers
 * decide whether that variant is text or a number. Pens and brushes go to CurveStyleText: text is
 * read in its plain form, and anything else is read as a stored value of the earlier form. The
 * reader holds only a reference to the store, so the QSettings must outlive it.
 */
#include "windowstore/settingsreader.h"

#include "windowstore/curvestyletext.h"

#include <cmath>

#include <QMetaType>
#include <QSettings>
#include <QVariant>

namespace {

// Text-based stores (INI files, the registry) give numbers and booleans back
// as text, so text is accepted wherever its content is valid.
bool isText(const QVariant &v)
{
    // Only QString counts as text; a QByteArray or any other type does not.
    return v.userType() == QMetaType::QString;
}

// Integer and floating types of any width count as numbers; a Bool does not, so integer() gives
// the fallback for a stored bool.
bool isNumber(const QVariant &v)
{
    switch (v.userType()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

} // namespace

SettingsReader::SettingsReader(QSettings &settings) : store(settings)
{
}

QVariant SettingsReader::value(const QString &key) const
{
    return store.value(key);
}

int SettingsReader::integer(const QString &key, int fallback) const
{
    const QVariant v = value(key);
    // A bool, size or list is refused here before toInt could turn it into some number.
    if (!isText(v) && !isNumber(v))
        return fallback;
    bool ok = false;
    // Text such as "12.5" or "abc" fails the conversion and gives the fallback.
    const int result = v.toInt(&ok);
    return ok ? result : fallback;
}

bool SettingsReader::boolean(const QString &key, bool fallback) const
{
    const QVariant v = value(key);
    if (v.userType() == QMetaType::Bool)
        return v.toBool();
    if (isNumber(v))
        return v.toDouble() != 0.0;
    if (!isText(v))
        return fallback;
    // Only four words are accepted, ignoring case and surrounding spaces: " TRUE " gives true,
    // while "yes" gives the fallback.
    const QString word = v.toString().trimmed().toLower();
    if (word == QLatin1String("true") || word == QLatin1String("1"))
        return true;
    if (word == QLatin1String("false") || word == QLatin1String("0"))
        return false;
    return fallback;
}

bool SettingsReader::real(const QString &key, double *result) const
{
    const QVariant v = value(key);
    if (!isText(v) && !isNumber(v))
        return false;
    bool ok = false;
    const double number = v.toDouble(&ok);
    // "nan" and "inf" convert, but are no value to work with.
    ok = ok && std::isfinite(number);
    // *result is written only on success, so callers can preset their default in it.
    if (ok)
        *result = number;
    return ok;
}

bool SettingsReader::text(const QString &key, QString *result) const
{
    const QVariant v = value(key);
    // Numbers and bools come back as their text; a list, size or binary value is refused and
    // *result is left as it was.
    if (!isText(v) && !isNumber(v) && v.userType() != QMetaType::Bool)
        return false;
    *result = v.toString();
    return true;
}

QString SettingsReader::text(const QString &key, const QString &fallback) const
{
    // Preset with the fallback because the pointer overload leaves it unchanged when it fails.
    QString result = fallback;
    text(key, &result);
    return result;
}

QStringList SettingsReader::textList(const QString &key) const
{
    const QVariant v = value(key);
    // A single text comes back as a one-item list.
    if (v.userType() == QMetaType::QStringList || isText(v))
        return v.toStringList();
    // A list with an item QSettings writes in a marked form ("@@...",
    // "@String(...)") comes back as a list of variants.
    if (v.userType() != QMetaType::QVariantList)
        return {};
    QStringList texts;
    for (const QVariant &item : v.toList()) {
        // One item of another type rejects the whole list, which then comes back empty.
        if (!isText(item))
            return {};
        texts << item.toString();
    }
    return texts;
}

QSize SettingsReader::size(const QString &key, const QSize &fallback) const
{
    const QVariant v = value(key);
    if (v.userType() != QMetaType::QSize)
        return fallback;
    const QSize result = v.toSize();
    // A stored size with a negative side gives the fallback.
    return result.isValid() ? result : fallback;
}

QPoint SettingsReader::point(const QString &key, const QPoint &fallback) const
{
    const QVariant v = value(key);
    // Only the type is checked; any point is taken as stored.
    return v.userType() == QMetaType::QPoint ? v.toPoint() : fallback;
}

QPen SettingsReader::pen(const QString &key, const QPen &fallback) const
{
    const QVariant v = value(key);
    QPen result;
    // Any variant that is not text, including the invalid one for an absent key, is handed to
    // penFromStoredValue, and a false return from either reader gives the fallback.
    const bool drawable = isText(v) ? CurveStyleText::penFromText(v.toString(), &result)
                                    : CurveStyleText::penFromStoredValue(v, &result);
    return drawable ? result : fallback;
}

QBrush SettingsReader::brush(const QString &key, const QBrush &fallback) const
{
    const QVariant v = value(key);
    QBrush result;
    const bool drawable = isText(v) ? CurveStyleText::brushFromText(v.toString(), &result)
                                    : CurveStyleText::brushFromStoredValue(v, &result);
    return drawable ? result : fallback;
}
