#ifndef VORNA_FILES_FILECOMMANDS_H
#define VORNA_FILES_FILECOMMANDS_H

#include <QCoreApplication>
#include <QDir>
#include <QList>
#include <QMessageBox>
#include <QString>

#include <functional>

class Acquisition;
class Implant;
class QWidget;

// The file commands of the main window: save, open, and the unsaved-data
// prompt that guards every action that would throw the acquisition away.
// The window keeps the implant list, the file name and the working folder;
// these commands read and update them, and show the file name in its title.
class FileCommands
{
    // The window's own texts, translated as the window's.
    Q_DECLARE_TR_FUNCTIONS(MainWindow)

public:
    // What the window does for an opened file.
    struct WindowHooks
    {
        std::function<void()> clearQuietly;              // a new, empty acquisition, without asking
        std::function<Implant *()> appendImplant;        // a new implant tab
        std::function<void(QString, QString)> showNames; // doctor and patient
        std::function<void()> showFirstImplant;
        std::function<void(QString)> saved; // the acquisition was written to this file
        std::function<void()> opened;       // a file was read whole into the acquisition
    };

    FileCommands(QWidget *window, Acquisition &acquisition, QString &fileName, QDir &workingDir,
                 WindowHooks hooks);

    // True when the acquisition may be thrown away: nothing unsaved, or the
    // user discarded it, or saved it and the file was written. A save that
    // wrote nothing (dialog cancelled, replacement declined, write failed)
    // answers as Cancel does.
    bool askSaveChanges();
    // The close after too many wrong access codes cannot be refused, but
    // unsaved data is not thrown away without asking: Save or Discard, asked
    // again until the data is saved or the user discards it.
    void saveBeforeForcedClose();
    // True only when the acquisition was written to a file.
    bool saveAcquisition();
    void openAcquisition();
    // Opens this file in place of the acquisition (asked about beforehand).
    void openFile(const QString &name);
    bool readAcquisitionFile(const QString &name);

private:
    bool anyUnsaved() const;
    // The one unsaved-data question; preferred is the default button
    // (NoButton: the box's own choice).
    QMessageBox::StandardButton askToSave(QMessageBox::StandardButtons buttons,
                                          QMessageBox::StandardButton preferred);
    bool confirmReplace(const QString &name);

    QWidget *window;
    Acquisition &acquisition;
    QString &fileName;
    QDir &workingDir;
    WindowHooks hooks;
};

#endif
