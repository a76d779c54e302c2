#pragma once

#include <QCoro/QCoroTask>
#include <memory>

class API;
class JournalThread;

// Removes the journal's entries older than the workstation's retention setting, on the journal's
// thread. A failure is only reported on the console: the entries simply stay.
QCoro::Task<> pruneJournal(std::shared_ptr<API> api, std::shared_ptr<JournalThread> journal);
