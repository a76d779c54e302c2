#include "app_delegate.h"
#include "host_window.h"
#include "main/app_entry.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

namespace {

// The window's icon, compiled in so that a run from the build tree shows the same icon as an installed
// one: the sizes the build puts in the resources.
QIcon applicationIcon()
{
    QIcon icon;
    const QDir sizes(QStringLiteral(":/icons"));
    for (const QString& size : sizes.entryList(QDir::Dirs))
        icon.addFile(sizes.filePath(size + QStringLiteral("/apps/" COUNTERSIDE_APP_ID ".png")));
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
