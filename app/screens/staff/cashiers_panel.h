#pragma once

#include "staff/staff_settings.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class Staff;
class StaffSession;

// The cashiers' part of the Configuration screen. The switch turns cashiers' sign-in on at once,
// naming the first manager, who is then signed in; or off, with a manager's approval. While it is on:
// the points a cashier may add and remove without a manager, in one change and in a day, the minutes
// without use after which the counter locks, and the People screen. Those limits and minutes are
// stored by save(), which the Configuration screen's Save awaits.
class CashiersPanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CashiersPanel)

public:
    CashiersPanel(std::shared_ptr<Staff> staff, std::shared_ptr<StaffSession> session,
                  QWidget* parent = nullptr);

    bool isLoaded() const { return loaded.has_value(); }
    bool isOn() const { return on; }
    // The limits and minutes as set on the panel, when they differ from the stored ones.
    std::optional<StaffSettings> changedSettings() const;
    // Stores changedSettings(), if any; throws StaffRefusal or StorageError, saying why.
    QCoro::Task<> save();

Q_SIGNALS:
    // Cashiers' sign-in was turned on or off here.
    void switched(bool on);

protected:
    void changeEvent(QEvent* event) override;

private:
    QSpinBox* _addLimitField(const QString& name);
    void _retranslate();
    void _redraw();
    void _show(const StaffSettings& settings);
    StaffSettings _fieldSettings() const;
    QCoro::Task<> _load();
    QCoro::Task<> _switch();
    QCoro::Task<> _turnOn();
    QCoro::Task<> _turnOff();
    QCoro::Task<> _openPeople();

    std::shared_ptr<Staff> staff;
    std::shared_ptr<StaffSession> session;
    std::optional<StaffSettings> loaded;
    bool on = false;
    bool switching = false;

    QCheckBox* cashiersSwitch = nullptr;
    QLabel* summary = nullptr;
    QLabel* limitsCaption = nullptr;
    QLabel* addPerChangeLabel = nullptr;
    QSpinBox* addPerChangeField = nullptr;
    QLabel* addPerDayLabel = nullptr;
    QSpinBox* addPerDayField = nullptr;
    QLabel* removePerChangeLabel = nullptr;
    QSpinBox* removePerChangeField = nullptr;
    QLabel* removePerDayLabel = nullptr;
    QSpinBox* removePerDayField = nullptr;
    QLabel* idleLabel = nullptr;
    QSpinBox* idleField = nullptr;
    QPushButton* peopleButton = nullptr;
    QLabel* message = nullptr;
};
