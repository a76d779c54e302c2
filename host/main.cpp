#include "app_delegate.h"
#include "host_window.h"
#include "main/app_entry.h"

#include <QApplication>
#include <QIcon>

namespace {

// The icon theme's sizes of the application icon, compiled in so that a run from the build tree shows the
// same icon as an installed one.
QIcon applicationIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256, 512})
        icon.addFile(QStringLiteral(":/icons/%1x%1/apps/" COUNTERSIDE_APP_ID ".png").arg(size));
    return icon;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // The desktop matches the window to its desktop entry (and so to the entry's name and icon) by this ID.
    QGuiApplication::setDesktopFileName(QStringLiteral(COUNTERSIDE_APP_ID));
    QApplication::setWindowIcon(applicationIcon());
    AppDelegate delegate;
    HostWindow window;
    showApp(window.contentView());
    window.show();
    return QApplication::exec();
}
