// A receipt template whose page header holds a memo of 100 MB of text (ROVE_HUGE_MEMO_MB
// sets another size), in lines of Chinese (argument 1) or as one line of Latin letters and
// digits without a break (argument 0), read from its file and shown in the preview window as
// the receipt prompt shows it. Reported once: the seconds until the page shows, the processor time the
// program takes in the second after that (it should be idle), the peak memory above the
// program's base (before the template was read) against the text's size, the seconds the
// preview takes to close, and the memory still held above the base after the close.
// Goals: peak at most 4 times the text, idle within 1 s of the page showing, closed within
// 1 s, the memory back.
//
// With ROVE_BENCH_SAVE=<folder> the prepared pages are also saved there (huge-memo.fp3,
// huge-memo-one-line.fp3 for the text without breaks) once the preview has closed, so the
// output of two builds can be compared byte for byte.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "bench/QtBenchMain.h"
#include "platform/ui/Forms.h"
#include "preview/PreviewForm.h"
#include "report/Bands.h"
#include "report/MemoView.h"
#include "report/Pages.h"
#include "report/PreviewPages.h"
#include "report/Report.h"
#include "report/Utils.h"

namespace {

using TClock = std::chrono::steady_clock;

double Seconds(TClock::time_point From) { return std::chrono::duration<double>(TClock::now() - From).count(); }

// VmRSS or VmHWM of this process, in MB.
double StatusMB(const char* Key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(Key, 0) == 0) return std::atof(line.c_str() + std::string(Key).size()) / 1024.0;
    return 0;
}

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec + u.ru_stime.tv_usec / 1e6;
}

// The receipt-like template with the huge memo, written to File; returns the text's size.
// Without Breaks the text is one line of Latin letters and digits (each a byte of text and,
// decoded, four).
size_t WriteTemplate(const std::string& File, size_t Bytes, bool Breaks) {
    TfrxReport report(nullptr);
    auto* page = new TfrxReportPage(&report);
    page->SetName("Page1");
    page->SetPaperSize(frxCustomPaperSize);
    page->SetPaperWidth(125);
    page->SetPaperHeight(160);
    auto* header = new TfrxPageHeader(page);
    header->SetName("PageHeader1");
    header->SetBounds(0, 0, 415, 83);
    auto* memo = new TfrxMemoView(header);
    memo->SetName("Memo1");
    memo->SetBounds(0, 20, 400, 40);
    std::string text;
    text.reserve(Bytes + 128);
    for (int line = 0; text.size() < Bytes; ++line)
        text += Breaks ? "第" + std::to_string(line) + "行 收费项目说明：西药费 中成药费 检查费 化验费 治疗费 12.50\r\n"
                       : "Receipt " + std::to_string(line) + " item XCG blood test 12.50 x 2 = 25.00 paid 30.00; ";
    memo->SetText(text);
    const size_t size = text.size();
    auto* data = new TfrxMasterData(page);
    data->SetName("MasterData1");
    data->SetBounds(0, 105, 415, 19);
    data->SetRowCount(3);
    auto* row = new TfrxMemoView(data);
    row->SetName("Memo2");
    row->SetBounds(0, 0, 175, 19);
    row->SetText("挂号");
    report.SaveToFile(File);
    return size;
}

void BM_HugeMemoPreview(benchmark::State& state) {
    const char* mb = std::getenv("ROVE_HUGE_MEMO_MB");
    const size_t bytes = static_cast<size_t>((mb ? std::atof(mb) : 100.0) * 1024 * 1024);
    const std::string file = "/tmp/huge_memo_bench_" + std::to_string(getpid()) + ".bl3";
    const double textMB = WriteTemplate(file, bytes, state.range(0) != 0) / 1024.0 / 1024.0;
    frxRegisterPreviewForm();
    for (auto _ : state) {
        // The base: the program without the template; the peak counted from here.
        frxReturnFreeMemory();
        std::ofstream("/proc/self/clear_refs") << "5";
        const double base = StatusMB("VmRSS:");
        double shown = -1, idleCpu = -1, closeStart = 0;
        TClock::time_point closeAt;
        const TClock::time_point start = TClock::now();
        auto report = std::make_unique<TfrxReport>(nullptr);
        report->EngineOptions()->SilentMode = true;
        report->LoadFromFile(file);
        const double loaded = StatusMB("VmHWM:") - base;
        double peakAtShow = 0;
        TClock::time_point shownAt;
        double cpuAtShow = 0;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* form = dynamic_cast<TfrxPreviewForm*>(report->PreviewForm());
            if (!form) return;
            if (shown < 0) {
                if (report->PreviewPages()->Count() > 0 && !report->Engine()->Running) {
                    shown = Seconds(start);
                    peakAtShow = StatusMB("VmHWM:") - base;
                    shownAt = TClock::now();
                    cpuAtShow = CpuSeconds();
                }
                return;
            }
            // The second after the page shows: the processor time the program takes.
            // Once: -2 marks the measure as started.
            if (idleCpu == -1 && Seconds(shownAt) >= 1.0) {
                const double cpu1 = CpuSeconds();
                const TClock::time_point t1 = TClock::now();
                (void)cpuAtShow;
                // Measured over the next second of the window's own work.
                QTimer::singleShot(1000, [&, cpu1, t1] {
                    idleCpu = (CpuSeconds() - cpu1) / std::chrono::duration<double>(TClock::now() - t1).count();
                    closeAt = TClock::now();
                    closeStart = StatusMB("VmRSS:");
                    if (auto* f = dynamic_cast<TfrxPreviewForm*>(report->PreviewForm())) f->Close();
                });
                idleCpu = -2;
            }
        });
        poll.start();
        report->ShowReport(true);
        poll.stop();
        if (const char* folder = std::getenv("ROVE_BENCH_SAVE")) {
            state.PauseTiming();
            if (auto* pages = dynamic_cast<TfrxPreviewPages*>(report->PreviewPages()))
                pages->SaveToFile(std::string(folder) + (state.range(0) ? "/huge-memo.fp3" : "/huge-memo-one-line.fp3"));
            state.ResumeTiming();
        }
        // What the receipt prompt does after its preview: the pages go, their memory back
        // to the system.
        report->PreviewPages()->Clear();
        frxReturnFreeMemory();
        const double close = std::chrono::duration<double>(TClock::now() - closeAt).count();
        const double after = StatusMB("VmRSS:") - base;
        const double peak = StatusMB("VmHWM:") - base;
        state.counters["text_MB"] = textMB;
        state.counters["shown_s"] = shown;
        state.counters["peak_at_load_MB"] = loaded;
        state.counters["peak_at_show_MB"] = peakAtShow;
        state.counters["idle_cpu_pct"] = idleCpu * 100;
        state.counters["peak_above_base_MB"] = peak;
        state.counters["peak_per_text"] = peak / textMB;
        state.counters["open_before_close_MB"] = closeStart - base;
        state.counters["close_s"] = close;
        state.counters["after_close_MB"] = after;
        report.reset();
        frxReturnFreeMemory();
        state.counters["report_freed_MB"] = StatusMB("VmRSS:") - base;
    }
    std::remove(file.c_str());
}
BENCHMARK(BM_HugeMemoPreview)->Arg(1)->Arg(0)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
