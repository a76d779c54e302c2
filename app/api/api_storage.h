#pragma once

#include "platform/storage/preferences_store.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

// The keys under which the API objects keep the workstation's settings, and the multi-step writes
// that store both values or neither. Shared by the files that implement API only.

inline const QString credentialService = QStringLiteral("TallyGrove");
inline const QString keyPrefix = QStringLiteral("TallyGrove_");
inline const QString secretKey = QStringLiteral("TallyGrove_Secret");
inline const QString schemaKey = QStringLiteral("TallyGrove_Schema");
inline const QString machineIdKey = QStringLiteral("TallyGrove_machineID");
inline const QString paymentEnabledKey = QStringLiteral("TallyGrove_paymentEnabled");
inline const QString posIntegrationKey = QStringLiteral("TallyGrove_posIntegration");
inline const QString systemDescriptionKey = QStringLiteral("TallyGrove_systemDescription");
inline const QString integrationCustomerIdKey = QStringLiteral("TallyGrove_IntegrationCustomerID");
inline const QString integrationBalanceKey = QStringLiteral("TallyGrove_IntegrationBalance");
inline const QString tillLinkPortKey = QStringLiteral("TallyGrove_tillLinkPort");
inline const QString journalRetentionDaysKey = QStringLiteral("TallyGrove_journalRetentionDays");
inline const QString languageKey = QStringLiteral("TallyGrove_language");

inline PreferencesStore& preferences()
{
    return PreferencesStore::instance();
}

// Puts back a preferences value that a failed multi-step write had already replaced.
void restore(const QString& key, const std::optional<QString>& previous) noexcept;

// Puts back the keychain's secret that a failed multi-step change had already removed.
QCoro::Task<> restoreSecret(QString previous);

// Stores both or neither: the schema is put back when the secret cannot be stored. Uses no API
// object, so that it completes even when the object that registered is gone.
QCoro::Task<> storeCredentials(QString schema, QString secret);
