// The windows with a period of dates, left created while the program runs past midnight:
// shown again on the new day, a period the user did not touch is the new day's, a date
// the user chose stays.
#include "PreviewCapture.h"
#include "QueryFixture.h"

#include "app/forms/AboutForm.h"
#include "app/forms/AmountStatsForm.h"
#include "app/forms/ChargeQueryForm.h"
#include "app/forms/DailyReportForm.h"
#include "app/forms/QuantityStatsForm.h"
#include "app/forms/ShortageForm.h"
#include "app/forms/StockInForm.h"
#include "app/forms/StockInQueryForm.h"
#include "app/forms/StockOverviewForm.h"
#include "app/forms/TodayDates.h"
#include "platform/ui/ComCtrls.h"

#include <functional>

namespace {

struct TPeriodWindow {
    const char* Name;
    std::function<TCustomForm*()> Form;
    std::function<TDateTimePicker*()> From, To;   // To: nullptr for a window of one date
    int ToDaysFromToday = 0;     // 药品入库's second picker is the expiry, two years on
    int FromDaysFromToday = 0;   // 缺货、有效期's one date is the expiry limit, a year on
};

const TPeriodWindow kWindows[] = {
    {"日报月报", [] { return rbform; }, [] { return rbform->DateTimePicker1; }, [] { return rbform->DateTimePicker2; }},
    {"收费查询", [] { return sfcxform; }, [] { return sfcxform->DateTimePicker1; },
     [] { return sfcxform->DateTimePicker2; }},
    {"项目统计", [] { return xmxhtjform; }, [] { return xmxhtjform->DateTimePicker1; },
     [] { return xmxhtjform->DateTimePicker2; }},
    {"药品统计", [] { return ypxhtjform; }, [] { return ypxhtjform->DateTimePicker1; },
     [] { return ypxhtjform->DateTimePicker2; }},
    {"入库查询", [] { return rkcxform; }, [] { return rkcxform->DateTimePicker1; },
     [] { return rkcxform->DateTimePicker2; }},
    {"进销存一览", [] { return jxcylform; }, [] { return jxcylform->DateTimePicker1; },
     [] { return jxcylform->DateTimePicker2; }},
    {"药品入库", [] { return rkform; }, [] { return rkform->DateTimePicker1; },
     [] { return rkform->DateTimePicker2; }, 730},
    {"缺货、有效期", [] { return qhsxcxform; }, [] { return qhsxcxform->DateTimePicker1; }, nullptr, 0, 365},
};

class Overnight : public QueryWindows {
protected:
    void SetUp() override {
        QueryWindows::SetUp();
        Now = EncodeDate(2024, 3, 7) + EncodeTime(23, 59, 0, 0);
        harness->SetClock([this] { return Now; });
    }
    static void ShowAgain(TCustomForm* form) {
        form->Show();
        H::ProcessMessages();
    }
    TDateTime Now = 0;
};

TEST_F(Overnight, AnUntouchedPeriodIsTheNewDaysWhenTheWindowIsShownAgain) {
    const TDateTime mar7 = EncodeDate(2024, 3, 7), mar8 = EncodeDate(2024, 3, 8), mar9 = EncodeDate(2024, 3, 9);
    for (const TPeriodWindow& w : kWindows) {
        SCOPED_TRACE(w.Name);
        TCustomForm* form = w.Form();
        ShowAgain(form);
        EXPECT_EQ(w.From()->Date(), IncDay(mar7, w.FromDaysFromToday));
        if (w.To) {
            EXPECT_EQ(w.To()->Date(), IncDay(mar7, w.ToDaysFromToday));
        }
        form->Close();
        H::ProcessMessages();
    }
    // Past midnight, and again a day later without the window being closed in between.
    for (TDateTime day : {mar8, mar9}) {
        Now = day + EncodeTime(0, 1, 0, 0);
        for (const TPeriodWindow& w : kWindows) {
            SCOPED_TRACE(std::string(w.Name) + " " + DateToStr(day));
            TCustomForm* form = w.Form();
            ShowAgain(form);
            EXPECT_EQ(w.From()->Date(), IncDay(day, w.FromDaysFromToday));
            if (w.To) {
                EXPECT_EQ(w.To()->Date(), IncDay(day, w.ToDaysFromToday));
            }
            form->Hide();
            H::ProcessMessages();
        }
    }
}

// A window left open overnight behind another one: the click that brings it back on the
// new day shows the new day's dates.
TEST_F(Overnight, AWindowLeftOpenOvernightIsTheNewDaysWhenBroughtBack) {
    const TDateTime mar8 = EncodeDate(2024, 3, 8);
    for (const TPeriodWindow& w : kWindows) {
        SCOPED_TRACE(w.Name);
        Now = EncodeDate(2024, 3, 7) + EncodeTime(23, 59, 0, 0);
        TCustomForm* form = w.Form();
        ShowAgain(form);
        ShowAgain(aboutform);
        ASSERT_EQ(Screen->ActiveForm(), aboutform);
        Now = mar8 + EncodeTime(7, 30, 0, 0);
        H::Click(w.From());
        ASSERT_EQ(Screen->ActiveForm(), form);
        EXPECT_EQ(w.From()->Date(), IncDay(mar8, w.FromDaysFromToday));
        if (w.To) {
            EXPECT_EQ(w.To()->Date(), IncDay(mar8, w.ToDaysFromToday));
        }
        aboutform->Close();
        form->Close();
        H::ProcessMessages();
    }
}

// The user types a start date of the period (the one date of 缺货、有效期); the next day it
// stays, the untouched end moves.
TEST_F(Overnight, ADateTheUserChoseStays) {
    const TDateTime mar1 = EncodeDate(2024, 3, 1), mar8 = EncodeDate(2024, 3, 8);
    for (const TPeriodWindow& w : kWindows) {
        SCOPED_TRACE(w.Name);
        TCustomForm* form = w.Form();
        ShowAgain(form);
        H::Click(w.From());
        ASSERT_EQ(H::FocusedControl(), w.From());
        H::TypeKey(w.From(), VK_HOME);
        H::TypeText(w.From(), "20240301");
        ASSERT_EQ(w.From()->Date(), mar1);
        form->Close();
        H::ProcessMessages();
    }
    Now = mar8 + EncodeTime(8, 0, 0, 0);
    for (const TPeriodWindow& w : kWindows) {
        SCOPED_TRACE(w.Name);
        ShowAgain(w.Form());
        EXPECT_EQ(w.From()->Date(), mar1);
        if (w.To) {
            EXPECT_EQ(w.To()->Date(), IncDay(mar8, w.ToDaysFromToday));
        }
    }
}

// 药品入库 made before midnight and first shown after it books the delivery on the new day.
TEST_F(Overnight, AStockInAfterMidnightIsBookedOnTheNewDay) {
    const TDateTime mar8 = EncodeDate(2024, 3, 8);
    AddDrug("阿莫西林", "AMXL", "10片", 8, 12.5, 10, 2, 0);
    Now = mar8 + EncodeTime(0, 5, 0, 0);
    ShowAgain(rkform);
    EXPECT_EQ(rkform->DateTimePicker1->Date(), mar8);
    H::Click(rkform->Edit1);
    H::TypeText(rkform->Edit1, "AMXL");
    H::TypeKey(rkform->Edit1, VK_RETURN);
    ASSERT_EQ(rkform->Edit1->Text(), "阿莫西林");
    H::Click(rkform->Edit6);
    H::TypeText(rkform->Edit6, "5");
    harness->ClearDialogs();
    H::Click(rkform->Button1);
    EXPECT_EQ(harness->DialogTexts(), std::vector<std::string>{"入库成功!"});
    EXPECT_EQ(Rows("select 入库日期,入库数量 from tb_yprk"), std::vector<std::string>{DateToStr(mar8) + "|5"});
}

// A window left open and in front over midnight: its untouched dates move to the new day
// within the minute, without the window being shown or brought back.
TEST_F(Overnight, AWindowLeftOpenInFrontFollowsTheDay) {
    const TDateTime mar8 = EncodeDate(2024, 3, 8);
    for (const TPeriodWindow& w : kWindows) {
        SCOPED_TRACE(w.Name);
        Now = EncodeDate(2024, 3, 7) + EncodeTime(23, 59, 40, 0);
        TCustomForm* form = w.Form();
        ShowAgain(form);
        ASSERT_EQ(Screen->ActiveForm(), form);
        Now = mar8 + EncodeTime(0, 0, 24, 0);
        H::ElapseTime(TTodayDates::MaxWaitMs);
        ASSERT_EQ(Screen->ActiveForm(), form);
        EXPECT_EQ(w.From()->Date(), IncDay(mar8, w.FromDaysFromToday));
        if (w.To) {
            EXPECT_EQ(w.To()->Date(), IncDay(mar8, w.ToDaysFromToday));
        }
        form->Close();
        H::ProcessMessages();
    }
}

// 药品入库 opened and the drug picked before midnight, 确定 clicked right after it (before
// the box has moved): the delivery is booked on the new day, the box shows it, and so does
// the next booking in the same window.
TEST_F(Overnight, AStockInPickedBeforeMidnightAndSavedAfterIsBookedOnTheNewDay) {
    const TDateTime mar8 = EncodeDate(2024, 3, 8);
    AddDrug("阿莫西林", "AMXL", "10片", 8, 12.5, 10, 2, 0);
    auto book = [this](const char* quantity) {
        H::Click(rkform->Edit1);
        H::TypeText(rkform->Edit1, "AMXL");
        H::TypeKey(rkform->Edit1, VK_RETURN);
        ASSERT_EQ(rkform->Edit1->Text(), "阿莫西林");
        H::Click(rkform->Edit6);
        H::TypeText(rkform->Edit6, quantity);
    };
    Now = EncodeDate(2024, 3, 7) + EncodeTime(23, 59, 40, 0);
    ShowAgain(rkform);
    book("5");
    Now = mar8 + EncodeTime(0, 0, 0, 300);
    harness->ClearDialogs();
    H::Click(rkform->Button1);
    EXPECT_EQ(harness->DialogTexts(), std::vector<std::string>{"入库成功!"});
    EXPECT_EQ(rkform->DateTimePicker1->Date(), mar8);
    book("3");
    H::Click(rkform->Button1);
    EXPECT_EQ(Rows("select 入库日期,入库数量 from tb_yprk order by rowid"),
              (std::vector<std::string>{DateToStr(mar8) + "|5", DateToStr(mar8) + "|3"}));
}

// The daily report and the charge query asked right after midnight, in a window open since
// the day before: they list the new day's receipts. The daily report listed before midnight
// and printed after it names the day it lists, although its boxes have moved on.
TEST_F(Overnight, QueriesAskedAfterMidnightListTheNewDay) {
    const TDateTime mar7 = EncodeDate(2024, 3, 7), mar8 = EncodeDate(2024, 3, 8);
    AddReceipt("tb_sf", "240307001", mar7, "王五", "李四", "内科", "tulvo", "普通收费", 0,
               {{"检查项目", 1, "血常规", 1, 15, "检查费"}});
    AddReceipt("tb_sf", "240308001", mar8, "张三", "李四", "内科", "tulvo", "普通收费", 0,
               {{"检查项目", 1, "血常规", 2, 15, "检查费"}});
    Now = mar7 + EncodeTime(23, 59, 50, 0);
    ShowAgain(rbform);
    H::Click(rbform->Button1);
    EXPECT_EQ(RowsOf(*rbform->ADOQuery1, {"票据号"}), std::vector<std::string>{"240307001"});
    Now = mar8 + EncodeTime(0, 0, 30, 0);
    H::ElapseTime(TTodayDates::MaxWaitMs);
    ASSERT_EQ(rbform->DateTimePicker1->Date(), mar8);
    TPreviewCapture printed;
    CapturePreview(*harness, printed);
    H::Click(rbform->Button3);
    EXPECT_TRUE(printed.Has("所属时段:2024-3-7 至 2024-3-7")) << printed.Dump();
    EXPECT_TRUE(printed.Has("240307001")) << printed.Dump();
    rbform->Close();
    H::ProcessMessages();

    Now = mar7 + EncodeTime(23, 59, 50, 0);
    ShowAgain(rbform);
    Now = mar8 + EncodeTime(0, 0, 1, 0);
    H::Click(rbform->Button1);
    EXPECT_EQ(RowsOf(*rbform->ADOQuery1, {"票据号"}), std::vector<std::string>{"240308001"});
    EXPECT_EQ(rbform->Label3->Caption(), "应收合计:30.00");
    rbform->Close();
    H::ProcessMessages();

    Now = mar7 + EncodeTime(23, 59, 50, 0);
    ShowAgain(sfcxform);
    H::Click(sfcxform->CheckBox8);
    ASSERT_TRUE(sfcxform->CheckBox8->Checked());
    Now = mar8 + EncodeTime(0, 0, 1, 0);
    H::Click(sfcxform->Button1);
    EXPECT_EQ(RowsOf(*sfcxform->ADOQuery1, {"票据号"}), std::vector<std::string>{"240308001"});
}

}  // namespace
