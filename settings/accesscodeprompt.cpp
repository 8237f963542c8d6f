/*
 * Builds the prompt top to bottom: the request, the attempt line that setAttempt fills, the masked
 * code field and the Ok button.
 */
#include "settings/accesscodeprompt.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// CustomizeWindowHint together with these hints gives a title bar with a system menu and close
// button only. With no parent, the prompt is a window of its own.
AccessCodePrompt::AccessCodePrompt()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    auto *layout = new QVBoxLayout(this);
    // The texts are translated under the SettingsDialog context, so they share that dialog's
    // translations.
    layout->addWidget(new QLabel(QCoreApplication::translate(
        "SettingsDialog", "Inserire la password di modifica delle impostazioni:")));

    attemptLabel = new QLabel;
    attemptLabel->setObjectName(QStringLiteral("attemptLabel"));
    layout->addWidget(attemptLabel);

    codeLineEdit = new QLineEdit;
    codeLineEdit->setObjectName(QStringLiteral("codeLineEdit"));
    codeLineEdit->setEchoMode(QLineEdit::Password);
    layout->addWidget(codeLineEdit);

    auto *okButton = new QPushButton(QStringLiteral("Ok"));
    okButton->setObjectName(QStringLiteral("okButton"));
    // As the default button, Ok is pressed by Enter in the code field.
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(okButton);
}

void AccessCodePrompt::setAttempt(int attempt)
{
    // The attempt number is filled into the translated text, so the caller's count starts at 1.
    attemptLabel->setText(
        QCoreApplication::translate("SettingsDialog", "(Tentativo %1 di 3)").arg(attempt));
}

QString AccessCodePrompt::code() const
{
    return codeLineEdit->text();
}
