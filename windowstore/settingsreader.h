#ifndef VORNA_STORE_SETTINGSREADER_H
#define VORNA_STORE_SETTINGSREADER_H

#include <QBrush>
#include <QPen>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

class QSettings;
class QVariant;

// Reads typed values from a settings store. A value that is absent, or that
// does not hold the expected type (a hand-edited or damaged store), gives the
// caller's default instead of whatever a loose conversion would make of it.
class SettingsReader
{
public:
    explicit SettingsReader(QSettings &settings);

    int integer(const QString &key, int fallback) const;
    bool boolean(const QString &key, bool fallback) const;
    // These two leave *value alone and return false when there is no usable value.
    bool real(const QString &key, double *value) const;
    bool text(const QString &key, QString *value) const;
    QString text(const QString &key, const QString &fallback = QString()) const;
    QStringList textList(const QString &key) const;
    QSize size(const QString &key, const QSize &fallback) const;
    QPoint point(const QString &key, const QPoint &fallback) const;
    QPen pen(const QString &key, const QPen &fallback) const;
    QBrush brush(const QString &key, const QBrush &fallback) const;

private:
    QVariant value(const QString &key) const;

    QSettings &store;
};

#endif
