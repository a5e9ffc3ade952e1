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
    for (const TFailure& f : kFailures)
        if (ContainsText(Technical, f.Technical)) return Words(f.Words);
    return std::nullopt;
}

std::string ClinicReason(std::string_view Technical) {
    return ClinicDatabaseText(Technical).value_or(std::string(Technical));
}
