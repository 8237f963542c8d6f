#ifndef VORNA_STORE_CONFIGSTORE_H
#define VORNA_STORE_CONFIGSTORE_H

#include <QBrush>
#include <QCoreApplication>
#include <QDir>
#include <QPen>
#include <QString>
#include <QStringList>

class QWidget;
class Vorna;

// What the program remembers between runs, in the per-user settings store:
// read once at construction, written once at close; the meter's gain and
// serial number are stored as soon as they change. It places the window and
// sets the device and the working folder itself; what the window shows (its
// form and the curve style of every plot) goes through FormSettings.
class ConfigStore
{
    // The window's own texts, translated as the window's.
    Q_DECLARE_TR_FUNCTIONS(MainWindow)

public:
    // The stored values that the window's form shows.
    struct FormSettings
    {
        bool decimalPoint = true;
        QString doctor;
        QStringList codes;
        QStringList lots;
        QString owner;
        // The curves' line style, width and fill.
        QPen curvePen;
        QBrush curveBrush;
    };

    ConfigStore(QWidget *window, Vorna &vorna, QDir &workingDir);

    // The language number stored, or the system's.
    int readLanguage() const;
    // The rest, read once the language is set (the owner's default is translated).
    FormSettings read();
    // Size, place and maximized state, kept within the screens there are.
    void placeWindow();
    void write(int language, const FormSettings &form) const;

    // Until a gain or serial number has been stored, the device keeps its
    // own. True, with the serial number, when one was stored.
    bool loadMeterSettings(QString *serial);
    // Reads the device: the settings dialog sets it before this runs.
    void saveMeterSettings() const;

private:
    QWidget *window;
    Vorna &vorna;
    QDir &workingDir;
};

#endif
