#pragma once

#include "models/customer/customer.h"
#include "screens/adjust_points/service_changes.h"
#include "ui/screen.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>
#include <optional>

class API;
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
                       ChangeOrigin origin = {}, QWidget* parent = nullptr);

    const std::shared_ptr<ServiceChanges>& changes() const { return serviceChanges; }
    QWidget* initialFocus() override;

private:
    QWidget* _buildForm(qint64 currentPoints);
    QWidget* _buildButtons();
    void _validateInputs();
    void _toggleAddRemove();
    QCoro::Task<> _adjustPoints();
    void _showErrorMessage(const QString& text);
    void _redraw();

    const Customer targetCustomer;
    const std::optional<QString> messageId;
    const ChangeOrigin origin;
    // Created with the screen; every request it sends first waits for its settings load.
    const std::shared_ptr<API> api;
    const std::shared_ptr<ServiceChanges> serviceChanges = std::make_shared<ServiceChanges>();

    int _addRemoveState;
    bool valid = false;
    bool loading = false;
    // A reward message can be redeemed once only: after a points change that failed, OK again must
    // not ask for the redemption a second time, or it could never succeed.
    bool rewardMarked = false;

    ProgressPages* pages = nullptr;
    QPushButton* directionLabel = nullptr;
    QLineEdit* _pointsController = nullptr;
    QLineEdit* _reasonController = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
};
