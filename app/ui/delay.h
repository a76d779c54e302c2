#pragma once

#include <QCoro/QCoroTask>
#include <chrono>

// Completes after `duration` on a precise timer, which never fires early.
QCoro::Task<> preciseDelay(std::chrono::milliseconds duration);
