// The clinic database file: "Rove.mdb" in the working directory, an SQLite database made
// from the schema and initial data built into the program (schema.sql, seed.sql).
//
// At start-up the data module calls EnsureClinicDatabase before its connection opens: a
// missing file is created (so a first start works), an existing one is checked and never
// replaced. What goes wrong is raised as EDatabaseError with a text for the user, after
// which the program ends.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/DBError.h"

class TDatabaseClaim;

inline constexpr const char* ClinicDatabaseFileName = "Rove.mdb";

// A file that is there but is no clinic database: not an SQLite database, or a table or a
// column of the schema missing.
ROVE_DECLARE_EXCEPTION(EClinicDatabaseDamaged, EDatabaseError);

// What the start-up adds when the database is damaged: where the backups are (the folder
// the last backup went to, read from the damaged file when it still can be, and the newest
// backup found there) and how to put one back by hand, since the restore window is reached
// only inside the program.
std::string DamagedDatabaseAdvice(const std::string& FileName);

// Another program works on the database (or whether one does cannot be told).
ROVE_DECLARE_EXCEPTION(EClinicDatabaseInUse, EDatabaseError);

// Claims Directory/Rove.mdb for this program (TDatabaseClaim, DatabaseClaim.h) before it is
// opened, so that a second program never works on the same file, whatever name it reaches
// the file by (a symbolic or hard link, another folder's path); the claim lasts as long as
// the object returned. Raises EClinicDatabaseInUse, naming the file as Directory does:
//   "数据库文件 <path> 正被另一个程序使用（计算机 <host> 上的进程 <pid>），本程序不能同时使用
//    它，以免收费记录相互混杂。请先关闭那个程序，再启动本程序。"   (without the brackets when
//    the holder has not said who it is)
//   "无法确认数据库文件 <path> 是否正被另一个程序使用（锁文件 <real path>.lock：<reason>），..."
//                                                  (or "（数据库文件 <real path>：<reason>）")
//   "无法打开文件夹 <folder> 中的锁文件 Rove.mdb.lock：该文件属于用户帐号 <owner>，本程序现在的
//    用户帐号 <me> 不能读写它。请用用户帐号 <owner> 启动本程序，或让管理员给用户帐号 <me> 该文件夹
//    及其中的文件 Rove.mdb 和 Rove.mdb.lock 的读写权限，然后重新启动本程序。"
//                                                  the lock file of another user account
// Null (no claim) when no lock file can be made or opened and this program may write
// neither the database nor its folder (a write makes a journal file beside the database):
// such a program changes nothing, and the start says the database can only be read.
std::unique_ptr<TDatabaseClaim> ClaimClinicDatabase(const std::string& Directory);
// Claims again, after EnsureClinicDatabase made the file: the claim then covers the new file
// itself too (a hard link made to it later leads to this program's lock). Raises as above;
// the claim is dropped then.
void RenewClinicDatabaseClaim(TDatabaseClaim& Claim, const std::string& Directory);

// Keeps the program's own file writers (ProtectedFiles.h: a report script's SaveToFile or
// TFileStream, a template or prepared report saved, a print to file) off the clinic's files
// while Owner has the database open: the database file (by what it is, through any name),
// its journals, its lock file, and the backups (names "mmddhhmmbf.mdb") in the folder the
// last backup went to (tb_bflj). A refusal raises EFileProtected naming the file:
//   "不能写入文件 Rove.mdb：它是本程序正在使用的数据库文件 /srv/clinic/Rove.mdb，改动它会毁坏收费记录。
//    请换一个文件名。"
// UnprotectFiles(Owner) ends it.
void ProtectClinicDatabaseFiles(const void* Owner, const std::string& FileName, const std::string& LockFile);
// The backups of another folder too (a backup made there now).
void ProtectClinicBackups(const void* Owner, const std::string& Folder);

enum class TClinicDatabaseState { Opened, Created };

// Creates Directory/Rove.mdb when it is missing, else validates it. Texts raised:
//   "数据库文件 Rove.mdb 不是有效的数据库。"       not an SQLite database (also an empty file)
//   "数据库文件 Rove.mdb 缺少数据表 tb_sf。"       a table of the schema is missing
//   "数据库文件 Rove.mdb 的数据表 tb_sf 缺少字段 票据号。"
//   "数据库文件 Rove.mdb 含有本程序不会建立的触发器或视图（触发器 t、视图 v），可能来自其他
//    来源，本程序不使用该文件。"                  SQL of another source in the schema
//   "无法打开文件夹 <folder> 中的数据库文件 Rove.mdb：该文件属于用户帐号 <owner>，本程序现在的
//    用户帐号 <me> 不能读写它。请用用户帐号 <owner> 启动本程序，或让管理员给用户帐号 <me> 该文件夹
//    及其中的数据库文件 Rove.mdb 的读写权限，然后重新启动本程序。"
//                                                  the database of another user account
//   "无法打开文件夹 <folder> 中的数据库文件 Rove.mdb：<the clinic's reason>"   other failures
//   "无法在文件夹 <folder> 中创建数据库文件 Rove.mdb：<the clinic's reason and remedy>"
//                                                  the new file could not be written
//   "无法更新数据库文件 Rove.mdb：<reason>"        an older file could not be brought up to date
TClinicDatabaseState EnsureClinicDatabase(const std::string& Directory);

// Writes a new clinic database at FileName, which must not exist: the file appears complete
// or not at all (it is built under a temporary name and then linked into place). A failure
// names the folder and says what to do (CannotCreateText).
void CreateClinicDatabase(const std::string& FileName);
// "无法在文件夹 <folder> 中创建数据库文件 <name>：" and, for a folder that cannot be written,
// "本程序的使用者不能写入该文件夹。请让管理员给该文件夹写入权限，或在可以写入的文件夹中启动本程序。",
// for a full disk "磁盘已满。请清理文件夹 <folder> 所在磁盘的空间，然后重新启动本程序。",
// else the clinic's words for the failure (ClinicReason).
std::string CannotCreateText(const std::string& FileName, const EDatabaseError& Failure);

// Checks an existing file as EnsureClinicDatabase does (without changing it); a damaged
// file, or one whose schema holds triggers or views (the program makes none), raises
// EClinicDatabaseDamaged. The restore window checks a backup with it too.
void ValidateClinicDatabase(const std::string& FileName);

// Brings a database made by an older version of the program up to the current schema
// (EnsureClinicDatabase does it at start-up); a current one is left as it is. Raises
// EDatabaseError "无法更新数据库文件 ...：<reason>" and leaves the file unchanged on failure.
void UpgradeClinicDatabase(const std::string& FileName);

// The amounts of money: their table, column and decimals. The schema declares them
// DOUBLE(18,<decimals>), which the data layer reads and writes as exact amounts.
struct TClinicMoneyColumn {
    std::string_view Table;
    std::string_view Column;
    int Decimals;
};
const std::vector<TClinicMoneyColumn>& ClinicMoneyColumns();

// The connection string of the data module's connection for a database file.
std::string ClinicConnectionString(const std::string& FileName = ClinicDatabaseFileName);

std::string_view ClinicSchemaSql();
std::string_view ClinicSeedSql();
