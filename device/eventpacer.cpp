/*
 * Lets pending events run once, then sleeps the calling thread.
 */
#include "device/eventpacer.h"

#include <QCoreApplication>
#include <QThread>

void EventPacer::pause(int ms)
{
    QCoreApplication::processEvents();
    QThread::msleep(static_cast<unsigned long>(ms));
}
