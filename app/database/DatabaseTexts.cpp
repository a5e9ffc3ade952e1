#include "app/database/DatabaseTexts.h"

#include "platform/rtl/StrUtils.h"

#include <filesystem>
#include <system_error>

namespace {

enum class TWords { Locked, CannotWrite, Full, TooLong, DiskError, Damaged };

struct TFailure {
    const char* Technical;   // a part of the database's text (ASCII case ignored)
    TWords Words;
};

// The first entry whose part the text holds wins.
constexpr TFailure kFailures[] = {
    {"database is locked", TWords::Locked},
    {"database table is locked", TWords::Locked},
    {"database schema is locked", TWords::Locked},
    {"attempt to write a readonly database", TWords::CannotWrite},
    {"unable to open database file", TWords::CannotWrite},
    {"database or disk is full", TWords::Full},
    {"LIKE or GLOB pattern too complex", TWords::TooLong},
    {"disk I/O error", TWords::DiskError},
    {"database disk image is malformed", TWords::Damaged},
    {"file is not a database", TWords::Damaged},
};

std::string Words(TWords words) {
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
    }
    return {};
}

std::optional<TWords> WordsOf(std::string_view Technical) {
    for (const TFailure& f : kFailures)
        if (ContainsText(Technical, f.Technical)) return f.Words;
    return std::nullopt;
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

std::optional<std::string> ClinicDatabaseText(std::string_view Technical) {
    const auto words = WordsOf(Technical);
    if (!words) return std::nullopt;
    return Words(*words);
}

std::string BackupFailureReason(std::string_view Technical, std::string_view Folder) {
    // The folder as the user reads it, without the delimiter the window appended.
    std::string folder(Folder);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // The database itself is only read by a backup: what cannot be written is the copy.
    const auto words = ContainsText(Technical, "the backup file cannot be written")
                           ? std::optional<TWords>(TWords::CannotWrite)
                           : WordsOf(Technical);
    if (words == TWords::Full)
        return "磁盘已满，备份文件未能写入。请清理文件夹 " + folder + " 所在磁盘的空间，或选择其他磁盘上的文件夹，然后再备份。";
    if (words == TWords::CannotWrite)
        return "备份文件不能写入文件夹 " + folder + "。请让管理员给该文件夹写入权限，或选择其他文件夹，然后再备份。";
    return ClinicReason(Technical);
}

std::string ClinicReason(std::string_view Technical) {
    return ClinicDatabaseText(Technical).value_or(std::string(Technical));
}
