#pragma once

#include "api/api.h"

#include <QString>
#include <memory>

// Every operation of API that talks to the rewards service, by name, run with fixed arguments
// (listed in operations.cpp) and its result written as text, so that tests can be tables.
using OperationRun = QCoro::Task<QString> (*)(std::shared_ptr<API> api);

// The operation of that name; throws std::invalid_argument for an unknown name.
OperationRun operation(const QString& name);

// Runs the named operation to its end: its result as text, or describeFailure() of its failure.
QString outcomeOf(const QString& name, std::shared_ptr<API> api);

// True when `outcome` matches `expected`: the same text, or, when `expected` is only a failure kind
// (no ": " in it), a failure of that kind.
bool outcomeMatches(const QString& outcome, const QString& expected);
