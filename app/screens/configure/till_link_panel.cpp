#include "screens/configure/till_link_panel.h"

#include "api/api.h"
#include "api/failure.h"
#include "pos_integration/till_link.h"
#include "pos_integration/till_link_token.h"
#include "ui/feedback.h"

#include <QClipboard>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <chrono>

using namespace std::chrono_literals;

namespace {

constexpr auto recently = 1min;
constexpr int lowestPort = 1024;

QString secondsAgo(std::chrono::milliseconds elapsed)
{
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(elapsed).count();
    return seconds == 1 ? QObject::tr("1 second ago") : QObject::tr("%1 seconds ago").arg(seconds);
}

// What the running link has seen in the last minute, or why no till can reach it on `port`.
QString linkStatus(quint16 port)
{
    const TillLink* link = TillLink::running();
    if (!link)
        return QObject::tr("The till link starts when the settings are saved.");
    if (link->port() != port)
        return QObject::tr("The till link listens on %1 until the settings are saved.").arg(link->address());
    const auto call = link->sinceLastCall();
    QString status = call && *call < recently ? QObject::tr("A till called %1.").arg(secondsAgo(*call))
                                              : QObject::tr("No till has called in the last minute.");
    if (const auto refusal = link->sinceLastRefusal(); refusal && *refusal < recently)
        status += QLatin1Char(' ') +
                  QObject::tr("A call without the right token was refused %1.").arg(secondsAgo(*refusal));
    return status;
}

} // namespace

TillLinkPanel::TillLinkPanel(std::shared_ptr<API> api, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tillLinkPanel"));

    portField = new QSpinBox(this);
    portField->setObjectName(QStringLiteral("tillPortField"));
    portField->setAccessibleName(tr("Till link port"));
    portField->setRange(lowestPort, 65535);
    portField->setValue(TillLink::defaultPort);

    addressLabel = new QLabel(this);
    addressLabel->setObjectName(QStringLiteral("tillAddressLabel"));
    addressLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    tokenField = new QLineEdit(this);
    tokenField->setObjectName(QStringLiteral("tillTokenField"));
    tokenField->setAccessibleName(tr("Till link token"));
    tokenField->setReadOnly(true);
    tokenField->setEchoMode(QLineEdit::Password);
    revealButton = new QPushButton(tr("Show"), this);
    revealButton->setObjectName(QStringLiteral("tillTokenRevealButton"));
    revealButton->setAccessibleName(tr("Show token"));
    revealButton->setCheckable(true);
    copyButton = new QPushButton(tr("Copy"), this);
    copyButton->setObjectName(QStringLiteral("tillTokenCopyButton"));
    copyButton->setAccessibleName(tr("Copy token"));
    copyButton->setEnabled(false);
    revealButton->setEnabled(false);

    statusLabel = new QLabel(this);
    statusLabel->setObjectName(QStringLiteral("tillStatusLabel"));
    statusLabel->setWordWrap(true);

    auto* tokenLine = new QHBoxLayout;
    tokenLine->addWidget(tokenField, 1);
    tokenLine->addWidget(revealButton);
    tokenLine->addWidget(copyButton);
    auto* layout = new QFormLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addRow(tr("Till link port"), portField);
    layout->addRow(tr("Address"), addressLabel);
    layout->addRow(tr("Token"), tokenLine);
    layout->addRow(statusLabel);

    connect(portField, &QSpinBox::valueChanged, this, &TillLinkPanel::_redraw);
    connect(revealButton, &QPushButton::toggled, this, &TillLinkPanel::_reveal);
    connect(copyButton, &QPushButton::clicked, this, &TillLinkPanel::_copy);
    connect(&ticker, &QTimer::timeout, this, &TillLinkPanel::_redraw);
    ticker.start(1s);
    _redraw();
    _loadPort(std::move(api));
}

std::optional<QString> TillLinkPanel::changedPort() const
{
    if (!loadedPort || *loadedPort == portField->value())
        return std::nullopt;
    return QString::number(portField->value());
}

void TillLinkPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (tokenRequested)
        return;
    tokenRequested = true;
    _loadToken();
}

QCoro::Task<> TillLinkPanel::_loadPort(std::shared_ptr<API> api)
{
    QPointer self(this);
    try {
        const QString port = co_await api->tillLinkPort();
        if (!self)
            co_return;
        portField->setValue(TillLink::portFromSetting(port));
        loadedPort = portField->value();
    } catch (...) {
        // The screen's own load reads the same settings and reports the failure; Save then leaves the
        // stored port alone.
    }
}

QCoro::Task<> TillLinkPanel::_loadToken()
{
    QPointer self(this);
    try {
        const QString token = co_await TillLinkToken::get();
        if (!self)
            co_return;
        tokenField->setText(token);
        revealButton->setEnabled(true);
        copyButton->setEnabled(true);
    } catch (const std::exception& error) {
        if (self)
            showMessageBar(this, tr("Error loading the till link: ") + displayText(error));
    }
}

void TillLinkPanel::_redraw()
{
    const auto port = quint16(portField->value());
    addressLabel->setText(TillLink::addressFor(port));
    statusLabel->setText(linkStatus(port));
}

void TillLinkPanel::_reveal(bool shown)
{
    tokenField->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    revealButton->setText(shown ? tr("Hide") : tr("Show"));
    revealButton->setAccessibleName(shown ? tr("Hide token") : tr("Show token"));
}

void TillLinkPanel::_copy()
{
    QGuiApplication::clipboard()->setText(tokenField->text());
    showMessageBar(this, tr("Token copied"));
}
