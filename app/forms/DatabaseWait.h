// What the clinic's windows do while a statement waits for a lock that another program
// holds on the database, or for the disk to take a write: they repaint (typed keys and
// clicks wait), and once the wait has lasted a moment the active window shows that the
// program is waiting, with the hourglass. Both go when the program is back in its event
// loop, or at once when a message box or a modal window comes up (the window under the
// notice repainted before it shows). The data module connects its connection, the
// database writes and the application's modal windows here.
#pragma once

class TPanel;

// The connection's wait hook: WaitedMs is how long the statement has waited so far.
void ClinicDatabaseWaits(int WaitedMs);
// The write watcher (platform/db/WriteWait.h): WaitedMs is how long the disk has taken so far.
void ClinicDatabaseWrites(int WaitedMs);
// A message box or a modal window comes up (Application->OnModalBegin): the notice goes.
void ClinicDatabaseWaitOver();
// The notice's text while the disk takes a write.
extern const char* const kDatabaseWriteWaitText;
// The notice while it is shown, else nullptr (for tests).
TPanel* ClinicDatabaseWaitNotice();
