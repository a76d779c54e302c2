#pragma once

#include <QCoro/QCoroTask>
#include <memory>

class API;
class Journal;

// Removes the journal's entries older than the workstation's retention setting. A long backlog (after
// the retention was shortened) goes in slices with the event loop running in between, so that the
// window stays responsive. A failure is only reported on the console: the entries simply stay.
QCoro::Task<> pruneJournal(std::shared_ptr<API> api, std::shared_ptr<Journal> journal);
