#pragma once

#include "api/json.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>

class API;

// What reading the account back says of a change whose reply was lost.
struct ReadBack
{
    enum class Verdict
    {
        Applied,    // the balance moved by exactly the change, or the reward left the redeemable list
        NotApplied, // nothing moved, also when read again a little later
        Uncertain,  // the balance moved by something else, or it could not be read
    };

    Verdict verdict = Verdict::Uncertain;
    std::optional<qint64> balance; // the balance read, when it could be
    QString failure;               // why the account could not be read, when it could not
};

// The pause before the account is read a second time: a slow service may still be working on the change.
constexpr std::chrono::milliseconds readBackPause = std::chrono::seconds(3);

// Whether the customer's redeemable rewards (the service's list) still hold the reward message `messageId`.
bool offersReward(const std::optional<Json>& rewards, const QString& messageId);

// Waits readBackPause, precisely.
QCoro::Task<> pauseBeforeReadingAgain();

// Reads back the account of a change of `change` points from the balance `before`. With `messageId`, the
// change is the redemption of that reward message instead, and counts as applied once the message has
// left the customer's redeemable rewards.
QCoro::Task<ReadBack> readBack(std::shared_ptr<API> api, QString accountId, qint64 before, qint64 change,
                               std::optional<QString> messageId);
