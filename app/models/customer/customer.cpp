/*
 * Builds a Customer from a JSON object, together with the texts and colours that show it. fromJson
 * lets one helper each for devices, phone, email and birthdate pick a Chip, then copies the chips'
 * texts and colours into one Fields value. Absent contact details thus become display text here,
 * while names and ids stay optional. The later methods read those fields or, in notFromPOS, copy
 * them.
 */
#include "models/customer/customer.h"

#include "models/customer/characters.h"
#include "models/customer/json_members.h"

#include <QCoreApplication>

namespace {

struct Chip
{
    QString text;
    QString background;
    QString foreground;
};

const QString green = QStringLiteral("Green");
const QString red = QStringLiteral("Red");
const QString blue = QStringLiteral("Blue");
const QString orange = QStringLiteral("Orange");
const QString white = QStringLiteral("White");
const QString black = QStringLiteral("Black");
const QString gray = QStringLiteral("Gray");

// Absent and empty texts count alike as not filled.
bool isFilled(const std::optional<QString>& text)
{
    return text && !text->isEmpty();
}

// The colour follows the count: below 1 is gray, 1 to 10 green, 11 and more red.
Chip devicesChip(qint64 count)
{
    if (count < 1)
        return {QCoreApplication::translate("Customer", "No devices"), gray, black};
    const QString text = QCoreApplication::translate("Customer", "%n devices", nullptr, int(count));
    return {text, count <= 10 ? green : red, white};
}

// Ten characters of any kind read as a North American number; every other length is shown as given.
QString formattedPhone(const QString& number)
{
    const Characters characters(number);
    if (characters.count() != 10)
        return number;
    // The slices cover all ten characters: 5551234567 becomes (555) 123-4567. One arg call takes
    // all three, so a percent sign in the number is not read as a placeholder.
    return QStringLiteral("(%1) %2-%3")
        .arg(characters.slice(0, 3), characters.slice(3, 3), characters.slice(6, 4));
}

// phone1 wins when filled; an empty one falls through to phone2, which has the same gray as a
// missing number.
Chip phoneChip(const Json& json)
{
    const auto primary = memberText(json, "phone1");
    if (isFilled(primary))
        return {formattedPhone(*primary), blue, white};
    const auto secondary = memberText(json, "phone2");
    if (isFilled(secondary))
        return {formattedPhone(*secondary), gray, black};
    return {QCoreApplication::translate("Customer", "No phone"), gray, black};
}

Chip emailChip(const Json& json)
{
    const auto email = memberText(json, "email");
    return {email.value_or(QCoreApplication::translate("Customer", "No email")),
            isFilled(email) ? green : gray, isFilled(email) ? white : black};
}

Chip birthdateChip(const Json& json)
{
    const auto birthdate = memberText(json, "birthdate");
    return {birthdate.value_or(QCoreApplication::translate("Customer", "No birthdate")),
            isFilled(birthdate) ? orange : gray, black};
}

} // namespace

Customer Customer::fromJson(const Json& json, bool fromPOS)
{
    requireObject(json, "customer");
    const auto accountid = memberText(json, "accountid");
    const bool hasAccount = isFilled(accountid);
    const Chip devices = devicesChip(wholeNumberMember(json, "devices"));
    const Chip phone = phoneChip(json);
    const Chip email = emailChip(json);
    const Chip birthdate = birthdateChip(json);
    // email, phone and birthdate take the chips' texts, so an absent email is stored as "No email"
    // in the language set at this moment.
    return Customer(Fields{
        .customerid = memberText(json, "customerid"),
        .accountid = accountid,
        .firstname = memberText(json, "firstname"),
        .lastname = memberText(json, "lastname"),
        .email = email.text,
        .phone = phone.text,
        .birthdate = birthdate.text,
        .points = wholeNumberMember(json, "points"),
        .devicesBackground = devices.background,
        .devicesForeground = devices.foreground,
        .devicesText = devices.text,
        .birthdateBackground = birthdate.background,
        .birthdateForeground = birthdate.foreground,
        .enrollBackground = blue,
        .enrollForeground = white,
        .phoneBackground = phone.background,
        .phoneForeground = phone.foreground,
        .emailBackground = email.background,
        .emailForeground = email.foreground,
        .paymentBackground = green,
        .paymentForeground = white,
        .hasAccount = hasAccount,
        .canPay = hasAccount && fromPOS,
    });
}

// Works on a copy, so this customer keeps its own canPay; hasAccount is carried over unchanged.
Customer Customer::notFromPOS() const
{
    Fields changed = fields;
    changed.canPay = false;
    return Customer(std::move(changed));
}

// A single name is returned without a space, and neither gives an empty text.
QString Customer::fullName() const
{
    if (fields.firstname && fields.lastname)
        return *fields.firstname + u' ' + *fields.lastname;
    return fields.firstname.value_or(fields.lastname.value_or(QString()));
}

bool Customer::isEnrolled() const
{
    return isFilled(fields.accountid);
}

// Looks at customerid alone, so an enrolled customer can be enrollable too.
bool Customer::isEnrollable() const
{
    return isFilled(fields.customerid);
}
