#include "screens/main_window/list_rows.h"

#include "models/customer/interesting_purchase.h"
#include "models/customer/reward_available.h"
#include "ui/ungrouped_number.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

namespace {

const QColor dividerColour(0xE0, 0xE0, 0xE0);

// `first` in bold, over `second` when there is one.
RowColumn stacked(const QString& first, const std::optional<QString>& second, int stretch)
{
    RowColumn column{{{first, true}}, stretch};
    if (second && !second->isEmpty())
        column.lines.append({*second});
    return column;
}

// The time a reward has left, as the service's hours and days ("5h 2d"), in the language's digits and
// units; a text that is not such whole numbers is shown as it came.
std::optional<QString> localExpiry(const std::optional<QString>& text)
{
    static const QRegularExpression form(
        QStringLiteral(R"(^(?:(-?(?:0|[1-9]\d{0,8}))h)?\s*(?:(-?(?:0|[1-9]\d{0,8}))d)?$)"));
    const QRegularExpressionMatch match = text ? form.match(*text) : QRegularExpressionMatch();
    if (!match.hasMatch())
        return text;
    QStringList parts;
    if (match.hasCaptured(1))
        parts.append(QCoreApplication::translate("RewardRow", "%1h", "hours a reward has left")
                         .arg(ungroupedNumber(match.captured(1).toInt())));
    if (match.hasCaptured(2))
        parts.append(QCoreApplication::translate("RewardRow", "%1d", "days a reward has left")
                         .arg(ungroupedNumber(match.captured(2).toInt())));
    return parts.join(u' ');
}

} // namespace

RowContent rewardRow(const RewardAvailable& reward)
{
    const QString points = ungroupedNumber(reward.points());
    const std::optional<QString> expiry = localExpiry(reward.expiresIn());
    QStringList facts{
        QCoreApplication::translate("RewardRow", "%Ln point(s)", nullptr, int(reward.points()))};
    if (expiry && !expiry->isEmpty())
        facts.append(QCoreApplication::translate("RewardRow", "expires in %1").arg(*expiry));
    if (reward.shortbody() && !reward.shortbody()->isEmpty())
        facts.append(*reward.shortbody());
    return {reward.title(),
            facts.join(QStringLiteral(", ")),
            {stacked(points, expiry, 1), stacked(reward.title(), reward.shortbody(), 3)}};
}

RowLook rewardLook()
{
    return {QMargins(8, 8, 8, 8), 2, dividerColour, true};
}

QString localDate(const QString& text)
{
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (!date.isValid())
        return text;
    // The short form, but never a two-digit year: a birthdate in 1988 and one in 2088 must not read alike.
    const QLocale locale;
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return locale.toString(date, format);
}

RowContent purchaseRow(const InterestingPurchase& purchase)
{
    const QString date = localDate(purchase.date());
    const RowColumn lines{{{purchase.description()}, {date, false, true}}, 1};
    return {purchase.description(), date, {lines}};
}

RowLook purchaseLook()
{
    return {QMargins(8, 4, 8, 4), 0, std::nullopt, false};
}
