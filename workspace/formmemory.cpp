/*
 * Moves the remembered settings between ConfigStore and the window. read puts them into the form
 * and the acquisition at the start. write gathers what the form shows into one FormSettings and
 * stores it with the current language. writeOnChange makes the store call write after edits to the
 * doctor, the code and lot lists, or the given actions. keep and forgetUnkept use KeptEntries to
 * hold the doctor, codes and lots that reached a file, so entries that were never saved are
 * dropped when the acquisition goes.
 */
#include "workspace/formmemory.h"

#include "language/languagecommands.h"
#include "model/acquisition.h"
#include "windowstore/configstore.h"
#include "workspace/curvestylemenu.h"
#include "workspace/implantpanel.h"
#include "workspace/implantreadouts.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

FormMemory::FormMemory(ConfigStore &store, LanguageCommands &languages, const int &language,
                       Acquisition &acquisition, const Form &form, QObject *parent)
    : QObject(parent)
    , store(store)
    , languages(languages)
    , language(language)
    , acquisition(acquisition)
    , form(form)
{
}

void FormMemory::read()
{
    // Any stored value other than Italian gives English.
    if (store.readLanguage() == QLocale::Italian)
        languages.changeLanguageToItalian();
    else
        languages.changeLanguageToEnglish();
    store.placeWindow();

    const ConfigStore::FormSettings stored = store.read();
    form.decimals->setChecked(stored.decimalPoint);
    // The readouts' decimals are set directly, because setChecked does not emit triggered and so
    // would not reach them.
    form.readouts->setDecimals(stored.decimalPoint);
    form.curveStyle->setStyle(stored.curvePen, stored.curveBrush);
    // The model first: the remembered doctor is no edit.
    acquisition.setDoctor(stored.doctor);
    form.doctor->setText(stored.doctor);
    // kept starts from the stored values, so what was remembered counts as kept and survives
    // forgetUnkept.
    kept.load(stored.doctor, stored.codes, stored.lots);
    form.panel->offer(stored.codes, stored.lots);
    form.owner->setText(stored.owner);
}

void FormMemory::write()
{
    ConfigStore::FormSettings shown;
    shown.decimalPoint = form.decimals->isChecked();
    shown.codes = form.panel->codes();
    shown.lots = form.panel->lots();
    shown.owner = form.owner->text();
    shown.doctor = acquisition.doctor();
    shown.curvePen = form.curveStyle->pen();
    shown.curveBrush = form.curveStyle->brush();
    // language is read through the reference at write time, so the language chosen last is the one
    // stored.
    store.write(language, shown);
}

void FormMemory::writeOnChange(const QList<QAction *> &actions)
{
    // The edits only signal changed; the store decides when to call write.
    store.writeOnChange([this] { write(); });
    connect(form.doctor, &QLineEdit::textChanged, &store, &ConfigStore::changed);
    store.watch(form.panel->fields().code->model());
    store.watch(form.panel->fields().lot->model());
    for (QAction *action : actions)
        connect(action, &QAction::triggered, &store, &ConfigStore::changed);
}

void FormMemory::keep()
{
    kept.keep(acquisition);
}

void FormMemory::forgetUnkept(bool closing)
{
    // A new acquisition keeps the doctor in view; only the remembered one is kept.
    if (closing && acquisition.doctor() != kept.doctor()) {
        acquisition.setDoctor(kept.doctor());
        form.doctor->setText(kept.doctor());
    }
    // This runs on every call, closing or not; only the doctor depends on closing.
    form.panel->forgetUnkept(kept.codes(), kept.lots());
}
