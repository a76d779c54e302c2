#include "app_delegate.h"
#include "host_window.h"
#include "main/app_entry.h"
#include "single_instance.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QIcon>
#include <chrono>

using namespace std::chrono_literals;

namespace {

// How long a second start waits for the running counter to answer, busy as it may be.
constexpr auto handOverLimit = 10s;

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
    // A second window would contend with the first for the till link's port and the keyring.
    SingleInstance session(SingleInstance::sessionFolder(), SingleInstance::sessionName());
    switch (session.start(handOverLimit)) {
    case SingleInstance::Start::First:
        break;
    case SingleInstance::Start::Shown:
        qInfo().noquote() << QCoreApplication::translate(
            "counterside",
            "Tally Grove Rewards already runs in this desktop session: its window is now in front.");
        return 0;
    case SingleInstance::Start::Unanswered:
        qWarning().noquote() << QCoreApplication::translate(
            "counterside", "Tally Grove Rewards already runs in this desktop session but does not answer.");
        return 1;
    }

    // The desktop matches the window to its desktop entry (and so to the entry's name and icon) by this ID.
    QGuiApplication::setDesktopFileName(QStringLiteral(COUNTERSIDE_APP_ID));
    QApplication::setWindowIcon(applicationIcon());
    AppDelegate delegate;
    HostWindow window;
    QObject::connect(&session, &SingleInstance::showRequested, &window, [&window] {
        window.bringToFront();
        qInfo().noquote() << QCoreApplication::translate(
            "counterside", "Tally Grove Rewards was started again: its window is brought to the front.");
    });
    showApp(window.contentView());
    window.show();
    return QApplication::exec();
}
