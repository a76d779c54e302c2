#include "host_window.h"

#include "platform_services.h"

#include <QGuiApplication>
#include <QScreen>

HostWindow::HostWindow(QWidget* parent) : QMainWindow(parent), view(new QWidget)
{
    setObjectName(QStringLiteral("hostWindow"));
    view->setObjectName(QStringLiteral("contentView"));
    resize(1100, 760);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // Installing the content would fit the window to the view's size hint; keep the window as it was.
    const QRect frame = geometry();
    setCentralWidget(view);
    setGeometry(frame);

    installPlatformServices();
}
