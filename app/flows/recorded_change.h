#pragma once

#include "journal/journal_entry.h"
#include "flows/read_back.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class JournalThread;

// How one change to the service ended, once its outcome is known as well as it can be.
struct ChangeResult
{
    enum class Kind
    {
        Applied,    // the service answered that it applied the change, or reading back showed it
        Refused,    // the service answered with an error: nothing changed
        NotSent,    // nothing left the workstation
        NotApplied, // the reply was lost, and reading back showed that nothing changed
        Uncertain,  // the reply was lost, and reading back could not tell
    };

    Kind kind = Kind::Uncertain;
    bool readBack = false;         // the outcome was learned by reading the account back
    QString failure;               // the failure's text, or why the account could not be read back
    std::optional<qint64> balance; // the balance read back, when it was
    qint64 entryId = 0;            // the change's journal entry
    QString journalFailure;        // why the journal could not be updated after the request went
};

// Sends one change to the service as the journal records it: the entry is written as pending before
// `send` runs, and settled with the outcome after. When the reply is lost, `checking` is called and
// `verify` reads the account back. Throws StorageError, before anything is sent, when the journal cannot
// be written.
QCoro::Task<ChangeResult> sendRecorded(std::shared_ptr<JournalThread> journal, JournalEntry entry,
                                       std::function<QCoro::Task<>()> send,
                                       std::function<QCoro::Task<ReadBack>()> verify,
                                       std::function<void()> checking);
