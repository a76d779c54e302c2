// The local rewards service's reading of requests: the method, the operation path with its "key:value"
// segments, the ";"-separated query, the form body and the identifiers in them, fed to the service on a
// seeded database. The input holds the method, path, query and Content-Type on one line each, then the
// body. In the path, query and body, {schema}, {secret} and {machine} stand for the credentials of a
// workstation registered at start, so that inputs reach past the credential check.
//
// Every request gets an envelope that holds either "data" (status 200) or "error" (a status that says
// why); a 500, which means the service failed in a way it did not foresee, is a finding.

#include "fuzz/fuzz_support.h"
#include "sandbox/database.h"
#include "sandbox/demo_login.h"
#include "sandbox/rewards_service.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

namespace {

struct Service
{
    QTemporaryDir directory;
    std::unique_ptr<Database> database;
    std::unique_ptr<RewardsService> service;
    QByteArray schema;
    QByteArray secret;
    QByteArray machine = QByteArrayLiteral("fuzz-machine");
};

Service* running = nullptr;

Json envelopeOf(const Reply& reply)
{
    Json envelope = Json::parse(reply.body.toStdString(), nullptr, false);
    require(envelope.is_object(), QStringLiteral("a reply that is not a JSON object: %1").arg(reply.status));
    return envelope;
}

void registerWorkstation(Service& fuzzed, const DemoLogin& login)
{
    const QByteArray form = "description=Fuzz&machineid=" + fuzzed.machine +
                            "&role=dashboard&dashusername=" + QUrl::toPercentEncoding(login.merchant.email) +
                            "&dashAuthKey=" + QUrl::toPercentEncoding(login.password);
    const Reply reply = fuzzed.service->handle(
        {"POST", "/v1/registerdesktop", {}, "application/x-www-form-urlencoded; charset=utf-8", form});
    const Json data = envelopeOf(reply).value("data", Json::object());
    require(reply.status == 200 && data.contains("schema") && data.contains("secret"),
            QStringLiteral("the workstation could not be registered"));
    fuzzed.schema = QByteArray::fromStdString(data["schema"].get<std::string>());
    fuzzed.secret = QByteArray::fromStdString(data["secret"].get<std::string>());
}

QByteArray withCredentials(QByteArray text)
{
    return text.replace("{schema}", running->schema)
        .replace("{secret}", running->secret)
        .replace("{machine}", running->machine);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    new QCoreApplication(*argc, *argv);
    running = new Service;
    require(running->directory.isValid(), QStringLiteral("no temporary directory"));
    running->database =
        std::make_unique<Database>(running->directory.filePath(QStringLiteral("rewards.sqlite")));
    const DemoLogin login = prepareDemoData(*running->database, running->directory.path());
    running->service = std::make_unique<RewardsService>(*running->database);
    registerWorkstation(*running, login);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzFields fields(data, size, '\n');
    IncomingRequest request;
    request.method = fields.nextOrEmpty();
    request.encodedPath = withCredentials(fields.nextOrEmpty());
    request.encodedQuery = withCredentials(fields.nextOrEmpty());
    request.contentType = fields.nextOrEmpty();
    request.body = withCredentials(fields.next().value_or(QByteArray()));

    const Reply reply = running->service->handle(request);
    require(reply.status != 500, QStringLiteral("the service failed: %1").arg(QString::fromUtf8(reply.body)));
    const Json envelope = envelopeOf(reply);
    const bool answered = envelope.contains("data");
    const bool refused = envelope.contains("error");
    require(answered != refused && envelope.size() == 1,
            QStringLiteral("an envelope without exactly one of data and error"));
    require(answered == (reply.status == 200),
            QStringLiteral("status %1 with that envelope").arg(reply.status));
    require(reply.status >= 200 && reply.status < 600, QStringLiteral("status %1").arg(reply.status));
    return 0;
}
