// A print server of the test's own: cupsd with its configuration, spool and socket in a
// scratch folder, and one raw queue "TestQ" whose device is a socket on a loopback port this
// object listens on (as a network printer listens on port 9100), so that the bytes of every
// job the server passes on come back to the test. CUPS_SERVER points at its socket while it
// lives; afterwards at a socket that does not exist, so that no test sees the machine's own
// printers. The server can be stopped and started again, and the queue made to refuse jobs;
// queues can be added (on the same device), deleted, given another device and made the
// default while a test runs, as an administrator would; a server can start without any queue.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cups/cups.h>
#include <fstream>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <signal.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "report/Printer.h"
#include "tests/TestEnvironment.h"

// Back to the server no test reaches (tests/TestEnvironment.h).
inline void UseNoPrintServer() {
    setenv("CUPS_SERVER", kNoPrintServer, 1);
    unsetenv("PRINTER");
    cupsSetServer(kNoPrintServer);
}

class TTestPrintServer {
public:
    static constexpr const char* Queue = "TestQ";

    explicit TTestPrintServer(bool WithQueue = true) {
        char dir[] = "/tmp/rove-cups-XXXXXX";
        if (!mkdtemp(dir)) throw std::runtime_error("no scratch folder for the print server");
        FDir = dir;
        for (const char* sub : {"spool", "cache", "state", "log", "tmp"}) mkdir((FDir + "/" + sub).c_str(), 0700);
        Socket = FDir + "/cups.sock";
        std::ofstream(FDir + "/cupsd.conf") << "Listen " << Socket << "\nLogLevel warn\n<Location />\n"
                                            << "  Order allow,deny\n  Allow all\n</Location>\n";
        std::ofstream(FDir + "/cups-files.conf")
            << "ServerRoot " << FDir << "\nRequestRoot " << FDir << "/spool\nCacheDir " << FDir
            << "/cache\nStateDir " << FDir << "/state\nTempDir " << FDir << "/tmp\nAccessLog " << FDir
            << "/log/access_log\nErrorLog " << FDir << "/log/error_log\nPageLog " << FDir
            << "/log/page_log\nPrintcap " << FDir << "/printcap\nDataDir /usr/share/cups\nServerBin /usr/lib/cups\n";
        Listen();
        setenv("CUPS_SERVER", Socket.c_str(), 1);
        unsetenv("PRINTER");
        cupsSetServer(Socket.c_str());
        Start();
        if (WithQueue) {
            AddQueue(Queue);
            MakeDefault(Queue);
        }
        frxPrinters().FillPrinters();
    }

    ~TTestPrintServer() {
        Stop();
        FStopListening = true;
        ::shutdown(FListener, SHUT_RDWR);
        ::close(FListener);
        if (FThread.joinable()) FThread.join();
        UseNoPrintServer();
        frxPrinters().FillPrinters();
        Run("rm -rf '" + FDir + "'");
    }

    // cupsd in the foreground of a child process, until its socket answers.
    void Start() {
        if (FPid > 0) return;
        FPid = fork();
        if (FPid == 0) {
            const std::string c = FDir + "/cupsd.conf", s = FDir + "/cups-files.conf";
            execlp("cupsd", "cupsd", "-f", "-c", c.c_str(), "-s", s.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            if (http_t* http = httpConnect2(Socket.c_str(), 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1, 200,
                                            nullptr)) {
                httpClose(http);
                return;
            }
            int status = 0;
            if (waitpid(FPid, &status, WNOHANG) == FPid) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ADD_FAILURE() << "cupsd did not start (the packages of tools/install-deps.sh: cups, cups-daemon)";
    }

    void Stop() {
        if (FPid <= 0) return;
        kill(FPid, SIGTERM);
        int status = 0;
        waitpid(FPid, &status, 0);
        FPid = -1;
    }

    void Reject(const std::string& Reason) { Run("cupsreject -r '" + Reason + "' " + Queue); }
    void Accept() { Run("cupsaccept " + std::string(Queue)); }
    // A raw queue whose jobs come back to this object, as TestQ's do (or on the device given).
    void AddQueue(const std::string& Name, const std::string& Device = {}) {
        Run("lpadmin -p '" + Name + "' -E -v '" + (Device.empty() ? OwnDevice() : Device) + "' -m raw");
    }
    void DeleteQueue(const std::string& Name) { Run("lpadmin -x '" + Name + "'"); }
    void MakeDefault(const std::string& Name) { Run("lpadmin -d '" + Name + "'"); }
    // The device queues added here print on.
    std::string OwnDevice() const { return "socket://127.0.0.1:" + std::to_string(Port); }

    // The jobs' bytes the queue's device received, one entry per connection, once Count
    // have come (or after the wait, what came).
    std::vector<std::string> Received(size_t Count, int Seconds = 30) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(Seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            {
                std::lock_guard<std::mutex> lock(FMutex);
                if (FJobs.size() >= Count) return FJobs;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        std::lock_guard<std::mutex> lock(FMutex);
        return FJobs;
    }
    // The jobs the server has taken for a queue (pending, printing or done).
    int JobsTaken(const std::string& Name = Queue) const {
        cups_job_t* jobs = nullptr;
        const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, Name.c_str(), 0, CUPS_WHICHJOBS_ALL);
        cupsFreeJobs(n, jobs);
        return n < 0 ? 0 : n;
    }

    std::string Socket;
    int Port = 0;

private:
    void Run(const std::string& Command) {
        const std::string line = "CUPS_SERVER='" + Socket + "' " + Command + " >/dev/null 2>&1";
        EXPECT_EQ(std::system(line.c_str()), 0) << line;
    }

    void Listen() {
        FListener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        ::bind(FListener, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(FListener, reinterpret_cast<sockaddr*>(&a), &len);
        Port = ntohs(a.sin_port);
        ::listen(FListener, 8);
        FThread = std::thread([this] {
            while (!FStopListening) {
                const int c = ::accept(FListener, nullptr, nullptr);
                if (c < 0) break;
                std::string bytes;
                char buf[65536];
                for (ssize_t n; (n = ::read(c, buf, sizeof buf)) > 0;) bytes.append(buf, static_cast<size_t>(n));
                ::close(c);
                std::lock_guard<std::mutex> lock(FMutex);
                FJobs.push_back(std::move(bytes));
            }
        });
    }

    std::string FDir;
    pid_t FPid = -1;
    int FListener = -1;
    std::thread FThread;
    std::atomic<bool> FStopListening{false};
    std::mutex FMutex;
    std::vector<std::string> FJobs;
};

// No printer to print on, the two ways: a print service without any queue, and none that
// answers; with the words a print says then. NoPrinter sets the case up (the server, when
// there is one, lives as long as what it returns) and reads the printer list anew.
struct TNoPrinterCase {
    const char* What;
    bool Service;
    std::string Words;
};
inline const std::vector<TNoPrinterCase>& NoPrinterCases() {
    static const std::vector<TNoPrinterCase> cases = {
        {"a print service without printers", true, "系统未安装打印机"},
        {"no print service", false,
         "无法连接打印服务，找不到打印机。请启动打印服务（CUPS），并检查本机与打印服务器的连接，然后再打印。"},
    };
    return cases;
}
inline std::unique_ptr<TTestPrintServer> NoPrinter(const TNoPrinterCase& Case) {
    if (Case.Service) return std::make_unique<TTestPrintServer>(false);
    UseNoPrintServer();
    frxPrinters().FillPrinters();
    return nullptr;
}

// The text of a PDF (pdftotext, layout kept) and its page sizes (pdfinfo), read from bytes.
struct TPdfText {
    std::string Text;
    std::string Info;
    explicit TPdfText(const std::string& Bytes) {
        char name[] = "/tmp/rove-pdf-XXXXXX";
        const int fd = mkstemp(name);
        if (fd < 0) return;
        (void)!::write(fd, Bytes.data(), Bytes.size());
        ::close(fd);
        Text = Read("pdftotext -layout '" + std::string(name) + "' -");
        Info = Read("pdfinfo -f 1 -l 100 '" + std::string(name) + "'");
        ::unlink(name);
    }
    static std::string Read(const std::string& Command) {
        std::string out;
        if (FILE* p = popen(Command.c_str(), "r")) {
            char buf[4096];
            for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
            pclose(p);
        }
        return out;
    }
};
