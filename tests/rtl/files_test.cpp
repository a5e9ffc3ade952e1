// File names, folders, copying and renaming, atomic saving under injected failures,
// temporary files, the command line and the tick count.
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "tests/rtl/FileMode.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Each test gets its own folder, named from the process id and the test's name (such as
// "rtl-files-4242-CopyFileReplacesOrRefuses"), so tests and parallel runs never share files.
class Files : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("rtl-files-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override {
        // The hook is cleared before the folder goes, because a test that stops early with a fault
        // still set would otherwise pass it to every later test.
        SetFileFaultHook(nullptr);
        fs::remove_all(dir);
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    // Everything in the folder, to see that no temporary file stays behind.
    std::vector<std::string> Entries() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
        // Sorted so the tests can compare with a sorted literal list whatever order the directory
        // gives.
        std::sort(out.begin(), out.end());
        return out;
    }
    fs::path dir;
};

// Each row gives a name and its expected path (with the delimiter), folder (without it), file and
// extension; only a root such as "/" or "C:\\" keeps its delimiter as a folder, since dropping it
// would leave nothing or a drive-relative name.
TEST(FileNames, SplitAndChange) {
    struct Case { const char* name; const char* path; const char* dir; const char* file; const char* ext; };
    const Case cases[] = {
        {"/a/b/c.txt", "/a/b/", "/a/b", "c.txt", ".txt"},
        {"/c.txt", "/", "/", "c.txt", ".txt"},
        {"c.tar.gz", "", "", "c.tar.gz", ".gz"},
        {"/a.d/file", "/a.d/", "/a.d", "file", ""},
        {"/a/b/", "/a/b/", "/a/b", "", ""},
        {"C:\\报表\\rove.bl3", "C:\\报表\\", "C:\\报表", "rove.bl3", ".bl3"},   // written on Windows
        {"C:\\rove.bl3", "C:\\", "C:\\", "rove.bl3", ".bl3"},
        {"C:rove.bl3", "C:", "C:", "rove.bl3", ".bl3"},
        {"/home/u/a:b.txt", "/home/u/", "/home/u", "a:b.txt", ".txt"},        // a colon is a letter here
        {".bashrc", "", "", ".bashrc", ".bashrc"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExtractFilePath(c.name), c.path) << c.name;
        EXPECT_EQ(ExtractFileDir(c.name), c.dir) << c.name;
        EXPECT_EQ(ExtractFileName(c.name), c.file) << c.name;
        EXPECT_EQ(ExtractFileExt(c.name), c.ext) << c.name;
    }
    // Only the last extension is replaced, and the dot in the folder "/a.d" is never taken for
    // one: "/a.d/report" gains ".bp3" rather than changing "a.d".
    EXPECT_EQ(ChangeFileExt("/a.d/report.bl3", ".bp3"), "/a.d/report.bp3");
    EXPECT_EQ(ChangeFileExt("/a.d/report", ".bp3"), "/a.d/report.bp3");
    EXPECT_EQ(ChangeFileExt("x.txt", ""), "x");
    EXPECT_EQ(IncludeTrailingPathDelimiter("/a"), "/a/");
    EXPECT_EQ(IncludeTrailingPathDelimiter("/a/"), "/a/");
    // An empty name becomes "/", not "" + nothing.
    EXPECT_EQ(IncludeTrailingPathDelimiter(""), "/");
    EXPECT_EQ(ExcludeTrailingPathDelimiter("/a/"), "/a");
    EXPECT_EQ(ExcludeTrailingPathDelimiter("/a"), "/a");
}

TEST(FileNames, ExpandResolvesDotsAgainstTheWorkingDirectory) {
    const std::string cwd = fs::current_path().string();
    EXPECT_EQ(ExpandFileName("/a/./b/../c"), "/a/c");
    EXPECT_EQ(ExpandFileName("/../x"), "/x");
    EXPECT_EQ(ExpandFileName("/a//b/"), "/a/b/");
    // With the working directory "/" the prefix is empty, so the result is "/x/y.txt" and not
    // "//x/y.txt".
    EXPECT_EQ(ExpandFileName("x/y.txt"), (cwd == "/" ? "" : cwd) + "/x/y.txt");
    EXPECT_EQ(ExpandFileName(""), "");
}

TEST_F(Files, ExistsForceDeleteRename) {
    EXPECT_FALSE(FileExists(Path("a")));
    EXPECT_TRUE(ForceDirectories(Path("x/y/z/")));
    EXPECT_TRUE(DirectoryExists(Path("x/y/z")));
    // The folders now exist, yet FileExists only answers true for files.
    EXPECT_FALSE(FileExists(Path("x/y")));      // a folder is no file
    EXPECT_TRUE(ForceDirectories(Path("x/y")));
    // An empty path is refused rather than treated as the working directory.
    EXPECT_FALSE(ForceDirectories(""));
    SaveFileAtomically(Path("a"), "1");
    SaveFileAtomically(Path("b"), "2");
    EXPECT_TRUE(FileExists(Path("a")));
    // A file stands in the way (under the folder or as the folder itself): the errno says
    // the path is no folder's, not that a name exists.
    for (const char* in : {"a/sub", "a"}) {
        // errno is cleared first so the check proves ForceDirectories itself set ENOTDIR.
        errno = 0;
        EXPECT_FALSE(ForceDirectories(Path(in))) << in;
        EXPECT_EQ(errno, ENOTDIR) << in;
    }
    EXPECT_FALSE(RenameFile(Path("a"), Path("b")));  // never replaces
    EXPECT_EQ(ReadFileBytes(Path("b")), "2");
    EXPECT_TRUE(RenameFile(Path("a"), Path("c")));
    EXPECT_FALSE(FileExists(Path("a")));
    EXPECT_EQ(ReadFileBytes(Path("c")), "1");
    EXPECT_TRUE(DeleteFile(Path("c")));
    // A second delete of the same file fails because nothing is left to remove.
    EXPECT_FALSE(DeleteFile(Path("c")));
    EXPECT_FALSE(DeleteFile(Path("x")));             // folders are not deleted
}

TEST_F(Files, CopyFileReplacesOrRefuses) {
    SaveFileAtomically(Path("src"), "new data");
    ::chmod(Path("src").c_str(), 0640);
    SaveFileAtomically(Path("dst"), "old");
    // With the third argument true an existing target is refused and keeps "old"; false replaces
    // it, and a new target is made either way.
    EXPECT_FALSE(CopyFile(Path("src"), Path("dst"), true));
    EXPECT_EQ(ReadFileBytes(Path("dst")), "old");
    EXPECT_TRUE(CopyFile(Path("src"), Path("dst"), false));
    EXPECT_EQ(ReadFileBytes(Path("dst")), "new data");
    EXPECT_TRUE(CopyFile(Path("src"), Path("fresh"), true));
    struct stat st {};
    ASSERT_EQ(::stat(Path("fresh").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640U);
    EXPECT_FALSE(CopyFile(Path("missing"), Path("d2"), false));
    EXPECT_FALSE(CopyFile(Path("src"), Path("no/folder/d"), false));
    // Failed copies from a missing source or into a missing folder leave nothing behind.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"dst", "fresh", "src"}));
}

// A failure at any step of an atomic save or copy leaves the old file and no temporary file.
TEST_F(Files, FailedSaveKeepsTheOldFile) {
    // Each step in turn is made to fail; the hook returns the errno to report, and 0 lets the step
    // go ahead.
    const TFileStep steps[] = {TFileStep::CreateTemp, TFileStep::Write, TFileStep::Sync, TFileStep::Rename};
    SaveFileAtomically(Path("data.ini"), "old contents");
    SaveFileAtomically(Path("src"), "copy source");
    for (TFileStep failing : steps) {
        SetFileFaultHook([failing](TFileStep step) { return step == failing ? ENOSPC : 0; });
        EXPECT_THROW(SaveFileAtomically(Path("data.ini"), "new contents"), Exception);
        // CopyFile goes through the same steps, so under each fault it also fails and must leave
        // "data.ini" untouched.
        EXPECT_FALSE(CopyFile(Path("src"), Path("data.ini"), false));
        SetFileFaultHook(nullptr);
        EXPECT_EQ(ReadFileBytes(Path("data.ini")), "old contents") << static_cast<int>(failing);
        // No temporary file from either failed call may remain beside the two real files.
        EXPECT_EQ(Entries(), (std::vector<std::string>{"data.ini", "src"})) << static_cast<int>(failing);
    }
    try {
        SetFileFaultHook([](TFileStep step) { return step == TFileStep::Write ? ENOSPC : 0; });
        SaveFileAtomically(Path("data.ini"), "x");
    } catch (const EInOutError& e) {
        // The message names the target file, not the temporary one, followed by the ENOSPC reason.
        EXPECT_EQ(e.Message(), "无法写入文件“" + Path("data.ini") +
                                   "”：磁盘已满（没有剩余空间或可建的文件数已用完），请清理磁盘或换一个磁盘后再试");
    }
    SetFileFaultHook(nullptr);
    SaveFileAtomically(Path("data.ini"), "new contents");
    EXPECT_EQ(ReadFileBytes(Path("data.ini")), "new contents");
}

TEST_F(Files, SaveKeepsModeAndFollowsLinks) {
    SaveFileAtomically(Path("target"), "v1");
    ::chmod(Path("target").c_str(), 0600);
    fs::create_symlink(Path("target"), Path("link"));
    // Saving through a link writes the file it names and leaves the link a link, instead of
    // replacing the link with a plain file.
    SaveFileAtomically(Path("link"), "v2");
    EXPECT_TRUE(fs::is_symlink(Path("link")));
    EXPECT_EQ(ReadFileBytes(Path("target")), "v2");
    struct stat st {};
    ASSERT_EQ(::stat(Path("target").c_str(), &st), 0);
    // The saved file keeps the 0600 it had before the save.
    EXPECT_EQ(st.st_mode & 0777, 0600U);
    const mode_t oldMask = ::umask(027);                 // a new file gets 0666 less the umask
    SaveFileAtomically(Path("new"), "v");
    ::umask(oldMask);
    ASSERT_EQ(::stat(Path("new").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640U);
    EXPECT_THROW(SaveFileAtomically(Path("no/folder/x"), "v"), EFCreateError);
    EXPECT_THROW(ReadFileBytes(Path("missing")), EFOpenError);
    // A folder given as a file to read fails to open just like a missing file.
    EXPECT_THROW(ReadFileBytes(dir.string()), EFOpenError);
}

// Files of patients' data or a password: 0600 under any umask (0 lets everyone write what
// is made with 0666), over a file of mode 0644 too, through a link to the file it names; a
// failed save leaves the old file and its mode. CreateOwnerOnlyFile empties an existing file
// and gives it the mode.
TEST_F(Files, OwnerOnlyFilesAreTheOwnersWhateverTheUmaskAndTheOldMode) {
    const TUmaskScope mask(0);
    SaveFileAtomically(Path("new"), "v", TFileAccess::OwnerOnly);
    EXPECT_EQ(FileModeOf(Path("new")), 0600u);
    WriteFileWithMode(Path("old"), "old", 0644);
    fs::create_symlink(Path("old"), Path("link"));
    SaveFileAtomically(Path("link"), "v2", TFileAccess::OwnerOnly);
    EXPECT_TRUE(fs::is_symlink(Path("link")));
    // The old 0644 file named by the link ends up 0600 with the new contents.
    EXPECT_EQ(FileModeOf(Path("old")), 0600u);
    EXPECT_EQ(ReadFileBytes(Path("old")), "v2");
    WriteFileWithMode(Path("kept"), "kept", 0644);
    // Only the final rename fails, after the temporary file was written and given its mode.
    SetFileFaultHook([](TFileStep step) { return step == TFileStep::Rename ? ENOSPC : 0; });
    EXPECT_THROW(SaveFileAtomically(Path("kept"), "lost", TFileAccess::OwnerOnly), EInOutError);
    SetFileFaultHook(nullptr);
    EXPECT_EQ(ReadFileBytes(Path("kept")), "kept");
    // The old file's own mode is untouched, so the 0600 went only to the temporary file that never
    // replaced it.
    EXPECT_EQ(FileModeOf(Path("kept")), 0644u);
    CreateOwnerOnlyFile(Path("kept"));
    EXPECT_EQ(FileModeOf(Path("kept")), 0600u);
    EXPECT_EQ(ReadFileBytes(Path("kept")), "");
    CreateOwnerOnlyFile(Path("made"));
    EXPECT_EQ(FileModeOf(Path("made")), 0600u);
    EXPECT_THROW(CreateOwnerOnlyFile(Path("no/folder/x")), EFCreateError);
}

TEST_F(Files, TemporaryFilesAreNewAndEmpty) {
    // Two calls with the same folder and prefix must give two distinct files.
    const std::string a = CreateTempFile(dir.string(), "fr");
    const std::string b = CreateTempFile(dir.string(), "fr");
    EXPECT_NE(a, b);
    EXPECT_EQ(ExtractFilePath(a), IncludeTrailingPathDelimiter(dir.string()));
    // rfind with position 0 only matches at the start, so this checks that the name begins with
    // the prefix.
    EXPECT_EQ(ExtractFileName(a).rfind("fr", 0), 0U);
    EXPECT_EQ(ReadFileBytes(a), "");
    EXPECT_THROW(CreateTempFile(Path("missing"), "fr"), EFCreateError);
    // The temporary folder always ends with a delimiter, ready for a name to be appended.
    EXPECT_EQ(GetTempDir().back(), '/');
}

TEST(Process, CommandLineAndOwnPath) {
    char a0[] = "prog", a1[] = "-x", a2[] = "参数";
    char* argv[] = {a0, a1, a2};
    SetCommandLine(3, argv);
    // argv[0] is not counted, so three entries give two parameters.
    EXPECT_EQ(ParamCount(), 2);
    EXPECT_EQ(ParamStr(1), "-x");
    EXPECT_EQ(ParamStr(2), "参数");
    // Indexes past the end or below zero give an empty string instead of failing.
    EXPECT_EQ(ParamStr(3), "");
    EXPECT_EQ(ParamStr(-1), "");
    // ParamStr(0) is the running executable, whatever argv[0] says.
    EXPECT_EQ(ParamStr(0), fs::canonical("/proc/self/exe").string());
    // Splitting the path and joining its parts again must name the same existing file.
    EXPECT_TRUE(FileExists(ExtractFilePath(ParamStr(0)) + ExtractFileName(ParamStr(0))));
}

TEST(Process, TickCountIsSteadyAndReplaceable) {
    const uint32_t t0 = GetTickCount();
    Sleep(20);
    // Unsigned subtraction stays right across a wrap: t0 = 0xFFFFFFF0 and a later 0x4 give 0x14,
    // which is 20.
    const uint32_t elapsed = GetTickCount() - t0;
    EXPECT_GE(elapsed, 20U);
    SetTickCountSource([] { return 0xFFFFFFF0u; });
    // A replaced source is returned as it is, with nothing added or adjusted.
    EXPECT_EQ(GetTickCount(), 0xFFFFFFF0u);
    SetTickCountSource(nullptr);
    // After nullptr the steady count is back, so the time since t0 can only have grown.
    EXPECT_GE(GetTickCount() - t0, elapsed);
}

}  // namespace
