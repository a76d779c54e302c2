#pragma once

#include <QStringList>
#include <QtGlobal>

// Keeps every console line (qInfo) written while it lives; the lines still reach the console.
class ConsoleLines final
{
    Q_DISABLE_COPY_MOVE(ConsoleLines)

public:
    ConsoleLines();
    ~ConsoleLines();

    const QStringList& lines() const { return captured; }
    // The lines that begin with `prefix`, in order.
    QStringList startingWith(const QString& prefix) const;
    // Whether `expected` appear in this order, other lines between them allowed.
    bool containInOrder(const QStringList& expected) const;
    // Whether any line contains `text`.
    bool mention(const QString& text) const;

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

    QtMessageHandler previous = nullptr;
    QStringList captured;
};
