/*
 * Runs database work inside transactions on one connection. RunWithRetries shortens the lock wait
 * for its whole run, then repeats BeginTrans, the work and CommitTrans, rolling back and pausing
 * after each failure until one commit succeeds or the attempt limit is reached. RunInTransaction
 * tries once and rethrows, rolling back every level only when it opened the outermost one.
 */
#include "app/charging/Transactions.h"

#include "app/database/DatabaseTexts.h"
#include "platform/db/ADODB.h"
#include "platform/rtl/FileUtils.h"

#include <algorithm>
#include <exception>

namespace {
// Ends whatever the failed attempt left open; a rollback that fails itself (the
// connection lost) must not hide the first error.
void RollbackQuietly(TADOConnection& Connection) {
    // Loops until no transaction is reported open, so every open level is ended.
    while (Connection.InTransaction()) {
        try {
            Connection.RollbackTrans();
        } catch (const std::exception&) {
        }
    }
}
}  // namespace

TTransactionOutcome RunWithRetries(TADOConnection& Connection, const TRetryPolicy& Policy,
                                   const std::function<void()>& Work) {
    // Each attempt waits the policy's time for a lock at most; the connection's own wait
    // comes back afterwards.
    struct TWaitScope {
        TADOConnection& Connection;
        int Saved;
        TWaitScope(TADOConnection& C, int Wait) : Connection(C), Saved(C.BusyTimeout()) {
            // Example: a connection wait of 5000 becomes 300, one of 100 stays 100, and a Wait of
            // 0 changes nothing.
            if (Wait > 0) Connection.SetBusyTimeout(std::min(Saved, Wait));
        }
        ~TWaitScope() { Connection.SetBusyTimeout(Saved); }
    } wait(Connection, Policy.AttemptWaitMs);
    TTransactionOutcome outcome;
    const int attempts = Policy.Attempts > 0 ? Policy.Attempts : 1;
    while (!outcome.Committed && outcome.FailedAttempts < attempts) {
        try {
            Connection.BeginTrans();
            Work();
            Connection.CommitTrans();
            outcome.Committed = true;
        } catch (const std::exception& e) {
            RollbackQuietly(Connection);
            outcome.LastError = ClinicReason(e);
            ++outcome.FailedAttempts;
            // No pause follows the last failed attempt.
            if (outcome.FailedAttempts >= attempts) break;
            if (Policy.Pause) Policy.Pause(Policy.PauseMs);
            else Sleep(Policy.PauseMs);
        }
    }
    return outcome;
}

void RunInTransaction(TADOConnection& Connection, const std::function<void()>& Work) {
    const bool outer = !Connection.InTransaction();
    Connection.BeginTrans();
    try {
        Work();
        Connection.CommitTrans();
    } catch (...) {
        if (outer) {
            RollbackQuietly(Connection);
        } else {
            // Inside a caller's transaction only this level is undone, and a failing rollback is
            // swallowed so the original exception is the one rethrown.
            try {
                Connection.RollbackTrans();
            } catch (const std::exception&) {
            }
        }
        throw;
    }
}
