#pragma once

#include <QMutex>
#include <QStringList>
#include <QtGlobal>

// Keeps every console line (qInfo, qWarning, ..., from any thread) written while it lives; the lines
// still reach the console. One at a time.
class ConsoleLines final
{
    Q_DISABLE_COPY_MOVE(ConsoleLines)

public:
    ConsoleLines();
    ~ConsoleLines();

    QStringList lines() const;
    // Forgets the lines kept so far.
    void clear();
    // The lines that begin with `prefix`, in order.
    QStringList startingWith(const QString& prefix) const;
    // Whether `expected` appear in this order, other lines between them allowed.
    bool containInOrder(const QStringList& expected) const;
    // Whether any line contains `text`.
    bool mention(const QString& text) const;

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

    QtMessageHandler previous = nullptr;
    mutable QMutex mutex;
    QStringList captured;
};
