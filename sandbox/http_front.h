#pragma once

#include "fault_plan.h"

#include <QAbstractHttpServer>
#include <chrono>

class RewardsService;
struct Reply;

// Feeds every HTTP request to the rewards service and writes its reply as UTF-8 JSON, optionally after
// a fixed delay that stands in for a distant service, or with the fault that `faults` switches on for
// the request's operation.
class HttpFront final : public QAbstractHttpServer
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HttpFront)

public:
    HttpFront(const RewardsService& service, std::chrono::milliseconds latency, FaultPlan faults,
              QObject* parent = nullptr);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    void _answer(const QHttpServerRequest& request, QTcpSocket* socket, const Reply& reply,
                 std::chrono::milliseconds delay);

    const RewardsService& service;
    const std::chrono::milliseconds latency;
    const FaultPlan faults;
};
