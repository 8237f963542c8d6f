// Language switching, help and About.
#include "language/languagecommands.h"

#include "identity/apptranslator.h"
#include "identity/datafiles.h"
#include "identity/version.h"
#include "language/abouttext.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QFile>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QTextBrowser>
#include <QTranslator>
#include <QVBoxLayout>

namespace {

constexpr int kItalian = QLocale::Italian;
constexpr int kEnglish = QLocale::English;
const QString kItalianHelp = QStringLiteral("help_it.html");
const QString kEnglishHelp = QStringLiteral("help_en.html");
const QSize kHelpSize(800, 600);

// Built once at start-up, so the copyright years follow the clock of that moment.
const QString kAboutText = AboutText::build(QDate::currentDate().year());

// The page as the program reads all its 8-bit texts: Latin-1, up to the first
// zero byte. A missing file gives an empty page.
QString readHelpPage(const QString &fileName)
{
    QFile file(DataFiles::locate(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QByteArray bytes = file.readAll();
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return QString::fromLatin1(bytes);
}

// Numbers read the language's way everywhere: the default locale serves the
// texts the program builds and the widgets made from now on; the windows
// that exist take it too, so that their spin boxes and date boxes redraw.
void useLocaleOf(QLocale::Language language, QLocale::Country country)
{
    QLocale locale(language, country);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(locale);
    for (QWidget *window : QApplication::topLevelWidgets()) {
        window->setLocale(locale);
        // A spin box keeps the text it has until its value changes; setting
        // its special text again rewrites it in the new locale.
        for (QAbstractSpinBox *box : window->findChildren<QAbstractSpinBox *>())
            box->setSpecialValueText(box->specialValueText());
    }
}

void centreOnAvailableArea(QWidget *window)
{
    QRect frame = window->frameGeometry();
    frame.moveCenter(QApplication::primaryScreen()->availableGeometry().center());
    window->move(frame.topLeft());
}

} // namespace

LanguageCommands::LanguageCommands(QWidget *window, int &languageNumber, QAction *italian,
                                   QAction *english)
    : window(window), languageNumber(languageNumber), italian(italian), english(english)
{
}

void LanguageCommands::helpVorna()
{
    const QString page = readHelpPage(languageNumber == kItalian ? kItalianHelp : kEnglishHelp);

    auto *help = new QDialog(window, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                         Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                                         Qt::WindowCloseButtonHint);
    help->setWindowTitle(QStringLiteral("Vorna %1 - Help").arg(kVornaVersion));
    auto *browser = new QTextBrowser;
    browser->setHtml(page);
    auto *layout = new QVBoxLayout(help);
    layout->addWidget(browser);
    help->resize(kHelpSize);
    centreOnAvailableArea(help);
    help->setModal(false);
    help->show();
}

void LanguageCommands::aboutVorna()
{
    QMessageBox::about(window, QStringLiteral("About Vorna %1").arg(kVornaVersion), kAboutText);
}

void LanguageCommands::changeLanguageToItalian()
{
    languageNumber = kItalian;
    english->setChecked(false);
    italian->setChecked(true);
    useLocaleOf(QLocale::Italian, QLocale::Italy);
    QCoreApplication::removeTranslator(&appTranslator());
    qtTexts.useItalian();
}

void LanguageCommands::changeLanguageToEnglish()
{
    languageNumber = kEnglish;
    english->setChecked(true);
    italian->setChecked(false);
    useLocaleOf(QLocale::English, QLocale::UnitedKingdom);
    // The result is not looked at: without the file the texts stay Italian.
    loadEnglishTranslation(appTranslator());
    // Installed once only, however often English is chosen.
    QCoreApplication::removeTranslator(&appTranslator());
    QCoreApplication::installTranslator(&appTranslator());
    qtTexts.useEnglish();
}
