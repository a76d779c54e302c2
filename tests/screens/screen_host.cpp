/*
 * Runs each opened screen in a coroutine that waits for it to close.
 */
#include "screen_host.h"

#include "ui/screen.h"

#include <QCoro/QCoroTask>

namespace {

QCoro::Task<> awaitClosing(Navigator* navigator, Screen* screen, std::shared_ptr<ScreenHost::Closing> closing)
{
    closing->result = co_await navigator->push(screen);
    closing->done = true;
}

} // namespace

ScreenHost::ScreenHost()
{
    navigator.resize(480, 640);
    navigator.show();
}

void ScreenHost::open(Screen* screen)
{
    // Each opening gets a fresh record. The coroutine shares ownership, so a screen closing later
    // still writes to its own.
    closing = std::make_shared<Closing>();
    awaitClosing(&navigator, screen, closing);
}

void ScreenHost::openBase()
{
    navigator.replaceAll(new Screen(QStringLiteral("Base")));
}
