#pragma once

#include <QWidget>

class MyApp;

// The application library's entry: shows the application root in `view`, the content view that the
// host has installed in its window, and titles that window. Reads no arguments and touches no settings.
MyApp* showApp(QWidget* view);
