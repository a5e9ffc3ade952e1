// Files the running program keeps whole against its own file writers: the database it has
// open, the database's lock file and journals, and the backups in its backup folder. The
// program writes those only through the database library and its own system calls; every
// other writer of the runtime (SaveFileAtomically, CopyFile, TFileStream opened for writing,
// CreateOwnerOnlyFile, DeleteFile, RenameFile, the report engine's own savers) asks here
// first. So a report script's TStringList.SaveToFile('Rove.mdb'), a template saved under a
// backup's name or a print to file over the database is refused instead of replacing the
// file under the program.
//
// A file is known by what it is, not by the name given: by its device and inode (any name
// of it: a symbolic or hard link, a path with ".."), and by its place, the folder's device
// and inode and the name in it, so that a file that is not there yet (a journal) or that a
// save would replace by a rename keeps its protection.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/rtl/Exceptions.h"

// A refused change of a protected file; the message names the file and says why.
ROVE_DECLARE_EXCEPTION(EFileProtected, EInOutError);

enum class TFileChange {
    Write,     // written, made or truncated through the name (links followed, as open does)
    Replace,   // the name's entry replaced (the target of a rename: links not followed)
    Delete,    // the name's entry removed
    Rename     // the name's entry moved elsewhere
};

// What a protected file is and what changing it would do, as the refusal says them:
// "本程序正在使用的数据库文件", "改动它会毁坏收费记录".
struct TFileProtection {
    std::string What;
    std::string Harm;
};

// Protects FileName for Owner: the file (its device and inode when it is there) and every
// name on the way to it (FileName itself and each symbolic link it leads through). A name
// that is not there yet is protected by its place.
void ProtectFile(const void* Owner, const std::string& FileName, const TFileProtection& Protection);
// Protects the files of Folder whose names Matches accepts (made later too).
void ProtectFolderFiles(const void* Owner, const std::string& Folder, std::function<bool(std::string_view)> Matches,
                        const TFileProtection& Protection);
// Drops everything Owner protected.
void UnprotectFiles(const void* Owner);

// The refusal of changing FileName so, or "" when the change touches no protected file:
//   "不能写入文件 <name>：它是<what> <protected file>，<harm>。请换一个文件名。"
//   "不能删除文件 <name>：...。该文件没有删除。"   "不能改名或移动文件 <name>：...。该文件没有改动。"
std::string FileChangeRefusal(const std::string& FileName, TFileChange Change);
// Raises EFileProtected with the refusal when there is one.
void CheckFileChange(const std::string& FileName, TFileChange Change);
