/*
 * Pairs the workstation with the service and reads the catalogue of integrations. None of these
 * operations waits for the settings load or puts the stored schema or secret into its request. A
 * pairing goes from the form through change() to a check of the returned schema and secret, then
 * to storeCredentials(), and only after that into this object's members. The catalogue lookups are
 * read-only and leave no state behind.
 */
#include "api/api.h"
#include "api/api_requests.h"
#include "api/api_storage.h"
#include "api/change_outcome.h"
#include "api/request_encoding.h"

#include <QPointer>

// Needs none of the stored settings, so that a workstation whose settings could not be loaded can
// still be paired.
QCoro::Task<bool> API::registerDesktop(QString description, QString userName, QString password)
{
    // Turns null if the object is destroyed during one of the waits below; members may be touched
    // after a wait only when it is still set.
    QPointer self(this);
    const Envelope envelope = errorEnvelope("registerdesktop", "message");
    const FormFields fields{{QStringLiteral("description"), description},
                            {QStringLiteral("machineid"), _registrationMachineValue()},
                            {QStringLiteral("role"), QStringLiteral("dashboard")},
                            {QStringLiteral("dashusername"), userName},
                            {QStringLiteral("dashAuthKey"), password}};
    // The form and the request are built from members before the coroutine first suspends; from
    // then on it works on locals until self is checked.
    const std::optional<Json> data = co_await change(_request("registerdesktop", formBody(fields)), envelope);
    QString newSchema;
    QString newSecret;
    try {
        const Json& object = objectData(data, envelope.operation);
        newSchema = optionalText(object, "schema", envelope.operation).value_or(QString());
        newSecret = optionalText(object, "secret", envelope.operation).value_or(QString());
    } catch (...) {
        rethrowChangeFailure(std::current_exception());
    }
    // Both values are needed: a schema without a secret gives false, stores nothing and keeps the
    // previous pair, though the object is flagged as unconfigured.
    if (newSchema.isEmpty() || newSecret.isEmpty()) {
        if (self)
            unconfiguredFlag = true;
        co_return false;
    }
    // Storing comes before the members change, so a failure here leaves this object with its
    // former schema and secret.
    co_await storeCredentials(newSchema, newSecret);
    if (!self)
        co_return true;
    // Nothing suspends from here to _credentialsReplaced(), so a settings load still running finds
    // the change counted when it resumes and discards what it read.
    schemaValue = newSchema;
    secret = newSecret;
    unconfiguredFlag = false;
    _credentialsReplaced();
    co_return true;
}

// Tolerates a missing catalogue but not a damaged one: "data" that is no object, or "systems" that
// is no array, gives an empty list, while ["A", 3] raises an error and does not return "A" alone.
QCoro::Task<QStringList> API::integrations()
{
    const Envelope envelope = dataEnvelope("integrations");
    const std::optional<Json> data = co_await call(readOnly(_request("integrations")), envelope);
    QStringList systems;
    if (!data->is_object())
        co_return systems;
    const auto listed = data->find("systems");
    if (listed == data->end() || !listed->is_array())
        co_return systems;
    for (const Json& system : *listed) {
        if (!system.is_string())
            throwMalformed(envelope.operation,
                           QStringLiteral("\"data\".\"systems\" holds a value that is not a text"));
        systems.append(*textForm(system));
    }
    co_return systems;
}

QCoro::Task<std::vector<std::pair<QString, QString>>> API::integrationPaths(QString systemName)
{
    const Envelope envelope = dataEnvelope("integrations/system");
    const std::optional<Json> data =
        co_await call(readOnly(_request("integrations/system:" + encodeVerbatim(systemName))), envelope);
    std::vector<std::pair<QString, QString>> paths;
    // A value without a text form is kept as the text "null", so its name still appears in the
    // result.
    for (const auto& [name, value] : objectData(data, envelope.operation).items())
        paths.emplace_back(QString::fromStdString(name), textForm(value).value_or(QStringLiteral("null")));
    co_return paths;
}
