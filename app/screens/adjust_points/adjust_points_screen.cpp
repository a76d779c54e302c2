#include "screens/adjust_points/adjust_points_screen.h"

#include "api/api.h"
#include "api/failure.h"
#include "screens/adjust_points/points_text.h"
#include "ui/feedback.h"
#include "ui/keys.h"
#include "ui/progress_pages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

namespace {

const QString adjustFailedPrefix = QStringLiteral("Couldn't adjust points: ");

QLabel* textLabel(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setAccessibleName(text);
    return label;
}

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
                                       std::optional<QString> messageId, ChangeOrigin origin, QWidget* parent)
    : Screen(QStringLiteral("Adjust Points"), parent), targetCustomer(std::move(targetCustomer)),
      messageId(std::move(messageId)), origin(std::move(origin)), api(API::create()),
      // Anything but a removal adds, so that no direction can turn an amount into zero.
      _addRemoveState(initialAddRemoveState < 0 ? -1 : 1)
{
    setObjectName(QStringLiteral("adjustPointsScreen"));

    pages = new ProgressPages(_buildForm(currentPoints), QStringLiteral("adjustProgress"),
                              QStringLiteral("Adjusting points"), this);
    pages->setObjectName(QStringLiteral("adjustPages"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);

    _pointsController->setText(initialPoints);
    _reasonController->setText(initialReason);
    connect(_pointsController, &QLineEdit::textChanged, this, &AdjustPointsScreen::_validateInputs);
    connect(_reasonController, &QLineEdit::textChanged, this, &AdjustPointsScreen::_validateInputs);
    connect(directionLabel, &QPushButton::clicked, this, &AdjustPointsScreen::_toggleAddRemove);
    connect(okButton, &QPushButton::clicked, this, [this] { _adjustPoints(); });
    // Enter in either field presses OK, which does nothing while OK is disabled.
    for (QLineEdit* field : {_pointsController, _reasonController})
        connect(field, &QLineEdit::returnPressed, this, [this] { _adjustPoints(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { closeWith(false); });

    _validateInputs();
}

QWidget* AdjustPointsScreen::_buildForm(qint64 currentPoints)
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("adjustForm"));

    auto* heading = textLabel(targetCustomer.fullName(), QStringLiteral("customerName"), page);
    scaleFont(heading, 1.4, true);
    auto* headline = textLabel(QString::number(currentPoints), QStringLiteral("currentPoints"), page);
    headline->setAlignment(Qt::AlignCenter);
    scaleFont(headline, 3.0, false);

    // A flat button reads as the label it stands for, and stays reachable by keyboard.
    directionLabel = new QPushButton(page);
    directionLabel->setObjectName(QStringLiteral("directionLabel"));
    directionLabel->setFlat(true);
    // Flat, the style would not show the keyboard on it: a ring does.
    directionLabel->setStyleSheet(
        QStringLiteral("QPushButton { border: 2px solid transparent; border-radius: 4px; padding: 4px 8px; }"
                       "QPushButton:focus { border-color: palette(highlight); }"));
    directionLabel->setCursor(Qt::PointingHandCursor);
    directionLabel->setToolTip(QStringLiteral("Switch between adding and removing points"));
    scaleFont(directionLabel, 1.2, true);

    _pointsController = textField({}, QStringLiteral("Points"), QStringLiteral("pointsField"), page);
    _pointsController->setInputMethodHints(Qt::ImhPreferNumbers);
    auto* pointsRow = new QHBoxLayout;
    pointsRow->addWidget(directionLabel);
    pointsRow->addWidget(_pointsController, 1);

    auto* reasonLabel = textLabel(QStringLiteral("Reason"), QStringLiteral("reasonLabel"), page);
    scaleFont(reasonLabel, 1.0, true);
    _reasonController = textField({}, QStringLiteral("Reason"), QStringLiteral("reasonField"), page);
    reasonLabel->setBuddy(_reasonController);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(heading);
    layout->addWidget(headline);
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
    okButton = new QPushButton(QStringLiteral("OK"), row);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setAccessibleName(QStringLiteral("OK"));
    okButton->setToolTip(withKeys(QStringLiteral("OK"), {QKeySequence(Qt::Key_Return)}));
    cancelButton = new QPushButton(QStringLiteral("CANCEL"), row);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setAccessibleName(QStringLiteral("Cancel"));
    // Enter presses the button that has the keyboard, as Space does.
    for (QPushButton* button : {okButton, cancelButton})
        button->setAutoDefault(true);

    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    layout->addWidget(cancelButton);
    layout->addWidget(okButton);
    return row;
}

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

void AdjustPointsScreen::_toggleAddRemove()
{
    _addRemoveState = -_addRemoveState;
    _redraw();
}

QCoro::Task<> AdjustPointsScreen::_adjustPoints()
{
    const std::optional<qint64> points = parsePointsText(_pointsController->text());
    if (!valid || loading || !points)
        co_return;
    loading = true;
    _redraw();

    // Everything the remaining steps need, so that they can finish after the screen has closed.
    QPointer self(this);
    const std::shared_ptr<API> client = api;
    const std::optional<QString> rewardToMark =
        messageId && !messageId->isEmpty() && !rewardMarked ? messageId : std::nullopt;
    const QString accountId = targetCustomer.accountid().value_or(QString());
    const qint64 amount = *points * _addRemoveState;
    const QString reason = _reasonController->text();

    const std::shared_ptr<ServiceChanges> changes = serviceChanges;
    changes->_begin();

    std::optional<QString> failure;
    try {
        if (rewardToMark) {
            co_await client->markRedeemed(*rewardToMark);
            changes->_recordChange();
            if (self)
                self->rewardMarked = true;
        }
        co_await client->adjustPoints(accountId, amount, reason);
        changes->_recordChange();
    } catch (...) {
        failure = adjustFailedPrefix + failureText(std::current_exception());
    }
    changes->_end();
    if (!self || !self->isOpen())
        co_return;
    loading = false;
    _redraw();
    if (failure)
        _showErrorMessage(*failure);
    else
        closeWith(true);
}

QWidget* AdjustPointsScreen::initialFocus()
{
    return _pointsController;
}

void AdjustPointsScreen::_showErrorMessage(const QString& text)
{
    showErrorBox(this, text);
}

void AdjustPointsScreen::_redraw()
{
    pages->setBusy(loading);

    const bool adding = _addRemoveState == 1;
    directionLabel->setText(adding ? QStringLiteral("Add") : QStringLiteral("Remove"));
    directionLabel->setAccessibleName(adding ? QStringLiteral("Add points, click to remove")
                                             : QStringLiteral("Remove points, click to add"));
    QPalette palette = directionLabel->palette();
    palette.setColor(QPalette::ButtonText, adding ? QColor(Qt::darkGreen) : QColor(Qt::red));
    directionLabel->setPalette(palette);

    okButton->setEnabled(valid);
}
