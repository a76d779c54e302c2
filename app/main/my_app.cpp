#include "main/my_app.h"

#include "main/app_start_page.h"
#include "main/seed_palette.h"
#include "ui/navigator.h"

#include <QApplication>
#include <QLocale>
#include <QVBoxLayout>

MyApp::MyApp(QWidget* parent) : QWidget(parent), screens(new Navigator(this))
{
    setObjectName(QStringLiteral("myApp"));
    setWindowTitle(title);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    QLocale::setDefault(english);
    setLocale(english);
    // Set for the whole application so that message boxes, which are windows of their own, match.
    QApplication::setPalette(seedPalette(seedColor));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(screens);
    screens->replaceAll(new AppStartPage);
}
