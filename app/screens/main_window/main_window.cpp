#include "screens/main_window/main_window.h"

#include "api/api.h"

MainWindow::MainWindow(QWidget* parent) : Screen(tr("Tally Grove"), parent), api(API::create())
{
    setObjectName(QStringLiteral("mainWindow"));
}
