/*
 * Runs a single-shot timer that an application-wide event filter pushes back on user input. The
 * constructor needs an existing QCoreApplication and only installs the filter; the wait itself
 * begins with start().
 */
#include "staff/idle_watch.h"

#include <QCoreApplication>
#include <QEvent>

IdleWatch::IdleWatch(QObject* parent) : QObject(parent)
{
    quiet.setSingleShot(true);
    // Precise, though minutes are what matter: a coarse timer may be off by 5%, 15 seconds in 5 minutes.
    quiet.setTimerType(Qt::PreciseTimer);
    quiet.setInterval(std::chrono::minutes(5));
    connect(&quiet, &QTimer::timeout, this, &IdleWatch::idle);
    QCoreApplication::instance()->installEventFilter(this);
}

IdleWatch::~IdleWatch()
{
    // The application object may already be gone when a watch outlives it.
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

void IdleWatch::setTimeout(std::chrono::milliseconds timeout)
{
    quiet.setInterval(timeout);
    if (quiet.isActive())
        quiet.start();
}

void IdleWatch::start()
{
    quiet.start();
}

void IdleWatch::stop()
{
    quiet.stop();
}

bool IdleWatch::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
        // After idle() the single-shot timer is inactive, so input alone does not begin a new
        // wait; start() does.
        if (quiet.isActive())
            quiet.start();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
