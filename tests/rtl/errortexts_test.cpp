// The operating system's failures reach the user in the program's words: every errno value
// gives Chinese with what to do and never the system's English text; file failures name the
// file.
#include "platform/rtl/ErrorTexts.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <ios>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace {

bool HasLatinLetter(const std::string& Text) {
    for (char c : Text)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    return false;
}

TEST(ErrnoReason, EveryValueIsChineseWithWhatToDo) {
    for (int err = 1; err < 200; ++err) {
        const std::string words = RtlText::ErrnoReason(err);
        SCOPED_TRACE(std::to_string(err) + ": " + words);
        EXPECT_FALSE(HasLatinLetter(words));
        EXPECT_NE(words.find("，请"), std::string::npos) << "what to do";
        EXPECT_EQ(words.find(std::strerror(err)), std::string::npos);
    }
}

// The failures a file meets most have words of their own; a value without words says its number.
TEST(ErrnoReason, CommonFileFailuresHaveTheirOwnWords) {
    const std::string generic = RtlText::ErrnoReason(99999);
    EXPECT_EQ(generic, "系统错误 99999，请检查文件、磁盘和设备后再试");
    const int common[] = {ENOENT, ENOTDIR, EACCES, EPERM, EROFS, ENOSPC, EDQUOT, EFBIG, EISDIR, EEXIST,
                          EMFILE, ENFILE, ENAMETOOLONG, ELOOP, EIO, EBUSY, ETXTBSY, EMLINK, EXDEV, ENOMEM};
    for (int err : common) {
        const std::string words = RtlText::ErrnoReason(err);
        EXPECT_EQ(words.find("系统错误"), std::string::npos) << err << ": " << words;
        for (int other : common) {
            if (other == err) continue;
            EXPECT_NE(words, RtlText::ErrnoReason(other)) << err << " and " << other;
        }
    }
    EXPECT_EQ(RtlText::ErrnoReason(ENOSPC), "磁盘已满（没有剩余空间或可建的文件数已用完），请清理磁盘或换一个磁盘后再试");
    EXPECT_EQ(RtlText::ErrnoReason(EACCES),
              "没有访问权限，请让管理员给本程序的使用者该文件及其所在文件夹的权限，或换一个位置");
}

// A write the disk refuses names the file and the reason, not just that the stream failed.
TEST(FileStream, FailedWriteSaysWhy) {
    TFileStream full("/dev/full", fmOpenWrite);
    try {
        full.WriteBuffer("receipt");
        FAIL() << "/dev/full took the bytes";
    } catch (const EWriteError& e) {
        EXPECT_EQ(e.Message(), "无法写入文件“/dev/full”：" + RtlText::ErrnoReason(ENOSPC));
    }
    // A short read at the end of a file is no failure of the system: the stream's own words.
    TFileStream empty("/dev/null", fmOpenRead);
    char c;
    try {
        empty.ReadBuffer(&c, 1);
        FAIL() << "read a byte from /dev/null";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), RtlText::StreamRead);
    }
}

// Whatever fails, a user reads the program's words: the system's own exceptions keep their
// text; the C++ library's are told as memory, as the system's refusal with its reason and
// the file, or as an internal failure, never in the library's English.
TEST(FailureText, EveryExceptionIsToldInTheUsersWords) {
    struct TCase {
        const char* Name;
        std::function<void()> Raise;
        std::string Text;
    };
    const std::vector<TCase> cases = {
        {"own", [] { throw EConvertError("'abc' 不是有效的数值"); }, "'abc' 不是有效的数值"},
        {"memory", [] { throw std::bad_alloc(); }, RtlText::OutOfMemory},
        {"array length", [] { throw std::bad_array_new_length(); }, RtlText::OutOfMemory},
        {"file", [] { throw std::filesystem::filesystem_error("x", "/srv/a.fr3", std::make_error_code(std::errc::no_such_file_or_directory)); },
         "无法访问文件“/srv/a.fr3”：" + RtlText::ErrnoReason(ENOENT)},
        {"system", [] { throw std::system_error(EACCES, std::generic_category(), "open"); },
         "操作没有完成：" + RtlText::ErrnoReason(EACCES)},
        {"system category", [] { throw std::system_error(ENOSPC, std::system_category()); },
         "操作没有完成：" + RtlText::ErrnoReason(ENOSPC)},
        {"stream", [] { throw std::ios_base::failure("basic_ios::clear: iostream error"); }, RtlText::InternalFailure},
        {"logic", [] { throw std::out_of_range("vector::_M_range_check: __n (which is 3) >= this->size()"); },
         RtlText::InternalFailure},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            c.Raise();
            ADD_FAILURE() << "nothing raised";
        } catch (const std::exception& e) {
            EXPECT_EQ(RtlText::FailureText(e), c.Text);
        }
    }
}

}  // namespace
