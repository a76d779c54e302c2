#pragma once

#include "models/customer/customer.h"
#include "screens/adjust_points/service_changes.h"
#include "ui/screen.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>
#include <optional>

class API;
class JournalThread;
struct ChangeResult;
struct JournalEntry;
class QLabel;
class QLineEdit;
class QPushButton;
class ProgressPages;

// Where a change comes from, for the workstation's journal: the reward being redeemed, or the earlier
// change that this one reverses.
struct ChangeOrigin
{
    QString rewardTitle;
    std::optional<qint64> reverses;
};

// Adds points to or removes points from a member's account with a reason; also the confirmation step
// of a reward redemption. Closes with true after a change, false on CANCEL; changes() tells the opener
// whether the service was changed however the screen was left.
class AdjustPointsScreen final : public Screen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AdjustPointsScreen)

public:
    AdjustPointsScreen(Customer targetCustomer, QString initialReason, QString initialPoints,
                       qint64 currentPoints, int initialAddRemoveState, std::optional<QString> messageId,
                       ChangeOrigin origin = {}, std::shared_ptr<JournalThread> journal = nullptr,
                       QWidget* parent = nullptr);

    const std::shared_ptr<ServiceChanges>& changes() const { return serviceChanges; }
    QWidget* initialFocus() override;

private:
    QWidget* _buildForm(qint64 currentPoints);
    QWidget* _buildButtons();
    void _validateInputs();
    void _toggleAddRemove();
    // `sendAnyway`: the cashier chose to send a change whose earlier outcome could not be learned.
    QCoro::Task<> _adjustPoints(bool sendAnyway = false);
    JournalEntry _journalEntry(qint64 amount, bool redemption) const;
    void _showResult(const ChangeResult& result, bool redemption, qint64 amount);
    void _offerSendingLater(const QString& text, qint64 entryId);
    QCoro::Task<> _keepForLater(qint64 entryId);
    void _showErrorMessage(const QString& text);
    void _redraw();

    const Customer targetCustomer;
    const std::optional<QString> messageId;
    const ChangeOrigin origin;
    // Created with the screen; every request it sends first waits for its settings load.
    const std::shared_ptr<API> api;
    const std::shared_ptr<ServiceChanges> serviceChanges = std::make_shared<ServiceChanges>();
    // Opened at the first change when the opener gave none.
    std::shared_ptr<JournalThread> journal;

    int _addRemoveState;
    // The balance the screen shows, and the one a lost reply is checked against.
    qint64 shownBalance;
    bool valid = false;
    bool loading = false;
    // A reward message can be redeemed once only: after a points change that failed, OK again must
    // not ask for the redemption a second time, or it could never succeed.
    bool rewardMarked = false;
    // The last change's reply was lost and reading back could not tell whether it was applied: only
    // "Send again anyway" sends it again, never OK or Enter.
    bool uncertain = false;

    ProgressPages* pages = nullptr;
    QPushButton* directionLabel = nullptr;
    QLineEdit* _pointsController = nullptr;
    QLabel* balanceLabel = nullptr;
    QLineEdit* _reasonController = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* sendAnywayButton = nullptr;
};
