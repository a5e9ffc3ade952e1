// Writes that wait for the disk. SQLite makes a change durable by syncing its journal and
// the database file (and the folder, when a journal is deleted); on a slow or busy disk one
// sync can take seconds, and the thread that asked waits that long. With a watcher set,
// the syncs of every database opened afterwards run on a helper thread while the thread
// that asked waits for them in steps of 20 ms and calls the watcher after each step with
// the milliseconds waited so far: the program repaints its windows there and says that it
// is writing. The watcher runs inside the statement, on the thread that set it (writes of
// other threads do not wait for it): it must not use the database. Without a watcher the
// syncs run as SQLite runs them.
//
// The syncs and the writes go through the file fault hook of platform/rtl/FileUtils.h
// (TFileStep::Sync, TFileStep::Write) before they reach the disk, so a test can make one
// fail or take its time; a write failed with ENOSPC is a full disk (SQLITE_FULL), as
// SQLite's own file layer reports one.
#pragma once

#include <functional>

// Sets the watcher for the whole program (nullptr: none). The first call makes the waiting
// file layer SQLite's default for the databases opened from then on.
void SetSqliteWriteWait(std::function<void(int WaitedMs)> Watcher);
