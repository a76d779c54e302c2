#pragma once

#include "api/json.h"

#include <QString>
#include <string>
#include <vector>

// A place in a JSON object named by member names joined with dots, as the integration catalogue
// writes it: "customer.reference_id" is the member "reference_id" of the member "customer".
class DotPath final
{
public:
    explicit DotPath(const QString& text = QString());

    bool isEmpty() const { return steps.empty(); }
    const QString& text() const { return source; }

    // The value at this place, or nullptr when a step is missing or passes through a non-object.
    const Json* find(const Json& root) const;

    // Whether place() can put a value here: every step before the last is an object or missing.
    bool canPlace(const Json& root) const;

    // Puts `value` here, making the missing objects on the way. Requires canPlace(root).
    void place(Json& root, Json value) const;

private:
    QString source;
    std::vector<std::string> steps;
};
