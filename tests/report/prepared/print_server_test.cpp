// Printing on a real print queue of the test's own (cupsd with a raw queue whose bytes come
// back): the job reaches the queue as PDF with the chosen pages and copies, a file chosen for
// one print serves that print only, and a print the server does not take fails with the
// server's reason instead of counting as printed.
#include <gtest/gtest.h>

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

// A print the server does not take fails with the server's reason, and nothing reaches the
// queue's device.
TEST_F(PrintServer, APrintTheServerDoesNotTakeFailsWithItsReason) {
    struct Case {
        const char* What;
        std::function<void(TTestPrintServer&)> Break;
        std::function<void(TTestPrintServer&)> Mend;
        std::string Words;
        std::string Reason;   // in the words, after the server's own text
    };
    const Case cases[] = {
        {"the queue refuses jobs", [](TTestPrintServer& s) { s.Reject("纸用完了"); },
         [](TTestPrintServer& s) { s.Accept(); }, "打印机“TestQ”没有接受这次打印：", "（纸用完了）"},
        {"the server is stopped", [](TTestPrintServer& s) { s.Stop(); }, [](TTestPrintServer& s) { s.Start(); },
         "无法连接打印服务，打印机“TestQ”没有收到这次打印：", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        c.Break(*server);
        TfrxPrintSettings s;
        try {
            report.Pages.PrintTo(Queue(), s);
            ADD_FAILURE() << "counted as printed";
        } catch (const EPrinter& e) {
            EXPECT_EQ(e.Message().rfind(c.Words, 0), 0u) << e.Message();
            EXPECT_GT(e.Message().size(), c.Words.size() + c.Reason.size()) << "the server's reason follows";
            EXPECT_NE(e.Message().find(c.Reason), std::string::npos) << e.Message();
        }
        c.Mend(*server);
        // Mended, the same print goes through.
        ASSERT_TRUE(report.Pages.PrintTo(Queue(), s));
        const std::vector<std::string> jobs = server->Received(1);
        ASSERT_EQ(jobs.size(), 1u) << "only the print after the mend reached the device";
        EXPECT_EQ(Count(TPdfText(jobs.front()).Text, "12.50"), 3);
        server.reset();
        server = std::make_unique<TTestPrintServer>();
    }
}

}  // namespace

namespace {

// A dot-matrix report goes to the queue as raw text: with the server stopped it says so in
// the words of the graphic print, with the reason after them; with the server back, the
// same print's text reaches the device.
TEST_F(PrintServer, ARawPrintTheServerDoesNotTakeSaysSoAsTheGraphicOne) {
    report.Report.DotMatrixReport = true;
    server->Stop();
    TfrxPrintSettings s;
    try {
        report.Pages.PrintTo(Queue(), s);
        ADD_FAILURE() << "counted as printed";
    } catch (const EPrinter& e) {
        const std::string words = "无法连接打印服务，打印机“TestQ”没有收到这次打印：";
        EXPECT_EQ(e.Message().rfind(words, 0), 0u) << e.Message();
        EXPECT_GT(e.Message().size(), words.size()) << "the server's reason follows";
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
