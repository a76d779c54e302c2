#pragma once

#include <QWidget>

class MyApp;

// The application library's entry: shows the application root in `view`, the content view that the
// host has installed in its window, and titles that window. Reads no arguments and touches no settings.
// When the configured service or enrollment address cannot be used, it shows why instead, writes the
// same text to the console, and returns nullptr.
MyApp* showApp(QWidget* view);
