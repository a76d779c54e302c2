/*
 * Puts the stored state of a paired workstation in place, sends API clients to the scripted
 * server, and reads back the requests it recorded. The constructor writes the schema and the
 * secret before it points clients at the server.
 */
#include "main_window/paired_counter.h"

#include "platform/storage/credential_store.h"
#include "platform/storage/preferences_store.h"
#include "support/task_runner.h"

namespace {

const QString secretService = QStringLiteral("TallyGrove");
const QString secretEntry = QStringLiteral("TallyGrove_Secret");

} // namespace

PairedCounter::PairedCounter()
{
    PreferencesStore::instance().setValue(QStringLiteral("TallyGrove_Schema"), QString::fromLatin1(schema));
    CredentialStore credentials(secretService);
    runTask(credentials.write(secretEntry, QString::fromLatin1(secret)));
    pointClientAt(server);
}

PairedCounter::~PairedCounter()
{
    // An exception that left a destructor would end the test program, so a failed removal is only
    // logged.
    try {
        CredentialStore credentials(secretService);
        runTask(credentials.remove(secretEntry));
    } catch (const std::exception& error) {
        qWarning("could not remove the test secret: %s", error.what());
    }
}

QByteArray PairedCounter::operation(const RecordedRequest& request)
{
    QByteArray path = request.path();
    // "/v1/customer/x" loses four characters and "/roundtrip" one, so both start at the operation
    // word.
    path = path.mid(path.startsWith("/v1/") ? 4 : 1);
    const qsizetype slash = path.indexOf('/');
    return slash < 0 ? path : path.left(slash);
}

QByteArrayList PairedCounter::operations() const
{
    QByteArrayList words;
    for (const RecordedRequest& request : server.requests())
        words.append(operation(request));
    return words;
}

QByteArrayList PairedCounter::paths() const
{
    QByteArrayList paths;
    for (const RecordedRequest& request : server.requests())
        paths.append(request.path());
    return paths;
}

Reply dataReply(const QByteArray& data)
{
    // The data goes in as it is, so it must already be JSON text.
    return Reply::json(200, "{\"data\":" + data + "}");
}

Reply errorReply(const QByteArray& text)
{
    return Reply::json(200, "{\"error\":{\"errortext\":\"" + text + "\",\"message\":\"" + text + "\"}}");
}
