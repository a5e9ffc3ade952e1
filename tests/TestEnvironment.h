// What every test program runs with, set before its main starts (TestEnvironment.cpp, linked
// into each test program): a home folder of its own, empty and removed when the program ends
// (a process the program starts lives in the same one, named by ROVE_TEST_HOME),
// the desktop's type database from the system's folders only (no XDG_DATA_HOME additions),
// and printer settings of its own, so that no test reads the user's or the machine's printer
// settings (~/.cups/lpoptions and client.conf, /etc/cups/client.conf and lpoptions, $PRINTER,
// $LPDEST) or reaches the machine's print server, Qt's print plugin included (it asks libcups
// too). The print server is one that does not exist, unless a test starts its own
// (tests/report/TestPrintServer.h).
#pragma once

// The print server no test reaches.
inline constexpr const char* kNoPrintServer = "/nonexistent/rove-tests/cups.sock";
// The folder libcups reads its system-wide settings from: one that does not exist.
inline constexpr const char* kNoPrintSettings = "/nonexistent/rove-tests/cups";
