#include "main/my_app.h"

#include "api/api.h"
#include "failure/failure.h"
#include "main/app_start_page.h"
#include "main/seed_palette.h"
#include "ui/interface_language.h"
#include "ui/navigator.h"

#include <QApplication>
#include <QDebug>
#include <QVBoxLayout>

namespace {

// The workstation's language, or the system's when the preferences cannot be read: the counter starts
// either way, and the store's failure shows where the store is used.
QString storedLanguage()
{
    try {
        return API::language();
    } catch (const StorageError& error) {
        qWarning().noquote() << "The interface language could not be read:" << displayText(error);
        return InterfaceLanguage::systemChoice;
    }
}

} // namespace

MyApp::MyApp(QWidget* parent) : QWidget(parent), screens(new Navigator(this))
{
    setObjectName(QStringLiteral("myApp"));
    setWindowTitle(title);
    // Before the first screen is built, so that every screen starts in the language.
    InterfaceLanguage::apply(InterfaceLanguage::startChoice(storedLanguage()));
    // Set for the whole application so that message boxes, which are windows of their own, match.
    QApplication::setPalette(seedPalette(seedColor));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(screens);
    screens->replaceAll(new AppStartPage);
}
