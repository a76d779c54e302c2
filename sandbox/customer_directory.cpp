/*
 * Answers the counter's lookups of customers, points, rewards and purchases by turning query rows
 * into the JSON of the reply. Nothing here writes to the database or opens a transaction.
 * Customers and the catalogue are selected directly by the caller's merchant id. Operations on an
 * account first pass through _accountRow, which turns the account identifier into a row id or
 * throws a 404, and then query by that row id. Search text is folded and escaped before it becomes
 * a LIKE pattern.
 */
#include "customer_directory.h"

#include "clock.h"
#include "database.h"
#include "field_limits.h"
#include "request_error.h"
#include "search_keys.h"

#include <QDateTime>

namespace {

// Matches past the fiftieth, in name order, are left out of the reply.
constexpr int searchResultLimit = 50;

// A column that may be NULL: the member is left out rather than sent as null.
void textOrAbsent(Json& object, const char* name, const QVariant& value)
{
    // Only NULL drops the member; an empty text is still sent.
    if (!value.isNull())
        object[name] = utf8(value.toString());
}

// A LIKE pattern that finds `text` anywhere, with the pattern characters in it taken literally.
QString containsPattern(const QString& text)
{
    QString escaped = text;
    // The backslash has to be escaped first, or the ones added for % and _ would be doubled.
    // "50%_a" becomes "%50\%\_a%". The pattern only works in a LIKE that names the backslash as
    // its ESCAPE character.
    escaped.replace(u'\\', QStringLiteral("\\\\"));
    escaped.replace(u'%', QStringLiteral("\\%"));
    escaped.replace(u'_', QStringLiteral("\\_"));
    return u'%' + escaped + u'%';
}

// A text that is a phone number, written with any punctuation: compared by its digits.
bool looksLikePhone(const QString& text)
{
    int digits = 0;
    for (const QChar c : text) {
        if (c.isDigit())
            ++digits;
        else if (!QStringLiteral(" +-().").contains(c))
            return false;
    }
    // "(030) 12-34" has seven digits and counts as a phone number; "12" has too few, and "12a"
    // already failed at the letter.
    return digits >= 3;
}

// Remaining validity as whole hours and days, in the texts the counter reads ("0" for none).
std::pair<QString, QString> expiryTexts(const QVariant& expiresAt, const QDateTime& now)
{
    // The pair is hours first, then days. A reward without an expiry gives "0" for both.
    if (expiresAt.isNull())
        return {QStringLiteral("0"), QStringLiteral("0")};
    const qint64 seconds = now.secsTo(QDateTime::fromString(expiresAt.toString(), Qt::ISODate));
    // A started hour counts as a whole one, and the hours are what remains beyond the full days.
    // One second left gives 1 hour and 0 days; 86401 seconds round up to 25 hours, which gives 1
    // hour and 1 day.
    const qint64 hours = (seconds + 3599) / 3600;
    return {QString::number(hours % 24), QString::number(hours / 24)};
}

} // namespace

CustomerDirectory::CustomerDirectory(const Database& database) : db(database) {}

Json CustomerDirectory::customer(const Caller& caller, const QString& customerId) const
{
    QSqlQuery found =
        db.run(QStringLiteral("SELECT c.customerid, a.accountid, c.firstname, c.lastname, c.email, "
                              "c.phone1, c.phone2, c.birthdate, a.points, c.devices "
                              "FROM customer c LEFT JOIN account a ON a.customer_id = c.id "
                              "WHERE c.merchant_id = ? AND c.customerid = ?"),
               {caller.merchantId, customerId});
    Json data = Json::object();
    // An unknown customer is an ordinary answer here, a null member, whereas an unknown account
    // makes _accountRow throw.
    if (!found.next()) {
        data["customer"] = nullptr;
        return data;
    }
    Json customer = Json::object();
    customer["customerid"] = utf8(found.value(0).toString());
    // The LEFT JOIN also finds customers without an account. Their NULL columns convert to an
    // empty accountid here and to 0 points below.
    customer["accountid"] = utf8(found.value(1).toString());
    customer["firstname"] = utf8(found.value(2).toString());
    customer["lastname"] = utf8(found.value(3).toString());
    textOrAbsent(customer, "email", found.value(4));
    customer["phone1"] = utf8(found.value(5).toString());
    customer["phone2"] = utf8(found.value(6).toString());
    textOrAbsent(customer, "birthdate", found.value(7));
    customer["points"] = found.value(8).toLongLong();
    customer["devices"] = found.value(9).toLongLong();
    data["customer"] = customer;
    return data;
}

Json CustomerDirectory::search(const Caller& caller, const QString& text) const
{
    checkLength(text, 100, "search");
    const QString folded = foldedForSearch(text);
    // An empty text would become the pattern "%%", which matches any text.
    if (folded.isEmpty())
        throw RequestError(400,
                           QStringLiteral("Enter a name, phone number or e-mail address to search for."));
    const QString pattern = containsPattern(folded);
    // The phone1 and phone2 columns are compared with the text as typed, apart from outer blanks;
    // the other columns get the folded text.
    const QString raw = containsPattern(text.trimmed());
    // For text that is not a phone number this stays empty, and the `? <> ''` test in the
    // statement switches the digit comparison off; otherwise its pattern would match everyone with
    // a stored number.
    const QString digits = looksLikePhone(folded) ? containsPattern(digitsOf(folded)) : QString();
    // The brackets around the OR terms are essential: AND binds tighter, so without them the
    // merchant condition would cover only the name, and other merchants' customers would show up.
    // The values follow the order of the question marks, with digits bound twice. Ending the sort
    // on customerid keeps the order of namesakes fixed when the limit cuts the list.
    QSqlQuery found = db.run(
        QStringLiteral("SELECT c.customerid, c.firstname, c.lastname, c.phone1, c.phone2, c.email, a.points "
                       "FROM customer c LEFT JOIN account a ON a.customer_id = c.id "
                       "WHERE c.merchant_id = ? AND (c.search_name LIKE ? ESCAPE '\\' "
                       "OR c.search_email LIKE ? ESCAPE '\\' OR c.phone1 LIKE ? ESCAPE '\\' "
                       "OR c.phone2 LIKE ? ESCAPE '\\' OR c.customerid LIKE ? ESCAPE '\\' "
                       "OR (? <> '' AND c.search_phone_digits LIKE ? ESCAPE '\\')) "
                       "ORDER BY c.lastname, c.firstname, c.customerid LIMIT ?"),
        {caller.merchantId, pattern, pattern, raw, raw, pattern, digits, digits, searchResultLimit});
    Json accounts = Json::array();
    while (found.next()) {
        Json entry = Json::object();
        entry["firstname"] = utf8(found.value(1).toString());
        entry["lastname"] = utf8(found.value(2).toString());
        const QString phone1 = found.value(3).toString();
        // The second number stands in when the first is empty or NULL.
        entry["smsphone"] = utf8(phone1.isEmpty() ? found.value(4).toString() : phone1);
        textOrAbsent(entry, "email", found.value(5));
        entry["points"] = found.value(6).toLongLong();
        entry["customerid"] = utf8(found.value(0).toString());
        accounts.push_back(entry);
    }
    Json data = Json::object();
    data["accounts"] = accounts;
    return data;
}

// Another merchant's account gets the same 404 as one that does not exist. Callers rely on this
// check, since their own queries no longer test the merchant.
qint64 CustomerDirectory::_accountRow(const Caller& caller, const QString& accountId) const
{
    const auto row =
        db.scalar(QStringLiteral("SELECT a.id FROM account a JOIN customer c ON c.id = a.customer_id "
                                 "WHERE c.merchant_id = ? AND a.accountid = ?"),
                  {caller.merchantId, accountId});
    if (!row)
        throw RequestError(404,
                           QStringLiteral("No rewards account has the identifier \"%1\".").arg(accountId));
    return row->toLongLong();
}

Json CustomerDirectory::points(const Caller& caller, const QString& accountId) const
{
    const qint64 row = _accountRow(caller, accountId);
    Json data = Json::object();
    data["points"] =
        db.scalar(QStringLiteral("SELECT points FROM account WHERE id = ?"), {row})->toLongLong();
    return data;
}

Json CustomerDirectory::redeemable(const Caller& caller, const QString& accountId) const
{
    const qint64 row = _accountRow(caller, accountId);
    // The filter and the remaining time are both worked out from this one instant.
    const QDateTime now = nowUtc();
    // `expires_at IS NULL` sorts as 0 or 1, so rewards with an expiry come first, the soonest at
    // the top, and those without one last.
    QSqlQuery found =
        db.run(QStringLiteral("SELECT title, shortbody, points, expires_at, messageid FROM message "
                              "WHERE account_id = ? AND redeemed_at IS NULL "
                              "AND (expires_at IS NULL OR expires_at > ?) "
                              "ORDER BY expires_at IS NULL, expires_at, id"),
               {row, isoUtc(now)});
    Json rewards = Json::array();
    while (found.next()) {
        const auto [hours, days] = expiryTexts(found.value(3), now);
        Json entry = Json::object();
        entry["title"] = utf8(found.value(0).toString());
        entry["shortbody"] = utf8(found.value(1).toString());
        entry["points"] = found.value(2).toLongLong();
        entry["expire_hours"] = utf8(hours);
        entry["expire_days"] = utf8(days);
        entry["messageid"] = utf8(found.value(4).toString());
        rewards.push_back(entry);
    }
    Json data = Json::object();
    data["rewards"] = rewards;
    return data;
}

Json CustomerDirectory::purchases(const Caller& caller, const QString& accountId, int limit) const
{
    const qint64 row = _accountRow(caller, accountId);
    // Purchases belong to the customer, not the account, so those made before enrolling are
    // included. The id settles the order of equal dates. SQLite takes a negative LIMIT as no
    // limit, so the caller has to pass a sensible one.
    QSqlQuery found = db.run(QStringLiteral("SELECT p.finishdate, p.description FROM purchase p "
                                            "JOIN account a ON a.customer_id = p.customer_id WHERE a.id = ? "
                                            "ORDER BY p.finishdate DESC, p.id DESC LIMIT ?"),
                             {row, limit});
    Json purchases = Json::array();
    while (found.next()) {
        Json entry = Json::object();
        entry["finishdate"] = utf8(found.value(0).toString());
        entry["description"] = utf8(found.value(1).toString());
        purchases.push_back(entry);
    }
    Json data = Json::object();
    data["purchases"] = purchases;
    return data;
}

Json CustomerDirectory::catalogue(const Caller& caller) const
{
    QSqlQuery found = db.run(QStringLiteral("SELECT title, points FROM reward WHERE merchant_id = ? "
                                            "ORDER BY position, id"),
                             {caller.merchantId});
    Json rewards = Json::array();
    while (found.next()) {
        Json entry = Json::object();
        entry["reward"] = utf8(found.value(0).toString());
        entry["points"] = found.value(1).toLongLong();
        rewards.push_back(entry);
    }
    // The bare array is the whole answer, without the named member that the other operations wrap
    // around theirs.
    return rewards;
}

Json CustomerDirectory::appName(const Caller& caller) const
{
    Json data = Json::object();
    // The merchant row must exist, as the result is read without testing for a missing row.
    data["app_name"] =
        utf8(db.scalar(QStringLiteral("SELECT business_name FROM merchant WHERE id = ?"), {caller.merchantId})
                 ->toString());
    return data;
}
