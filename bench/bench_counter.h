#pragma once

#include "delay_proxy.h"
#include "main_window/counter_window.h"
#include "sandbox/sandbox_process.h"
#include "support/temporary_preferences.h"

#include <QTemporaryDir>
#include <chrono>
#include <memory>

class MainWindow;

// The counter's real main window against the local rewards service, reached through a DelayProxy of the
// given round trip (see DelayProxy): a fresh service database (with `guests` extra customers without an
// account), a workstation registered with it, and the window open and idle.
class BenchCounter final
{
    Q_DISABLE_COPY_MOVE(BenchCounter)

public:
    BenchCounter(std::chrono::milliseconds roundTrip, bool tcpHandshake = false, int guests = 0);
    ~BenchCounter();

    DelayProxy& proxy() { return *line; }
    CounterWindow& counter() { return *window; }
    MainWindow& mainWindow() { return *window->window(); }

    // Types `text` into the search field as the cashier does (which clears the customer shown).
    void type(const QString& text);
    // Presses Enter in the search field; returns as soon as the key has been handled.
    void pressEnter();
    // Runs the event loop until the shown customer, rewards and purchases and the proxy's traffic have
    // not changed for `quiet`, or `limit` has passed. Returns the proxy time of the last change of what
    // the window shows.
    qint64 settle(std::chrono::milliseconds quiet,
                  std::chrono::milliseconds limit = std::chrono::seconds(30));

private:
    QTemporaryDir directory;
    TemporaryPreferences preferences;
    std::unique_ptr<SandboxProcess> service;
    std::unique_ptr<DelayProxy> line;
    std::unique_ptr<CounterWindow> window;
};

// Runs the event loop for `duration`.
void runFor(std::chrono::milliseconds duration);
// The median of the values; 0 for none.
double median(std::vector<double> values);
