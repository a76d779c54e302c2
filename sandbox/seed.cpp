/*
 * Fills a new database with one demo merchant and the data that belongs to it, taken from the
 * tables below. seedDemoData() inserts the merchant first, because catalogue and customers refer
 * to its row; each customer is followed by its purchases and, for a member, an account with
 * opening ledger entry and rewards. Parent row ids are mostly read with last_insert_rowid(), so no
 * other insert may come between on that connection. Purchases, enrollment and rewards are dated
 * relative to `now`, so the data looks equally fresh whenever it is created.
 */
#include "seed.h"

#include "account_ids.h"
#include "clock.h"
#include "database.h"
#include "search_keys.h"
#include "secrets.h"

#include <optional>
#include <vector>

namespace {

// A reward held by one member, stored in the message table; the merchant's general offers are in
// `catalogue` instead.
struct SeedReward
{
    const char* title;
    const char* shortbody;
    int points;
    std::optional<int> expiresInHours; // none: never expires
    // True stores a redemption time one day before `now`.
    bool redeemed = false;
};

struct SeedPurchase
{
    int daysAgo;
    // Written as "HH:mm:ss" and taken as UTC by insertPurchases().
    const char* time;
    const char* description;
};

// One customer with the rows that depend on it. The texts are read with fromUtf8(), so names with
// accents need UTF-8 string literals.
struct SeedCustomer
{
    // Must be unique within the merchant, ignoring ASCII case, or the insert breaks the UNIQUE
    // constraint.
    const char* customerId;
    const char* firstname;
    const char* lastname;
    std::optional<const char*> email; // none: the service has no e-mail address at all
    const char* phone1;
    const char* phone2;
    // Absent and empty are different cases: C1002 has none, which is stored as NULL, while C1017
    // has "", stored as empty text.
    std::optional<const char*> birthdate;
    int devices;
    std::optional<int> points; // none: not a member
    // Written by insertAccount(), so rewards listed for a customer without points would not reach
    // the database.
    std::vector<SeedReward> rewards;
    // Needs no account; purchases hang on the customer row.
    std::vector<SeedPurchase> purchases;
};

const char* const businessName = "Tally Grove Market";
const char* const dashboardEmail = "manager@tallygrove-market.example";

// The order here becomes the position column, from 1 for the first entry to 5 for the last.
const std::vector<std::pair<const char*, int>> catalogue = {
    {"Free coffee", 100},          {"Pastry of your choice", 150}, {"$5 off your purchase", 250},
    {"Tally Grove tote bag", 500}, {"$25 gift card", 1000},
};

struct SeedIntegration
{
    const char* name;
    // A name may appear once per integration, since (integration_id, name) is the primary key. The
    // order becomes the position.
    std::vector<std::pair<const char*, const char*>> values;
};

const std::vector<SeedIntegration> integrations = {
    {"Harbor Till", {{"customerid", "customer.reference_id"}, {"balance", "customer.loyalty.balance"}}},
    {"Quillstone POS", {{"customerid", "customers.customerCode"}}},
    {"Maple Register",
     {{"customerid", "Customer.customerID"}, {"balance", "Customer.creditAccount.balance"}}},
    {"Lantern Checkout", {{"customerid", "customer.id"}, {"balance", "customer.metafields.rewards.balance"}}},
};

// The customers cover present, empty and absent values side by side. C1004, C1005, C1009, C1014
// and C1018 are not members, while C1007 is a member with 0 points. Case folding keeps accents, so
// the last names of C1013 and C1014 give different search keys. sampleCustomers describes four of
// these entries and has to follow changes to them.
std::vector<SeedCustomer> customers()
{
    return {
        {"C1001",
         "Ada",
         "Park",
         "ada.park@example.com",
         "5035550142",
         "",
         "1988-04-12",
         1,
         1250,
         {{"Free coffee", "Any size, any roast.", 100, 5},
          {"10% off your next visit", "Valid on one purchase.", 300, 72}},
         {{2, "14:22:05", "Oat milk latte and almond croissant"},
          {9, "08:10:44", "Whole bean coffee, 1 lb"},
          {23, "17:45:00", "Picnic basket for two"}}},
        {"C1002",
         "Bruno",
         "Okafor",
         std::nullopt,
         "+44 20 7946 0018",
         "",
         std::nullopt,
         0,
         80,
         {},
         {{4, "12:01:30", "Sourdough loaf"}}},
        {"C1003",
         "Chen",
         "Wei",
         "",
         "",
         "5035550177",
         "1975-11-30",
         10,
         640,
         {{"Birthday pastry", "Happy birthday from the bakery.", 150, 53}},
         {{1, "09:15:12", "Seasonal fruit tart"}}},
        {"C1004",
         "Dana",
         "Alvarez",
         "dana.alvarez@example.com",
         "5035550111",
         "",
         "1992-07-04",
         0,
         std::nullopt,
         {},
         {}},
        {"C1005", "Emeka", "Obi", "emeka.obi@example.net", "", "", std::nullopt, 0, std::nullopt, {}, {}},
        {"C1006",
         "Fatima",
         "Haddad",
         "fatima.haddad@example.com",
         "5035550123",
         "",
         "1969-02-28",
         11,
         3200,
         {{"$5 off your purchase", "No minimum spend.", 250, std::nullopt},
          {"Tally Grove tote bag", "Pick it up at the counter.", 500, 30 * 24}},
         {{1, "10:30:00", "Catering tray, 24 pieces"},
          {3, "16:05:51", "Cold brew concentrate"},
          {6, "11:11:11", "Gift box with preserves"},
          {12, "13:40:27", "Cheese board"},
          {20, "15:00:03", "Espresso machine descaler"},
          {41, "09:02:58", "Holiday hamper"},
          {60, "18:20:00", "Birthday cake, 10 inch"}}},
        {"C1007", "Greta", "Lind", "greta.lind@example.org", "5035550188", "", std::nullopt, 1, 0, {}, {}},
        {"C1008",
         "Hiro",
         "Tanaka",
         "hiro.tanaka@example.jp",
         "5550199",
         "",
         "1990-01-15",
         2,
         410,
         {{"Free coffee", "Any size, any roast.", 100, 1}},
         {{5, "07:45:19", "Matcha latte"}}},
        {"C1009",
         "Isabel",
         "Costa",
         "isabel.costa@example.pt",
         "",
         "+351 21 555 0144",
         std::nullopt,
         0,
         std::nullopt,
         {},
         {}},
        {"C1010",
         "Jamal",
         "Reed",
         "jamal.reed@example.com",
         "5035550164",
         "",
         "1985-06-21",
         1,
         975,
         {{"Pastry of your choice", "From today's counter.", 150, std::nullopt}},
         {{2, "08:55:40", "Drip coffee and scone"}, {15, "12:30:00", "Lunch box for four"}}},
        {"C1011", "Kim", "Nguyen", "kim.nguyen@example.com", "5035550135", "", std::nullopt, 3, 150, {}, {}},
        {"C1012",
         "Liam",
         "O'Brien",
         "liam.obrien@example.ie",
         "+353 1 555 0199",
         "",
         "1979-03-17",
         1,
         220,
         {},
         {{7, "19:02:33", "Irish brown bread"}}},
        {"C1013",
         "María",
         "García",
         "maria.garcia@example.es",
         "5035550155",
         "",
         "1983-09-09",
         4,
         530,
         {},
         {{3, "10:10:10", "Churros and chocolate"}}},
        {"C1014",
         "Noah",
         "Garcia",
         "noah.garcia@example.com",
         "5035550156",
         "",
         std::nullopt,
         0,
         std::nullopt,
         {},
         {}},
        {"C1015",
         "Olga",
         "Šimková",
         "olga_simkova@example.cz",
         "",
         "+420 601 555 012",
         std::nullopt,
         1,
         60,
         {},
         {}},
        {"C1016",
         "Pablo",
         "Núñez",
         "pablo.nunez@example.mx",
         "5035550190",
         "",
         "1995-12-01",
         6,
         1800,
         {{"$25 gift card", "Sent to your e-mail address.", 1000, 12},
          {"Free coffee", "Any size, any roast.", 100, 20, true}},
         {{1, "08:00:00", "Flat white"}, {30, "14:14:14", "Office coffee order"}}},
        {"C1017", "Quinn", "Harper", "", "5035550170", "", "", 0, 95, {}, {}},
        {"C1018",
         "Rosa",
         "Park",
         "rosa.park@example.com",
         "5035550143",
         "",
         std::nullopt,
         0,
         std::nullopt,
         {},
         {}},
        {"C1019", "Sam", "Taylor", std::nullopt, "", "", std::nullopt, 1, 300, {}, {}},
        {"C1020",
         "Tomás",
         "Silva",
         "tomas.silva@example.br",
         "5035550101",
         "",
         "2001-05-05",
         10,
         700,
         {{"Free coffee", "Any size, any roast.", 100, 20}},
         {{1, "17:17:17", "Pão de queijo, dozen"}}},
    };
}

// The null variant keeps the type QString, so an absent text stays distinct from an empty one.
QVariant optionalText(std::optional<const char*> text)
{
    return text ? QVariant(QString::fromUtf8(*text)) : QVariant(QMetaType(QMetaType::QString));
}

// Returns the new row id, to which purchases and account refer.
qint64 insertCustomer(const Database& db, qint64 merchantId, const SeedCustomer& c)
{
    const QString first = QString::fromUtf8(c.firstname);
    const QString last = QString::fromUtf8(c.lastname);
    // An absent address leaves a null string here, used for the search key alone; the email column
    // gets its value from optionalText().
    const QString email = c.email ? QString::fromUtf8(*c.email) : QString();
    // The search columns are NOT NULL, so COALESCE stores '' where a key arrives as NULL. The
    // phone key needs no such care, because it contains at least the separating blank.
    db.run(
        QStringLiteral("INSERT INTO customer (merchant_id, customerid, firstname, lastname, email, phone1, "
                       "phone2, birthdate, devices, search_name, search_email, search_phone_digits) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, COALESCE(?, ''), COALESCE(?, ''), ?)"),
        {merchantId, QString::fromUtf8(c.customerId), first, last, optionalText(c.email),
         QString::fromUtf8(c.phone1), QString::fromUtf8(c.phone2), optionalText(c.birthdate), c.devices,
         foldedForSearch(first + u' ' + last), foldedForSearch(email),
         phoneDigitsKey(QString::fromUtf8(c.phone1), QString::fromUtf8(c.phone2))});
    // Must directly follow the INSERT above: a later insert on the same connection would change
    // the result.
    return db.scalar(QStringLiteral("SELECT last_insert_rowid()"))->toLongLong();
}

// Adds customers with neither account nor purchases. Number 7 becomes customerid "G0007" with the
// phone number "5035560007"; a count of 0 adds nobody.
void insertGuests(const Database& db, qint64 merchantId, int count)
{
    for (int number = 1; number <= count; ++number) {
        const QString first = QStringLiteral("Guest");
        const QString last = QString::number(number);
        const QString email = QStringLiteral("guest%1@example.com").arg(number);
        // Padding to four digits sets a minimum width and cuts nothing off, so number 10000 keeps
        // all its digits and the numbers stay distinct.
        const QString phone = QStringLiteral("503556%1").arg(number, 4, 10, QLatin1Char('0'));
        db.run(QStringLiteral("INSERT INTO customer (merchant_id, customerid, firstname, lastname, email, "
                              "phone1, phone2, birthdate, devices, search_name, search_email, "
                              "search_phone_digits) VALUES (?, ?, ?, ?, ?, ?, '', NULL, 0, ?, ?, ?)"),
               {merchantId, QStringLiteral("G%1").arg(number, 4, 10, QLatin1Char('0')), first, last, email,
                phone, foldedForSearch(first + u' ' + last), foldedForSearch(email),
                phoneDigitsKey(phone, QString())});
    }
}

void insertPurchases(const Database& db, qint64 customerRow, const SeedCustomer& c, const QDateTime& now)
{
    for (const SeedPurchase& purchase : c.purchases) {
        const QDateTime day = now.addDays(-purchase.daysAgo);
        // Combines the date daysAgo days before `now` with the fixed time of day. The first
        // purchase of C1001 is therefore stamped 14:22:05 two days back, at whatever hour the data
        // is created.
        const QDateTime when(day.date(), QTime::fromString(QString::fromLatin1(purchase.time)), Qt::UTC);
        db.run(QStringLiteral("INSERT INTO purchase (customer_id, finishdate, description) VALUES (?, ?, ?)"),
               {customerRow, isoUtc(when), QString::fromUtf8(purchase.description)});
    }
}

// Call it only when c.points is set, as it is dereferenced without a test. The customer must not
// have an account yet, because customer_id is UNIQUE there.
void insertAccount(const Database& db, qint64 customerRow, const SeedCustomer& c, const QDateTime& now)
{
    db.run(QStringLiteral(
               "INSERT INTO account (customer_id, accountid, points, enrolled_at) VALUES (?, ?, ?, ?)"),
           {customerRow, accountIdFor(customerRow), *c.points, isoUtc(now.addDays(-90))});
    // Read before the ledger insert, which would replace the value; ledger and message rows both
    // need it.
    const qint64 accountRow = db.scalar(QStringLiteral("SELECT last_insert_rowid()"))->toLongLong();
    // The opening entry makes the ledger add up to the balance: C1001 gets one row with 1250
    // points and a balance of 1250. C1007 starts at 0, so an empty ledger already agrees. No
    // workstation took part, hence the NULL.
    if (*c.points > 0)
        db.run(
            QStringLiteral("INSERT INTO ledger (account_id, workstation_id, points, reason, balance_after, "
                           "created_at) VALUES (?, NULL, ?, ?, ?, ?)"),
            {accountRow, *c.points, QStringLiteral("Opening balance"), *c.points, isoUtc(now.addDays(-90))});
    for (const SeedReward& reward : c.rewards) {
        // The id is worked out before the insert because messageid is built from it. In an empty
        // table MAX(id) is NULL, so COALESCE gives 0, the id is 1 and the messageid "M7001"; the
        // next reward gets "M7002". Nothing else may insert messages in between.
        const qint64 messageRow =
            db.scalar(QStringLiteral("SELECT COALESCE(MAX(id), 0) + 1 FROM message"))->toLongLong();
        // Hours become seconds in 64 bits: 5 hours are 18000 seconds, and 30 * 24 hours are
        // 2592000. Without a limit expires_at is NULL.
        const QVariant expires = reward.expiresInHours
                                     ? QVariant(isoUtc(now.addSecs(qint64(*reward.expiresInHours) * 3600)))
                                     : QVariant(QMetaType(QMetaType::QString));
        // A redeemed reward can still have its expiry ahead, as the second one of C1016 does:
        // redeemed a day ago, expiring in 20 hours. redeemed_by is not set and stays NULL.
        const QVariant redeemed =
            reward.redeemed ? QVariant(isoUtc(now.addDays(-1))) : QVariant(QMetaType(QMetaType::QString));
        db.run(QStringLiteral("INSERT INTO message (id, account_id, messageid, title, shortbody, points, "
                              "expires_at, redeemed_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
               {messageRow, accountRow, QStringLiteral("M%1").arg(7000 + messageRow),
                QString::fromUtf8(reward.title), QString::fromUtf8(reward.shortbody), reward.points, expires,
                redeemed});
    }
}

void insertCatalogue(const Database& db, qint64 merchantId)
{
    // Incremented before use, so positions start at 1.
    int position = 0;
    for (const auto& [title, points] : catalogue)
        db.run(
            QStringLiteral("INSERT INTO reward (merchant_id, title, points, position) VALUES (?, ?, ?, ?)"),
            {merchantId, QString::fromUtf8(title), points, ++position});
}

// Takes no merchant id, because the integration tables belong to no merchant.
void insertIntegrations(const Database& db)
{
    int position = 0;
    for (const SeedIntegration& integration : integrations) {
        db.run(QStringLiteral("INSERT INTO integration (name, position) VALUES (?, ?)"),
               {QString::fromUtf8(integration.name), ++position});
        // Has to be read before the loop below, whose inserts change last_insert_rowid().
        const qint64 row = db.scalar(QStringLiteral("SELECT last_insert_rowid()"))->toLongLong();
        // Restarts for each integration, so positions count within one integration: "Harbor Till"
        // has values 1 and 2, and "Quillstone POS" begins at 1 again.
        int valuePosition = 0;
        for (const auto& [name, value] : integration.values)
            db.run(QStringLiteral("INSERT INTO integration_value (integration_id, name, value, position) "
                                  "VALUES (?, ?, ?, ?)"),
                   {row, QString::fromUtf8(name), QString::fromUtf8(value), ++valuePosition});
    }
}

} // namespace

// The descriptions are plain text that no code compares with customers(). C1006, for example,
// counts as having many purchases because seven are listed there, and C1003 has an empty phone1.
const SampleCustomer sampleCustomers[4] = {
    {"C1001", "member with rewards to redeem"},
    {"C1004", "not enrolled yet"},
    {"C1006", "member with many purchases"},
    {"C1003", "phone number only in the second field"},
};

// Expects the tables of createSchema() and no earlier demo data: the merchant's e-mail address is
// fixed and UNIQUE, so a second run fails at the first insert. The password arrives already
// digested, and its salt and iteration count are stored beside the hash because matches() needs
// all three.
void seedDemoData(const Database& db, const PasswordDigest& password, const QDateTime& now, int guests)
{
    // The schema name is "tgm" and ten hexadecimal digits from five random bytes, so it differs
    // between databases and clients have to be told it.
    db.run(QStringLiteral("INSERT INTO merchant (schema, business_name, email, password_salt, password_hash, "
                          "password_iterations) VALUES (?, ?, ?, ?, ?, ?)"),
           {QStringLiteral("tgm") + randomHex(5), QString::fromUtf8(businessName),
            QString::fromUtf8(dashboardEmail), password.salt, password.hash, password.iterations});
    const qint64 merchantId = db.scalar(QStringLiteral("SELECT last_insert_rowid()"))->toLongLong();
    insertCatalogue(db, merchantId);
    for (const SeedCustomer& customer : customers()) {
        const qint64 row = insertCustomer(db, merchantId, customer);
        insertPurchases(db, row, customer, now);
        // Tests whether points are present, not whether they are above zero, so C1007 with 0
        // points gets an account and C1004 does not.
        if (customer.points)
            insertAccount(db, row, customer, now);
    }
    // Guest ids begin with "G" and the listed ones with "C", so the two groups cannot collide.
    insertGuests(db, merchantId, guests);
    insertIntegrations(db);
}
