#pragma once

#include <QString>

// Search compares case-folded names and e-mail addresses, and phone numbers by their digits alone, so
// that "ada", "ADA PARK" and "(503) 555-0142" all find the same customer.
QString foldedForSearch(const QString& text);
QString digitsOf(const QString& text);

// The digits of both phone numbers, separated so that a match cannot span the two.
QString phoneDigitsKey(const QString& phone1, const QString& phone2);
