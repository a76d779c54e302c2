/*
 * Switches one stack between three pages: a check page, a navigator for signing in, and the
 * content. The first check() finds out whether sign-in is required and sets the known flag; until
 * then _redraw changes nothing. After that the session's changed signal leads to _redraw, which
 * locks or unlocks from the session's state alone. Ctrl+L, the idle watch and a deactivated person
 * therefore only call lock() on the session and leave the pages to that path.
 */
#include "screens/staff/staff_gate.h"

#include "failure/failure.h"
#include "screens/staff/sign_in_screen.h"
#include "staff/staff.h"
#include "staff/staff_session.h"
#include "ui/keys.h"
#include "ui/navigator.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <utility>

StaffGate::StaffGate(QWidget* content, std::shared_ptr<Staff> staff, std::shared_ptr<StaffSession> session,
                     std::shared_ptr<API> api, QWidget* parent)
    : QStackedWidget(parent), content(content), staff(std::move(staff)), session(std::move(session)),
      api(std::move(api))
{
    setObjectName(QStringLiteral("staffGate"));
    checkPage = _buildCheckPage();
    lockScreens = new Navigator(this);
    lockScreens->setObjectName(QStringLiteral("lockNavigator"));
    addWidget(checkPage);
    addWidget(lockScreens);
    addWidget(content);
    setCurrentWidget(checkPage);

    // The constructor's parameters hide the members of the same name and have been moved from, so
    // the members are reached through this.
    connect(this->session.get(), &StaffSession::changed, this, &StaffGate::_redraw);
    connect(this->staff.get(), &Staff::settingsChanged, this, [this] { _loadSettings(); });
    connect(this->staff.get(), &Staff::enabledChanged, this, [this] { _loadSettings(); });
    connect(this->staff.get(), &Staff::peopleChanged, this, [this] { _followSignedIn(); });
    connect(&idle, &IdleWatch::idle, this, [this] { this->session->lock(); });
    onKeys(content, {QKeySequence(Qt::CTRL | Qt::Key_L)}, [this] { this->session->lock(); });
    // A QCoro task starts at once and runs on when its handle is dropped, so nothing has to wait
    // for it here.
    check();
}

bool StaffGate::isLocked() const
{
    return currentWidget() == lockScreens;
}

QWidget* StaffGate::_buildCheckPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("staffCheckPage"));
    checkFailure = new QLabel(page);
    checkFailure->setObjectName(QStringLiteral("staffCheckFailure"));
    checkFailure->setWordWrap(true);
    checkFailure->setAlignment(Qt::AlignCenter);
    retryButton = new QPushButton(page);
    retryButton->setObjectName(QStringLiteral("staffCheckRetryButton"));
    retryButton->setAutoDefault(true);
    retryButton->hide();
    connect(retryButton, &QPushButton::clicked, this, [this] { check(); });
    auto* layout = new QVBoxLayout(page);
    layout->addStretch(1);
    layout->addWidget(checkFailure);
    layout->addWidget(retryButton, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return page;
}

QCoro::Task<> StaffGate::check()
{
    // The gate may be destroyed while a read is awaited. The QPointer tells whether it still
    // exists, and the shared pointers held by the coroutine keep the store and the session alive
    // until it ends.
    QPointer self(this);
    const std::shared_ptr<Staff> store = staff;
    const std::shared_ptr<StaffSession> signIns = session;
    // Hidden while the read runs, so a second one cannot be started by clicking again.
    retryButton->hide();
    checkFailure->clear();
    try {
        const bool on = co_await store->isEnabled();
        if (!self)
            co_return;
        // Set before setRequired, so that a changed signal raised from there already gets past the
        // guard in _redraw.
        known = true;
        if (on != signIns->isRequired())
            signIns->setRequired(on);
        // _loadSettings handles its own failures, so unreadable settings do not end in the catch
        // below and bring up the retry button.
        if (on)
            co_await _loadSettings();
    } catch (...) {
        // Neither copy could be read: the counter stays closed rather than open to anyone.
        if (self) {
            checkFailure->setText(tr("Could not find out whether cashiers sign in: ") +
                                  failureText(std::current_exception()));
            retryButton->setText(tr("Try again"));
            retryButton->setAccessibleName(tr("Try again"));
            retryButton->show();
            giveKeyboard(retryButton, Qt::OtherFocusReason);
        }
    }
    // Runs after a failure too: when the first read fails, known is still false, so _redraw
    // returns and the check page stays with its message.
    if (self)
        _redraw();
}

QCoro::Task<> StaffGate::_loadSettings()
{
    QPointer self(this);
    const std::shared_ptr<Staff> store = staff;
    const std::shared_ptr<StaffSession> signIns = session;
    try {
        const StaffSettings settings = co_await store->settings();
        // The limits belong to the session and are set even if the gate has gone; the idle watch
        // is a member of the gate and needs the check.
        signIns->setLimits(settings.limits);
        if (self)
            idle.setTimeout(std::chrono::minutes(settings.idleMinutes));
    } catch (...) {
        // The defaults stay; the sign-in screen tells of a file it cannot read.
    }
}

QCoro::Task<> StaffGate::_followSignedIn()
{
    if (!session->isSignedIn())
        co_return;
    const std::shared_ptr<Staff> store = staff;
    const std::shared_ptr<StaffSession> signIns = session;
    try {
        const std::vector<Person> everyone = co_await store->people();
        // Asked for after the await, because the person may have signed out or changed while the
        // list was being read.
        const std::optional<Person> current = signIns->person();
        if (!current)
            co_return;
        // Matched by id, since name and role are what may have changed. A person missing from the
        // list is treated like a deactivated one, and an unchanged person is not signed in again.
        const auto now = std::find_if(everyone.begin(), everyone.end(),
                                      [&current](const Person& person) { return person.id == current->id; });
        if (now == everyone.end() || !now->active)
            signIns->lock();
        else if (now->role != current->role || now->name != current->name)
            signIns->signIn(*now);
    } catch (...) {
        // The file could not be read: whoever is signed in stays until the next change or lock.
    }
}

void StaffGate::_redraw()
{
    if (!known)
        return;
    if (session->isRequired() && !session->isSignedIn())
        _lock();
    else
        _unlock();
}

void StaffGate::_lock()
{
    // Stopped before the early return, so the idle watch does not run on while the gate is locked.
    idle.stop();
    if (isLocked())
        return;
    // Noted before dialogs close and the page changes, as both move the focus. isAncestorOf stays
    // within one window, so a field in an open dialog is not remembered.
    QWidget* focused = QApplication::focusWidget();
    if (focused && content->isAncestorOf(focused))
        contentFocus = focused;
    // An open question of the content is cancelled: whoever signs in next did not ask it.
    for (QDialog* dialog : content->findChildren<QDialog*>()) {
        if (dialog->isVisible())
            dialog->reject();
    }
    setCurrentWidget(lockScreens);
    lockScreens->replaceAll(new SignInScreen(staff, session, api));
}

void StaffGate::_unlock()
{
    if (session->isRequired())
        idle.start();
    else
        idle.stop();
    // Reached on each change of the session that leaves the content open; returning here keeps the
    // keyboard where the cashier has it.
    if (currentWidget() == content)
        return;
    setCurrentWidget(content);
    // The sign-in screen is done with; the next lock makes a new one.
    lockScreens->replaceAll(new Screen(QString()));
    // A remembered widget destroyed in the meantime reads as null in the QPointer, and the
    // content's own last focus widget is used instead.
    if (contentFocus)
        giveKeyboard(contentFocus, Qt::OtherFocusReason);
    else if (QWidget* last = content->focusWidget())
        last->setFocus(Qt::OtherFocusReason);
}
