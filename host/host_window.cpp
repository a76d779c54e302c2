#include "host_window.h"

#include "platform_services.h"

#include <QApplication>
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

void HostWindow::bringToFront()
{
    // Back from the task bar, but still maximised or full screen if the cashier made it so.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
    if (QWidget* dialog = QApplication::activeModalWidget()) {
        dialog->raise();
        dialog->activateWindow();
    }
    // Where the desktop does not let a window take the keyboard by itself, the task bar shows that the
    // counter wants attention.
    QApplication::alert(this);
}
