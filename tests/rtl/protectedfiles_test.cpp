// Protected files: a database, its journal and a folder of backups are refused to every file
// writer of the runtime, whatever name reaches them (a symbolic or hard link, "..", a folder
// reached through a link), while other files and a link's own entry stay free.
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/ProtectedFiles.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A protection is a description and a consequence; a refusal reads as the path given, "它是", the
// description, a space, the canonical protected path, "，" and the consequence.
const TFileProtection kDatabase{"本程序正在使用的数据库文件", "改动它会毁坏收费记录"};
const TFileProtection kJournal{"本程序正在使用的数据库的日志文件", "改动它会毁坏收费记录"};
const TFileProtection kBackup{"数据库的备份文件", "改动它会毁掉这份备份"};
// The literal holds a NUL in the middle, so every use gives the length 37 explicitly; building a
// string from the pointer alone would stop at the NUL.
constexpr const char* kDatabaseBytes = "SQLite format 3\0 the clinic's records";

// Backup names are exactly 14 characters, eight ASCII digits then "bf.mdb": "03070905bf.mdb"
// matches, "0307bf.mdb" is too short and does not.
bool IsBackup(std::string_view Name) {
    return Name.size() == 14 && Name.substr(8) == "bf.mdb" &&
           std::all_of(Name.begin(), Name.begin() + 8, [](char c) { return c >= '0' && c <= '9'; });
}

std::string ReadAll(const fs::path& File) {
    std::ifstream in(File, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// dir/data/Rove.mdb (protected, with its journal's place), dir/data/sub, dir/backups (its
// backups protected), dir/other with a symbolic link, a hard link and a link to the
// journal's place, and dir/datalink, a link to the folder data.
class ProtectedFiles : public testing::Test {
protected:
    // The folder name carries the process id and the test name, so parallel runs and separate
    // tests never share files. Every protection is registered under this fixture's address as
    // owner, which lets TearDown drop exactly these.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("rtl-protected-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir / "data" / "sub");
        fs::create_directories(dir / "backups");
        fs::create_directories(dir / "other");
        std::ofstream(dir / "data" / "Rove.mdb", std::ios::binary) << std::string(kDatabaseBytes, 37);
        std::ofstream(dir / "backups" / "03070905bf.mdb") << "backup";
        std::ofstream(dir / "backups" / "notes.txt") << "notes";
        std::ofstream(dir / "other" / "free.txt") << "free";
        // A relative symbolic link target is read from the link's own folder, so
        // "../data/Rove.mdb" from other/ reaches the database.
        fs::create_symlink("../data/Rove.mdb", dir / "other" / "link.mdb");
        fs::create_hard_link(dir / "data" / "Rove.mdb", dir / "other" / "hard.mdb");
        // The journal does not exist yet, so this link dangles; the refusal must still follow it.
        fs::create_symlink("../data/Rove.mdb-journal", dir / "other" / "journal-link");
        fs::create_directory_symlink("data", dir / "datalink");
        ProtectFile(this, Path("data/Rove.mdb"), kDatabase);
        ProtectFile(this, Path("data/Rove.mdb-journal"), kJournal);
        ProtectFolderFiles(this, Path("backups"), IsBackup, kBackup);
        // canonical resolves every link, including any in the temporary folder's own path, which
        // is how refusals name the protected file; it needs the folder to exist, so it comes after
        // the files are made.
        real = fs::canonical(dir).string();
    }
    void TearDown() override {
        // Protections live in a table shared by the whole process, so this fixture's entries are
        // dropped before the next test.
        UnprotectFiles(this);
        fs::remove_all(dir);
    }
    // Joins the name to the folder without resolving it, so "..", links and case reach the code
    // under test just as written.
    std::string Path(const std::string& Name) const { return (dir / Name).string(); }
    // Sorted file names of one folder, so the check does not depend on directory order; it shows
    // whether any extra file was left behind.
    std::vector<std::string> Entries(const std::string& Folder) const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir / Folder)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    fs::path dir;
    std::string real;
};

TEST_F(ProtectedFiles, TheFileIsKnownByWhatItIsNotByTheNameGiven) {
    struct Case {
        const char* Name;
        TFileChange Change;
        // The test also refuses a Delete of the hard link, a second name of the protected file,
        // while a symbolic link's own entry stays free to delete, replace or rename. The journal
        // is refused by name before it exists, and "data/rove.mdb", differing only in case, is a
        // different and free name.
        const char* Protected;   // the protected file named in the refusal; "" when allowed
    };
    using C = TFileChange;
    const Case cases[] = {
        {"data/Rove.mdb", C::Write, "data/Rove.mdb"},
        {"data/sub/../Rove.mdb", C::Write, "data/Rove.mdb"},
        {"datalink/Rove.mdb", C::Write, "data/Rove.mdb"},
        {"other/link.mdb", C::Write, "data/Rove.mdb"},
        {"other/hard.mdb", C::Write, "data/Rove.mdb"},
        {"data/Rove.mdb", C::Delete, "data/Rove.mdb"},
        {"data/sub/../Rove.mdb", C::Rename, "data/Rove.mdb"},
        {"datalink/Rove.mdb", C::Replace, "data/Rove.mdb"},
        {"other/hard.mdb", C::Delete, "data/Rove.mdb"},          // a name of the file itself
        {"data/Rove.mdb-journal", C::Write, "data/Rove.mdb-journal"},   // not there yet
        {"other/journal-link", C::Write, "data/Rove.mdb-journal"},
        {"backups/03070905bf.mdb", C::Write, "backups/03070905bf.mdb"},
        {"backups/12312359bf.mdb", C::Write, "backups/12312359bf.mdb"},  // a backup's name
        {"backups/03070905bf.mdb", C::Delete, "backups/03070905bf.mdb"},
        // Free: a link's own entry (the file stays), other names and files.
        {"other/link.mdb", C::Delete, ""},
        {"other/link.mdb", C::Replace, ""},
        {"other/journal-link", C::Rename, ""},
        {"data/rove.mdb", C::Write, ""},
        {"data/Rove.mdb.bak", C::Write, ""},
        {"backups/notes.txt", C::Write, ""},
        {"backups/0307bf.mdb", C::Write, ""},
        {"other/free.txt", C::Delete, ""},
    };
    for (const Case& c : cases) {
        const std::string refusal = FileChangeRefusal(Path(c.Name), c.Change);
        SCOPED_TRACE(std::string(c.Name) + " " + std::to_string(static_cast<int>(c.Change)));
        // An empty Protected string marks a change that must be allowed, with "" as the refusal.
        if (!*c.Protected) {
            EXPECT_EQ(refusal, "");
            continue;
        }
        // A refusal must quote the path as it was given and the resolved protected path; the
        // wording per change kind is pinned only by the three exact texts below.
        EXPECT_NE(refusal.find("文件 " + Path(c.Name) + "：它是"), std::string::npos) << refusal;
        EXPECT_NE(refusal.find(" " + real + "/" + c.Protected + "，"), std::string::npos) << refusal;
    }
    // Each change kind has its own opening verb and closing sentence, as Write, Delete and Rename
    // show here.
    EXPECT_EQ(FileChangeRefusal(Path("other/link.mdb"), TFileChange::Write),
              "不能写入文件 " + Path("other/link.mdb") + "：它是本程序正在使用的数据库文件 " + real +
                  "/data/Rove.mdb，改动它会毁坏收费记录。请换一个文件名。");
    EXPECT_EQ(FileChangeRefusal(Path("data/Rove.mdb"), TFileChange::Delete),
              "不能删除文件 " + Path("data/Rove.mdb") + "：它是本程序正在使用的数据库文件 " + real +
                  "/data/Rove.mdb，改动它会毁坏收费记录。该文件没有删除。");
    EXPECT_EQ(FileChangeRefusal(Path("backups/03070905bf.mdb"), TFileChange::Rename),
              "不能改名或移动文件 " + Path("backups/03070905bf.mdb") + "：它是数据库的备份文件 " + real +
                  "/backups/03070905bf.mdb，改动它会毁掉这份备份。该文件没有改动。");
    // A relative name is taken from the working folder.
    const fs::path was = fs::current_path();
    // The working folder is process-wide, so it is set back below. From data/sub, "../Rove.mdb"
    // resolves to the database, while "Rove.mdb" names data/sub/Rove.mdb, which is free.
    fs::current_path(dir / "data" / "sub");
    EXPECT_NE(FileChangeRefusal("../Rove.mdb", TFileChange::Write), "");
    EXPECT_EQ(FileChangeRefusal("Rove.mdb", TFileChange::Write), "");
    fs::current_path(was);
}

// Every writer of the runtime asks before it writes: the protected file keeps its bytes and
// no temporary file stays beside it; reading stays free.
TEST_F(ProtectedFiles, EveryWriterOfTheRuntimeIsRefused) {
    // Three names that reach protected files: a symbolic link, a path through "..", and a backup.
    const std::string viaLink = Path("other/link.mdb");
    const std::string viaDots = Path("data/sub/../Rove.mdb");
    const std::string backup = Path("backups/03070905bf.mdb");
    struct Case {
        const char* Name;
        std::function<void()> Write;   // raises EFileProtected
    };
    // Each of these writers must raise EFileProtected before touching the file; the byte and
    // folder checks after both loops show that none wrote anything.
    const Case raising[] = {
        {"SaveFileAtomically", [&] { SaveFileAtomically(viaLink, "37 bytes"); }},
        {"TStringList.SaveToFile", [&] {
             TStringList l;
             l.Add("x");
             l.SaveToFile(viaDots);
         }},
        {"TMemoryStream.SaveToFile", [&] {
             TMemoryStream m;
             m.Write("x", 1);
             m.SaveToFile(backup);
         }},
        {"TFileStream fmCreate", [&] { TFileStream f(viaLink, fmCreate); }},
        {"TFileStream fmOpenWrite", [&] { TFileStream f(Path("other/hard.mdb"), fmOpenWrite); }},
        {"TFileStream fmOpenReadWrite", [&] { TFileStream f(viaDots, fmOpenReadWrite | fmShareDenyNone); }},
        {"CreateOwnerOnlyFile", [&] { CreateOwnerOnlyFile(viaLink); }},
    };
    for (const Case& c : raising) {
        SCOPED_TRACE(c.Name);
        EXPECT_THROW(c.Write(), EFileProtected);
    }
    // These calls report refusal by returning false and leaving EPERM in errno instead of raising.
    struct Refused {
        const char* Name;
        std::function<bool()> Change;   // false with EPERM
    };
    const Refused refused[] = {
        {"CopyFile over it", [&] { return CopyFile(Path("other/free.txt"), viaDots, false); }},
        {"DeleteFile", [&] { return DeleteFile(Path("data/Rove.mdb")); }},
        {"DeleteFile of a backup", [&] { return DeleteFile(backup); }},
        {"RenameFile away", [&] { return RenameFile(viaDots, Path("other/moved.mdb")); }},
        {"RenameFile onto it", [&] { return RenameFile(Path("other/free.txt"), Path("data/Rove.mdb")); }},
        {"TryCreateOwnerOnlyFile", [&] {
             // TryCreateOwnerOnlyFile returns an error number, which is stored in errno so the
             // loop's EPERM check covers it like the others.
             errno = TryCreateOwnerOnlyFile(viaLink);
             return errno == 0;
         }},
    };
    for (const Refused& c : refused) {
        SCOPED_TRACE(c.Name);
        // errno is cleared first so that an EPERM left by an earlier case cannot satisfy the
        // check.
        errno = 0;
        EXPECT_FALSE(c.Change());
        EXPECT_EQ(errno, EPERM);
    }
    // The database and backup keep their bytes, and the folder listings show no temporary file and
    // no moved.mdb left by any refused writer.
    EXPECT_EQ(ReadAll(dir / "data" / "Rove.mdb"), std::string(kDatabaseBytes, 37));
    EXPECT_EQ(ReadAll(dir / "backups" / "03070905bf.mdb"), "backup");
    EXPECT_EQ(Entries("data"), (std::vector<std::string>{"Rove.mdb", "sub"}));
    EXPECT_EQ(Entries("other"), (std::vector<std::string>{"free.txt", "hard.mdb", "journal-link", "link.mdb"}));
    // Opening through the link for reading is allowed and sees all 37 bytes.
    TFileStream in(viaLink, fmOpenRead);
    EXPECT_EQ(in.Size(), 37);
    // The link's own entry goes; the database stays.
    EXPECT_TRUE(DeleteFile(viaLink));
    // Deleting the link removed only its entry, so the database bytes are unchanged.
    EXPECT_EQ(ReadAll(dir / "data" / "Rove.mdb"), std::string(kDatabaseBytes, 37));
}

// Each owner drops what it protected, and only that; then the files are free again.
TEST_F(ProtectedFiles, AnOwnerDropsOnlyItsOwn) {
    // Any distinct address serves as an owner; this local is one other than the fixture.
    const int other = 0;
    ProtectFile(&other, Path("other/free.txt"), kDatabase);
    // Only the fixture's protections go; free.txt, protected by the other owner, is still refused.
    UnprotectFiles(this);
    EXPECT_EQ(FileChangeRefusal(Path("data/Rove.mdb"), TFileChange::Write), "");
    EXPECT_EQ(FileChangeRefusal(Path("backups/03070905bf.mdb"), TFileChange::Write), "");
    EXPECT_NE(FileChangeRefusal(Path("other/free.txt"), TFileChange::Write), "");
    UnprotectFiles(&other);
    // With both owners gone, the writers work again, even on the former database file.
    EXPECT_NO_THROW(SaveFileAtomically(Path("other/free.txt"), "changed"));
    EXPECT_NO_THROW(SaveFileAtomically(Path("data/Rove.mdb"), "changed"));
    EXPECT_EQ(ReadAll(dir / "data" / "Rove.mdb"), "changed");
}

}  // namespace
