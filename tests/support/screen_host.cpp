/*
 * Opens screens on a navigator and records how they end. openScreen hands the task from push() to
 * a coroutine that shares a ScreenOutcome with the caller and fills it in when the task ends.
 * ScreenHost keeps the outcome of the screen it opened last.
 */
#include "support/screen_host.h"

#include "ui/interface_language.h"
#include "ui/navigator.h"
#include "ui/screen.h"

#include <QCoro/QCoroTask>
#include <QTest>

namespace {

// Both parameters are taken by value, so the coroutine's own frame keeps the task and the outcome
// alive while it is suspended.
QCoro::Task<> awaitClosing(QCoro::Task<std::optional<QVariant>> closing,
                           std::shared_ptr<ScreenOutcome> outcome)
{
    try {
        outcome->result = co_await std::move(closing);
        outcome->closed = true;
    } catch (const ScreenDropped&) {
        outcome->dropped = true;
    }
}

} // namespace

std::shared_ptr<ScreenOutcome> openScreen(Navigator& navigator, Screen* screen)
{
    auto outcome = std::make_shared<ScreenOutcome>();
    awaitClosing(navigator.push(screen), outcome);
    return outcome;
}

ScreenHost::ScreenHost(QSize size)
{
    // The screens speak the language the counter would start in: English under the tests' environment,
    // with its plural forms ("1 point").
    InterfaceLanguage::apply(InterfaceLanguage::startChoice(InterfaceLanguage::systemChoice));
    navigator.resize(size);
    navigator.show();
    if (!QTest::qWaitForWindowActive(&navigator))
        qWarning("the screens' window did not become active");
}

void ScreenHost::open(Screen* screen)
{
    // From here closed() and result() speak of this screen alone; an earlier one still reports to
    // its own outcome.
    outcome = openScreen(navigator, screen);
}

void ScreenHost::openBase(const QString& title)
{
    navigator.replaceAll(new Screen(title));
}

QWidget* ScreenHost::backButton() const
{
    QWidget* frame = navigator.currentWidget();
    return frame ? frame->findChild<QWidget*>(QStringLiteral("backButton")) : nullptr;
}
