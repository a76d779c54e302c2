/*
 * Holds the process's one bearer token in memory, backed by the credential store, and checks
 * Authorization values against a token. get() and replace() forward to a single instance, whose
 * coroutines share the cached token, the `reading` flag and the last failure. While the flag is
 * set, further callers wait for settled() instead of starting on the store themselves.
 * authorizes() uses none of this state: it compares with whatever token its caller passes.
 */
#include "pos_integration/till_link_token.h"

#include "platform/storage/credential_store.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <array>

namespace {

const QString credentialService = QStringLiteral("TallyGrove");
const QString tokenKey = QStringLiteral("TallyGrove_TillLinkToken");
constexpr qsizetype tokenBytes = 32;

QString generateToken()
{
    // Eight 32-bit words make up the 32 bytes; Base64url without padding turns them into 43
    // characters.
    std::array<quint32, tokenBytes / sizeof(quint32)> random{};
    QRandomGenerator::system()->fillRange(random.data(), random.size());
    const QByteArray bytes(reinterpret_cast<const char*>(random.data()), tokenBytes);
    return QString::fromLatin1(
        bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QCoro::Task<QString> createAndStore()
{
    CredentialStore credentials(credentialService);
    const QString created = generateToken();
    // When the write throws, nothing is returned, so a caller never gets a token that was not
    // stored.
    co_await credentials.write(tokenKey, created);
    co_return created;
}

QCoro::Task<QString> readOrCreate()
{
    CredentialStore credentials(credentialService);
    const std::optional<QString> stored = co_await credentials.read(tokenKey);
    // An empty stored value counts as no token and is overwritten.
    if (stored && !stored->isEmpty())
        co_return *stored;
    co_return co_await createAndStore();
}

} // namespace

TillLinkToken& TillLinkToken::_instance()
{
    // Parented to the application so that it goes with it rather than after it.
    static TillLinkToken* const instance = [] {
        auto* made = new TillLinkToken;
        made->setParent(QCoreApplication::instance());
        return made;
    }();
    return *instance;
}

QCoro::Task<QString> TillLinkToken::get()
{
    return _instance()._get();
}

QCoro::Task<QString> TillLinkToken::_get()
{
    if (!token) {
        if (reading) {
            co_await qCoro(this, &TillLinkToken::settled);
        } else {
            reading = true;
            try {
                token = co_await readOrCreate();
                failure = nullptr;
            } catch (...) {
                // Kept rather than thrown here, so that `reading` is cleared and settled() emitted
                // first; the waiting callers then rethrow the same failure. The token stays unset,
                // so the next get() tries the store again.
                failure = std::current_exception();
            }
            reading = false;
            Q_EMIT settled();
        }
    }
    if (!token)
        std::rethrow_exception(failure);
    co_return QString(*token);
}

std::optional<QString> TillLinkToken::current()
{
    return _instance().token;
}

QCoro::Task<QString> TillLinkToken::replace()
{
    return _instance()._replace();
}

QCoro::Task<QString> TillLinkToken::_replace()
{
    // A read still under way would put the old token back over the new one.
    if (reading)
        co_await qCoro(this, &TillLinkToken::settled);
    const QString created = co_await createAndStore();
    token = created;
    co_return QString(created);
}

bool TillLinkToken::authorizes(QByteArrayView authorization, const QString& token)
{
    constexpr QByteArrayView scheme("Bearer ");
    // The size is tested before first(), which needs that many bytes. A bare "Bearer " is refused,
    // and so is everything when `token` is empty.
    if (token.isEmpty() || authorization.size() <= scheme.size() ||
        authorization.first(scheme.size()).compare(scheme, Qt::CaseInsensitive) != 0)
        return false;
    const QByteArrayView presented = authorization.sliced(scheme.size()).trimmed();
    // Digests of equal length: neither the length nor the first differing byte shows in the time.
    const QByteArray expected = QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256);
    const QByteArray given = QCryptographicHash::hash(presented, QCryptographicHash::Sha256);
    // A differing byte sets bits that no later byte can clear, so zero means that all 32 bytes
    // match.
    unsigned char difference = 0;
    for (qsizetype index = 0; index < expected.size(); ++index)
        difference |= static_cast<unsigned char>(expected[index] ^ given[index]);
    return difference == 0;
}
