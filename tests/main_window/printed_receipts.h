#pragma once

#include "printing/capture_queues.h"

#include <QByteArray>
#include <QStringList>
#include <optional>

// What a one-page PDF document shows: its text, line by line, and the QR code on it.
struct PrintedPage
{
    QStringList lines;
    std::optional<QByteArray> qrCode;

    // Fails when the bytes are not a readable PDF document.
    static PrintedPage read(const QByteArray& pdf);
};
