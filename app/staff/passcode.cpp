/*
 * Checks typed passcodes, hashes them with libsodium and compares them with stored hashes. The
 * typed text is first turned into a PasscodeBytes, which maps digits to ASCII, so that one
 * passcode typed in two scripts gives the same hash input. hashPasscode() refuses whatever
 * passcodeProblem() finds before the costly work begins; passcodeMatches() applies no length
 * limits and answers false for text that is not all digits.
 */
#include "staff/passcode.h"

#include "staff/person.h"

#include <QCoreApplication>
#include <algorithm>
#include <sodium.h>

namespace {

// Must run before the first hash or comparison. A failed start is remembered in `ready`, so later
// calls throw as well without trying again.
void initialiseSodium()
{
    // Thread-safe once: sodium_init() itself may be called from one thread at a time only.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw Failure(QCoreApplication::translate("Staff", "The passcode library could not be started."));
}

// The passcode's digits as ASCII, wiped when it goes. Qt's own copies of the typed text cannot be
// wiped; this one at least does not linger.
class PasscodeBytes final
{
    Q_DISABLE_COPY_MOVE(PasscodeBytes)

public:
    explicit PasscodeBytes(const QString& passcode)
    {
        // At most one byte is appended per character, so the buffer does not have to grow and
        // leave an unwiped copy behind.
        bytes.reserve(passcode.size());
        for (const QChar character : passcode) {
            // digitValue() alone would let in characters such as a superscript two, which has the
            // value 2 but is not a decimal digit by category. Returning early leaves `complete`
            // false.
            const int digit = character.digitValue();
            if (character.category() != QChar::Number_DecimalDigit || digit < 0)
                return;
            bytes.append(char('0' + digit));
        }
        complete = true;
    }

    ~PasscodeBytes() { sodium_memzero(bytes.data(), size_t(bytes.size())); }

    bool isDigits() const { return complete; }
    qsizetype size() const { return bytes.size(); }
    const char* data() const { return bytes.constData(); }

private:
    QByteArray bytes;
    bool complete = false;
};

} // namespace

std::optional<QString> passcodeProblem(const QString& passcode)
{
    const PasscodeBytes digits(passcode);
    if (!digits.isDigits())
        return QCoreApplication::translate("Staff", "A passcode has digits only.");
    if (digits.size() < minimumPasscodeDigits)
        return QCoreApplication::translate("Staff", "A passcode has at least %Ln digit(s).", nullptr,
                                           minimumPasscodeDigits);
    if (digits.size() > maximumPasscodeDigits)
        return QCoreApplication::translate("Staff", "A passcode has at most %Ln digit(s).", nullptr,
                                           maximumPasscodeDigits);
    return std::nullopt;
}

std::optional<QString> newPasscodeProblem(const QString& passcode, const QString& repeat)
{
    if (std::optional<QString> problem = passcodeProblem(passcode))
        return problem;
    const PasscodeBytes first(passcode);
    const PasscodeBytes second(repeat);
    if (first.size() != second.size() ||
        sodium_memcmp(first.data(), second.data(), size_t(first.size())) != 0)
        return QCoreApplication::translate("Staff", "The two passcodes are not the same.");
    return std::nullopt;
}

QByteArray hashPasscode(const QString& passcode)
{
    if (std::optional<QString> problem = passcodeProblem(passcode))
        throw StaffRefusal(*problem);
    initialiseSodium();
    const PasscodeBytes digits(passcode);
    char hash[crypto_pwhash_STRBYTES] = {};
    if (crypto_pwhash_str(hash, digits.data(), static_cast<unsigned long long>(digits.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw Failure(QCoreApplication::translate("Staff", "The passcode could not be protected: the "
                                                           "workstation is short of memory."));
    // The copy ends at the first zero byte, so the unused rest of the buffer is not stored.
    return QByteArray(hash);
}

bool passcodeMatches(const QByteArray& hash, const QString& passcode)
{
    initialiseSodium();
    const PasscodeBytes digits(passcode);
    // A hash that is not a whole libsodium string (a damaged file) matches nothing.
    if (!digits.isDigits() || hash.size() >= crypto_pwhash_STRBYTES || hash.isEmpty())
        return false;
    char stored[crypto_pwhash_STRBYTES] = {};
    // The length check above leaves at least one zero after the copied text, which libsodium needs
    // as the string's end.
    std::copy(hash.cbegin(), hash.cend(), stored);
    return crypto_pwhash_str_verify(stored, digits.data(), static_cast<unsigned long long>(digits.size())) ==
           0;
}
