#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// A passcode is decimal digits only, at least this many; any script's digits count as their value, so
// that "١٢٣٤٥٦" and "123456" are one passcode.
inline constexpr int minimumPasscodeDigits = 6;
inline constexpr int maximumPasscodeDigits = 64;

// Why `passcode` cannot be taken as a passcode, in words for the person typing it; none when it can.
std::optional<QString> passcodeProblem(const QString& passcode);
// As above, and why `repeat`, the same passcode typed a second time, does not match it.
std::optional<QString> newPasscodeProblem(const QString& passcode, const QString& repeat);

// A slow salted hash of `passcode` (Argon2id in libsodium's self-describing text form, which holds its
// salt and costs). Takes a noticeable time and tens of MiB: never on the UI thread. Throws
// StaffRefusal for a passcode that passcodeProblem() refuses, Failure when the hash cannot be made.
QByteArray hashPasscode(const QString& passcode);
// Whether `passcode` is the one `hash` was made from, compared in constant time. As slow as the hash.
bool passcodeMatches(const QByteArray& hash, const QString& passcode);
