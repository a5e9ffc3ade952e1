#include "app/database/DatabaseTexts.h"

#include "platform/db/DbTexts.h"
#include "platform/rtl/ErrorTexts.h"

#include <filesystem>
#include <system_error>

namespace {

enum class TWords { Locked, CannotWrite, Full, TooLong, DiskError, Damaged, ProgramStatement, ProgramFault };

// The clinic's words for each kind of failure it has words for.
std::optional<TWords> WordsFor(TDbFailure Failure) {
    switch (Failure) {
    case TDbFailure::Busy: return TWords::Locked;
    case TDbFailure::CannotWrite:
    case TDbFailure::CannotOpen: return TWords::CannotWrite;
    case TDbFailure::Full: return TWords::Full;
    case TDbFailure::TooComplex: return TWords::TooLong;
    case TDbFailure::DiskError: return TWords::DiskError;
    case TDbFailure::Damaged:
    case TDbFailure::NotADatabase: return TWords::Damaged;
    // Every statement the clinic runs is its own: one the database cannot run is a fault
    // of the program or of a file changed from outside, not of the user.
    case TDbFailure::SqlError: return TWords::ProgramStatement;
    case TDbFailure::Internal:
    case TDbFailure::Refused: return TWords::ProgramFault;
    case TDbFailure::None:
    case TDbFailure::Constraint:
    case TDbFailure::TooBig:
    case TDbFailure::NoMemory:
    case TDbFailure::Interrupted:
    case TDbFailure::Mismatch:
    case TDbFailure::SchemaChanged: return std::nullopt;
    }
    return std::nullopt;
}

// What went wrong, without the data layer's advice (which speaks to the writer of a
// statement): from the engine's code and text, else the failure's text as it is.
std::string WhatWentWrong(const EDatabaseError& E) {
    if (E.Code() == 0) return E.Message();
    return DbText::EngineReason(E.Code(), E.Technical()).What;
}

std::string Words(TWords words, const EDatabaseError& E) {
    switch (words) {
    case TWords::Locked: return "数据库正被其他程序使用，请稍后再试。";
    case TWords::CannotWrite:
        return "数据库文件不能写入，数据未能保存。请让管理员给文件夹 " + ClinicDatabaseFolder() +
               " 及其中的数据库文件 Rove.mdb 写入权限，然后重新启动本程序。";
    case TWords::Full:
        return "磁盘已满，数据未能保存。请清理文件夹 " + ClinicDatabaseFolder() + " 所在磁盘的空间后再试。";
    case TWords::TooLong: return "查询内容太长，请缩短后再查询。";
    case TWords::DiskError: return "读写数据库文件出错，请检查磁盘后再试。";
    case TWords::Damaged: return "数据库文件已损坏，请从备份恢复数据。";
    case TWords::ProgramStatement:
        return "程序内部出错，操作没有完成：" + WhatWentWrong(E) +
               "。数据库文件 Rove.mdb 可能被其他程序改动过：请重新启动本程序，启动时会检查数据库文件；"
               "如果再次出现，请告诉维护人员当时的操作。";
    case TWords::ProgramFault:
        return "程序内部出错，操作没有完成：" + WhatWentWrong(E) +
               "。请重新操作一次；如果再次出现，请告诉维护人员当时的操作。";
    }
    return {};
}

}  // namespace

std::string ClinicDatabaseFolder() {
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::current_path(ec);
    return ec ? std::string(".") : folder.string();
}

std::string ReadOnlyDatabaseText() {
    const std::string folder = ClinicDatabaseFolder();
    return "数据库文件 " + (std::filesystem::path(folder) / "Rove.mdb").string() +
           " 只能读取，不能写入：收费、作废、入库等操作都无法保存。请让管理员给本程序的使用者写入该文件及其所在文件夹 " +
           folder + " 的权限，然后重新启动本程序。";
}

const char* const kDatabaseWaitText = "数据库正被其他程序使用，正在等待……";

std::optional<std::string> ClinicDatabaseText(const std::exception& E) {
    const auto* failure = dynamic_cast<const EDatabaseError*>(&E);
    if (!failure) return std::nullopt;
    const auto words = WordsFor(failure->Failure());
    if (!words) return std::nullopt;
    return Words(*words, *failure);
}

std::string BackupFailureReason(const std::exception& E, std::string_view Folder) {
    // The folder as the user reads it, without the delimiter the window appended.
    std::string folder(Folder);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // The database itself is only read by a backup: what cannot be written is the copy.
    const auto* failure = dynamic_cast<const EDatabaseError*>(&E);
    const auto words = failure ? WordsFor(failure->Failure()) : std::nullopt;
    if (words == TWords::Full)
        return "磁盘已满，备份文件未能写入。请清理文件夹 " + folder + " 所在磁盘的空间，或选择其他磁盘上的文件夹，然后再备份。";
    if (words == TWords::CannotWrite)
        return "备份文件不能写入文件夹 " + folder + "。请让管理员给该文件夹写入权限，或选择其他文件夹，然后再备份。";
    return ClinicReason(E);
}

std::string ClinicReason(const std::exception& E) {
    return ClinicDatabaseText(E).value_or(RtlText::FailureText(E));
}
