#include "app_delegate.h"
#include "host_window.h"
#include "main/app_entry.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    AppDelegate delegate;
    HostWindow window;
    showApp(window.contentView());
    window.show();
    return QApplication::exec();
}
