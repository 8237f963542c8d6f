#include "device/portname.h"

namespace {
bool isNumber(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}
} // namespace

QString PortName::normalized(const QString &typed)
{
    QString name = typed.trimmed();
    const QString deviceNamespace = QStringLiteral("\\\\.\\");
    QString bare = name.startsWith(deviceNamespace) ? name.mid(deviceNamespace.size()) : name;
    if (bare.startsWith(QLatin1String("COM"), Qt::CaseInsensitive))
        bare = bare.mid(3).trimmed();
    if (!isNumber(bare))
        return name;
    // "05" and "5" are one port; the number itself is what the meter's port
    // has always been stored as.
    bool ok = false;
    const int number = bare.toInt(&ok);
    return ok ? QString::number(number) : name;
}
