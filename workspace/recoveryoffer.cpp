/*
 * Asks whether to bring back an acquisition that the journal reports as abandoned, in a Yes/No box
 * whose default is Yes. On Yes, the doctor and patient go into the model and then into the line
 * edits, and the implants are restored. The journal is set aside whether the answer is Yes or No.
 */
#include "workspace/recoveryoffer.h"

#include "journal/journalrecovery.h"
#include "model/acquisition.h"

#include <QLineEdit>
#include <QMessageBox>

void RecoveryOffer::ask(const Window &window)
{
    JournalRecovery recovery;
    // When nothing is found, no question is shown and nothing is set aside.
    if (!recovery.findAbandoned())
        return;
    const bool recover =
        QMessageBox::question(window.parent, JournalRecovery::title(), recovery.question(),
                              QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::Yes) == QMessageBox::Yes;
    if (recover) {
        const JournalSession &restored = recovery.session();
        // The model first, so that the fields showing it are no edit; the
        // restored implants are unsaved all the same.
        window.acquisition->setDoctor(restored.doctor);
        window.acquisition->setPatient(restored.patient);
        window.doctor->setText(restored.doctor);
        window.patient->setText(restored.patient);
        JournalRecovery::restore(restored, window.acquisition->implants().last(),
                                 window.appendImplant);
        window.showRestored();
    }
    recovery.setAside();
}
