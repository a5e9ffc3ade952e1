#include "platform/db/DatabaseClaim.h"

#include "platform/rtl/ErrorTexts.h"
#include "platform/rtl/FileUtils.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {
constexpr int kNoAccess = -2;
constexpr const char* kHolderAttribute = "user.rove.claim";
bool NoWrite(int err) { return err == EACCES || err == EPERM || err == EROFS; }

std::string FolderOf(const std::string& File) {
    const std::string::size_type slash = File.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : File.substr(0, slash);
}

std::string NameOf(const std::string& File) {
    const std::string::size_type slash = File.rfind('/');
    return slash == std::string::npos ? File : File.substr(slash + 1);
}

// This program (its effective user) can write the database: the file, when it is there, and
// its folder, where every write makes a journal file.
bool CanWriteDatabase(const std::string& DatabaseFile) {
    if (::faccessat(AT_FDCWD, FolderOf(DatabaseFile).c_str(), W_OK | X_OK, AT_EACCESS) != 0) return false;
    struct stat st {};
    if (::stat(DatabaseFile.c_str(), &st) != 0) return errno == ENOENT;
    return ::faccessat(AT_FDCWD, DatabaseFile.c_str(), R_OK | W_OK, AT_EACCESS) == 0;
}

std::string HolderText() {
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
    return std::string(host[0] ? host : "?") + "\n" + std::to_string(::getpid()) + "\n";
}

// Two lines: the host name and the process id. What a program of this host that has ended
// wrote long ago names nobody.
TDatabaseClaim::THolder ParseHolder(std::string Text) {
    const std::string::size_type newline = Text.find('\n');
    if (newline == std::string::npos || newline == 0) return {};
    const std::string host = Text.substr(0, newline);
    const char* digits = Text.c_str() + newline + 1;
    char* end = nullptr;
    errno = 0;
    const long pid = std::strtol(digits, &end, 10);
    if (errno != 0 || end == digits || *end != '\n' || pid <= 0 || pid > INT_MAX) return {};
    char me[256] = {};
    if (::gethostname(me, sizeof me - 1) == 0 && host == me && ::kill(static_cast<pid_t>(pid), 0) != 0 &&
        errno == ESRCH)
        return {};
    return {host, static_cast<pid_t>(pid)};
}

TDatabaseClaim::THolder ReadLockFileHolder(int Fd) {
    char buf[512];
    const ssize_t n = ::pread(Fd, buf, sizeof buf - 1, 0);
    if (n <= 0) return {};
    return ParseHolder(std::string(buf, static_cast<size_t>(n)));
}

std::string ReadAttribute(int Fd) {
    char buf[PATH_MAX + 512];
    const ssize_t n = ::fgetxattr(Fd, kHolderAttribute, buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

TDatabaseClaim::THolder ReadAttributeHolder(int Fd) {
    const std::string text = ReadAttribute(Fd);
    return text.empty() ? TDatabaseClaim::THolder{} : ParseHolder(text);
}

// The third line of the attribute: the real name through which its holder reached the file.
std::string AttributeFileName(const std::string& Text) {
    const std::string::size_type first = Text.find('\n');
    const std::string::size_type second = first == std::string::npos ? first : Text.find('\n', first + 1);
    if (second == std::string::npos) return {};
    const std::string::size_type end = Text.find('\n', second + 1);
    if (end == std::string::npos) return {};
    return Text.substr(second + 1, end - second - 1);
}

// The one byte of the claim, locked for writing (exclusive) or, by a program that may only
// read the file, for reading.
int LockClaimedByte(int Fd, short Type) {
    struct flock lock {};
    lock.l_type = Type;
    lock.l_whence = SEEK_SET;
    lock.l_start = TDatabaseClaim::kClaimedByte;
    lock.l_len = 1;
    int rc;
    do rc = ::fcntl(Fd, F_OFD_SETLK, &lock);
    while (rc != 0 && errno == EINTR);
    return rc == 0 ? 0 : errno;
}
}  // namespace

TDatabaseClaim::TDatabaseClaim(const std::string& DatabaseFile)
    : FDatabaseFile(DatabaseFile), FRealFile(RealFileOf(DatabaseFile)), FLockFile(FRealFile + ".lock") {}

TDatabaseClaim::~TDatabaseClaim() { Release(); }

// The links of the name are followed one by one (a link whose target is not there yet
// included, as the database made through it would be made there), then the folder is
// resolved.
std::string TDatabaseClaim::RealFileOf(const std::string& DatabaseFile) {
    const std::string file = SymbolicLinkChain(DatabaseFile).back();
    char folder[PATH_MAX];
    if (!::realpath(FolderOf(file).c_str(), folder)) return file;
    const std::string real = folder;
    return (real == "/" ? "" : real) + "/" + NameOf(file);
}

std::string TDatabaseClaim::LockFileOf(const std::string& DatabaseFile) { return RealFileOf(DatabaseFile) + ".lock"; }

void TDatabaseClaim::Fail(const std::string& File, int Err) {
    FError = RtlText::ErrnoReason(Err);
    FErrorFile = File;
}

// An existing lock file is opened for writing (to say who holds it) or, when this user may
// not write it, for reading (a lock can be taken all the same). A missing one is made with
// the database file's permissions, so that whoever may open the database may take its lock.
int TDatabaseClaim::OpenLockFile() {
    for (int tries = 0; tries < 3; ++tries) {
        int fd = ::open(FLockFile.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (fd >= 0) return fd;
        if (NoWrite(errno)) {
            fd = ::open(FLockFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
            if (fd >= 0) return fd;
        }
        if (errno != ENOENT) {
            if (NoWrite(errno)) return kNoAccess;
            Fail(FLockFile, errno);
            return -1;
        }
        struct stat st {};
        const mode_t mode = ::stat(FRealFile.c_str(), &st) == 0 ? (st.st_mode & 0666) | S_IRUSR | S_IWUSR
                                                                 : S_IRUSR | S_IWUSR;
        fd = ::open(FLockFile.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0) {
            ::fchmod(fd, mode);   // past the umask
            return fd;
        }
        if (NoWrite(errno)) return kNoAccess;
        if (errno != EEXIST) {
            Fail(FLockFile, errno);
            return -1;
        }
        // made by another program meanwhile: open that one
    }
    Fail(FLockFile, EEXIST);
    return -1;
}

TDatabaseClaim::TResult TDatabaseClaim::Claim() {
    FHolder = {};
    FError.clear();
    FErrorFile.clear();
    if (FFd < 0) {
        const int fd = OpenLockFile();
        if (fd == kNoAccess) {
            if (!CanWriteDatabase(FRealFile)) return TResult::ReadOnly;
            Fail(FLockFile, EACCES);
            return TResult::Failed;
        }
        if (fd < 0) return TResult::Failed;
        int rc;
        do rc = ::flock(fd, LOCK_EX | LOCK_NB);
        while (rc != 0 && errno == EINTR);
        if (rc != 0) {
            const int err = errno;
            if (err == EWOULDBLOCK) FHolder = ReadLockFileHolder(fd);
            else Fail(FLockFile, err);
            ::close(fd);
            return err == EWOULDBLOCK ? TResult::HeldElsewhere : TResult::Failed;
        }
        FFd = fd;
    }
    const TResult file = ClaimFile();
    if (file != TResult::Claimed) {
        Release();
        return file;
    }
    WriteHolder();
    return TResult::Claimed;
}

// The database file's own lock, when the file is there. A file this program may not open at
// all is used by nobody through it: opening the database says why.
TDatabaseClaim::TResult TDatabaseClaim::ClaimFile() {
    if (FFileFd >= 0) return TResult::Claimed;
    int fd = ::open(FRealFile.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
    bool writable = fd >= 0;
    if (fd < 0 && NoWrite(errno)) fd = ::open(FRealFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT || NoWrite(errno)) return TResult::Claimed;
        Fail(FRealFile, errno);
        return TResult::Failed;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // Not a file a database can be (a folder, a device): opening it says so.
        ::close(fd);
        return TResult::Claimed;
    }
    const int err = LockClaimedByte(fd, writable ? F_WRLCK : F_RDLCK);
    if (err == 0) {
        FFileFd = fd;
        FFileWritable = writable;
        if (writable) TakeOverJournals(st);
        return TResult::Claimed;
    }
    if (err == EAGAIN || err == EACCES) {
        FHolder = ReadAttributeHolder(fd);
        ::close(fd);
        return TResult::HeldElsewhere;
    }
    Fail(FRealFile, err);
    ::close(fd);
    return TResult::Failed;
}

// A program that ended in the middle of a write leaves its journal beside the name through
// which it reached the file, and SQLite looks for it beside the name it opens: reached by a
// hard link in another folder, the half-written file would be read as it stands and the
// journal later rolled back over newer work. The last holder's attribute (left by a program
// that did not release its claim) names where it worked; its journals move beside this
// program's name, where opening the database rolls the write back.
void TDatabaseClaim::TakeOverJournals(const struct stat& File) {
    const std::string other = AttributeFileName(ReadAttribute(FFileFd));
    if (other.empty() || other == FRealFile || other[0] != '/') return;
    struct stat st {};
    if (::stat(other.c_str(), &st) != 0 || st.st_dev != File.st_dev || st.st_ino != File.st_ino) return;
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const std::string from = other + suffix, to = FRealFile + suffix;
        struct stat journal {};
        if (::lstat(from.c_str(), &journal) != 0 || !S_ISREG(journal.st_mode)) continue;
        if (::lstat(to.c_str(), &journal) == 0 || errno != ENOENT) continue;   // never over one of ours
        (void)::rename(from.c_str(), to.c_str());
    }
}

void TDatabaseClaim::Release() {
    if (FFileFd >= 0) {
        if (FFileWritable) ::fremovexattr(FFileFd, kHolderAttribute);
        ::close(FFileFd);   // the open-file-description lock goes with it
        FFileFd = -1;
        FFileWritable = false;
    }
    if (FFd < 0) return;
    ::flock(FFd, LOCK_UN);
    ::close(FFd);
    FFd = -1;
}

// The lock file gets the holder's two lines; a lock file this user may only read keeps what
// an earlier holder wrote (ParseHolder then names nobody when that program is gone from this
// host). The database file's attribute gets them too, where the file system keeps such
// attributes; a file system without them leaves a program reaching the file by another name
// without the holder's name.
void TDatabaseClaim::WriteHolder() {
    const std::string text = HolderText();
    if (::ftruncate(FFd, 0) == 0 &&
        ::pwrite(FFd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size()))
        (void)!::ftruncate(FFd, 0);
    if (FFileFd >= 0 && FFileWritable) {
        const std::string attribute = text + FRealFile + "\n";
        ::fsetxattr(FFileFd, kHolderAttribute, attribute.data(), attribute.size(), 0);
    }
}
