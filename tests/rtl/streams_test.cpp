// Streams: memory and file streams with the same table of operations, 64-bit positions,
// reads past the end, open modes and their errors, CopyFrom.
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Streams.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <unistd.h>

namespace {

// A fresh folder per instance, named from the process id and a counter, and removed with its
// contents when the instance is destroyed.
class TempDir {
public:
    TempDir() {
        dir = std::filesystem::temp_directory_path() /
              ("rtl-streams-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(dir);
    }
    ~TempDir() { std::filesystem::remove_all(dir); }
    std::string Path(const char* name) const { return (dir / name).string(); }

private:
    // Shared by every TempDir, so each one in the process gets its own number.
    static inline int counter = 0;
    std::filesystem::path dir;
};

// Every kind of stream must behave the same for the common operations.
struct StreamKind {
    const char* name;
    // make builds a new, empty stream; the file kind creates f.bin inside the given TempDir with
    // fmCreate.
    std::function<std::unique_ptr<TStream>(const TempDir&)> make;
};

// The stream is a local of the test body, so it is destroyed and its file closed before this
// member folder is removed.
class StreamContract : public testing::TestWithParam<StreamKind> {
protected:
    TempDir tmp;
};

TEST_P(StreamContract, WriteSeekReadAndSize) {
    auto s = GetParam().make(tmp);
    // WriteBuffer writes the characters without the terminating NUL, as the size of 11 shows.
    s->WriteBuffer("hello world");
    EXPECT_EQ(s->Size(), 11);
    EXPECT_EQ(s->Position(), 11);
    // From the end of 11 bytes, -5 lands at 6, the start of "world".
    EXPECT_EQ(s->Seek(-5, soFromEnd), 6);
    char buf[16] = {};
    // Read returns what it got and does not raise at the end; ReadBuffer must fill the whole
    // buffer, so even one missing byte raises EReadError.
    EXPECT_EQ(s->Read(buf, 16), 5);            // fewer bytes at the end
    EXPECT_STREQ(buf, "world");
    EXPECT_EQ(s->Read(buf, 4), 0);
    EXPECT_THROW(s->ReadBuffer(buf, 1), EReadError);
    s->SetPosition(0);
    s->WriteBuffer("J");
    // After writing "J" the position is 1, so moving 2 from there gives 3.
    EXPECT_EQ(s->Seek(2, soFromCurrent), 3);
    s->SetPosition(0);
    EXPECT_EQ(s->ReadRemaining(), "Jello world");
    // A negative absolute position raises rather than being clipped to 0.
    EXPECT_THROW(s->Seek(-1, soFromBeginning), EStreamError);
}

TEST_P(StreamContract, WritingPastTheEndFillsWithZeros) {
    auto s = GetParam().make(tmp);
    // Writing at 4 on an empty stream fills bytes 0 to 3 with zeros and gives size 5.
    s->SetPosition(4);
    s->WriteBuffer("x");
    EXPECT_EQ(s->Size(), 5);
    s->SetPosition(0);
    EXPECT_EQ(s->ReadRemaining(), std::string("\0\0\0\0x", 5));
    // Shrinking below the position moves the position to the new end, here from 5 to 2.
    s->SetSize(2);
    EXPECT_EQ(s->Size(), 2);
    EXPECT_EQ(s->Position(), 2);                // clipped to the new end
}

TEST_P(StreamContract, CopyFromCountOrWholeSource) {
    auto s = GetParam().make(tmp);
    TStringStream source("0123456789");
    source.SetPosition(3);
    // Copies "3456" from position 3 and leaves the source at 7. A count of 0 then copies all 10
    // bytes from the start, so the stream holds "3456" followed by "0123456789".
    EXPECT_EQ(s->CopyFrom(source, 4), 4);
    EXPECT_EQ(source.Position(), 7);
    EXPECT_EQ(s->CopyFrom(source, 0), 10);      // 0: the whole source from its start
    s->SetPosition(0);
    EXPECT_EQ(s->ReadRemaining(), "34560123456789");
    source.SetPosition(8);
    // From position 8 only two bytes remain, so asking for five raises EReadError.
    EXPECT_THROW(s->CopyFrom(source, 5), EReadError);
}

INSTANTIATE_TEST_SUITE_P(Rtl, StreamContract, testing::Values(
    StreamKind{"memory", [](const TempDir&) { return std::make_unique<TMemoryStream>(); }},
    StreamKind{"string", [](const TempDir&) { return std::make_unique<TStringStream>(); }},
    StreamKind{"file", [](const TempDir& t) {
        return std::make_unique<TFileStream>(t.Path("f.bin"), fmCreate);
    }}),
    [](const testing::TestParamInfo<StreamKind>& info) { return std::string(info.param.name); });

TEST(FileStream, PositionsBeyondFourGigabytes) {
    TempDir tmp;
    // 5 shifted by 30 is 5368709120, plus 7 gives 5368709127, past the reach of 32-bit offsets;
    // only the final byte is written, so the file system can leave the rest unallocated.
    const int64_t far = (int64_t{5} << 30) + 7;   // sparse file, no real disk use
    {
        TFileStream f(tmp.Path("big.bin"), fmCreate);
        EXPECT_EQ(f.Seek(far, soFromBeginning), far);
        f.WriteBuffer("z");
        EXPECT_EQ(f.Size(), far + 1);
    }
    // Reopened from scratch, so the size and the last byte come from the file and not from the
    // writer's state.
    TFileStream f(tmp.Path("big.bin"), fmOpenRead | fmShareDenyWrite);
    EXPECT_EQ(f.Size(), far + 1);
    EXPECT_EQ(f.Seek(-1, soFromEnd), far);
    char c = 0;
    f.ReadBuffer(&c, 1);
    EXPECT_EQ(c, 'z');
}

TEST(FileStream, OpenModesAndTheirErrors) {
    TempDir tmp;
    const std::string name = tmp.Path("m.txt");
    // A missing file gives EFOpenError and a missing folder under fmCreate gives EFCreateError;
    // both messages quote the full name and add the same explanation.
    try {
        TFileStream f(name, fmOpenRead);
        FAIL() << "opened a missing file";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message(), "无法打开文件“" + name + "”：文件或它所在的文件夹不存在，请检查文件名和路径是否正确");
    }
    try {
        TFileStream f(tmp.Path("no/such/dir.txt"), fmCreate);
        FAIL() << "created in a missing folder";
    } catch (const EFCreateError& e) {
        EXPECT_EQ(e.Message(), "无法创建文件“" + tmp.Path("no/such/dir.txt") +
                                   "”：文件或它所在的文件夹不存在，请检查文件名和路径是否正确");
    }
    { TFileStream f(name, fmCreate); f.WriteBuffer("abcdef"); }
    {
        TFileStream f(name, fmOpenWrite | fmShareExclusive);
        // fmOpenWrite keeps the existing bytes, so "abcdef" becomes "XYcdef".
        f.WriteBuffer("XY");                    // overwrites, does not truncate
        char c;
        EXPECT_EQ(f.Read(&c, 1), 0);            // write-only
    }
    {
        TFileStream f(name, fmOpenRead | fmShareDenyNone);
        // Writing to a read-only stream returns 0 instead of raising, as reading a write-only one
        // does above.
        EXPECT_EQ(f.Write("q", 1), 0);          // read-only
        EXPECT_EQ(f.ReadRemaining(), "XYcdef");
    }
    {
        TFileStream f(name, fmOpenReadWrite);
        // Seeking to the end before writing appends, giving "XYcdef!".
        f.Seek(0, soFromEnd);
        f.WriteBuffer("!");
        f.SetPosition(0);
        EXPECT_EQ(f.ReadRemaining(), "XYcdef!");
    }
    { TFileStream f(name, fmCreate); }          // fmCreate truncates
    EXPECT_EQ(ReadFileBytes(name), "");
    // Path("") names the folder itself, which cannot be opened as a file.
    EXPECT_THROW(TFileStream(tmp.Path(""), fmOpenRead), EFOpenError);   // a folder
}

TEST(MemoryStream, LoadAndSave) {
    TempDir tmp;
    TMemoryStream m;
    m.WriteBuffer("中文 data");
    m.SetPosition(3);
    // SaveToFile writes every byte regardless of the position; 3 here sits just after the first
    // UTF-8 character.
    m.SaveToFile(tmp.Path("m.bin"));            // the whole contents, whatever the position
    TMemoryStream back;
    back.WriteBuffer("old contents that are longer");
    // Loading replaces the longer old contents completely, size included, and rewinds to 0.
    back.LoadFromFile(tmp.Path("m.bin"));
    EXPECT_EQ(back.Position(), 0);
    EXPECT_EQ(std::string(back.Memory(), static_cast<size_t>(back.Size())), "中文 data");
    TStringStream copy;
    back.SaveToStream(copy);
    EXPECT_EQ(copy.DataString(), "中文 data");
    back.Clear();
    EXPECT_EQ(back.Size(), 0);
    EXPECT_EQ(back.Position(), 0);
    EXPECT_THROW(back.LoadFromFile(tmp.Path("missing")), EFOpenError);
}

TEST(StringStream, ReadAndWriteStrings) {
    TStringStream s("abcdef");
    // ReadString(n) returns up to n bytes, fewer at the end and "" once the end is reached.
    EXPECT_EQ(s.ReadString(2), "ab");
    EXPECT_EQ(s.ReadString(10), "cdef");
    EXPECT_EQ(s.ReadString(1), "");
    s.SetPosition(1);
    // WriteString overwrites in place from the position: "XY" at 1 turns "abcdef" into "aXYdef".
    s.WriteString("XY");
    EXPECT_EQ(s.DataString(), "aXYdef");
}

}  // namespace
