/*
 * Splits a dotted text into steps once, then walks them through a JSON tree to find, test or write
 * one place.
 */
#include "pos_integration/dot_path.h"

#include <QStringList>

DotPath::DotPath(const QString& text) : source(text)
{
    if (text.isEmpty())
        return;
    // Empty parts are kept: "a..b" gives "a", "" and "b".
    for (const QString& step : text.split(u'.'))
        steps.push_back(step.toStdString());
}

const Json* DotPath::find(const Json& root) const
{
    if (steps.empty())
        return nullptr;
    const Json* current = &root;
    for (const std::string& step : steps) {
        if (!current->is_object())
            return nullptr;
        const auto member = current->find(step);
        if (member == current->end())
            return nullptr;
        current = &*member;
    }
    return current;
}

bool DotPath::canPlace(const Json& root) const
{
    if (steps.empty())
        return false;
    const Json* current = &root;
    for (const std::string& step : steps) {
        if (!current->is_object())
            return false;
        const auto member = current->find(step);
        // place() can create everything from here on: "a.b.c" fits {"a":{}} but not {"a":1}.
        if (member == current->end())
            return true;
        current = &*member;
    }
    return true;
}

void DotPath::place(Json& root, Json value) const
{
    Json* current = &root;
    // operator[] adds a missing member as null, which becomes an object when the next step indexes
    // it.
    for (const std::string& step : steps)
        current = &(*current)[step];
    *current = std::move(value);
}
