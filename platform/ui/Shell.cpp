// xdg-open with its answer awaited (a process descriptor watched by the event loop), and
// the single-instance lock (flock on a file in $XDG_RUNTIME_DIR, or, when that is missing or
// cannot be written, in the temporary folder; named after the program, the user id and the
// display).
#include "platform/ui/Shell.h"

#include "platform/rtl/ErrorTexts.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/QtText.h"

#include <QCoreApplication>
#include <QMimeDatabase>
#include <QSocketNotifier>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cctype>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

std::function<bool(const std::string&)>& ShellHook() {
    static std::function<bool(const std::string&)> hook;
    return hook;
}

// The display a graphical program of this session shows on: X11's DISPLAY, else the
// Wayland socket, else none (a headless run).
std::string DisplayName() {
    if (const char* d = std::getenv("DISPLAY"); d && *d) return d;
    if (const char* w = std::getenv("WAYLAND_DISPLAY"); w && *w) return w;
    return "none";
}

std::string SafeFileName(std::string s) {
    for (char& c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.')) c = '_';
    return s;
}

// One xdg-open whose answer is awaited. Its end is seen through a process descriptor
// (pidfd) that the event loop watches, so the windows go on meanwhile; the bound is a
// timer of the window layer (the test harness's clock in tests).
struct TShellAnswer {
    pid_t Pid = -1;
    int PidFd = -1;
    std::function<void()> OnFailed;   // dropped when the bound passes
    QSocketNotifier* Notifier = nullptr;
    std::unique_ptr<TTimer> Bound;
    ~TShellAnswer() {
        delete Notifier;
        if (PidFd >= 0) ::close(PidFd);
    }
};

// Made once and never freed: the answers still awaited are dropped when the application
// goes (their programs go on), while the window layer is still whole.
std::vector<std::unique_ptr<TShellAnswer>>& Awaited() {
    static auto* list = [] {
        qAddPostRoutine([] { Awaited().clear(); });
        return new std::vector<std::unique_ptr<TShellAnswer>>();
    }();
    return *list;
}

// xdg-opens that could not be watched (a kernel without process descriptors): reaped when
// they have ended, at the next open.
std::vector<pid_t>& Unwatched() {
    static auto* list = new std::vector<pid_t>();
    return *list;
}

void ReapUnwatched() {
    auto& list = Unwatched();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](pid_t pid) {
                                  int status = 0;
                                  return waitpid(pid, &status, WNOHANG) != 0;
                              }),
               list.end());
}

// Starts xdg-open in a session of its own, reading nothing (its input is /dev/null), with
// the signals a fresh program has; -1 when it cannot be started.
pid_t SpawnXdgOpen(const std::string& Target) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    std::string program = "xdg-open", target = Target;
    char* argv[] = {program.data(), target.data(), nullptr};
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, "xdg-open", &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

void Forget(TShellAnswer* Answer) {
    auto& list = Awaited();
    list.erase(std::remove_if(list.begin(), list.end(), [Answer](const auto& a) { return a.get() == Answer; }),
               list.end());
}

// The process descriptor is readable: xdg-open has ended. It failed when it ended with
// another code than 0 or by a signal; its answer counts while the bound has not passed.
void Ended(TShellAnswer* Answer) {
    int status = 0;
    pid_t r;
    do r = waitpid(Answer->Pid, &status, WNOHANG);
    while (r < 0 && errno == EINTR);
    if (r == 0) return;
    const bool failed = r == Answer->Pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::function<void()> onFailed = std::move(Answer->OnFailed);
    // The notifier is in its own signal here: it goes once the event loop has it back.
    Answer->Notifier->setEnabled(false);
    Answer->Notifier->deleteLater();
    Answer->Notifier = nullptr;
    Forget(Answer);
    if (failed && onFailed) SafeCall(onFailed);
}

}  // namespace

bool ShellOpen(const std::string& Target, std::function<void()> OnFailed) {
    if (ShellHook()) return ShellHook()(Target);
    ReapUnwatched();
    const pid_t pid = SpawnXdgOpen(Target);
    if (pid < 0) return false;
    const int pidFd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (pidFd < 0) {
        Unwatched().push_back(pid);
        return true;
    }
    fcntl(pidFd, F_SETFD, FD_CLOEXEC);
    auto answer = std::make_unique<TShellAnswer>();
    TShellAnswer* a = answer.get();
    a->Pid = pid;
    a->PidFd = pidFd;
    a->OnFailed = std::move(OnFailed);
    a->Notifier = new QSocketNotifier(pidFd, QSocketNotifier::Read);
    QObject::connect(a->Notifier, &QSocketNotifier::activated, a->Notifier, [a] { Ended(a); });
    a->Bound = std::make_unique<TTimer>(nullptr);
    a->Bound->SetInterval(ShellAnswerMs);
    a->Bound->OnTimer = [a](TObject*) {
        a->OnFailed = nullptr;
        a->Bound->SetEnabled(false);
    };
    Awaited().push_back(std::move(answer));
    return true;
}

void SetShellOpenHook(std::function<bool(const std::string&)> Hook) { ShellHook() = std::move(Hook); }

namespace {

// Types the desktop runs, installs from or hands to an interpreter, and all their kinds
// (the database makes each script a kind of application/x-executable).
bool IsProgramType(const QMimeType& Type) {
    static const char* const programs[] = {
        "application/x-executable", "application/x-sharedlib", "application/x-pie-executable",
        "application/x-ms-dos-executable", "application/x-msdownload", "application/vnd.microsoft.portable-executable",
        "application/x-ms-ne-executable", "application/x-dosexec", "application/x-msi", "application/x-ms-shortcut",
        "application/x-java-archive", "application/java-archive", "application/x-java", "application/x-desktop",
        "application/x-shellscript", "application/x-perl", "application/x-ruby", "text/x-python", "text/x-python3",
        "application/x-php", "text/x-tcl", "application/x-bat", "application/x-object", "application/x-core",
        "application/vnd.appimage", "application/x-iso9660-appimage",
    };
    QStringList names = Type.allAncestors();
    names.prepend(Type.name());
    for (const QString& name : names) {
        // Office documents with macros carry programs of their own.
        if (name.contains(QLatin1String("macroenabled"), Qt::CaseInsensitive)) return true;
        for (const char* program : programs)
            if (name == QLatin1String(program)) return true;
    }
    return false;
}

// Documents: PDF, pictures, text (scripts are programs above), rich text, XML and web
// pages, and the office suites' documents.
bool IsDocumentType(const QMimeType& Type) {
    if (IsProgramType(Type)) return false;
    const QString name = Type.name();
    static const char* const documents[] = {
        "application/pdf", "application/rtf", "application/xml", "application/xhtml+xml", "application/msword",
        "application/vnd.ms-excel", "application/vnd.ms-powerpoint", "application/vnd.ms-works",
        "application/vnd.wordperfect",
    };
    for (const char* document : documents)
        if (name == QLatin1String(document)) return true;
    for (const char* prefix : {"image/", "text/", "application/vnd.oasis.opendocument.",
                               "application/vnd.openxmlformats-officedocument."})
        if (name.startsWith(QLatin1String(prefix))) return true;
    return false;
}

// What the content can only tell as a container (an office document is a zip or a
// compound file inside) or as nothing at all (an empty file).
bool IsContainerOf(const QMimeType& Content, const QMimeType& ByName) {
    const QString name = Content.name();
    if (name == QLatin1String("application/x-zerosize")) return true;
    return (name == QLatin1String("application/zip") || name == QLatin1String("application/x-ole-storage")) &&
           ByName.inherits(name);
}

}  // namespace

bool IsOrdinaryDocument(const std::string& Path, std::string* Why) {
    auto refuse = [Why](const std::string& Reason) {
        if (Why) *Why = Reason;
        return false;
    };
    const QMimeDatabase database;
    const QString file = QStr(Path);
    const QMimeType content = database.mimeTypeForFile(file, QMimeDatabase::MatchContent);
    const QMimeType byName = database.mimeTypeForFile(file, QMimeDatabase::MatchExtension);
    const std::string contentName = StdStr(content.name()), nameName = StdStr(byName.name());
    if (IsProgramType(content)) return refuse("它是程序或脚本（" + contentName + "）");
    if (IsProgramType(byName)) return refuse("按名称它是程序或脚本（" + nameName + "）");
    if (!byName.isDefault() && !IsDocumentType(byName)) return refuse("按名称它不是普通文档（" + nameName + "）");
    if (IsDocumentType(content)) return true;
    if (!byName.isDefault() && IsContainerOf(content, byName)) return true;
    return refuse("它不是普通文档（" + contentName + "）");
}

std::string HelpPagePath(const std::string& Name) { return ExtractFilePath(ParamStr(0)) + "help/" + Name; }

bool OpenHelpFile(const std::string& File) {
    if (!FileExists(File)) {
        Application->MessageBox("找不到帮助文件：" + File, "提示", MB_OK);
        return false;
    }
    auto cannotOpen = [File] {
        Application->MessageBox("无法打开帮助文件：" + File + "\n请用浏览器打开该文件。", "提示", MB_OK);
    };
    if (ShellOpen(File, cannotOpen)) return true;
    cannotOpen();
    return false;
}

TSingleInstanceLock::TSingleInstanceLock(const std::string& Name) {
    const std::string file = "/" + SafeFileName(Name) + "-" + std::to_string(getuid()) + "-" + SafeFileName(DisplayName()) + ".lock";
    // The runtime folder first; when it is missing or cannot be written (a read-only
    // XDG_RUNTIME_DIR, a /run/user/<id> that su leaves out) the temporary folders.
    for (const char* variable : {"XDG_RUNTIME_DIR", "TMPDIR"})
        if (const char* dir = std::getenv(variable); dir && *dir) FCandidates.push_back(dir + file);
    FCandidates.push_back("/tmp" + file);
    FPath = FCandidates.front();
}

TSingleInstanceLock::~TSingleInstanceLock() { Release(); }

bool TSingleInstanceLock::Acquire() {
    if (FFd >= 0) return true;
    std::string failures;
    for (const std::string& path : FCandidates) {
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            failures += (failures.empty() ? "" : "；") + path + "：" + RtlText::ErrnoReason(errno);
            continue;
        }
        int rc;
        do rc = ::flock(fd, LOCK_EX | LOCK_NB);
        while (rc != 0 && errno == EINTR);
        if (rc != 0) {
            const int err = errno;
            ::close(fd);
            if (err == EWOULDBLOCK) {
                FPath = path;
                return false;
            }
            failures += (failures.empty() ? "" : "；") + path + "：" + RtlText::ErrnoReason(err);
            continue;
        }
        FFd = fd;
        FPath = path;
        return true;
    }
    throw EInOutError("无法建立运行标记文件（" + failures + "）");
}

void TSingleInstanceLock::Release() {
    if (FFd < 0) return;
    ::flock(FFd, LOCK_UN);
    ::close(FFd);
    FFd = -1;
}
