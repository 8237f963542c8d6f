#ifndef VORNA_WORKSPACE_FORMMEMORY_H
#define VORNA_WORKSPACE_FORMMEMORY_H

#include "workspace/keptentries.h"

#include <QList>
#include <QObject>

class Acquisition;
class ConfigStore;
class CurveStyleMenu;
class ImplantPanel;
class ImplantReadouts;
class LanguageCommands;
class QAction;
class QLabel;
class QLineEdit;

// What the window remembers between runs, shown in the form at the start and
// taken from it to be stored (ConfigStore stores it): the language, the
// decimals, the curve style, the doctor, the codes and lots kept from files
// and the owner.
class FormMemory : public QObject
{
    Q_OBJECT

public:
    // The parts of the window that show what is remembered.
    struct Form
    {
        QAction *decimals = nullptr;
        QLineEdit *doctor = nullptr;
        QLabel *owner = nullptr;
        ImplantPanel *panel = nullptr;
        CurveStyleMenu *curveStyle = nullptr;
        ImplantReadouts *readouts = nullptr;
    };

    // language: the window's language number, which the language commands set.
    FormMemory(ConfigStore &store, LanguageCommands &languages, const int &language,
               Acquisition &acquisition, const Form &form, QObject *parent = nullptr);

    void read();
    void write();
    // From now on a change is written soon; after the slots of actions, the
    // actions that change what is remembered.
    void writeOnChange(const QList<QAction *> &actions);
    // The acquisition is in a file now: its doctor, codes and lots are kept.
    void keep();
    // The acquisition goes (saved, or discarded after the question): what was
    // typed for it and never reached a file is not offered again, and at the
    // close the doctor remembered is the one last saved.
    void forgetUnkept(bool closing);

private:
    ConfigStore &store;
    LanguageCommands &languages;
    const int &language;
    Acquisition &acquisition;
    Form form;
    KeptEntries kept;
};

#endif
