#pragma once

#include "api/json.h"
#include "models/customer/customer.h"
#include "models/customer/interesting_purchase.h"
#include "models/customer/reward_available.h"
#include "ui/icons.h"
#include "ui/screen.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class API;
struct ChangeOrigin;
class EnrollPrinterService;
class JournalThread;
struct JournalEntry;
class ListBox;
class PaymentButton;
class PointsDisplay;
class PrinterService;
class QLabel;
class ProgressIndicator;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class SideDrawer;
class WaitingChanges;

// The counter screen around one shown customer: the points balance, the contact chips, the rewards
// the customer can take and the customer's notable purchases.
class MainWindow final : public Screen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainWindow)

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    QList<QWidget*> titleBarWidgets() override;
    QWidget* titleBarLeading() override;
    QWidget* initialFocus() override;

    // Asks the point-of-sale source for its selected customer and loads that customer.
    QCoro::Task<> refreshPOS();

    const Customer& customer() const { return shownCustomer; }
    const std::vector<RewardAvailable>& rewards() const { return rewardList; }
    const std::vector<InterestingPurchase>& purchases() const { return purchaseList; }
    bool arePaymentsEnabled() const { return paymentsEnabled; }
    bool enrollmentRunning() const { return isEnrolling; }
    // The workstation's journal, for the screens this window opens; null when it could not be opened.
    const std::shared_ptr<JournalThread>& journal() const { return journalStore; }
    // Sends the changes the journal keeps waiting; null without a journal.
    WaitingChanges* waitingChanges() const { return waitingSender; }
    // Whether a customer load is still under way (its record, balance, rewards or purchases).
    bool isLoading() const { return runningLoads > 0; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Building.
    QWidget* _buildSearchBar();
    QWidget* _buildLeftColumn();
    QWidget* _buildRightColumn();
    QWidget* _buildCustomerPanel();
    QWidget* _buildInfoChip(Glyph icon, const QString& text, std::optional<QColor> backgroundColor,
                            std::optional<QColor> foregroundColor);
    QWidget* _buildRewardsList();
    QWidget* _buildRecentActivityList();
    SideDrawer* _buildDrawer();
    PaymentButton* _buildPaymentButton();
    static std::optional<QColor> _getColorFromBinding(const std::optional<QString>& name);

    // Drawing from the state.
    void _retranslate();
    void _redraw();
    void _redrawCustomerPanel();
    void _redrawRewards();
    void _redrawPurchases();
    void _redrawPayments();
    void _placePaymentButton();

    // State and loading.
    QCoro::Task<> _checkConfiguration();
    void _loadInitialData();
    QCoro::Task<> _checkPaymentsEnabled();
    // `knownRecord`: the customer record when the caller has just fetched it; fetched here otherwise.
    QCoro::Task<> _loadCustomerData(QString customerId, bool fromPOS, std::optional<Json> knownRecord = {});
    // Each draws its list for the load holding `ticket` from requests that are already running.
    QCoro::Task<> _populateRewards(quint64 ticket, QCoro::Task<std::optional<Json>> redeemable,
                                   QCoro::Task<Json> catalogue, qint64 balance);
    QCoro::Task<> _populateInterestingPurchases(quint64 ticket, QCoro::Task<std::optional<Json>> request);
    QCoro::Task<std::optional<QString>> _getCustomerIdFromPOS();
    void _showErrorMessage(const QString& message);
    void _clearCustomer();
    bool _isCurrentLoad(quint64 ticket) const;
    bool _isOvertaken(quint64 ticket) const;

    // Search.
    void _onSearchTextChanged();
    QCoro::Task<> _doSearch(QString text);
    QCoro::Task<std::optional<QString>> _showSearchWindow(QString text);

    // Rewards and points.
    void _onRewardChosen(int row);
    QCoro::Task<> _redeemReward(RewardAvailable reward);
    QCoro::Task<> _adjustPoints();
    QCoro::Task<> _openAdjustPoints(QString reason, QString points, int direction,
                                    std::optional<QString> messageId, ChangeOrigin origin);
    QCoro::Task<> _reloadAfterChange(QString customerId);

    // Enrolment.
    QCoro::Task<> _enrollCustomer();
    // The code of an enrolment whose receipt did not print, on screen until another customer is loaded.
    struct UnprintedEnrollment
    {
        QString customerId;
        QString enrollmentCode;
        QString qrData;
    };
    void _offerEnrollmentCode(UnprintedEnrollment enrollment);
    void _showEnrollmentCode();
    void _redrawEnrollmentCode();

    // The till link: the customer selected at the till is followed while the cashier is not busy.
    QCoro::Task<> _startTillLink();
    void _onTillSelection();
    void _onTillCleared();
    void _followTillIfDue();
    void _tellTillBalance(const QString& customerId);
    // Whether a customer the point-of-sale source gave is still the one it has selected.
    bool _stillFromPOS(const QString& customerId) const;

    // Marks a flow of the cashier's own (a search, a point change, an enrolment, the configuration) as
    // running while it lives; a selection from the till waits until the last one ends.
    class CashierFlow final
    {
    public:
        explicit CashierFlow(MainWindow& window);
        ~CashierFlow();
        Q_DISABLE_COPY_MOVE(CashierFlow)

    private:
        QPointer<MainWindow> window;
    };

    // The journal: opened with the window; pruned, and its waiting changes sent, once it is shown.
    void _openJournal();
    QCoro::Task<> _startJournal();
    void _onWaitingChangeSettled(const JournalEntry& entry);
    // The journal for a change about to be sent; throws StorageError when it could not be opened.
    std::shared_ptr<JournalThread> _requireJournal() const;
    // Changes whose reply was lost, read back from the account of the customer just loaded.
    QCoro::Task<> _reconcileJournal(quint64 ticket, Customer customer, std::optional<qint64> balance);
    QCoro::Task<> _checkLostEnrollment(QString customerId, qint64 entryId, QString lostReply);

    // This workstation's changes, and reversing one of them.
    QCoro::Task<> _showActivity();
    QCoro::Task<> _reverseChange(qint64 entryId);

    // Side menu, payments and logout.
    void _showPaymentScreen();
    void _showPaymentHistoryScreen();
    void _showConfirmPaymentScreen();
    QCoro::Task<> _showConfigurationDialog();
    QCoro::Task<> _logOut();
    QCoro::Task<bool> _confirmLogOut();
    bool _paymentsOffered() const;
    bool _paymentPossible() const;

    const std::shared_ptr<API> api;
    Customer shownCustomer;
    std::vector<RewardAvailable> rewardList;
    std::vector<InterestingPurchase> purchaseList;
    bool paymentsEnabled = false;
    bool isEnrolling = false;
    std::optional<UnprintedEnrollment> unprintedEnrollment;
    // The one process-wide printer service, not owned; the window's own receipt printer on it, shared
    // with a running enrolment so that its receipt still prints if the window closes meanwhile.
    PrinterService& printerService;
    const std::shared_ptr<EnrollPrinterService> enrollPrinterService;
    std::shared_ptr<JournalThread> journalStore;
    QString journalFailure;
    WaitingChanges* waitingSender = nullptr;

    // A member's balance, redeemable rewards, catalogue and purchases, asked for together.
    static constexpr int memberRequests = 4;

    // Every load takes the next ticket. A load overtakes the loads before it only when it replaces the
    // shown customer: from then on their results are dropped, so that the customer, rewards and purchases
    // on screen always come from one load. A load that finds nothing overtakes none; clearing the
    // customer overtakes every load running.
    quint64 lastLoad = 0;
    quint64 shownLoad = 0;
    int runningLoads = 0;
    bool posRefreshStarted = false;
    bool tillSelectionDue = false;
    int cashierFlows = 0;

    // What the widgets show now; a section is rebuilt only when its state differs.
    std::optional<Customer> drawnCustomer;
    std::optional<std::vector<RewardAvailable>> drawnRewards;
    std::optional<std::vector<InterestingPurchase>> drawnPurchases;

    QToolButton* menuButton = nullptr;
    ProgressIndicator* enrollingIndicator = nullptr;
    QLabel* searchSymbol = nullptr;
    QLineEdit* searchField = nullptr;
    QToolButton* refreshButton = nullptr;
    QToolButton* searchButton = nullptr;
    QLabel* productsHeading = nullptr;
    QLabel* rewardsHeading = nullptr;
    QLabel* pointsCaption = nullptr;
    QLabel* descriptionCaption = nullptr;
    PointsDisplay* pointsDisplay = nullptr;
    QVBoxLayout* panelLeft = nullptr;
    QVBoxLayout* panelRight = nullptr;
    QList<QWidget*> chips;
    QPushButton* enrollButton = nullptr;
    QPushButton* adjustButton = nullptr;
    ListBox* rewardsBox = nullptr;
    ListBox* purchasesBox = nullptr;
    SideDrawer* drawer = nullptr;
    PaymentButton* paymentButton = nullptr;
};
