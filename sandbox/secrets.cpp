/*
 * Creates random secrets and the digests under which secrets are kept. Random secrets go through
 * the single-pass digest(), the password through salted PBKDF2; matches() repeats that derivation
 * with the stored salt and count and compares the results with sameDigest().
 */
#include "secrets.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace {

// Applies to new digests only: matches() uses the stored count, so existing passwords survive a
// change here.
constexpr int passwordIterations = 100'000;
// This length is not stored; after a change, older hashes differ in size and match nothing.
constexpr int passwordHashLength = 32;
constexpr int saltLength = 16;

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    QRandomGenerator* const source = QRandomGenerator::system();
    for (char& byte : bytes)
        byte = char(source->bounded(256));
    return bytes;
}

QByteArray derive(const QString& password, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              passwordHashLength);
}

} // namespace

QString randomHex(int byteCount)
{
    return QString::fromLatin1(randomBytes(byteCount).toHex());
}

// The alphabet must not be empty, because each index is drawn from 0 to its size minus 1.
QString randomText(int length, QStringView alphabet)
{
    QString text;
    text.reserve(length);
    QRandomGenerator* const source = QRandomGenerator::system();
    for (int i = 0; i < length; ++i)
        text.append(alphabet[source->bounded(int(alphabet.size()))]);
    return text;
}

QByteArray digest(const QString& text)
{
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256);
}

bool sameDigest(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

PasswordDigest PasswordDigest::of(const QString& password)
{
    PasswordDigest result;
    result.salt = randomBytes(saltLength);
    result.iterations = passwordIterations;
    result.hash = derive(password, result.salt, result.iterations);
    return result;
}

bool PasswordDigest::matches(const QString& password) const
{
    // A default-constructed digest has no iterations and matches no password.
    if (iterations <= 0)
        return false;
    return sameDigest(derive(password, salt, iterations), hash);
}
