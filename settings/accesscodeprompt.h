#ifndef VORNA_SETTINGS_ACCESSCODEPROMPT_H
#define VORNA_SETTINGS_ACCESSCODEPROMPT_H

#include <QDialog>

class QLabel;
class QLineEdit;

// The small window that asks for the settings access code. It has no parent
// and only a title bar with a system menu; "Ok" accepts it, closing it
// cancels. What is typed is masked and stays in the field between attempts.
class AccessCodePrompt : public QDialog
{
    Q_OBJECT

public:
    AccessCodePrompt();

    void setAttempt(int attempt);
    QString code() const;

private:
    QLabel *attemptLabel = nullptr;
    QLineEdit *codeLineEdit = nullptr;
};

#endif
