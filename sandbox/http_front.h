#pragma once

#include <QAbstractHttpServer>
#include <chrono>

class RewardsService;

// Feeds every HTTP request to the rewards service and writes its reply as UTF-8 JSON, optionally after
// a fixed delay that stands in for a distant service.
class HttpFront final : public QAbstractHttpServer
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HttpFront)

public:
    HttpFront(const RewardsService& service, std::chrono::milliseconds latency, QObject* parent = nullptr);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    const RewardsService& service;
    const std::chrono::milliseconds latency;
};
