#pragma once

#include <QString>
#include <nlohmann/json.hpp>

// Replies keep the member order they are built in.
using Json = nlohmann::ordered_json;

inline std::string utf8(const QString& text)
{
    return text.toStdString();
}
