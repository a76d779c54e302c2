#pragma once

#include <QByteArray>
#include <QString>

// Random values come from the operating system's CSPRNG (QRandomGenerator::system()).

// `byteCount` random bytes as lower-case hexadecimal.
QString randomHex(int byteCount);

// `length` characters drawn uniformly from `alphabet`.
QString randomText(int length, QStringView alphabet);

// The SHA-256 digest of the UTF-8 form of `text`: how workstation and enrollment secrets are kept.
QByteArray digest(const QString& text);

// Compares two digests in time that does not depend on where they differ.
bool sameDigest(const QByteArray& a, const QByteArray& b);

// A password kept as a salted PBKDF2-HMAC-SHA-256 digest.
struct PasswordDigest
{
    QByteArray salt;
    QByteArray hash;
    int iterations = 0;

    static PasswordDigest of(const QString& password);
    bool matches(const QString& password) const;
};
