// Printing on a real print queue of the test's own (cupsd with a raw queue whose bytes come
// back): the job reaches the queue as PDF with the chosen pages and copies, a file chosen for
// one print serves that print only, and a print the server does not take fails with the
// server's reason instead of counting as printed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/graphics/Graphics.h"
#include "platform/rtl/FileUtils.h"
#include "report/Bands.h"
#include "report/MemoView.h"
#include "report/Pages.h"
#include "report/PreviewPages.h"
#include "report/Printer.h"
#include "report/Report.h"
#include "tests/report/TestPrintServer.h"

namespace {

// Three pages of 100 x 150 mm; page i says "收费第<i>页 12.50".
struct TThreePages {
    TfrxReport Report{nullptr};
    TfrxPreviewPages Pages{&Report};
    TThreePages() {
        frxRegisterPreviewPages();
        auto* page = new TfrxReportPage(&Report);
        page->SetName("Page1");
        page->SetPaperSize(frxCustomPaperSize);
        page->SetPaperWidth(100);
        page->SetPaperHeight(150);
        auto* band = new TfrxMasterData(page);
        band->SetName("MasterData1");
        band->SetBounds(0, 0, 300, 40);
        auto* memo = new TfrxMemoView(band);
        memo->SetName("Memo1");
        memo->SetBounds(0, 0, 250, 25);
        Pages.AddSourcePage(page);
        for (int i = 1; i <= 3; ++i) {
            Pages.AddPage(page);
            memo->SetText("收费第" + std::to_string(i) + "页 12.50");
            Pages.AddObject(band);
        }
    }
};

int Count(const std::string& Text, const std::string& Part) {
    int n = 0;
    for (size_t at = Text.find(Part); at != std::string::npos; at = Text.find(Part, at + 1)) ++n;
    return n;
}

class PrintServer : public ::testing::Test {
protected:
    void SetUp() override {
        server = std::make_unique<TTestPrintServer>();
        ASSERT_TRUE(frxPrinters().HasPhysicalPrinters());
        ASSERT_EQ(frxPrinters().Printer()->Name(), TTestPrintServer::Queue);
    }
    void TearDown() override { server.reset(); }
    TfrxCustomPrinter& Queue() { return *frxPrinters().Printer(); }
    std::unique_ptr<TTestPrintServer> server;
    TThreePages report;
};

// The pages chosen, each as often as the copies say, in a PDF of the page's size.
TEST_F(PrintServer, TheJobReachesTheQueueWithItsPagesAndCopies) {
    TfrxPrintSettings s;
    s.Copies = 2;
    s.Collate = false;
    s.PageNumbers = "2-3";
    ASSERT_TRUE(report.Pages.PrintTo(Queue(), s));
    // The raw queue's device is sent the PDF once per copy, in one connection.
    const std::vector<std::string> jobs = server->Received(1);
    ASSERT_EQ(jobs.size(), 1u);
    ASSERT_EQ(jobs.front().substr(0, 5), "%PDF-");
    EXPECT_EQ(Count(jobs.front(), "%%EOF"), 2) << "two copies";
    const TPdfText pdf(jobs.front());
    EXPECT_EQ(Count(pdf.Text, "收费第1页"), 0) << pdf.Text;
    EXPECT_EQ(Count(pdf.Text, "收费第2页 12.50"), 1) << pdf.Text;
    EXPECT_EQ(Count(pdf.Text, "收费第3页 12.50"), 1) << pdf.Text;
    // 100 x 150 mm.
    EXPECT_NE(pdf.Info.find("Page    1 size:  283 x 425 pts"), std::string::npos) << pdf.Info;
    EXPECT_NE(pdf.Info.find("Pages:           2"), std::string::npos) << pdf.Info;
}

// A page list that names no page of the report prints nothing and says so.
TEST_F(PrintServer, APageRangePastTheLastPageSaysSo) {
    TfrxPrintSettings s;
    s.PageNumbers = "5-7";
    try {
        report.Pages.PrintTo(Queue(), s);
        ADD_FAILURE() << "the range past the last page counted as printed";
    } catch (const EfrxError& e) {
        EXPECT_EQ(e.Message(), "页码 \"5-7\" 超出了报表的页数（共 3 页），没有打印。");
    }
    EXPECT_EQ(server->JobsTaken(), 0);
}

// A file chosen for one print gets that print; the next print goes to the queue again.
TEST_F(PrintServer, AFileChosenForOnePrintServesThatPrintOnly) {
    const std::string file = GetTempDir() + "rove_print_once_" + std::to_string(getpid()) + ".prn";
    TfrxPrintSettings toFile;
    toFile.FileName = file;
    toFile.PageNumbers = "1";
    ASSERT_TRUE(report.Pages.PrintTo(Queue(), toFile));
    const TPdfText first(TPdfText::Read("cat '" + file + "'"));
    EXPECT_NE(first.Text.find("收费第1页"), std::string::npos) << first.Text;
    EXPECT_EQ(Queue().FileName, "");

    TfrxPrintSettings toQueue;
    toQueue.PageNumbers = "3";
    ASSERT_TRUE(report.Pages.PrintTo(Queue(), toQueue));
    const std::vector<std::string> jobs = server->Received(1);
    ASSERT_EQ(jobs.size(), 1u);
    const TPdfText second(jobs.front());
    EXPECT_NE(second.Text.find("收费第3页"), std::string::npos) << second.Text;
    // The file still holds the first print alone.
    const TPdfText again(TPdfText::Read("cat '" + file + "'"));
    EXPECT_EQ(again.Text, first.Text);
    DeleteFile(file);
}

// A print the print service does not take fails in words that say why and what to do, and
// nothing reaches the queue's device; mended, the same print goes through.
TEST_F(PrintServer, APrintTheServerDoesNotTakeFailsWithItsReason) {
    struct Case {
        const char* What;
        std::function<void(TTestPrintServer&)> Break;
        std::function<void(TTestPrintServer&)> Mend;
        std::string Words;
    };
    const Case cases[] = {
        {"the queue refuses jobs", [](TTestPrintServer& s) { s.Reject("纸用完了"); },
         [](TTestPrintServer& s) { s.Accept(); },
         "打印机“TestQ”目前不接受打印作业（纸用完了），这次打印没有送出。请检查打印机，排除问题后在打印服务中"
         "让它重新接受作业，然后再打印。"},
        {"the server is stopped", [](TTestPrintServer& s) { s.Stop(); }, [](TTestPrintServer& s) { s.Start(); },
         "无法连接打印服务，打印机“TestQ”没有收到这次打印。请启动打印服务（CUPS），并检查本机与打印服务器的连接，"
         "然后再打印。"},
        {"the queue was deleted", [](TTestPrintServer& s) { s.DeleteQueue(TTestPrintServer::Queue); },
         [](TTestPrintServer& s) { s.AddQueue(TTestPrintServer::Queue); },
         "打印服务中没有打印机“TestQ”（可能已被删除或改名），这次打印没有送出。请在打印对话框中选择其他打印机，"
         "或请管理员重新添加该打印机。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        c.Break(*server);
        TfrxPrintSettings s;
        try {
            report.Pages.PrintTo(Queue(), s);
            ADD_FAILURE() << "counted as printed";
        } catch (const EPrinter& e) {
            EXPECT_EQ(e.Message(), c.Words);
        }
        c.Mend(*server);
        ASSERT_TRUE(report.Pages.PrintTo(Queue(), s));
        const std::vector<std::string> jobs = server->Received(1);
        ASSERT_EQ(jobs.size(), 1u) << "only the print after the mend reached the device";
        EXPECT_EQ(Count(TPdfText(jobs.front()).Text, "12.50"), 3);
        server.reset();
        server = std::make_unique<TTestPrintServer>();
    }
}

// The printer list is read again at every print: a queue added while the program runs is
// offered, the default made elsewhere becomes current, a queue given another device prints
// there, and a queue deleted leaves the list; the printer objects of the queues that stay are
// the same ones, with what was set on them, and one a caller holds stays valid when its queue
// goes.
TEST_F(PrintServer, QueuesAddedChangedOrDeletedWhileRunningAreSeenAtTheNextPrint) {
    TfrxPrinters& printers = frxPrinters();
    TfrxCustomPrinter* held = printers.Printer();
    ASSERT_EQ(held->Name(), TTestPrintServer::Queue);
    held->FileName = "kept.pdf";

    server->AddQueue("Counter2");
    printers.Refresh();
    EXPECT_EQ(printers.Printers().Text(), "Counter2\r\nTestQ\r\n");
    EXPECT_EQ(printers.Printer(), held) << "the current printer stays";
    EXPECT_EQ(held->FileName, "kept.pdf");

    server->MakeDefault("Counter2");
    printers.Refresh();
    ASSERT_EQ(printers.Printer()->Name(), "Counter2") << "the new default";
    EXPECT_EQ(printers.Items(printers.IndexOf(TTestPrintServer::Queue)), held);

    // A queue that printed elsewhere is pointed at this test's device: the next print goes there.
    server->AddQueue("Counter3", "socket://127.0.0.1:9");
    printers.Refresh();
    printers.SetPrinterIndex(printers.IndexOf("Counter3"));
    TfrxCustomPrinter* third = printers.Printer();
    ASSERT_TRUE(third->Initialized());
    server->AddQueue("Counter3");
    report.Report.PrintOptions()->ShowDialog = false;
    ASSERT_TRUE(report.Pages.Print());
    EXPECT_EQ(printers.Printer(), third);
    EXPECT_EQ(third->Port(), server->OwnDevice());
    const std::vector<std::string> jobs = server->Received(1);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(Count(TPdfText(jobs.front()).Text, "12.50"), 3);

    server->DeleteQueue(TTestPrintServer::Queue);
    printers.Refresh();
    EXPECT_EQ(printers.IndexOf(TTestPrintServer::Queue), -1);
    EXPECT_EQ(held->Name(), TTestPrintServer::Queue) << "the object a caller holds stays";
    EXPECT_EQ(held->FileName, "kept.pdf");
    held->FileName.clear();
}

// The tests' print server writes the list of printers it keeps for other programs (its
// printcap) in its own folder: it went to the machine's /run/cups/printcap, where the
// machine's programs found the tests' queue after the tests were over.
TEST_F(PrintServer, ItsListOfPrintersStaysInItsOwnFolder) {
    const std::string dir = server->Socket.substr(0, server->Socket.rfind('/'));
    std::string text;
    for (int i = 0; i < 100 && text.empty(); ++i) {
        if (i) usleep(100000);
        std::ifstream in(dir + "/printcap");
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    EXPECT_NE(text.find(dir + "/printers.conf"), std::string::npos) << text;
}

// The printer the program prints on is the user's default when this server has it, else
// the server's own default: a user's default kept for another server ($PRINTER, $LPDEST,
// ~/.cups/lpoptions) once left the list without a current printer, and a print with the
// server stopped said "无法打开打印机“TestQ”" instead of that the server is down.
TEST_F(PrintServer, AUsersDefaultForAnotherServerLeavesTheServersDefault) {
    server->AddQueue("Counter2");
    struct Case {
        const char* What;
        const char* Variable;   // an environment variable set, or nullptr
        const char* Options;    // the user's lpoptions file, or nullptr
        const char* Current;
    };
    const Case cases[] = {
        {"lpoptions names another server's queue", nullptr, "Default Elsewhere\n", "TestQ"},
        {"$PRINTER names another server's queue", "PRINTER", nullptr, "TestQ"},
        {"$LPDEST names another server's queue", "LPDEST", nullptr, "TestQ"},
        {"lpoptions names a queue of this server", nullptr, "Default Counter2\n", "Counter2"},
    };
    const std::string options = std::string(std::getenv("HOME")) + "/.cups/lpoptions";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        if (c.Variable) setenv(c.Variable, "Elsewhere", 1);
        if (c.Options) {
            ForceDirectories(ExtractFilePath(options));
            std::ofstream(options) << c.Options;
        }
        frxPrinters().FillPrinters();
        TfrxCustomPrinter& current = *frxPrinters().Printer();
        EXPECT_EQ(current.Name(), c.Current);
        EXPECT_EQ(frxPrinters().PrinterIndex(), frxPrinters().IndexOf(c.Current));
        EXPECT_TRUE(current.Initialized());
        server->Stop();
        try {
            report.Pages.PrintTo(current, TfrxPrintSettings{});
            ADD_FAILURE() << "counted as printed";
        } catch (const EPrinter& e) {
            EXPECT_EQ(e.Message().rfind("无法连接打印服务，打印机“" + std::string(c.Current) + "”没有收到这次打印。", 0), 0u)
                << e.Message();
        }
        server->Start();
        if (c.Variable) unsetenv(c.Variable);
        DeleteFile(options);
    }
    EXPECT_EQ(server->JobsTaken(), 0);
}

}  // namespace

namespace {

// A dot-matrix report goes to the queue as raw text: with the server stopped it says so in
// the words of the graphic print; with the server back, the same print's text reaches the
// device.
TEST_F(PrintServer, ARawPrintTheServerDoesNotTakeSaysSoAsTheGraphicOne) {
    report.Report.DotMatrixReport = true;
    server->Stop();
    TfrxPrintSettings s;
    try {
        report.Pages.PrintTo(Queue(), s);
        ADD_FAILURE() << "counted as printed";
    } catch (const EPrinter& e) {
        EXPECT_EQ(e.Message(), PrintRefusalText(TTestPrintServer::Queue, TPrintRefusal::ServiceUnreachable));
    }
    server->Start();
    ASSERT_TRUE(report.Pages.PrintTo(Queue(), s));
    const std::vector<std::string> jobs = server->Received(1);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(Count(jobs.front(), "12.50"), 3) << jobs.front();
}

}  // namespace

namespace {

// A named paper of the queue has its own size, in millimetres as named, though the device
// holds it in whole points and measures it in whole device pixels (A4 read 209.9 x 297 mm,
// 20.99 cm in the designer): chosen for the view, in either orientation, and as the paper
// a new page takes from the printer. A custom size stays as given.
TEST_F(PrintServer, ANamedPaperHasItsNamedSize) {
    struct Case {
        const char* Name;
        int Paper;
        TPrinterOrientation Orientation;
        double Width, Height;
    };
    const Case cases[] = {
        {"A4", DMPAPER_A4, poPortrait, 210, 297},
        {"A4 turned", DMPAPER_A4, poLandscape, 297, 210},
        {"A5", 11, poPortrait, 148, 210},
        {"Letter", 1, poPortrait, 215.9, 279.4},
        {"custom", frxCustomPaperSize, poPortrait, 125, 160},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Queue().SetViewParams(c.Paper, 125, 160, c.Orientation);
        EXPECT_EQ(Queue().PaperSize, c.Paper);
        EXPECT_DOUBLE_EQ(Queue().PaperWidth, c.Width);
        EXPECT_DOUBLE_EQ(Queue().PaperHeight, c.Height);
        // The margins the device cannot print on stay within the paper.
        EXPECT_GE(Queue().RightMargin, 0);
        EXPECT_LT(Queue().LeftMargin + Queue().RightMargin, c.Width);
        if (c.Paper == frxCustomPaperSize) continue;
        TfrxReport owner(nullptr);
        auto* page = new TfrxReportPage(&owner);
        page->SetDefaults();
        EXPECT_EQ(page->PaperSize(), c.Paper);
        EXPECT_DOUBLE_EQ(page->PaperWidth(), c.Width);
        EXPECT_DOUBLE_EQ(page->PaperHeight(), c.Height);
    }
    Queue().SetViewParams(DMPAPER_A4, 0, 0, poPortrait);
}

}  // namespace
