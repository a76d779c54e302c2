#pragma once

// A relay on loopback between the client and a ScriptedServer, for tests that must see the client while
// a reply is on its way, or must choose the order in which replies arrive:
//
//     GatedRelay relay(server);
//     relay.pointClientHere();                            // API objects made from now on use it
//     Gate* gate = relay.hold("/v1/searchcustomer/");     // the next search's response waits
//     ... start the search; check the progress page ...
//     gate->open();                                       // the response goes on to the client
//
// In front of the local rewards service (support/local_service.h) it shows the client the service's own
// certificate:  GatedRelay relay(service.port(), service.serverTls(), service.clientTls());
//
// Every connection of the client gets a connection of its own to the server. Bytes pass both ways as
// they come, unchanged: the server records and answers requests as it always does. Only the bytes the
// server sends back for a held request, and after it on that connection, wait behind its gate.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QUrl>

class ScriptedServer;

// Holds the response to one request until it is opened.
class Gate final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Gate)

public:
    // Whether the request whose response it holds has passed on to the server.
    bool reached() const { return taken; }
    // Whether the server has begun to answer that request: its bytes wait here, or have passed.
    bool answered() const { return replied; }
    bool isOpen() const { return openNow; }
    // Lets the held response through, and everything that follows it.
    void open();

Q_SIGNALS:
    void opened();

private:
    friend class GatedRelay;
    Gate(QByteArray pathStart, QObject* parent);

    QByteArray pathStart;
    bool taken = false;
    bool replied = false;
    bool openNow = false;
};

class GatedRelay final : public QTcpServer
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GatedRelay)

public:
    // Listens on 127.0.0.1 on a free port; throws std::runtime_error when it cannot.
    explicit GatedRelay(const ScriptedServer& server, QObject* parent = nullptr);
    // In front of the server on `upstreamPort`: `towardClient` is what the relay shows the client,
    // `towardServer` what it trusts of the server.
    GatedRelay(quint16 upstreamPort, QSslConfiguration towardClient, QSslConfiguration towardServer,
               QObject* parent = nullptr);
    ~GatedRelay() override;

    QUrl baseUrl() const;           // https://127.0.0.1:<port>/v1/
    QUrl enrollmentBaseUrl() const; // https://127.0.0.1:<port>/app/
    // Points every API object created from now on at the relay; the CA file and time limit stay.
    void pointClientHere() const;

    // Holds the response to the next request whose path begins with `pathStart`; gates are taken in the
    // order they were made. The relay owns the gate.
    Gate* hold(QByteArray pathStart);

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    class Passage;

    // The first gate not yet taken that holds requests for `path`, now taken; none when there is none.
    Gate* _take(const QByteArray& path);

    const quint16 upstreamPort;
    const QSslConfiguration towardClient;
    const QSslConfiguration towardServer;
    QList<Gate*> gates;
};
