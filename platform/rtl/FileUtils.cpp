// File routines over POSIX calls. Whole-file writes go through a temporary file in the same
// folder that is flushed and then renamed, so a failure never leaves a half-written file.
#include "platform/rtl/FileUtils.h"

#include "platform/rtl/ErrorTexts.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ProtectedFiles.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Holds argv exactly as SetCommandLine received it: element 0 is the program name, so ParamCount
// is one less than its size.
std::vector<std::string> gArgs;
// When set, GetTickCount returns this instead of the steady clock; an empty function restores the
// clock.
std::function<uint32_t()> gTickSource;
// Consulted before chosen steps of ReplaceFile: a non-zero return is treated as the errno of that
// step, so tests can fail any step without a real disk error.
std::function<int(TFileStep)> gFaultHook;

// With no hook every step gets 0 and goes ahead.
int Fault(TFileStep step) { return gFaultHook ? gFaultHook(step) : 0; }

// Both '/' and '\\' count as delimiters. A colon counts only at index 1 after an ASCII letter, so
// "C:name" splits into "C:" and "name".
bool IsDelimiterAt(std::string_view name, size_t i) {
    const char c = name[i];
    if (c == '/' || c == '\\') return true;
    // The colon of a drive letter ("C:name").
    return c == ':' && i == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

// Index just past the last delimiter (0 when there is none).
size_t NameStart(std::string_view name) {
    // Scans from the end and returns one past the last delimiter: "/a/b.txt" gives 3, "b.txt"
    // gives 0.
    for (size_t i = name.size(); i > 0; --i)
        if (IsDelimiterAt(name, i - 1)) return i;
    return 0;
}

// Index of the extension's dot within the name part, or npos.
size_t ExtStart(std::string_view name) {
    const size_t start = NameStart(name);
    const size_t dot = name.rfind('.');
    // A dot before the name part belongs to a folder: in "dir.d/file" the dot at 3 lies before
    // start 6, so there is no extension. A leading dot counts, so ".profile" is all extension.
    return (dot == std::string_view::npos || dot < start) ? std::string_view::npos : dot;
}

// A symbolic link is saved through to its target, so the link survives the rename.
std::string ResolveTarget(const std::string& path) {
    struct stat st {};
    // A missing file or a plain file is used as named. Only a link is resolved.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char buf[PATH_MAX];
    // realpath follows the whole chain of links. If it fails, as for a dangling link, the link's
    // own path is kept and the rename replaces the link.
    if (::realpath(path.c_str(), buf)) return buf;
    return path;
}

// The mode a newly created file gets: 0666 less the umask, read from /proc so that the
// process-wide mask is never changed, not even for a moment.
mode_t NewFileMode() {
    // Used when /proc cannot be read or has no Umask line. With umask 027 the result is 0666 &
    // ~027 = 0640.
    mode_t mask = 022;
    if (FILE* f = std::fopen("/proc/self/status", "re")) {
        char line[256];
        while (std::fgets(line, sizeof line, f)) {
            unsigned value;
            // The pattern only matches the line that begins "Umask:", and %o reads the value as
            // octal.
            if (std::sscanf(line, "Umask: %o", &value) == 1) {
                mask = static_cast<mode_t>(value);
                break;
            }
        }
        std::fclose(f);
    }
    return 0666 & ~mask;
}

// Retries after EINTR and continues after short writes. A zero or failing write returns false, and
// the caller takes the reason from errno.
bool WriteAll(int fd, const char* p, size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

// Replaces target with the bytes that produce() writes into a temporary file beside it.
// produce returns 0 or the errno of its failure. Returns 0 or the errno of the failing step;
// createFailed tells the caller that not even the temporary file could be made.
int ReplaceFile(const std::string& targetName, mode_t mode, bool noReplace,
                const std::function<int(int fd)>& produce, bool& createFailed) {
    // Reset first, so a caller sees true only for a failure to create the temporary file.
    createFailed = false;
    const std::string target = ResolveTarget(targetName);
    std::string dir = ExtractFilePath(target);
    // The temporary file is hidden beside the target, for example "/data/.a.db.XXXXXX" for
    // "/data/a.db". Being in the same folder keeps the rename on one file system. ExtractFilePath
    // keeps the trailing '/', so the dot joins correctly.
    std::string tmpl = dir + "." + ExtractFileName(target) + ".XXXXXX";
    int err = Fault(TFileStep::CreateTemp);
    int fd = -1;
    if (err == 0) {
        fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
        if (fd < 0) err = errno;
    }
    if (err != 0) {
        createFailed = true;
        return err;
    }
    // Every later failure goes through here: it closes the descriptor if still open and removes
    // the temporary file, so the target is never touched.
    auto fail = [&](int e) {
        if (fd >= 0) ::close(fd);
        ::unlink(tmpl.c_str());
        return e;
    };
    // mkostemp creates the file 0600, so the requested mode is set explicitly.
    if (::fchmod(fd, mode) != 0) return fail(errno);
    // An injected write fault skips produce entirely.
    if ((err = Fault(TFileStep::Write)) != 0 || (err = produce(fd)) != 0) return fail(err);
    if ((err = Fault(TFileStep::Sync)) != 0) return fail(err);
    // The data must be on disk before the name points at it; otherwise a crash could leave the
    // target empty.
    if (::fsync(fd) != 0) return fail(errno);
    const int closed = ::close(fd);
    // Cleared before the result of close is checked, so fail does not close the descriptor a
    // second time.
    fd = -1;
    if (closed != 0) return fail(errno);
    if ((err = Fault(TFileStep::Rename)) != 0) return fail(err);
    int r;
    if (noReplace) {
        // RENAME_NOREPLACE fails with EEXIST when the target exists, which is how failIfExists is
        // kept at the last moment.
        r = ::renameat2(AT_FDCWD, tmpl.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
        if (r != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // The file system cannot rename without replacing: a hard link never replaces.
            r = ::link(tmpl.c_str(), target.c_str());
            // After a successful link both names refer to the new data, so dropping the temporary
            // name leaves only the target.
            if (r == 0) ::unlink(tmpl.c_str());
        }
    } else {
        r = ::rename(tmpl.c_str(), target.c_str());
    }
    if (r != 0) return fail(errno);
    // Make the rename itself durable.
    const int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return 0;
}

}  // namespace

// --- Names ---------------------------------------------------------------------

std::string ExtractFilePath(std::string_view fileName) {
    // The delimiter is kept: "/a/b.txt" gives "/a/".
    return std::string(fileName.substr(0, NameStart(fileName)));
}

std::string ExtractFileDir(std::string_view fileName) {
    size_t end = NameStart(fileName);
    if (end == 0) return {};
    // The delimiter of a root ("/", "C:\") stays; a drive colon is no delimiter to drop.
    const char last = fileName[end - 1];
    // "/b" gives "/" and "C:\\x" gives "C:\\", because a root keeps its delimiter. "C:x" ends in a
    // colon, which is not dropped, and gives "C:".
    const bool root = end == 1 || (end == 3 && fileName[1] == ':');
    if ((last == '/' || last == '\\') && !root) --end;
    return std::string(fileName.substr(0, end));
}

std::string ExtractFileName(std::string_view fileName) {
    return std::string(fileName.substr(NameStart(fileName)));
}

std::string ExtractFileExt(std::string_view fileName) {
    const size_t dot = ExtStart(fileName);
    // The dot is included: "a.tar.gz" gives ".gz". No extension gives "".
    return dot == std::string_view::npos ? std::string() : std::string(fileName.substr(dot));
}

std::string ChangeFileExt(std::string_view fileName, std::string_view ext) {
    const size_t dot = ExtStart(fileName);
    // ext must carry its own dot: ("a.txt", ".bak") gives "a.bak", and an empty ext strips the
    // extension.
    std::string out(fileName.substr(0, dot == std::string_view::npos ? fileName.size() : dot));
    out += ext;
    return out;
}

std::string IncludeTrailingPathDelimiter(std::string_view path) {
    std::string out(path);
    // Only PathDelim is compared, and an empty path becomes the delimiter alone.
    if (out.empty() || out.back() != PathDelim) out += PathDelim;
    return out;
}

std::string ExcludeTrailingPathDelimiter(std::string_view path) {
    std::string out(path);
    // Removes one delimiter at most.
    if (!out.empty() && out.back() == PathDelim) out.pop_back();
    return out;
}

std::vector<std::string> SymbolicLinkChain(const std::string& path) {
    // The list starts with the path itself, and each element is the target of the one before it.
    std::vector<std::string> names{path};
    // The cap of 40 hops ends a chain of links that point at each other.
    for (int links = 0; links < 40; ++links) {
        const std::string& current = names.back();
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
        char buf[PATH_MAX];
        const ssize_t n = ::readlink(current.c_str(), buf, sizeof buf - 1);
        if (n <= 0) break;
        std::string target(buf, static_cast<size_t>(n));
        // A relative target is joined to the folder of the link that holds it, for example "/x/l"
        // holding "t" gives "/x/t". Nothing is normalised.
        if (target[0] != '/') {
            const std::string::size_type slash = current.rfind('/');
            target = (slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : current.substr(0, slash)) +
                     "/" + target;
        }
        names.push_back(std::move(target));
    }
    return names;
}

std::string ExpandFileName(std::string_view fileName) {
    if (fileName.empty()) return {};
    std::string full;
    // Relative names are joined to the current folder. If getcwd fails, the name is returned
    // unchanged.
    if (fileName[0] != '/') {
        char cwd[PATH_MAX];
        if (!::getcwd(cwd, sizeof cwd)) return std::string(fileName);
        full = cwd;
        full += '/';
    }
    full += fileName;
    std::vector<std::string_view> parts;
    std::string_view rest(full);
    while (!rest.empty()) {
        const size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        // The work is purely textual and links are not followed. Empty parts and "." vanish, and
        // ".." drops one part but never climbs above the root: "/a/./b/../c/" gives "/a/c/".
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string out;
    for (std::string_view p : parts) {
        out += '/';
        out += p;
    }
    // A path that reduces to nothing is the root "/", and a trailing '/' in the input is kept.
    if (out.empty() || (full.back() == '/' && out.back() != '/')) out += '/';
    return out;
}

// --- Files and folders -----------------------------------------------------------

bool FileExists(const std::string& fileName) {
    struct stat st {};
    // stat follows links, so a dangling link is false, and a folder is false too.
    return !fileName.empty() && ::stat(fileName.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const std::string& dir) {
    struct stat st {};
    return !dir.empty() && ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ForceDirectories(const std::string& dir) {
    std::string d = dir;
    while (d.size() > 1 && d.back() == '/') d.pop_back();
    if (d.empty()) return false;
    if (DirectoryExists(d)) return true;
    const std::string parent = ExtractFileDir(d);
    // Parents are made first. The parent != d test ends the recursion at a root whose folder is
    // itself.
    if (!parent.empty() && parent != d && !ForceDirectories(parent)) return false;
    if (::mkdir(d.c_str(), 0777) == 0) return true;
    if (errno != EEXIST) return false;
    // The folder may have been made meanwhile by someone else, so EEXIST alone is not failure.
    if (DirectoryExists(d)) return true;
    // A file stands where a folder of the path should be: the path is no folder's.
    errno = ENOTDIR;
    return false;
}

// A protected file (ProtectedFiles.h) is neither deleted nor renamed nor replaced: the call
// fails with EPERM.
bool DeleteFile(const std::string& fileName) {
    // An empty refusal text means the change is allowed.
    if (!FileChangeRefusal(fileName, TFileChange::Delete).empty()) {
        errno = EPERM;
        return false;
    }
    return ::unlink(fileName.c_str()) == 0;
}

bool RenameFile(const std::string& oldName, const std::string& newName) {
    if (!FileChangeRefusal(oldName, TFileChange::Rename).empty() ||
        !FileChangeRefusal(newName, TFileChange::Replace).empty()) {
        errno = EPERM;
        return false;
    }
    // Never overwrites an existing name. Where RENAME_NOREPLACE is unsupported, it checks for the
    // name with lstat and then does a plain rename. If the name exists, it returns false with
    // errno still holding the renameat2 code.
    if (::renameat2(AT_FDCWD, oldName.c_str(), AT_FDCWD, newName.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    struct stat st {};
    if (::lstat(newName.c_str(), &st) == 0) return false;
    return ::rename(oldName.c_str(), newName.c_str()) == 0;
}

bool CopyFile(const std::string& src, const std::string& dst, bool failIfExists) {
    if (!FileChangeRefusal(dst, TFileChange::Write).empty()) {
        errno = EPERM;
        return false;
    }
    const int in = ::open(src.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    struct stat st {};
    // A folder source is refused, and failIfExists is checked here and enforced again at the
    // rename.
    if (::fstat(in, &st) != 0 || S_ISDIR(st.st_mode) || (failIfExists && FileExists(dst))) {
        ::close(in);
        return false;
    }
    // Reads 64 KiB at a time from the source until end of file, returning an errno, or 0 when the
    // whole file is written.
    auto copy = [in](int out) {
        std::vector<char> buf(1 << 16);
        for (;;) {
            const ssize_t n = ::read(in, buf.data(), buf.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return errno;
            if (n == 0) return 0;
            if (!WriteAll(out, buf.data(), static_cast<size_t>(n))) return errno ? errno : EIO;
        }
    };
    bool createFailed;
    // Takes the source's permission bits, including setuid, setgid and sticky. The source stays
    // open until ReplaceFile has finished reading it.
    const int err = ReplaceFile(dst, st.st_mode & 07777, failIfExists, copy, createFailed);
    ::close(in);
    if (err != 0) errno = err;
    return err == 0;
}

std::string ReadFileBytes(const std::string& fileName) {
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    int err = fd < 0 ? errno : 0;
    // If fstat fails, st stays zeroed and reading simply goes on without a size hint.
    if (err == 0 && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) err = EISDIR;
    if (err != 0) {
        if (fd >= 0) ::close(fd);
        ThrowWithOSError<EFOpenError>(RtlText::CannotOpenFile(fileName, err), err);
    }
    std::string out;
    // The size only reserves space. Reading continues to end of file, so files reporting size 0
    // are still read whole.
    if (st.st_size > 0) out.reserve(static_cast<size_t>(st.st_size));
    char buf[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            err = errno;
            ::close(fd);
            ThrowWithOSError<EReadError>(RtlText::CannotReadFile(fileName, err), err);
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

void SaveFileAtomically(const std::string& path, std::string_view bytes, TFileAccess access) {
    // The protection check comes before anything is written.
    CheckFileChange(path, TFileChange::Write);
    struct stat st {};
    // OwnerOnly forces OwnerOnlyFileMode. An existing file keeps its permission bits, taken
    // through links from the target. A new file gets 0666 less the umask.
    const mode_t mode = access == TFileAccess::OwnerOnly       ? OwnerOnlyFileMode
                        : ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777)
                                                              : NewFileMode();
    auto write = [bytes](int fd) { return WriteAll(fd, bytes.data(), bytes.size()) ? 0 : (errno ? errno : EIO); };
    bool createFailed;
    const int err = ReplaceFile(path, mode, false, write, createFailed);
    if (err == 0) return;
    // Failing to create the temporary file is reported as EFCreateError, and every later step as
    // EInOutError.
    if (createFailed) ThrowWithOSError<EFCreateError>(RtlText::CannotCreateFile(path, err), err);
    ThrowWithOSError<EInOutError>(RtlText::CannotWriteFile(path, err), err);
}

int TryCreateOwnerOnlyFile(const std::string& fileName) {
    if (!FileChangeRefusal(fileName, TFileChange::Write).empty()) return EPERM;
    // O_TRUNC empties an existing file, and the file is written in place rather than through a
    // temporary file.
    const int fd = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, OwnerOnlyFileMode);
    if (fd < 0) return errno;
    // An existing file keeps its mode through open(); the umask may take bits from a new one.
    const int err = ::fchmod(fd, OwnerOnlyFileMode) != 0 ? errno : 0;
    ::close(fd);
    return err;
}

void CreateOwnerOnlyFile(const std::string& fileName) {
    CheckFileChange(fileName, TFileChange::Write);
    if (const int err = TryCreateOwnerOnlyFile(fileName))
        ThrowWithOSError<EFCreateError>(RtlText::CannotCreateFile(fileName, err), err);
}

// --- Temporary files --------------------------------------------------------------

std::string GetTempDir() {
    const char* t = std::getenv("TMPDIR");
    // An unset or empty TMPDIR means "/tmp", and the result always ends in the delimiter.
    return IncludeTrailingPathDelimiter(t && *t ? t : "/tmp");
}

std::string CreateTempFile(const std::string& dir, const std::string& prefix) {
    std::string name = IncludeTrailingPathDelimiter(dir.empty() ? GetTempDir() : dir) + prefix + "XXXXXX";
    // The file is left empty and closed on disk; nothing here removes it.
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        ThrowWithOSError<EFCreateError>(RtlText::CannotCreateFile(name, err), err);
    }
    ::close(fd);
    return name;
}

// --- The process ------------------------------------------------------------------

void SetCommandLine(int argc, char** argv) {
    gArgs.clear();
    // A null argv entry becomes an empty string.
    for (int i = 0; i < argc; ++i) gArgs.emplace_back(argv[i] ? argv[i] : "");
}

int ParamCount() { return gArgs.empty() ? 0 : static_cast<int>(gArgs.size()) - 1; }

std::string ParamStr(int index) {
    if (index == 0) {
        char buf[PATH_MAX];
        // readlink does not NUL-terminate, so the returned length is used. The result is the
        // absolute path of the running binary; argv[0] is expanded only when this fails.
        const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf);
        if (n > 0) return std::string(buf, static_cast<size_t>(n));
        return gArgs.empty() ? std::string() : ExpandFileName(gArgs[0]);
    }
    // Out-of-range indexes give "".
    if (index < 0 || index >= static_cast<int>(gArgs.size())) return {};
    return gArgs[static_cast<size_t>(index)];
}

void Sleep(unsigned milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

uint32_t GetTickCount() {
    if (gTickSource) return gTickSource();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    // Steady-clock milliseconds truncated to 32 bits, so the count wraps every 2^32 ms, about 49.7
    // days. A difference taken in uint32_t stays right across one wrap.
    return static_cast<uint32_t>(ms.count());
}

void SetTickCountSource(std::function<uint32_t()> source) { gTickSource = std::move(source); }

void SetFileFaultHook(std::function<int(TFileStep)> hook) { gFaultHook = std::move(hook); }

// Lets code outside this file consult the same fault hook for its own steps.
int FileStepFault(TFileStep step) { return Fault(step); }
