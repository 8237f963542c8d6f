/*
 * From construction on, a timer runs every 250 ms. On each tick it writes the window's title, plus
 * " *" while the acquisition is unsaved, to the native window handle, and only when that text
 * differs.
 */
#include "workspace/unsavedtitle.h"

#include "model/acquisition.h"

#include <QWindow>

UnsavedTitle::UnsavedTitle(QWidget *window, const Acquisition &acquisition, QObject *parent)
    : QObject(parent), window(window), acquisition(acquisition)
{
    timer.setInterval(intervalMs);
    connect(&timer, &QTimer::timeout, this, &UnsavedTitle::update);
    timer.start();
}

void UnsavedTitle::update()
{
    // The QPointer reads null once the window is destroyed.
    if (!window || !window->windowHandle())
        return;
    const QString shown = window->windowTitle() + (acquisition.unsaved() ? mark() : QString());
    if (window->windowHandle()->title() != shown)
        window->windowHandle()->setTitle(shown);
}
