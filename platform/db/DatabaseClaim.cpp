#include "platform/db/DatabaseClaim.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr int kNoAccess = -2;
bool NoWrite(int err) { return err == EACCES || err == EPERM || err == EROFS; }

// This program (its effective user) can write the database: the file, when it is there, and
// its folder, where every write makes a journal file.
bool CanWriteDatabase(const std::string& DatabaseFile) {
    const std::string::size_type slash = DatabaseFile.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : DatabaseFile.substr(0, slash);
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return false;
    struct stat st {};
    if (::stat(DatabaseFile.c_str(), &st) != 0) return errno == ENOENT;
    return ::faccessat(AT_FDCWD, DatabaseFile.c_str(), R_OK | W_OK, AT_EACCESS) == 0;
}
}  // namespace

TDatabaseClaim::TDatabaseClaim(const std::string& DatabaseFile)
    : FDatabaseFile(DatabaseFile), FLockFile(LockFileOf(DatabaseFile)) {}

TDatabaseClaim::~TDatabaseClaim() { Release(); }

std::string TDatabaseClaim::LockFileOf(const std::string& DatabaseFile) { return DatabaseFile + ".lock"; }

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
            FError = std::strerror(errno);
            return -1;
        }
        struct stat st {};
        const mode_t mode = ::stat(FDatabaseFile.c_str(), &st) == 0 ? (st.st_mode & 0666) | S_IRUSR | S_IWUSR
                                                                     : S_IRUSR | S_IWUSR;
        fd = ::open(FLockFile.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0) {
            ::fchmod(fd, mode);   // past the umask
            return fd;
        }
        if (NoWrite(errno)) return kNoAccess;
        if (errno != EEXIST) {
            FError = std::strerror(errno);
            return -1;
        }
        // made by another program meanwhile: open that one
    }
    FError = std::strerror(EEXIST);
    return -1;
}

TDatabaseClaim::TResult TDatabaseClaim::Claim() {
    if (FFd >= 0) return TResult::Claimed;
    FHolder = {};
    FError.clear();
    const int fd = OpenLockFile();
    if (fd == kNoAccess) {
        if (!CanWriteDatabase(FDatabaseFile)) return TResult::ReadOnly;
        FError = std::strerror(EACCES);
        return TResult::Failed;
    }
    if (fd < 0) return TResult::Failed;
    int rc;
    do rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int err = errno;
        if (err == EWOULDBLOCK) ReadHolder(fd);
        else FError = std::strerror(err);
        ::close(fd);
        return err == EWOULDBLOCK ? TResult::HeldElsewhere : TResult::Failed;
    }
    FFd = fd;
    WriteHolder(fd);
    return TResult::Claimed;
}

void TDatabaseClaim::Release() {
    if (FFd < 0) return;
    ::flock(FFd, LOCK_UN);
    ::close(FFd);
    FFd = -1;
}

// The file holds two lines: the host name and the process id.
void TDatabaseClaim::ReadHolder(int Fd) {
    char buf[512];
    const ssize_t n = ::pread(Fd, buf, sizeof buf - 1, 0);
    if (n <= 0) return;
    buf[n] = '\0';
    char* newline = std::strchr(buf, '\n');
    if (!newline || newline == buf) return;
    *newline = '\0';
    char* end = nullptr;
    errno = 0;
    const long pid = std::strtol(newline + 1, &end, 10);
    if (errno != 0 || end == newline + 1 || *end != '\n' || pid <= 0 || pid > INT_MAX) return;
    // What a program of this host that has ended wrote long ago names nobody.
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) == 0 && std::strcmp(host, buf) == 0 &&
        ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
        return;
    FHolder.Host = buf;
    FHolder.Pid = static_cast<pid_t>(pid);
}

// A lock file this user may only read cannot be written: it keeps what an earlier holder
// wrote (ReadHolder then names nobody when that program is gone from this host).
void TDatabaseClaim::WriteHolder(int Fd) {
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
    const std::string text = std::string(host[0] ? host : "?") + "\n" + std::to_string(::getpid()) + "\n";
    if (::ftruncate(Fd, 0) != 0) return;
    if (::pwrite(Fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) {
        if (::ftruncate(Fd, 0) != 0) return;
    }
}
