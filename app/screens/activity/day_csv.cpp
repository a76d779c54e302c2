/*
 * Builds the whole CSV text in memory, then writes it out in one go. Text cells pass through
 * textField, which handles formula starts and quoting, while numbers are written without it and
 * without locale grouping. The outcome wording comes from ActivityTexts, so it matches the screen.
 */
#include "screens/activity/day_csv.h"

#include "failure/failure.h"
#include "screens/activity/activity_texts.h"

#include <QSaveFile>
#include <QStringList>
#include <optional>

namespace {

const QString recordEnd = QStringLiteral("\r\n");
const QByteArray byteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

// An unknown balance gives an empty cell, which keeps it apart from a known balance of 0.
QString numberField(std::optional<qint64> value)
{
    return value ? QString::number(*value) : QString();
}

} // namespace

QString DayCsv::textField(const QString& text)
{
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    QString field = text;
    // The apostrophe goes in before the quoting, so it ends up inside the quotes: =A1,B1 becomes
    // '=A1,B1 and is then written as "'=A1,B1".
    if (!field.isEmpty() && formulaStarts.contains(field.front()))
        field.prepend(QLatin1Char('\''));
    const bool quoted = field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"')) ||
                        field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char('\r'));
    if (!quoted)
        return field;
    // Inner quotes are doubled before the outer pair is added, or the outer pair would be doubled
    // too: 5" mug becomes "5"" mug".
    field.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + field + QLatin1Char('"');
}

QString DayCsv::_kind(ChangeKind kind)
{
    switch (kind) {
    case ChangeKind::Adjustment:
        return tr("Adjustment");
    case ChangeKind::Redemption:
        return tr("Redemption");
    case ChangeKind::Enrollment:
        return tr("Enrollment");
    }
    return {};
}

QByteArray DayCsv::of(const std::vector<JournalEntry>& entries)
{
    const QStringList header{tr("Date"),    tr("Time"),           tr("Customer"),     tr("Customer ID"),
                             tr("Kind"),    tr("Points"),         tr("Reason"),       tr("Reward"),
                             tr("Outcome"), tr("Balance before"), tr("Balance after")};
    QString text;
    QStringList fields;
    for (const QString& name : header)
        fields.append(textField(name));
    text += fields.join(QLatin1Char(',')) + recordEnd;
    for (const JournalEntry& entry : entries) {
        const QDateTime local = entry.time.toLocalTime();
        // An enrolment moves no points: its field stays empty rather than reading 0.
        const QString points =
            entry.kind == ChangeKind::Enrollment ? QString() : QString::number(entry.points);
        // The order must match the header above, as nothing else ties a value to its column.
        // Points and balances skip textField on purpose: -25 would get an apostrophe there and
        // open as text instead of a number.
        fields = {textField(local.toString(QStringLiteral("yyyy-MM-dd"))),
                  textField(local.toString(QStringLiteral("HH:mm:ss"))),
                  textField(entry.customerName),
                  textField(entry.customerId),
                  textField(_kind(entry.kind)),
                  points,
                  textField(entry.reason),
                  textField(entry.rewardTitle),
                  textField(ActivityTexts::outcome(entry)),
                  numberField(entry.balanceBefore),
                  numberField(entry.balanceAfter)};
        text += fields.join(QLatin1Char(',')) + recordEnd;
    }
    // The mark is already UTF-8 bytes, so it is joined on after the text has been converted.
    return byteOrderMark + text.toUtf8();
}

void DayCsv::write(const std::vector<JournalEntry>& entries, const QString& path)
{
    const QByteArray content = of(entries);
    // QSaveFile writes to a temporary file and puts it in place of the target only at commit. The
    // checks below stop at the first failure, so after a short write commit is not reached and a
    // file already at the path keeps its content.
    QSaveFile file(path);
    // Readable by the user alone, also in place of a file that others could read: the file that
    // replaces it would otherwise take over its permissions.
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(content) != content.size() || !file.commit())
        throw StorageError(tr("Could not write %1: %2").arg(path, file.errorString()));
}
