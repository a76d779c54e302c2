#include "main/app_entry.h"

#include "api/endpoints.h"
#include "main/my_app.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>

namespace {

QLayout* layoutOf(QWidget* view)
{
    QLayout* layout = view->layout();
    if (!layout) {
        layout = new QVBoxLayout(view);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    return layout;
}

// A service or enrollment address that is not https would send the shop's data, or put links on
// receipts, that anyone on the way could read or change; a request time limit below a second would fail
// requests to a service that is merely slow. Nothing starts with either.
void showStartProblems(QWidget* view, const QStringList& problems)
{
    const QString text = QCoreApplication::translate("AppEntry", "Tally Grove Rewards cannot start.") +
                         u'\n' + problems.join(u'\n');
    for (const QString& problem : problems)
        qWarning().noquote() << QStringLiteral("Tally Grove Rewards cannot start: ") + problem;
    auto* message = new QLabel(text, view);
    message->setObjectName(QStringLiteral("startProblem"));
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignCenter);
    message->setMargin(24);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layoutOf(view)->addWidget(message);
}

} // namespace

MyApp* showApp(QWidget* view)
{
    view->window()->setWindowTitle(MyApp::title);
    const QStringList problems = Endpoints::fromEnvironment().problems();
    if (!problems.isEmpty()) {
        showStartProblems(view, problems);
        return nullptr;
    }
    auto* app = new MyApp(view);
    layoutOf(view)->addWidget(app);
    app->show();
    return app;
}
