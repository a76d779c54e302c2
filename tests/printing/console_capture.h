/*
 * Takes over Qt's process-wide message handler for the life of one object and gives the former
 * handler back afterwards. Qt calls a plain function, so the handler finds its object through a
 * static pointer; captures must therefore not overlap.
 */
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Collects the console lines (qInfo) written while it exists; other messages pass on as before.
class ConsoleCapture final
{
public:
    ConsoleCapture()
    {
        // Set before the handler goes in, so the first message already finds its object.
        active() = this;
        previous = qInstallMessageHandler(&ConsoleCapture::handle);
    }
    ~ConsoleCapture()
    {
        qInstallMessageHandler(previous);
        active() = nullptr;
    }
    Q_DISABLE_COPY_MOVE(ConsoleCapture)

    const QStringList& lines() const { return captured; }
    QString text() const { return captured.join(QLatin1Char('\n')); }

private:
    static ConsoleCapture*& active()
    {
        static ConsoleCapture* capture = nullptr;
        return capture;
    }

    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        ConsoleCapture* capture = active();
        if (capture && type == QtInfoMsg)
            capture->captured.append(message);
        else if (capture && capture->previous)
            capture->previous(type, context, message);
    }

    QtMessageHandler previous = nullptr;
    QStringList captured;
};
