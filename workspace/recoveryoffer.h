#ifndef VORNA_WORKSPACE_RECOVERYOFFER_H
#define VORNA_WORKSPACE_RECOVERYOFFER_H

#include <functional>

class Acquisition;
class Implant;
class QLineEdit;
class QWidget;

// The acquisition an earlier run left in its journal, offered back once the
// window is up: restored into the window's acquisition when the user agrees,
// set aside either way.
class RecoveryOffer
{
public:
    struct Window
    {
        // Parent of the question.
        QWidget *parent = nullptr;
        Acquisition *acquisition = nullptr;
        QLineEdit *doctor = nullptr;
        QLineEdit *patient = nullptr;
        // A new implant tab, whose implant is returned.
        std::function<Implant *()> appendImplant;
        // The restored implants are drawn and the first is shown.
        std::function<void()> showRestored;
    };

    static void ask(const Window &window);
};

#endif
