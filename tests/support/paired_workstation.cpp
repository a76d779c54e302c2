/*
 * Makes this process look like a paired client by filling the preferences and the keyring and
 * pointing the client at a scripted server, and removes the secret at the end. It also reduces
 * recorded requests to paths or operation words and wraps reply bodies in the service's envelope.
 */
#include "support/paired_workstation.h"

#include "platform/storage/credential_store.h"
#include "platform/storage/preferences_store.h"
#include "support/task_runner.h"

namespace {

// Where the service client keeps the shared secret.
CredentialStore secretStore()
{
    return CredentialStore(QStringLiteral("TallyGrove"));
}

const QString secretEntry = QStringLiteral("TallyGrove_Secret");

} // namespace

PairedWorkstation::PairedWorkstation()
{
    PreferencesStore& store = PreferencesStore::instance();
    store.setValue(QStringLiteral("TallyGrove_Schema"), QString::fromLatin1(schema));
    store.setValue(QStringLiteral("TallyGrove_machineID"), QString::fromLatin1(machineId));
    CredentialStore credentials = secretStore();
    runTask(credentials.write(secretEntry, QString::fromLatin1(secret)));
    pointClientAt(server);
}

PairedWorkstation::~PairedWorkstation()
{
    // A failed removal only warns, since an exception must not leave a destructor.
    try {
        CredentialStore credentials = secretStore();
        runTask(credentials.remove(secretEntry));
    } catch (const std::exception& error) {
        qWarning("could not remove the test secret: %s", error.what());
    }
}

QByteArray PairedWorkstation::counterQuery()
{
    return QByteArray("role=desktop;secret=") + secret + ";machine=" + machineId;
}

QByteArray PairedWorkstation::operation(const RecordedRequest& request)
{
    QByteArray path = request.path();
    // Drops "/v1/" (4 bytes) or just the leading slash: "/v1/customer/xSx:tg1" becomes
    // "customer/xSx:tg1" and is cut at the next slash, while "/roundtrip" has none left and stays
    // whole.
    path = path.mid(path.startsWith("/v1/") ? 4 : 1);
    const qsizetype slash = path.indexOf('/');
    return slash < 0 ? path : path.left(slash);
}

QByteArrayList PairedWorkstation::operations() const
{
    QByteArrayList words;
    for (const RecordedRequest& request : server.requests())
        words.append(operation(request));
    return words;
}

QByteArrayList PairedWorkstation::paths() const
{
    QByteArrayList paths;
    for (const RecordedRequest& request : server.requests())
        paths.append(request.path());
    return paths;
}

Reply dataReply(const QByteArray& data)
{
    // `data` is inserted as it is and must already be JSON: "[]" gives {"data":[]}.
    return Reply::json(200, "{\"data\":" + data + "}");
}

Reply errorReply(const QByteArray& text)
{
    // `text` is not escaped, so a quote or backslash in it must come already escaped.
    return Reply::json(200, "{\"error\":{\"errortext\":\"" + text + "\",\"message\":\"" + text + "\"}}");
}
