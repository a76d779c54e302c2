#pragma once

#include "api/json.h"

#include <QString>
#include <optional>

// One customer as the counter shows it, with the display texts and colour names ("Green", "Red", "Blue",
// "Orange", "White", "Black", "Gray") that the customer panel shows as they are. A default-constructed
// record is the empty record: every field absent, both flags false. Never changed once built.
class Customer final
{
public:
    struct Fields
    {
        std::optional<QString> customerid;
        std::optional<QString> accountid;
        std::optional<QString> firstname;
        std::optional<QString> lastname;
        std::optional<QString> email;
        std::optional<QString> phone;
        std::optional<QString> birthdate;
        std::optional<qint64> points;
        std::optional<QString> devicesBackground;
        std::optional<QString> devicesForeground;
        std::optional<QString> devicesText;
        std::optional<QString> birthdateBackground;
        std::optional<QString> birthdateForeground;
        std::optional<QString> enrollBackground;
        std::optional<QString> enrollForeground;
        std::optional<QString> phoneBackground;
        std::optional<QString> phoneForeground;
        std::optional<QString> emailBackground;
        std::optional<QString> emailForeground;
        std::optional<QString> paymentBackground;
        std::optional<QString> paymentForeground;
        bool hasAccount = false;
        bool canPay = false;

        bool operator==(const Fields&) const = default;
    };

    Customer() = default;
    explicit Customer(Fields fields) : fields(std::move(fields)) {}

    // Builds the record from a customer object of the service. `fromPOS` tells whether the point-of-sale
    // system handed this customer over. Absent members give fallback texts; a reply that is not an
    // object fails with MalformedReply.
    static Customer fromJson(const Json& json, bool fromPOS);

    // This customer as one that the point-of-sale system no longer hands over: it cannot pay.
    Customer notFromPOS() const;

    const std::optional<QString>& customerid() const { return fields.customerid; }
    const std::optional<QString>& accountid() const { return fields.accountid; }
    const std::optional<QString>& firstname() const { return fields.firstname; }
    const std::optional<QString>& lastname() const { return fields.lastname; }
    const std::optional<QString>& email() const { return fields.email; }
    const std::optional<QString>& phone() const { return fields.phone; }
    const std::optional<QString>& birthdate() const { return fields.birthdate; }
    std::optional<qint64> points() const { return fields.points; }
    const std::optional<QString>& devicesBackground() const { return fields.devicesBackground; }
    const std::optional<QString>& devicesForeground() const { return fields.devicesForeground; }
    const std::optional<QString>& devicesText() const { return fields.devicesText; }
    const std::optional<QString>& birthdateBackground() const { return fields.birthdateBackground; }
    const std::optional<QString>& birthdateForeground() const { return fields.birthdateForeground; }
    const std::optional<QString>& enrollBackground() const { return fields.enrollBackground; }
    const std::optional<QString>& enrollForeground() const { return fields.enrollForeground; }
    const std::optional<QString>& phoneBackground() const { return fields.phoneBackground; }
    const std::optional<QString>& phoneForeground() const { return fields.phoneForeground; }
    const std::optional<QString>& emailBackground() const { return fields.emailBackground; }
    const std::optional<QString>& emailForeground() const { return fields.emailForeground; }
    const std::optional<QString>& paymentBackground() const { return fields.paymentBackground; }
    const std::optional<QString>& paymentForeground() const { return fields.paymentForeground; }
    bool hasAccount() const { return fields.hasAccount; }
    bool canPay() const { return fields.canPay; }

    QString fullName() const;
    bool isEnrolled() const;
    bool isEnrollable() const;

    bool operator==(const Customer&) const = default;

private:
    Fields fields;
};
