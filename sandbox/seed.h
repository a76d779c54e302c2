#pragma once

#include <QDateTime>
#include <QString>

class Database;
struct PasswordDigest;

// Writes the demo merchant (with `password` as its dashboard login), its reward catalogue, its
// customers with their accounts, rewards and purchases, `guests` more customers without an account
// (G0001 "Guest 1" and on), and the point-of-sale integrations. Times are
// relative to `now`, so that rewards expire in hours and days from the first start. Runs inside the
// caller's transaction.
void seedDemoData(const Database& database, const PasswordDigest& password, const QDateTime& now,
                  int guests = 0);

// A few customer identifiers worth trying, each with a short note.
struct SampleCustomer
{
    const char* customerId;
    const char* note;
};
extern const SampleCustomer sampleCustomers[4];
