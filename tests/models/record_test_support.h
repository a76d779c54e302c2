#pragma once

#include "failure/failure.h"
#include "api/json.h"

#include <QByteArray>
#include <QString>
#include <QTest>
#include <optional>

inline Json parsed(const QByteArray& text)
{
    return Json::parse(text.constData());
}

// Lets failure messages show optional texts; found by argument-dependent lookup from QCOMPARE.
inline char* toString(const std::optional<QString>& text)
{
    return text ? QTest::toString(*text) : qstrdup("(absent)");
}

// The text of the MalformedReply that `build` fails with, or nothing when it succeeds. Any other
// exception escapes and fails the test.
template <typename Build>
std::optional<QString> malformedText(Build build)
{
    try {
        build();
    } catch (const MalformedReply& failure) {
        return failure.displayText();
    }
    return std::nullopt;
}
