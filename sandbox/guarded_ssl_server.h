#pragma once

#include <QSslServer>

// The HTTP layer reads a whole request into memory before the service sees it. This server counts
// what each connection sends towards its current request and, past `limit` bytes, answers 413 with an
// "error" envelope and closes the connection, so that no request can grow without bound.
class GuardedSslServer final : public QSslServer
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GuardedSslServer)

public:
    GuardedSslServer(qint64 limit, QObject* parent = nullptr);

    QTcpSocket* nextPendingConnection() override;

    // A complete request has arrived on `socket`: the next one starts counting from zero.
    static void requestComplete(QTcpSocket* socket);

private:
    const qint64 limit;
};
