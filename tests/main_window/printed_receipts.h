#pragma once

#include "printing/capture_queues.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>
#include <optional>

// What a one-page PDF document shows: its text, line by line, and the QR code on it.
struct PrintedPage
{
    QStringList lines;
    std::optional<QByteArray> qrCode;

    // Reads the PDF document in what a printer received (a driver may have wrapped it); fails when
    // there is no readable one.
    static PrintedPage read(const QByteArray& received);
};

// What an ESC/POS receipt prints: its text lines in Latin-1, the data of its QR code and the time on
// its date line.
struct PrintedStream
{
    QStringList lines;
    std::optional<QByteArray> qrCode;
    std::optional<QDateTime> printedAt;

    static PrintedStream read(const QByteArray& stream);
    // The line after `heading`, or an empty text.
    QString lineAfter(const QString& heading) const;
};
