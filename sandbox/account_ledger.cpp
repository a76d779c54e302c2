/*
 * Changes points, rewards and accounts in the database for a merchant's workstation. Each
 * operation opens a Transaction, finds its row through the caller's merchant id, writes, commits,
 * and only then builds the JSON reply. A refusal is thrown as a RequestError with an HTTP status;
 * once the Transaction is open, its destructor rolls back on the way out. Because the lookup is
 * bound to the merchant, the later statements can go by row id alone.
 */
#include "account_ledger.h"

#include "account_ids.h"
#include "clock.h"
#include "database.h"
#include "field_limits.h"
#include "request_error.h"
#include "secrets.h"

#include <QRegularExpression>

namespace {

// The limit holds in both directions and is itself allowed: -1000000 passes, 1000001 is refused.
constexpr qint64 largestAdjustment = 1'000'000;

qint64 parsePoints(const QString& text)
{
    // At most nine digits are let through, so the conversion below cannot overflow. "+5" and "-20"
    // match; "1.5" and an empty text do not.
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]{1,9}$"));
    if (!wholeNumber.match(text).hasMatch())
        throw RequestError(400, QStringLiteral("The points must be a whole number."));
    const qint64 points = text.toLongLong();
    // "-0" and "000" match the pattern too, so zero is tested on the number and not on the text.
    if (points == 0)
        throw RequestError(400, QStringLiteral("The points must not be zero."));
    if (points > largestAdjustment || points < -largestAdjustment)
        throw RequestError(400,
                           QStringLiteral("An adjustment is limited to %1 points.").arg(largestAdjustment));
    return points;
}

} // namespace

AccountLedger::AccountLedger(const Database& database) : db(database) {}

Json AccountLedger::adjustPoints(const Caller& caller, const Params& form) const
{
    // The form is checked before the transaction opens, so a bad request never takes the
    // database's write lock.
    const qint64 points = parsePoints(requiredField(form, QStringLiteral("points")).trimmed());
    const QString reason = requiredField(form, QStringLiteral("reason"));
    const QString accountId = requiredField(form, QStringLiteral("accountid"));
    checkLength(reason, 500, "reason");

    // The write lock is held from here on, so no other connection can change the balance between
    // the update and the reads around it.
    Transaction transaction(db);
    const auto row =
        db.scalar(QStringLiteral("SELECT a.id FROM account a JOIN customer c ON c.id = a.customer_id "
                                 "WHERE c.merchant_id = ? AND a.accountid = ?"),
                  {caller.merchantId, accountId});
    if (!row)
        throw RequestError(404,
                           QStringLiteral("No rewards account has the identifier \"%1\".").arg(accountId));
    // The condition refuses an overdraft in the same statement that changes the balance: with 120
    // points, -150 would give -30 and changes no row, while -120 leaves 0 and passes. The account
    // is known to exist, so no changed row means too few points.
    const QSqlQuery changed = db.run(QStringLiteral("UPDATE account SET points = points + ? "
                                                    "WHERE id = ? AND points + ? >= 0"),
                                     {points, *row, points});
    if (changed.numRowsAffected() != 1) {
        const qint64 balance =
            db.scalar(QStringLiteral("SELECT points FROM account WHERE id = ?"), {*row})->toLongLong();
        throw RequestError(409, QStringLiteral("Not enough points: the balance is %1.").arg(balance));
    }
    // Read back inside the transaction, so balance_after in the ledger is the balance that this
    // very change produced.
    const qint64 balance =
        db.scalar(QStringLiteral("SELECT points FROM account WHERE id = ?"), {*row})->toLongLong();
    db.run(QStringLiteral("INSERT INTO ledger (account_id, workstation_id, points, reason, balance_after, "
                          "created_at) VALUES (?, ?, ?, ?, ?, ?)"),
           {*row, caller.workstationId, points, reason, balance, isoUtc(nowUtc())});
    transaction.commit();

    Json data = Json::object();
    data["accountid"] = utf8(accountId);
    data["points"] = balance;
    return data;
}

Json AccountLedger::markRedeemed(const Caller& caller, const QString& messageId) const
{
    // One instant serves both the expiry test and redeemed_at.
    const QString now = isoUtc(nowUtc());
    Transaction transaction(db);
    QSqlQuery found =
        db.run(QStringLiteral("SELECT m.id, m.redeemed_at, m.expires_at, m.messageid FROM message m "
                              "JOIN account a ON a.id = m.account_id "
                              "JOIN customer c ON c.id = a.customer_id "
                              "WHERE c.merchant_id = ? AND m.messageid = ?"),
               {caller.merchantId, messageId});
    if (!found.next())
        throw RequestError(404,
                           QStringLiteral("No reward has the message identifier \"%1\".").arg(messageId));
    const qint64 row = found.value(0).toLongLong();
    const bool used = !found.value(1).isNull();
    const QVariant expiresAt = found.value(2);
    const QString canonicalId = found.value(3).toString();
    // The values are copied out first, because finish() leaves the query without a current row.
    found.finish();
    if (used)
        throw RequestError(409, QStringLiteral("This reward has already been redeemed."));
    // Both texts must be in the isoUtc form, whose text order is time order. A reward expiring
    // exactly now is refused, matching the filter in CustomerDirectory::redeemable.
    if (!expiresAt.isNull() && expiresAt.toString() <= now)
        throw RequestError(410, QStringLiteral("This reward has expired."));
    // The check above and this write share one write lock, so of two attempts on the same reward
    // the later one finds redeemed_at set and gets the 409.
    db.run(QStringLiteral(
               "UPDATE message SET redeemed_at = ?, redeemed_by = ? WHERE id = ? AND redeemed_at IS NULL"),
           {now, caller.workstationId, row});
    transaction.commit();

    Json data = Json::object();
    data["messageid"] = utf8(canonicalId);
    return data;
}

Json AccountLedger::enroll(const Caller& caller, const QString& customerId) const
{
    Transaction transaction(db);
    // The LEFT JOIN tells two refusals apart: no row means the merchant has no such customer, a
    // row with a NULL a.id means a customer without an account.
    QSqlQuery found = db.run(QStringLiteral("SELECT c.id, a.id FROM customer c "
                                            "LEFT JOIN account a ON a.customer_id = c.id "
                                            "WHERE c.merchant_id = ? AND c.customerid = ?"),
                             {caller.merchantId, customerId});
    if (!found.next())
        throw RequestError(404, QStringLiteral("No customer has the identifier \"%1\".").arg(customerId));
    const qint64 customerRow = found.value(0).toLongLong();
    const bool member = !found.value(1).isNull();
    found.finish();
    if (member)
        throw RequestError(409, QStringLiteral("This customer already has a rewards account."));

    const QString now = isoUtc(nowUtc());
    const QString accountId = accountIdFor(customerRow);
    db.run(QStringLiteral(
               "INSERT INTO account (customer_id, accountid, points, enrolled_at) VALUES (?, ?, 0, ?)"),
           {customerRow, accountId, now});
    // Must come before the next INSERT on this connection, which would replace the value.
    const qint64 accountRow = db.scalar(QStringLiteral("SELECT last_insert_rowid()"))->toLongLong();
    // The alphabet leaves out I, O, 0 and 1, which are easily misread.
    const QString code = randomText(8, u"ABCDEFGHJKLMNPQRSTUVWXYZ23456789");
    const QString secret = randomHex(16);
    db.run(QStringLiteral(
               "INSERT INTO enrollment (account_id, workstation_id, code_hash, secret_hash, created_at) "
               "VALUES (?, ?, ?, ?, ?)"),
           {accountRow, caller.workstationId, digest(code), digest(secret), now});
    // Account and enrollment are stored together before the code and secret are handed out; the
    // reply is the only place where they appear in plain form.
    transaction.commit();

    Json enrollment = Json::object();
    enrollment["enrollpass"] = utf8(code);
    enrollment["secret"] = utf8(secret);
    enrollment["accountid"] = utf8(accountId);
    Json data = Json::object();
    data["enroll"] = enrollment;
    return data;
}
