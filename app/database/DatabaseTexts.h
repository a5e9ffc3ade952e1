// What a user of the clinic reads when the database refuses: the clinic's own texts for the
// failures a workstation meets (another program holds the database, the disk is full, the
// file cannot be written, a search too long for the database, a damaged file, a statement
// of the program that the database cannot run), in place of the data layer's general
// words. A failure is known by its kind (EDatabaseError::Failure), never by its text.
// docs/front-desk.md lists them.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

// The clinic's text for E when it is a database failure of those kinds, or none.
std::optional<std::string> ClinicDatabaseText(const std::exception& E);
// The clinic's text when there is one, else the text E carries for the user
// (RtlText::FailureText): the reason that follows a window's own failure message.
std::string ClinicReason(const std::exception& E);
// The reason a backup into Folder failed, in the clinic's words: a full disk and a file that
// cannot be written there name the backup's folder (not the database's), and what to do;
// other failures as ClinicReason says them.
std::string BackupFailureReason(const std::exception& E, std::string_view Folder);
// The folder of the clinic's database, Rove.mdb: the program's working folder, as an
// absolute path. The texts for a file that cannot be written and for a full disk name it.
std::string ClinicDatabaseFolder();
// Said at start-up when the database can be read but not written (names the file and its
// folder).
std::string ReadOnlyDatabaseText();
// Shown while a statement waits for a lock that another program holds.
extern const char* const kDatabaseWaitText;
