#pragma once

#include "staff/idle_watch.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QStackedWidget>
#include <memory>

class API;
class Navigator;
class QLabel;
class QPushButton;
class Staff;
class StaffSession;

// Keeps the counter behind the sign-in screen while cashiers' sign-in is on and nobody is signed in.
// Holds the window's content (its navigator, with every screen as it was) and, in its place while
// locked, a navigator of its own with the sign-in screen: the content is hidden then, so that none of
// its keys answer, and comes back as it was, with the keyboard where it was, for whoever signs in next.
// Locks on StaffSession::lock(), on Ctrl+L, after the idle time the managers set, and when the person
// signed in is deactivated; locking cancels the content's open dialogs. A person renamed or given
// another role while signed in stays signed in as they now are. Until it knows whether the control is
// on, it shows neither.
class StaffGate final : public QStackedWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StaffGate)

public:
    StaffGate(QWidget* content, std::shared_ptr<Staff> staff, std::shared_ptr<StaffSession> session,
              std::shared_ptr<API> api, QWidget* parent = nullptr);

    bool isLocked() const;
    bool isChecking() const { return currentWidget() == checkPage; }
    // The navigator that shows the sign-in screen while locked.
    Navigator* lockNavigator() const { return lockScreens; }
    IdleWatch& idleWatch() { return idle; }

    // Reads again whether the control is on (after a failure to read it, say).
    QCoro::Task<> check();

private:
    QWidget* _buildCheckPage();
    void _redraw();
    void _lock();
    void _unlock();
    QCoro::Task<> _loadSettings();
    QCoro::Task<> _followSignedIn();

    QWidget* content;
    std::shared_ptr<Staff> staff;
    std::shared_ptr<StaffSession> session;
    std::shared_ptr<API> api;
    bool known = false;
    IdleWatch idle;
    QPointer<QWidget> contentFocus;

    Navigator* lockScreens = nullptr;
    QWidget* checkPage = nullptr;
    QLabel* checkFailure = nullptr;
    QPushButton* retryButton = nullptr;
};
