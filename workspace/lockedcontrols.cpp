/*
 * Builds the window's AcquisitionControls from two lists: the controls locked while an acquisition
 * runs and those locked while points are picked for the average. It also passes on the callback
 * that locks the tab bar.
 */
#include "workspace/lockedcontrols.h"

#include "workspace/colorcombobox.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QList>
#include <QPlainTextEdit>

std::unique_ptr<AcquisitionControls> LockedControls::create(AcquisitionControls::Actions actions,
                                                            const Commands &commands,
                                                            const ImplantPanel::Fields &field,
                                                            std::function<void(bool)> lockTabs)
{
    // Holds the connect, zero, exit and average-button commands, which the averaging list does
    // not; the colour box and the notes are left out.
    const QList<QObject *> lockedWhileRunning{
        actions.connect,         field.code,        field.lot,
        field.reference,         field.tolerance,   field.sector,
        commands.newAcquisition, commands.open,     commands.save,
        commands.print,          commands.printPdf, commands.printPreview,
        commands.summaryMenu,    commands.clear,    commands.about,
        commands.help,           commands.settings, actions.zero,
        commands.averageButton,  commands.exit,     commands.newImplant,
    };
    // Print as PDF, the preview, clear, settings and exit are not in this list.
    const QList<QObject *> lockedWhileAveraging{
        commands.newAcquisition,
        commands.open,
        commands.save,
        commands.print,
        field.lot,
        field.code,
        field.reference,
        field.tolerance,
        field.sector,
        field.colour,
        field.notes,
        commands.newImplant,
    };
    return std::make_unique<AcquisitionControls>(actions, lockedWhileRunning, lockedWhileAveraging,
                                                 std::move(lockTabs));
}
