#include "main/app_start_page.h"

#include "api/api.h"
#include "failure/failure.h"
#include "screens/main_window/main_window.h"
#include "screens/register/register_screen.h"
#include "ui/navigator.h"
#include "ui/progress_indicator.h"

#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <algorithm>

using namespace std::chrono_literals;

namespace {
constexpr auto settleTime = 500ms;
constexpr std::chrono::milliseconds firstRetryPause = 3s;
constexpr std::chrono::milliseconds longestRetryPause = 60s;
constexpr auto countdownStep = 250ms;

// Word wrap cannot break a word, and a failure names the address it tried, one long word: the label is
// never narrower than that word, within its widest.
void fitLongestWord(QLabel* label)
{
    static const QRegularExpression space(QStringLiteral(R"(\s+)"));
    int widest = 0;
    const QStringList words = label->text().split(space, Qt::SkipEmptyParts);
    for (const QString& word : words)
        widest = std::max(widest, label->fontMetrics().horizontalAdvance(word));
    label->setMinimumWidth(std::min(widest, label->maximumWidth()));
}
} // namespace

AppStartPage::AppStartPage(QWidget* parent)
    : Screen(QString(), parent), api(API::create()), status(tr("Initializing...")),
      retryPause(firstRetryPause), heading(new QLabel(this)), indicator(new ProgressIndicator(40, this)),
      statusLabel(new QLabel(this)), failureLabel(new QLabel(this)), retryLabel(new QLabel(this)),
      tryAgainButton(new QPushButton(this))
{
    setObjectName(QStringLiteral("startPage"));
    heading->setObjectName(QStringLiteral("startHeading"));
    heading->setText(QStringLiteral("Tally Grove Rewards"));
    QFont headingFont = heading->font();
    headingFont.setPixelSize(28);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    statusLabel->setObjectName(QStringLiteral("statusText"));
    statusLabel->setAccessibleName(tr("Status"));
    failureLabel->setObjectName(QStringLiteral("failureText"));
    failureLabel->setAccessibleName(tr("Failure"));
    failureLabel->setTextFormat(Qt::PlainText);
    failureLabel->setWordWrap(true);
    failureLabel->setAlignment(Qt::AlignHCenter);
    failureLabel->setMaximumWidth(480);
    retryLabel->setObjectName(QStringLiteral("retryText"));
    retryLabel->setAccessibleName(tr("Next try"));
    tryAgainButton->setObjectName(QStringLiteral("tryAgainButton"));
    tryAgainButton->setText(tr("Try again"));
    tryAgainButton->setAccessibleName(tr("Try again"));

    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addWidget(heading, 0, Qt::AlignHCenter);
    layout->addSpacing(20);
    layout->addWidget(indicator, 0, Qt::AlignHCenter);
    layout->addSpacing(20);
    layout->addWidget(statusLabel, 0, Qt::AlignHCenter);
    layout->addWidget(failureLabel, 0, Qt::AlignHCenter);
    layout->addWidget(retryLabel, 0, Qt::AlignHCenter);
    layout->addSpacing(12);
    layout->addWidget(tryAgainButton, 0, Qt::AlignHCenter);
    layout->addStretch(1);

    retryTimer.setSingleShot(true);
    retryTimer.setTimerType(Qt::PreciseTimer);
    countdown.setInterval(countdownStep);
    connect(&retryTimer, &QTimer::timeout, this, [this] { _validateCredentials(); });
    connect(&countdown, &QTimer::timeout, this, &AppStartPage::_redrawRetry);
    connect(tryAgainButton, &QPushButton::clicked, this, [this] { _validateCredentials(); });

    _redraw();
    _afterSettling(&AppStartPage::_checkConfiguration);
}

void AppStartPage::_redraw()
{
    indicator->setVisible(loading);
    statusLabel->setText(status);
    const bool waiting = outage.has_value();
    failureLabel->setText(outage.value_or(QString()));
    fitLongestWord(failureLabel);
    failureLabel->setVisible(waiting);
    retryLabel->setVisible(waiting);
    tryAgainButton->setVisible(waiting);
    _redrawRetry();
}

void AppStartPage::_redrawRetry()
{
    if (!outage)
        return;
    const qint64 seconds = (nextTry.remainingTime() + 999) / 1000;
    retryLabel->setText(tr("Trying again in %Ln second(s)", nullptr, int(seconds)));
}

// The pauses are timers owned by the page rather than awaited delays: a page closed meanwhile takes its
// pending step with it instead of leaving a flow suspended for good.
void AppStartPage::_afterSettling(QCoro::Task<> (AppStartPage::*step)())
{
    QTimer::singleShot(settleTime, Qt::PreciseTimer, this, [this, step] {
        if (isOpen())
            (this->*step)();
    });
}

QCoro::Task<> AppStartPage::_checkConfiguration()
{
    QPointer self(this);
    const std::shared_ptr<API> service = api;
    // A store that cannot be read leaves the credentials unknown: like a refused probe, it needs a
    // new registration, whose own writes then report the store's failure.
    bool settingsLoaded = false;
    try {
        co_await service->waitForSettings();
        settingsLoaded = true;
    } catch (...) {
    }
    if (!self || !isOpen())
        co_return;
    if (!settingsLoaded) {
        _requireRegistration();
        co_return;
    }
    if (service->unconfigured()) {
        co_await _navigateToRegisterScreen();
        co_return;
    }
    co_await _validateCredentials();
}

// Runs the probe; it runs again after a pause, or at once from "Try again", while the service cannot
// be reached.
QCoro::Task<> AppStartPage::_validateCredentials()
{
    if (probing)
        co_return;
    QPointer self(this);
    const std::shared_ptr<API> service = api;
    probing = true;
    retryTimer.stop();
    countdown.stop();
    outage.reset();
    status = tr("Validating credentials...");
    loading = true;
    _redraw();

    bool accepted = false;
    bool refused = false;
    QString failure;
    try {
        co_await service->customer(QStringLiteral("test_validation"));
        accepted = true;
    } catch (const ServiceError&) {
        // The service answered and refused the stored credentials.
        refused = true;
    } catch (const std::exception& error) {
        failure = displayText(error);
    } catch (...) {
        failure = tr("unknown failure");
    }
    if (!self || !isOpen())
        co_return;
    probing = false;
    if (accepted)
        _navigateToMainWindow();
    else if (refused)
        _requireRegistration();
    else
        _waitForService(failure);
}

// An outage says nothing about the pairing: registering again would leave an orphan workstation on the
// service and needs the merchant's password, so the page waits for the service instead.
void AppStartPage::_waitForService(const QString& failure)
{
    status = tr("Can't reach the rewards service");
    loading = false;
    outage = failure;
    nextTry = QDeadlineTimer(retryPause, Qt::PreciseTimer);
    retryTimer.start(retryPause);
    countdown.start();
    retryPause = std::min(retryPause * 2, longestRetryPause);
    _redraw();
}

void AppStartPage::_requireRegistration()
{
    status = tr("Registration required");
    loading = false;
    _redraw();
    _afterSettling(&AppStartPage::_navigateToRegisterScreen);
}

QCoro::Task<> AppStartPage::_navigateToRegisterScreen()
{
    Navigator* screens = navigator();
    if (!screens)
        co_return;
    QPointer self(this);
    const auto result = co_await screens->push(new RegisterScreen(api));
    if (!self || !isOpen())
        co_return;
    if (isTrue(result))
        _navigateToMainWindow();
}

void AppStartPage::_navigateToMainWindow()
{
    if (!isOpen())
        return;
    if (Navigator* screens = navigator())
        screens->replaceAll(new MainWindow);
}
