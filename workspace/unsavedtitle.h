#ifndef VORNA_WORKSPACE_UNSAVEDTITLE_H
#define VORNA_WORKSPACE_UNSAVEDTITLE_H

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class Acquisition;

// Shows in the window's title bar whether the acquisition holds unsaved data
// (samples or edits): the title then ends in " *". Only the title on screen
// changes; the window's own title (windowTitle()) stays the plain program or
// file title the commands set. It looks a few times a second, since samples
// and edits reach the acquisition by many paths.
class UnsavedTitle : public QObject
{
    Q_OBJECT

public:
    UnsavedTitle(QWidget *window, const Acquisition &acquisition, QObject *parent = nullptr);

    static QString mark() { return QStringLiteral(" *"); }
    // Brings the title on screen up to date now.
    void update();

    static constexpr int intervalMs = 250;

private:
    QPointer<QWidget> window;
    const Acquisition &acquisition;
    QTimer timer;
};

#endif
