#include "main/app_entry.h"

#include "main/my_app.h"

#include <QLayout>
#include <QVBoxLayout>

MyApp* showApp(QWidget* view)
{
    auto* app = new MyApp(view);
    QLayout* layout = view->layout();
    if (!layout) {
        layout = new QVBoxLayout(view);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    layout->addWidget(app);
    view->window()->setWindowTitle(MyApp::title);
    app->show();
    return app;
}
