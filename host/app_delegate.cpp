/*
 * Makes Qt quit after the last window closes.
 */
#include "app_delegate.h"

#include <QGuiApplication>

AppDelegate::AppDelegate(QObject* parent) : QObject(parent)
{
    // This static setting outlives the delegate.
    QGuiApplication::setQuitOnLastWindowClosed(applicationShouldTerminateAfterLastWindowClosed());
}
