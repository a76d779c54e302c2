#pragma once

#include <QString>

// Fills the journal at `path` (created with its schema when missing) with `entries` settled changes
// spread evenly over the `days` local days up to today, from 08:00 to 20:00 each day, as a busy
// counter's year leaves it: mostly points added, some redemptions and enrolments, a few refused or not
// sent. The entries name customers the rewards service does not know. Returns the number of entries the
// journal then holds for today.
int seedBusyYear(const QString& path, int entries, int days);
