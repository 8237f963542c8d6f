#ifndef VORNA_TESTS_HELPERS_EVENTCOUNTER_H
#define VORNA_TESTS_HELPERS_EVENTCOUNTER_H

#include <QEvent>
#include <QObject>

// Counts the events of one type that reach one object (its paints, its
// layout requests), from its creation on.
class EventCounter : public QObject
{
public:
    EventCounter(QObject *watched, QEvent::Type type) : type(type)
    {
        watched->installEventFilter(this);
    }

    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == type)
            ++count;
        return false;
    }

private:
    QEvent::Type type;
};

#endif
