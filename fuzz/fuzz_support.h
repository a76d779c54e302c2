#pragma once

// What the fuzz targets share: cutting one input into fields, and stopping on a broken property so that
// libFuzzer (or the replay) reports the input.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

// The fields of one input, separated by `separator`; the last field runs to the end.
class FuzzFields final
{
public:
    FuzzFields(const std::uint8_t* data, std::size_t size, char separator)
        : rest(reinterpret_cast<const char*>(data), qsizetype(size)), separator(separator)
    {}

    // The next field; absent once the input is used up.
    std::optional<QByteArray> next()
    {
        if (done)
            return std::nullopt;
        const qsizetype end = rest.indexOf(separator);
        if (end < 0) {
            done = true;
            return rest.toByteArray();
        }
        const QByteArray field = rest.first(end).toByteArray();
        rest = rest.sliced(end + 1);
        return field;
    }

    QByteArray nextOrEmpty() { return next().value_or(QByteArray()); }

private:
    QByteArrayView rest;
    const char separator;
    bool done = false;
};

// A broken property: the target stops here, and the input that got here is the finding.
[[noreturn]] inline void finding(const QString& what)
{
    std::fprintf(stderr, "FINDING: %s\n", what.toLocal8Bit().constData());
    std::abort();
}

inline void require(bool holds, const QString& what)
{
    if (!holds)
        finding(what);
}
