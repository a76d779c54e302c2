#pragma once

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

// Percent-encoding of the values that go into the rewards service's addresses and forms. Every
// function works on the UTF-8 form and writes %XX with upper-case hexadecimal digits.

// A URI component: keeps letters, digits and - _ . ! ~ * ' ( ) (a blank becomes %20).
QByteArray encodeUriComponent(const QString& text);

// A value that must reach the service byte for byte and may never add a path segment or a query
// parameter: keeps letters, digits and - . _ ~ only.
QByteArray encodeVerbatim(const QString& text);

// A form name or value: a blank becomes +, and everything but letters, digits and - . _ ~ is encoded.
QByteArray encodeFormComponent(const QString& text);

using FormFields = std::vector<std::pair<QString, QString>>;

// An application/x-www-form-urlencoded body with the fields in the given order.
QByteArray formBody(const FormFields& fields);
