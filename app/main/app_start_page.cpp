#include "main/app_start_page.h"

#include "api/api.h"
#include "screens/main_window/main_window.h"
#include "screens/register/register_screen.h"
#include "ui/delay.h"
#include "ui/navigator.h"
#include "ui/progress_indicator.h"

#include <QPointer>
#include <QVBoxLayout>
#include <chrono>

using namespace std::chrono_literals;

namespace {
constexpr auto settleTime = 500ms;
}

AppStartPage::AppStartPage(QWidget* parent)
    : Screen(QString(), parent), api(API::create()), status(tr("Initializing...")), heading(new QLabel(this)),
      indicator(new ProgressIndicator(40, this)), statusLabel(new QLabel(this))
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

    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addWidget(heading, 0, Qt::AlignHCenter);
    layout->addSpacing(20);
    layout->addWidget(indicator, 0, Qt::AlignHCenter);
    layout->addSpacing(20);
    layout->addWidget(statusLabel, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    _redraw();
    _checkConfiguration();
}

void AppStartPage::_redraw()
{
    indicator->setVisible(loading);
    statusLabel->setText(status);
}

QCoro::Task<> AppStartPage::_checkConfiguration()
{
    QPointer self(this);
    const std::shared_ptr<API> service = api;
    co_await preciseDelay(settleTime);
    if (!self || !isOpen())
        co_return;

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
    if (settingsLoaded && service->unconfigured()) {
        co_await _navigateToRegisterScreen();
        co_return;
    }

    bool valid = false;
    if (settingsLoaded) {
        status = tr("Validating credentials...");
        _redraw();
        try {
            co_await service->customer(QStringLiteral("test_validation"));
            valid = true;
        } catch (...) {
        }
        if (!self || !isOpen())
            co_return;
    }
    if (valid) {
        _navigateToMainWindow();
        co_return;
    }

    status = tr("Registration required");
    loading = false;
    _redraw();
    co_await preciseDelay(settleTime);
    if (!self || !isOpen())
        co_return;
    co_await _navigateToRegisterScreen();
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
