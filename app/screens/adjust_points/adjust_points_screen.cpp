/*
 * Collects an amount, a direction and a reason, and sends them as a points change, after marking a
 * reward redeemed when a message id was given. The inputs set valid and _addRemoveState, and
 * _redraw turns the state fields into what the buttons show. _adjustPoints copies what it needs,
 * sends each step through sendRecorded with a journal entry and a read-back, and reports to the
 * shared ServiceChanges before it shows an outcome. _showResult then closes the screen, shows an
 * error, offers to keep the change, or leaves only an explicit second send.
 */
#include "screens/adjust_points/adjust_points_screen.h"

#include "api/api.h"
#include "failure/failure.h"
#include "journal/journal_thread.h"
#include "screens/adjust_points/points_text.h"
#include "flows/recorded_change.h"
#include "ui/feedback.h"
#include "ui/keys.h"
#include "ui/progress_pages.h"
#include "ui/ungrouped_number.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>
#include <utility>

namespace {

QString adjustFailedPrefix()
{
    return AdjustPointsScreen::tr("Couldn't adjust points: ");
}

// Plain text format shows a customer name that contains markup characters as it is written.
QLabel* textLabel(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setAccessibleName(text);
    return label;
}

// A font set in pixels reports a point size of -1, so its pixel size is scaled instead.
void scaleFont(QWidget* widget, qreal factor, bool bold)
{
    QFont font = widget->font();
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    else
        font.setPixelSize(qRound(font.pixelSize() * factor));
    font.setBold(bold);
    widget->setFont(font);
}

QLineEdit* textField(const QString& text, const QString& hint, const QString& objectName, QWidget* parent)
{
    auto* field = new QLineEdit(text, parent);
    field->setObjectName(objectName);
    field->setPlaceholderText(hint);
    field->setAccessibleName(hint);
    return field;
}

} // namespace

AdjustPointsScreen::AdjustPointsScreen(Customer targetCustomer, QString initialReason, QString initialPoints,
                                       qint64 currentPoints, int initialAddRemoveState,
                                       std::optional<QString> messageId, ChangeOrigin origin,
                                       std::shared_ptr<JournalThread> journal, QWidget* parent)
    : Screen(tr("Adjust Points"), parent), targetCustomer(std::move(targetCustomer)),
      messageId(std::move(messageId)), origin(std::move(origin)), api(API::create()),
      journal(std::move(journal)),
      // Anything but a removal adds, so that no direction can turn an amount into zero.
      _addRemoveState(initialAddRemoveState < 0 ? -1 : 1), shownBalance(currentPoints)
{
    setObjectName(QStringLiteral("adjustPointsScreen"));

    // _buildForm runs first, as an argument, and creates the fields and buttons connected below.
    // It reads targetCustomer, which the initialiser list has already set.
    pages = new ProgressPages(_buildForm(currentPoints), QStringLiteral("adjustProgress"),
                              tr("Adjusting points"), this);
    pages->setObjectName(QStringLiteral("adjustPages"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);

    // Set before the signals are connected, so that validation runs once, at the end of the
    // constructor, with both texts in place.
    _pointsController->setText(initialPoints);
    _reasonController->setText(initialReason);
    connect(_pointsController, &QLineEdit::textChanged, this, &AdjustPointsScreen::_validateInputs);
    connect(_reasonController, &QLineEdit::textChanged, this, &AdjustPointsScreen::_validateInputs);
    connect(directionLabel, &QPushButton::clicked, this, &AdjustPointsScreen::_toggleAddRemove);
    // The lambda drops the checked flag of clicked, which would otherwise arrive as sendAnyway.
    // The returned task is dropped too: a QCoro task starts at once and runs on without its
    // handle.
    connect(okButton, &QPushButton::clicked, this, [this] { _adjustPoints(); });
    // Enter in either field presses OK, which does nothing while OK is disabled.
    for (QLineEdit* field : {_pointsController, _reasonController})
        connect(field, &QLineEdit::returnPressed, this, [this] { _adjustPoints(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { closeWith(false); });
    connect(sendAnywayButton, &QPushButton::clicked, this, [this] { _adjustPoints(true); });

    _validateInputs();
}

QWidget* AdjustPointsScreen::_buildForm(qint64 currentPoints)
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("adjustForm"));

    auto* heading = textLabel(targetCustomer.fullName(), QStringLiteral("customerName"), page);
    scaleFont(heading, 1.4, true);
    // Plain digits, as the main window's balance shows them.
    balanceLabel = textLabel(ungroupedNumber(currentPoints), QStringLiteral("currentPoints"), page);
    balanceLabel->setAlignment(Qt::AlignCenter);
    scaleFont(balanceLabel, 3.0, false);

    // A flat button reads as the label it stands for, and stays reachable by keyboard.
    directionLabel = new QPushButton(page);
    directionLabel->setObjectName(QStringLiteral("directionLabel"));
    directionLabel->setFlat(true);
    // Flat, the style would not show the keyboard on it: a ring does.
    directionLabel->setStyleSheet(
        QStringLiteral("QPushButton { border: 2px solid transparent; border-radius: 4px; padding: 4px 8px; }"
                       "QPushButton:focus { border-color: palette(highlight); }"));
    directionLabel->setCursor(Qt::PointingHandCursor);
    directionLabel->setToolTip(tr("Switch between adding and removing points"));
    scaleFont(directionLabel, 1.2, true);

    _pointsController = textField({}, tr("Points"), QStringLiteral("pointsField"), page);
    // Only a hint to on-screen keyboards: it restricts nothing, so signs, group separators and
    // hexadecimal digits still reach parsePointsText.
    _pointsController->setInputMethodHints(Qt::ImhPreferNumbers);
    auto* pointsRow = new QHBoxLayout;
    pointsRow->addWidget(directionLabel);
    pointsRow->addWidget(_pointsController, 1);

    auto* reasonLabel = textLabel(tr("Reason"), QStringLiteral("reasonLabel"), page);
    scaleFont(reasonLabel, 1.0, true);
    _reasonController = textField({}, tr("Reason"), QStringLiteral("reasonField"), page);
    reasonLabel->setBuddy(_reasonController);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(heading);
    layout->addWidget(balanceLabel);
    layout->addLayout(pointsRow);
    layout->addWidget(reasonLabel);
    layout->addWidget(_reasonController);
    layout->addStretch(1);
    layout->addWidget(_buildButtons());
    return page;
}

QWidget* AdjustPointsScreen::_buildButtons()
{
    auto* row = new QWidget(this);
    okButton = new QPushButton(tr("OK"), row);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setAccessibleName(tr("OK"));
    okButton->setToolTip(withKeys(tr("OK"), {QKeySequence(Qt::Key_Return)}));
    cancelButton = new QPushButton(tr("CANCEL"), row);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setAccessibleName(tr("Cancel"));
    sendAnywayButton = new QPushButton(tr("Send again anyway"), row);
    sendAnywayButton->setObjectName(QStringLiteral("sendAnywayButton"));
    sendAnywayButton->setAccessibleName(tr("Send again anyway"));
    sendAnywayButton->setToolTip(tr("Send the change again although it may have been applied already"));
    sendAnywayButton->hide();
    // Enter presses the button that has the keyboard, as Space does.
    for (QPushButton* button : {okButton, cancelButton, sendAnywayButton})
        button->setAutoDefault(true);

    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(sendAnywayButton);
    layout->addStretch(1);
    layout->addWidget(cancelButton);
    layout->addWidget(okButton);
    return row;
}

// Recomputes valid from both fields at every edit. A negative number parses but is refused,
// because the direction button alone gives the sign: "-5" is invalid, "5" and "0" are valid.
void AdjustPointsScreen::_validateInputs()
{
    const QString reason = _reasonController->text();
    const QString points = _pointsController->text();
    if (reason.isEmpty() || points.isEmpty()) {
        valid = false;
    } else {
        const std::optional<qint64> number = parsePointsText(points);
        valid = number && *number >= 0;
    }
    _redraw();
}

// The state is 1 or -1 from the constructor on, so negating it switches between the two. The
// direction has no part in valid, so nothing is validated again.
void AdjustPointsScreen::_toggleAddRemove()
{
    _addRemoveState = -_addRemoveState;
    _redraw();
}

// Describes one step for the journal, taking the reason and balance from the screen as they are
// now. The redemption entry carries the message id and the points entry carries the change it
// reverses, so neither fact is recorded on both steps.
JournalEntry AdjustPointsScreen::_journalEntry(qint64 amount, bool redemption) const
{
    JournalEntry entry;
    entry.kind = redemption ? ChangeKind::Redemption : ChangeKind::Adjustment;
    entry.customerId = targetCustomer.customerid().value_or(QString());
    entry.accountId = targetCustomer.accountid().value_or(QString());
    entry.customerName = targetCustomer.fullName();
    // Marking a reward redeemed moves no points: the points change that follows it does.
    entry.points = redemption ? 0 : amount;
    entry.reason = _reasonController->text();
    entry.rewardTitle = origin.rewardTitle;
    entry.messageId = redemption ? messageId.value_or(QString()) : QString();
    entry.balanceBefore = shownBalance;
    entry.reverses = redemption ? std::nullopt : origin.reverses;
    return entry;
}

// Sends the change in up to two steps: the reward is marked first, and the points follow only if
// that was applied. The screen may be closed and destroyed at any co_await, so the code after one
// works on local copies and reaches members only through self or after checking it.
QCoro::Task<> AdjustPointsScreen::_adjustPoints(bool sendAnyway)
{
    const std::optional<qint64> points = parsePointsText(_pointsController->text());
    // The last test pairs each button with its state: OK passes false and goes on only while
    // nothing is uncertain, "Send again anyway" passes true and goes on only while something is.
    // Enter in a field comes here directly, so the check cannot be left to disabled buttons.
    if (!valid || loading || !points || uncertain != sendAnyway)
        co_return;
    // Set before the first co_await, so a second press finds loading true and returns instead of
    // sending twice.
    loading = true;
    uncertain = false;
    _redraw();

    // Everything the remaining steps need, so that they can finish after the screen has closed.
    QPointer self(this);
    // Stays empty once the reward is marked, so a retry after a failed points change goes straight
    // to the points.
    const std::shared_ptr<API> client = api;
    const std::optional<QString> rewardToMark =
        messageId && !messageId->isEmpty() && !rewardMarked ? messageId : std::nullopt;
    const QString accountId = targetCustomer.accountid().value_or(QString());
    // 50 points with a state of -1 give -50. The product cannot overflow, since valid has ruled
    // out negative numbers and the negated maximum still fits.
    const qint64 amount = *points * _addRemoveState;
    const QString reason = _reasonController->text();
    // The balance before either step; both read-backs compare against it, as marking the reward
    // moves no points.
    const qint64 before = shownBalance;
    // Both entries are built here because _journalEntry reads the fields, which may be gone after
    // the first co_await.
    const JournalEntry redemptionEntry = _journalEntry(amount, true);
    const JournalEntry pointsEntry = _journalEntry(amount, false);
    const std::function<void()> checking = [self] {
        if (self)
            self->pages->setStatus(
                tr("The rewards service may have applied the change. Checking the balance…"));
    };

    const std::shared_ptr<ServiceChanges> changes = serviceChanges;
    // From here until _end an opener that awaits settled() is held back, so each way out of the
    // steps below has to reach _end.
    changes->_begin();

    std::optional<ChangeResult> result;
    bool redemptionStep = false;
    std::optional<QString> failure;
    try {
        // Inside the try, so that a failure to open the journal is reported like a failure to
        // write it.
        if (!journal)
            journal = std::make_shared<JournalThread>();
        const std::shared_ptr<JournalThread> log = journal;
        if (rewardToMark) {
            redemptionStep = true;
            const std::function<QCoro::Task<>()> mark = [client, rewardToMark] {
                return client->markRedeemed(*rewardToMark);
            };
            // The expected change is 0 for this step, and the reward's id is handed over for the
            // check.
            const std::function<QCoro::Task<ReadBack>()> verifyMark = [client, accountId, before,
                                                                       rewardToMark] {
                return readBack(client, accountId, before, 0, rewardToMark);
            };
            // The task and its callbacks are named locals, because g++ 12 mishandles temporaries
            // made inside a co_await expression.
            QCoro::Task<ChangeResult> marking =
                sendRecorded(log, redemptionEntry, mark, verifyMark, checking);
            result = co_await marking;
            if (result->kind == ChangeResult::Kind::Applied) {
                // Recorded even when the screen is gone, as the opener still has to learn of it;
                // rewardMarked matters only to a screen that can try again.
                changes->_recordChange();
                if (self)
                    self->rewardMarked = true;
            }
        }
        // Reached with no result when there was no reward to mark. If marking ended in anything
        // but Applied, the points are not sent, and redemptionStep stays true so that the message
        // speaks of the reward.
        if (!result || result->kind == ChangeResult::Kind::Applied) {
            redemptionStep = false;
            const std::function<QCoro::Task<>()> adjust = [client, accountId, amount, reason] {
                return client->adjustPoints(accountId, amount, reason);
            };
            const std::function<QCoro::Task<ReadBack>()> verify = [client, accountId, before, amount] {
                return readBack(client, accountId, before, amount, std::nullopt);
            };
            QCoro::Task<ChangeResult> adjusting = sendRecorded(log, pointsEntry, adjust, verify, checking);
            result = co_await adjusting;
            if (result->kind == ChangeResult::Kind::Applied)
                changes->_recordChange();
        }
    } catch (...) {
        // The journal could not be written: nothing was sent.
        failure = adjustFailedPrefix() + failureText(std::current_exception());
    }
    // Set only when reading back showed that the change was applied; an ordinary reply leaves no
    // notice.
    if (result && result->kind == ChangeResult::Kind::Applied && result->readBack && result->balance)
        changes->_setNotice(tr("Applied: the balance is now %1").arg(QLocale().toString(*result->balance)));
    // There is room for one notice, so this one replaces the balance notice when both apply.
    if (result && !result->journalFailure.isEmpty())
        changes->_setNotice(tr("The rewards service has the change, but the activity journal could not be "
                               "updated: %1")
                                .arg(result->journalFailure));
    // Comes after the notices and recorded changes, so that a waiting opener finds them complete,
    // and before the check of self, so that it also runs when the screen has closed.
    changes->_end();
    if (!self || !self->isOpen())
        co_return;
    loading = false;
    pages->setStatus({});
    // Failure is tested first: when the points step throws, result still holds the Applied outcome
    // of the reward step, which would close the screen as a success.
    if (failure || !result) {
        _redraw();
        _showErrorMessage(failure.value_or(QString()));
        co_return;
    }
    // A balance that came back becomes the starting point of the next attempt, for its read-back
    // as well as its journal entry.
    if (result->balance) {
        shownBalance = *result->balance;
        balanceLabel->setText(ungroupedNumber(shownBalance));
    }
    _showResult(*result, redemptionStep, amount);
}

// Turns the outcome of the last step that ran into what the cashier sees. Only Applied closes the
// screen; the other outcomes keep it open with the inputs as they were.
void AdjustPointsScreen::_showResult(const ChangeResult& result, bool redemption, qint64 amount)
{
    // Set before _redraw, which swaps OK for "Send again anyway" by this flag.
    uncertain = result.kind == ChangeResult::Kind::Uncertain;
    _redraw();
    switch (result.kind) {
    case ChangeResult::Kind::Applied:
        closeWith(true);
        return;
    case ChangeResult::Kind::Refused:
        _showErrorMessage(adjustFailedPrefix() + result.failure);
        return;
    case ChangeResult::Kind::NotSent:
        // Only an addition that reverses nothing may wait: +50 gets the offer, while -50, a
        // reversal or a reward that was not marked gets the plain error.
        if (!redemption && amount > 0 && !origin.reverses)
            _offerSendingLater(adjustFailedPrefix() + result.failure, result.entryId);
        else
            _showErrorMessage(adjustFailedPrefix() + result.failure);
        return;
    case ChangeResult::Kind::NotApplied:
        _showErrorMessage(
            redemption
                ? tr("The reward was not redeemed: the rewards service still offers it. You can send it "
                     "again.")
                : tr("The change was not applied: the balance is still %1. You can send it again.")
                      .arg(QLocale().toString(shownBalance)));
        return;
    // Leaves the switch for the longer message below, which joins what may have happened, what the
    // balance showed and what to check.
    case ChangeResult::Kind::Uncertain:
        break;
    }
    const QString what = redemption ? tr("The rewards service may have redeemed the reward.")
                                    : tr("The rewards service may have applied the change.");
    const QString found =
        result.balance
            ? tr("The balance now reads %1, which is neither the balance before the change nor the balance "
                 "after it.")
                  .arg(QLocale().toString(*result.balance))
            : tr("The balance could not be read back: %1.").arg(result.failure);
    _showErrorMessage(
        what + u' ' + found + u' ' +
        tr("Check the customer's account before you send it again with \"Send again anyway\"."));
}

// Adds a "Send later" button to the error box. Closing the box another way leaves the journal
// entry as it is, and the cashier can press OK again.
void AdjustPointsScreen::_offerSendingLater(const QString& text, qint64 entryId)
{
    QMessageBox* box = showErrorBox(this, text);
    box->setInformativeText(tr("The change was not sent. It can be kept and sent as soon as the rewards "
                               "service answers again."));
    QPushButton* later = box->addButton(tr("Send later"), QMessageBox::ActionRole);
    later->setObjectName(QStringLiteral("sendLaterButton"));
    later->setAccessibleName(tr("Send later"));
    connect(later, &QPushButton::clicked, this, [this, entryId] { _keepForLater(entryId); });
}

// Marks the journal entry of the unsent change as waiting instead of writing a new one, then
// closes the screen. On a failure the screen stays open with its inputs.
QCoro::Task<> AdjustPointsScreen::_keepForLater(qint64 entryId)
{
    QPointer self(this);
    // Already set here: the offer follows a NotSent result, and _adjustPoints opens the journal
    // before it sends.
    const std::shared_ptr<JournalThread> log = journal;
    const std::shared_ptr<ServiceChanges> changes = serviceChanges;
    // Nothing is sent while the change is being kept.
    loading = true;
    _redraw();
    std::optional<QString> failure;
    try {
        const auto keep = [entryId](Journal& opened) { opened.settle(entryId, ChangeOutcome::Waiting); };
        co_await log->run(keep);
        // Done before the check of self, so that the opener learns of the kept change even if the
        // screen closed in the meantime.
        changes->_keep();
        changes->_setNotice(tr("Kept: the change goes out as soon as the rewards service answers again."));
    } catch (const std::exception& error) {
        failure = displayText(error);
    }
    if (!self || !isOpen())
        co_return;
    loading = false;
    if (failure) {
        _redraw();
        _showErrorMessage(adjustFailedPrefix() + *failure);
        co_return;
    }
    // False, because the service has not changed; the opener learns of the kept change from
    // keptForLater().
    closeWith(false);
}

QWidget* AdjustPointsScreen::initialFocus()
{
    return _pointsController;
}

void AdjustPointsScreen::_showErrorMessage(const QString& text)
{
    showErrorBox(this, text);
}

// Derives the look of the screen from loading, _addRemoveState, valid and uncertain, so a method
// that changes one of them must call this afterwards.
void AdjustPointsScreen::_redraw()
{
    pages->setBusy(loading);

    const bool adding = _addRemoveState == 1;
    directionLabel->setText(adding ? tr("Add") : tr("Remove"));
    directionLabel->setAccessibleName(adding ? tr("Add points, click to remove")
                                             : tr("Remove points, click to add"));
    // Editing a copy of the current palette changes the text colour alone.
    QPalette palette = directionLabel->palette();
    palette.setColor(QPalette::ButtonText, adding ? QColor(Qt::darkGreen) : QColor(Qt::red));
    directionLabel->setPalette(palette);

    // OK and "Send again anyway" are never enabled together: uncertain decides which of them a
    // valid input enables.
    okButton->setEnabled(valid && !uncertain);
    sendAnywayButton->setVisible(uncertain);
    sendAnywayButton->setEnabled(valid && uncertain);
}
