/*
 * Shows the port, address, token and current state of the till link, and lets the user edit the
 * port, copy the token or replace it. The port is requested during construction and the token when
 * the panel is first shown. Port edits and a one-second ticker both lead to _redraw, which works
 * out the address and the status anew. An edited port is not stored here; changedPort hands it to
 * the caller. The coroutines check a QPointer after waiting, because the panel or its dialog may
 * be gone by then.
 */
#include "screens/configure/till_link_panel.h"

#include "api/api.h"
#include "failure/failure.h"
#include "pos_integration/till_link.h"
#include "pos_integration/till_link_token.h"
#include "ui/feedback.h"
#include "ui/ungrouped_number.h"

#include <QClipboard>
#include <QCoro/QCoroSignal>
#include <QEvent>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <chrono>

using namespace std::chrono_literals;

namespace {

constexpr auto recently = 1min;
// Ports below 1024 are the system ports, which usually need elevated rights on Unix-like
// platforms.
constexpr int lowestPort = 1024;

// Whole seconds are cut, not rounded: 1999 ms reads as 1 second. Both callers pass less than a
// minute, so the count fits an int.
QString secondsAgo(std::chrono::milliseconds elapsed)
{
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(elapsed).count();
    return QObject::tr("%Ln second(s) ago", nullptr, int(seconds));
}

// What the running link has seen in the last minute, or why no till can reach it on `port`.
QString linkStatus(quint16 port)
{
    // The first case that applies decides the text: no link, a port held by another program, a
    // port that differs from the field, and only then the recent calls.
    const TillLink* link = TillLink::running();
    if (!link)
        return QObject::tr("The till link starts when the settings are saved.");
    // tr puts the retry interval into %Ln and picks the plural form; arg then fills %1 with the
    // port.
    if (const std::optional<quint16> held = link->heldPort())
        return QObject::tr("Another program is using port %1: the till link tries it again every %Ln "
                           "second(s), and listens on it once it is free.",
                           nullptr, int(TillLink::portRetryInterval.count()))
            .arg(ungroupedNumber(*held));
    if (link->port() != port)
        return QObject::tr("The till link listens on %1 until the settings are saved.").arg(link->address());
    const auto call = link->sinceLastCall();
    // A link that has seen no call has no value here and gets the same text as one last called a
    // minute or more ago: 59 seconds still counts as recent, 60 does not.
    QString status = call && *call < recently ? QObject::tr("A till called %1.").arg(secondsAgo(*call))
                                              : QObject::tr("No till has called in the last minute.");
    // A refusal is added to the status, not put in its place, so an accepted and a refused call
    // can both be reported.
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
    portField->setRange(lowestPort, 65535);
    portField->setValue(TillLink::defaultPort);

    addressLabel = new QLabel(this);
    addressLabel->setObjectName(QStringLiteral("tillAddressLabel"));
    addressLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    tokenField = new QLineEdit(this);
    tokenField->setObjectName(QStringLiteral("tillTokenField"));
    tokenField->setReadOnly(true);
    tokenField->setEchoMode(QLineEdit::Password);
    // Read, but not taken: nothing in it stays selected, so neither keys, the mouse, a drag nor the
    // selection clipboard copy it, and it has no menu. Copy is the one way out, and it takes the token
    // off the clipboard again.
    tokenField->setDragEnabled(false);
    tokenField->setContextMenuPolicy(Qt::NoContextMenu);
    connect(tokenField, &QLineEdit::selectionChanged, tokenField, &QLineEdit::deselect);
    revealButton = new QPushButton(this);
    revealButton->setObjectName(QStringLiteral("tillTokenRevealButton"));
    revealButton->setCheckable(true);
    copyButton = new QPushButton(this);
    copyButton->setObjectName(QStringLiteral("tillTokenCopyButton"));
    newTokenButton = new QPushButton(this);
    newTokenButton->setObjectName(QStringLiteral("tillTokenNewButton"));
    // There is nothing to show, copy or replace until _loadToken has delivered a token; if that
    // fails, the three buttons stay disabled.
    copyButton->setEnabled(false);
    revealButton->setEnabled(false);
    newTokenButton->setEnabled(false);

    // This timer is a separate object, because the destructor may hand it over to outlive the
    // panel.
    clipboardTimer = new QTimer(this);
    clipboardTimer->setObjectName(QStringLiteral("tillTokenClipboardTimer"));
    clipboardTimer->setSingleShot(true);
    clipboardTimer->setInterval(clipboardLifetime);

    statusLabel = new QLabel(this);
    statusLabel->setObjectName(QStringLiteral("tillStatusLabel"));
    statusLabel->setWordWrap(true);

    auto* tokenLine = new QHBoxLayout;
    tokenLine->addWidget(tokenField, 1);
    tokenLine->addWidget(revealButton);
    tokenLine->addWidget(copyButton);
    tokenLine->addWidget(newTokenButton);
    auto* layout = new QFormLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    portLabel = new QLabel(this);
    addressCaption = new QLabel(this);
    tokenLabel = new QLabel(this);
    layout->addRow(portLabel, portField);
    layout->addRow(addressCaption, addressLabel);
    layout->addRow(tokenLabel, tokenLine);
    layout->addRow(statusLabel);

    connect(portField, &QSpinBox::valueChanged, this, &TillLinkPanel::_redraw);
    connect(revealButton, &QPushButton::toggled, this, &TillLinkPanel::_reveal);
    connect(copyButton, &QPushButton::clicked, this, &TillLinkPanel::_copy);
    connect(newTokenButton, &QPushButton::clicked, this, [this] { _replaceToken(); });
    connect(&ticker, &QTimer::timeout, this, &TillLinkPanel::_redraw);
    // The ages in the status grow and the link's state can change without any input here, so the
    // panel redraws every second.
    ticker.start(1s);
    _retranslate();
    // The panel does not use the service again. The coroutine's own parameter keeps it alive
    // during the wait.
    _loadPort(std::move(api));
}

TillLinkPanel::~TillLinkPanel()
{
    // A copied token leaves the clipboard in time even when Configure closes first.
    if (!clipboardTimer->isActive())
        return;
    // As a child of the panel the timer would be deleted with it. Under the clipboard it keeps
    // running, and its handler still works because that uses nothing of the panel.
    clipboardTimer->setParent(QGuiApplication::clipboard());
    // Slots run in the order they were connected, so the clipboard is dealt with before the timer
    // goes.
    connect(clipboardTimer, &QTimer::timeout, clipboardTimer, &QObject::deleteLater);
}

// Gives the port to store, or nothing when it was never loaded or is unchanged. With 5000 loaded,
// a field at 5001 gives "5001", and setting it back to 5000 gives nothing. A failed load therefore
// cannot cause the default port to be stored.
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
    // Set before the call, so that hiding and showing the panel during the wait starts no second
    // load.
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
        // The value is read back from the field, after the field has clamped it to its range. If
        // the setting gave 80, the field would hold 1024, and 1024 would count as unchanged.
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
        newTokenButton->setEnabled(true);
    } catch (const std::exception& error) {
        // The message bar needs a living panel; if the panel closed during the wait, the error is
        // dropped.
        if (self)
            showMessageBar(this, tr("Error loading the till link: ") + displayText(error));
    }
}

void TillLinkPanel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        _retranslate();
}

void TillLinkPanel::_retranslate()
{
    portLabel->setText(tr("Till link port"));
    portField->setAccessibleName(tr("Till link port"));
    addressCaption->setText(tr("Address"));
    tokenLabel->setText(tr("Token"));
    tokenField->setAccessibleName(tr("Till link token"));
    copyButton->setText(tr("Copy"));
    copyButton->setAccessibleName(tr("Copy token"));
    newTokenButton->setText(tr("New token"));
    newTokenButton->setAccessibleName(tr("New token"));
    // The text of the reveal button depends on whether the token is shown, so the present state is
    // applied again rather than a fixed text set.
    _reveal(revealButton->isChecked());
    _redraw();
}

void TillLinkPanel::_redraw()
{
    // The field's range ends at 65535, so the cast loses nothing. This is the port being edited,
    // which may differ from the one the link listens on.
    const auto port = quint16(portField->value());
    addressLabel->setText(TillLink::addressFor(port));
    statusLabel->setText(linkStatus(port));
}

void TillLinkPanel::_reveal(bool shown)
{
    // The echo mode changes only what is painted. The field holds the token either way, so _copy
    // works while it is hidden.
    tokenField->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    revealButton->setText(shown ? tr("Hide") : tr("Show"));
    revealButton->setAccessibleName(shown ? tr("Hide token") : tr("Show token"));
}

void TillLinkPanel::_copy()
{
    const QString token = tokenField->text();
    // The clipboard takes ownership in setMimeData, so this object needs no parent and must not be
    // deleted here.
    auto* data = new QMimeData;
    data->setText(token);
    // Clipboard managers that honour this hint keep the entry out of their history.
    data->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
    QClipboard* const clipboard = QGuiApplication::clipboard();
    clipboard->setMimeData(data);

    // Only this copy is taken back, and only while the clipboard still holds it: whatever the cashier
    // copied since stays. A copy made from an earlier Configure no longer counts.
    qDeleteAll(clipboard->findChildren<QTimer*>(clipboardTimer->objectName(), Qt::FindDirectChildrenOnly));
    // Removes the handler of an earlier copy from this panel; otherwise handlers would pile up,
    // each comparing the clipboard with its own token.
    disconnect(clipboardTimer, &QTimer::timeout, clipboardTimer, nullptr);
    // The timer is the context object and the token is captured by value, so the handler survives
    // the panel and still compares with what was copied after the field gets a new token.
    connect(clipboardTimer, &QTimer::timeout, clipboardTimer, [token] {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (clipboard->text() == token)
            clipboard->clear();
    });
    // Starting a running timer begins its interval again, so a second copy gets the full time.
    clipboardTimer->start();
    showMessageBar(this, tr("Token copied. It leaves the clipboard in %Ln second(s).", nullptr,
                            int(clipboardLifetime.count())));
}

QCoro::Task<> TillLinkPanel::_replaceToken()
{
    QPointer self(this);
    const bool confirmed = co_await _confirmNewToken();
    if (!self || !confirmed)
        co_return;
    // Stays disabled during the replacement so that a second click cannot start another. Success
    // and failure both reach the end of the method, which enables it again.
    newTokenButton->setEnabled(false);
    try {
        const QString token = co_await TillLinkToken::replace();
        if (!self)
            co_return;
        tokenField->setText(token);
        showMessageBar(this, tr("New token made. The old one no longer works: give the till the new one."));
    } catch (const std::exception& error) {
        if (self)
            showMessageBar(this, tr("Error making a new token: ") + displayText(error));
    }
    if (self)
        newTokenButton->setEnabled(true);
}

QCoro::Task<bool> TillLinkPanel::_confirmNewToken()
{
    // The panel owns the box, so closing the panel during the wait deletes it; the QPointer then
    // turns null.
    QPointer<QMessageBox> box = new QMessageBox(
        QMessageBox::NoIcon, tr("New token"),
        tr("Make a new token? The current one stops working at once, and the till is refused until it "
           "is given the new one."),
        QMessageBox::NoButton, this);
    box->setObjectName(QStringLiteral("newTokenDialog"));
    box->setAccessibleName(tr("New token"));
    QPushButton* cancel = box->addButton(tr("Cancel"), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("newTokenCancelButton"));
    cancel->setAccessibleName(tr("Cancel"));
    QPushButton* confirm = box->addButton(tr("Make a new token"), QMessageBox::AcceptRole);
    confirm->setObjectName(QStringLiteral("newTokenConfirmButton"));
    confirm->setAccessibleName(tr("Make a new token"));
    // Enter and Escape both lead to Cancel, so replacing the token takes a deliberate choice.
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    // open() returns at once and leaves the event loop running, unlike exec(), which would start a
    // nested one.
    box->open();
    // Not deleted on close: the wait resumes from the event loop. The box has recorded the button it
    // closed by before it emits finished.
    co_await qCoro(box.data(), &QDialog::finished);
    // A box that no longer exists counts as not confirmed.
    const bool confirmed = box && box->clickedButton() == confirm;
    if (box)
        box->deleteLater();
    co_return confirmed;
}
