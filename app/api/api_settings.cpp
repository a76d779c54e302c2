/*
 * Reads and writes the workstation's local settings as text in the shared preferences store.
 * Nothing is cached in the object, so a value written through one API object is what another reads
 * next. A getter's default applies only when the key is absent; a stored empty text comes back as
 * empty.
 */
#include "api/api.h"
#include "api/api_storage.h"

// Prefixes the name as the fixed keys are prefixed; pass the bare name, or the prefix is doubled.
QString API::_getString(const QString& name) const
{
    return preferences().value(keyPrefix + name).value_or(QString());
}

void API::_setString(const QString& name, const QString& value)
{
    preferences().setValue(keyPrefix + name, value);
}

QCoro::Task<QString> API::paymentEnabled()
{
    co_return preferences().value(paymentEnabledKey).value_or(QStringLiteral("false"));
}

QCoro::Task<> API::setPaymentEnabled(QString value)
{
    preferences().setValue(paymentEnabledKey, value);
    // Makes the function a coroutine, so a failure of the store reaches the caller at its co_await
    // and not at the call.
    co_return;
}

QCoro::Task<QString> API::posIntegration()
{
    co_return preferences().value(posIntegrationKey).value_or(QStringLiteral("None"));
}

QCoro::Task<> API::setPosIntegration(QString name)
{
    preferences().setValue(posIntegrationKey, name);
    co_return;
}

QCoro::Task<> API::setSystemDescription(QString description)
{
    preferences().setValue(systemDescriptionKey, description);
    co_return;
}

QCoro::Task<QString> API::integrationCustomerID()
{
    // The value comes from the preferences, yet a failed settings load is raised here before it is
    // read.
    co_await waitForSettings();
    co_return preferences().value(integrationCustomerIdKey).value_or(QString());
}

QCoro::Task<> API::setIntegrationCustomerID(QString value)
{
    preferences().setValue(integrationCustomerIdKey, value);
    co_return;
}

QCoro::Task<QString> API::integrationBalance()
{
    co_await waitForSettings();
    co_return preferences().value(integrationBalanceKey).value_or(QString());
}

QCoro::Task<> API::setIntegrationBalance(QString value)
{
    preferences().setValue(integrationBalanceKey, value);
    co_return;
}

QCoro::Task<QString> API::tillLinkPort()
{
    co_await waitForSettings();
    co_return preferences().value(tillLinkPortKey).value_or(QString());
}

QCoro::Task<> API::setTillLinkPort(QString port)
{
    // Unlike the other setters this one waits first, so nothing is written when the settings load
    // fails.
    co_await waitForSettings();
    preferences().setValue(tillLinkPortKey, port);
}

QCoro::Task<QString> API::journalRetentionDays()
{
    co_return preferences().value(journalRetentionDaysKey).value_or(QStringLiteral("90"));
}

QCoro::Task<> API::setJournalRetentionDays(QString days)
{
    preferences().setValue(journalRetentionDaysKey, days);
    co_return;
}

// Static and synchronous, so it needs neither an API object nor an event loop.
QString API::language()
{
    return preferences().value(languageKey).value_or(QString());
}

void API::setLanguage(const QString& language)
{
    preferences().setValue(languageKey, language);
}

QCoro::Task<QString> API::selectedPrinterId()
{
    co_return _getString(QStringLiteral("selectedPrinterId"));
}

QCoro::Task<QString> API::selectedPrinterType()
{
    co_return _getString(QStringLiteral("selectedPrinterType"));
}

QCoro::Task<> API::setSelectedPrinter(QString printerId, QString printerType)
{
    // Nothing suspends between the two writes, so no other coroutine on this thread sees the new
    // id with the old type.
    _setString(QStringLiteral("selectedPrinterId"), printerId);
    _setString(QStringLiteral("selectedPrinterType"), printerType);
    co_return;
}
