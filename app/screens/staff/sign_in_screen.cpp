/*
 * Lets a person pick their name and enter a passcode, then signs them in on the session and closes
 * with their id. _load fills offered and the list together, so row numbers index both, and it runs
 * again whenever Staff reports a change. _signIn checks the passcode of the chosen person, and
 * _recover opens the recovery screen and closes this one too if that signed someone in. The
 * outcomes land in loadFailure, refusal and busy, from which _redraw derives the message, the
 * countdown and the enabled controls.
 */
#include "screens/staff/sign_in_screen.h"

#include "failure/failure.h"
#include "screens/staff/recovery_screen.h"
#include "screens/staff/staff_texts.h"
#include "staff/staff.h"
#include "staff/staff_session.h"
#include "ui/control_label.h"
#include "ui/keys.h"
#include "ui/navigator.h"
#include "ui/progress_pages.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <chrono>
#include <utility>

SignInScreen::SignInScreen(std::shared_ptr<Staff> staff, std::shared_ptr<StaffSession> session,
                           std::shared_ptr<API> api, QWidget* parent)
    : Screen(tr("Sign in"), parent), staff(std::move(staff)), session(std::move(session)), api(std::move(api))
{
    setObjectName(QStringLiteral("signInScreen"));
    pages = new ProgressPages(_buildForm(), QStringLiteral("progressIndicator"), QString(), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages);

    // While a refusal counts down, _redraw runs once a second to renew the time in its text.
    countdown.setInterval(std::chrono::seconds(1));
    connect(&countdown, &QTimer::timeout, this, &SignInScreen::_redraw);
    connect(peopleList, &QListWidget::itemActivated, this,
            [this] { giveKeyboard(passcodeField, Qt::TabFocusReason); });
    // A refusal belongs to the person whose passcode was tried, so choosing another name drops it.
    connect(peopleList, &QListWidget::currentRowChanged, this, [this] {
        refusal.reset();
        _redraw();
    });
    connect(passcodeField, &QLineEdit::returnPressed, this, [this] { _signIn(); });
    connect(signInButton, &QPushButton::clicked, this, [this] { _signIn(); });
    connect(forgotButton, &QPushButton::clicked, this, [this] { _recover(); });
    // The parameter staff was moved from and is null by now, hence this->staff.
    connect(this->staff.get(), &Staff::peopleChanged, this, [this] { _load(); });
    _retranslate();
    // The task starts running inside this call, so it comes last, when the widgets exist and have
    // their texts.
    _load();
}

QWidget* SignInScreen::_buildForm()
{
    auto* page = new QWidget(this);
    auto* form = new QWidget(page);
    form->setMaximumWidth(420);
    auto* formLayout = new QVBoxLayout(form);

    heading = new QLabel(form);
    heading->setObjectName(QStringLiteral("signInHeading"));
    heading->setWordWrap(true);
    QFont large = heading->font();
    // A 10-point font becomes 13 points.
    large.setPointSizeF(large.pointSizeF() * 1.3);
    large.setBold(true);
    heading->setFont(large);

    peopleLabel = new QLabel(form);
    peopleLabel->setObjectName(QStringLiteral("peopleLabel"));
    peopleList = new QListWidget(form);
    peopleList->setObjectName(QStringLiteral("peopleList"));
    peopleList->setMinimumWidth(320);
    passcodeLabel = new QLabel(form);
    passcodeLabel->setObjectName(QStringLiteral("passcodeLabel"));
    passcodeField = makePasscodeField(form, QStringLiteral("passcodeField"));
    signInButton = new QPushButton(form);
    signInButton->setObjectName(QStringLiteral("signInButton"));
    signInButton->setAutoDefault(true);
    message = makeMessageLabel(form, QStringLiteral("signInMessage"));
    forgotButton = new QPushButton(form);
    forgotButton->setObjectName(QStringLiteral("forgotPasscodeButton"));
    forgotButton->setFlat(true);
    forgotButton->setAutoDefault(true);

    formLayout->addWidget(heading);
    formLayout->addSpacing(8);
    formLayout->addWidget(peopleLabel);
    formLayout->addWidget(peopleList, 1);
    formLayout->addWidget(passcodeLabel);
    formLayout->addWidget(passcodeField);
    formLayout->addWidget(message);
    formLayout->addSpacing(8);
    formLayout->addWidget(signInButton, 0, Qt::AlignHCenter);
    formLayout->addWidget(forgotButton, 0, Qt::AlignHCenter);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addWidget(form, 1, Qt::AlignHCenter);
    return page;
}

void SignInScreen::changeEvent(QEvent* event)
{
    Screen::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        _retranslate();
}

void SignInScreen::_retranslate()
{
    setTitle(tr("Sign in"));
    pages->setIndicatorText(tr("Checking the passcode"));
    heading->setText(tr("Who is at the counter?"));
    peopleLabel->setText(tr("Your name"));
    labelControl(peopleLabel, peopleList);
    passcodeLabel->setText(tr("Passcode"));
    labelControl(passcodeLabel, passcodeField);
    signInButton->setText(tr("Sign in"));
    signInButton->setAccessibleName(tr("Sign in"));
    signInButton->setToolTip(withKeys(tr("Sign in"), {QKeySequence(Qt::Key_Return)}));
    forgotButton->setText(tr("Forgot passcode?"));
    forgotButton->setAccessibleName(tr("Forgot passcode? Set up a manager again"));
    _redraw();
}

// Row -1, when nothing is selected, and a row beyond offered both give nothing. The result is a
// copy, so _signIn can keep it through its wait while _load replaces offered.
std::optional<Person> SignInScreen::_chosen() const
{
    const int row = peopleList->currentRow();
    if (row < 0 || row >= int(offered.size()))
        return std::nullopt;
    return offered[size_t(row)];
}

void SignInScreen::_redraw()
{
    pages->setBusy(busy);
    // One reading of the clock serves both the text and the countdown test, so the two cannot
    // disagree.
    const QDateTime now = staff->now();
    QString shown;
    // A failure comes before the empty list, since a failed read also leaves offered empty and
    // would otherwise be reported as nobody being able to sign in. Before the first load has
    // ended, loaded is false and that text is held back.
    if (!loadFailure.isEmpty())
        shown = loadFailure;
    else if (loaded && offered.empty())
        shown = tr("Nobody can sign in on this workstation. A manager can set up again with \"Forgot "
                   "passcode?\".");
    else if (refusal)
        shown = passcodeCheckText(*refusal, now, false);
    showMessage(message, shown);
    const bool counting = refusal && isCountingDown(*refusal, now);
    // start() on a running timer would begin its second anew, and this method is also the timer's
    // own slot, so it starts just when idle.
    if (counting && !countdown.isActive())
        countdown.start();
    else if (!counting)
        countdown.stop();
    signInButton->setEnabled(!offered.empty());
    passcodeField->setEnabled(!offered.empty());
}

// Reads the people, keeps the active ones and rebuilds the list. The old list stays in use until
// the read has ended.
QCoro::Task<> SignInScreen::_load()
{
    QPointer self(this);
    const std::shared_ptr<Staff> people = staff;
    QString failure;
    std::vector<Person> active;
    try {
        const std::vector<Person> everyone = co_await people->people();
        for (const Person& person : everyone) {
            if (person.active)
                active.push_back(person);
        }
    } catch (...) {
        failure = tr("The people could not be read: ") + failureText(std::current_exception());
    }
    if (!self || !isOpen())
        co_return;
    // Taken before offered is replaced, because _chosen looks the row up in the old vector.
    const QString chosenId = _chosen() ? _chosen()->id : QString();
    offered = std::move(active);
    loaded = true;
    loadFailure = failure;
    peopleList->clear();
    // The same person stays selected by id, not by row: with b chosen in a, b and a new list a, c,
    // b, the row goes from 1 to 2. If the person is gone, row 0 is chosen.
    int chosenRow = 0;
    for (const Person& person : offered) {
        if (person.id == chosenId)
            chosenRow = peopleList->count();
        peopleList->addItem(person.name);
    }
    if (!offered.empty())
        peopleList->setCurrentRow(chosenRow);
    _redraw();
    // With nobody to choose, recovery is the way on. The visibility test keeps a hidden screen
    // from asking for the keyboard.
    if (offered.empty() && isVisible())
        giveKeyboard(forgotButton, Qt::OtherFocusReason);
}

QWidget* SignInScreen::initialFocus()
{
    return loaded && offered.empty() ? static_cast<QWidget*>(forgotButton) : peopleList;
}

QCoro::Task<> SignInScreen::_signIn()
{
    const std::optional<Person> person = _chosen();
    if (busy || !person)
        co_return;
    // Taken after the guard, so a press that is ignored leaves the typed passcode in the field.
    const QString passcode = takeText(passcodeField);
    if (passcode.isEmpty()) {
        giveKeyboard(passcodeField, Qt::OtherFocusReason);
        co_return;
    }
    QPointer self(this);
    const std::shared_ptr<Staff> people = staff;
    const std::shared_ptr<StaffSession> signIns = session;
    busy = true;
    _redraw();
    std::optional<PasscodeCheck> check;
    QString failure;
    try {
        check = co_await people->check(person->id, passcode, false);
    } catch (...) {
        failure = tr("The passcode could not be checked: ") + failureText(std::current_exception());
    }
    // If the screen was closed during the check, nobody is signed in, even when the passcode was
    // right.
    if (!self || !isOpen())
        co_return;
    busy = false;
    if (check && check->accepted()) {
        refusal.reset();
        // The session is set before the screen closes, so whoever receives the id finds the person
        // signed in.
        signIns->signIn(check->person);
        closeWith(check->person.id);
        co_return;
    }
    // After an exception check is empty, so the old refusal goes away. loadFailure also carries a
    // failed check, and a try that ends in a plain refusal empties it so that the refusal can
    // show.
    refusal = check;
    loadFailure = failure;
    _redraw();
    giveKeyboard(passcodeField, Qt::OtherFocusReason);
}

QCoro::Task<> SignInScreen::_recover()
{
    Navigator* screens = navigator();
    if (busy || !screens)
        co_return;
    QPointer self(this);
    try {
        auto* recovery = new RecoveryScreen(api, staff, session);
        const std::optional<QVariant> result = co_await screens->push(recovery);
        // The recovery screen's result is the manager's id, which is passed on as this screen's
        // own. Without a result or a signed-in session this screen stays open; self comes first
        // because session is a member.
        if (self && isOpen() && result && session->isSignedIn())
            closeWith(*result);
    } catch (const ScreenDropped&) {
    }
}
