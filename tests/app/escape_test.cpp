// Esc in every window of the clinic, each opened as the program opens it: the window closes
// as its 取消, 退出 or 关闭 (or, without one, its title bar) closes it, wherever the keyboard is,
// also in a field that filters its keys, without a beep or a word; a drop-down list or a
// calendar that is open takes the first Esc and closes alone.
#include "QueryFixture.h"

#include "app/forms/ChargeQueryForm.h"
#include "app/forms/DailyReportForm.h"
#include "app/forms/ItemListForm.h"
#include "app/forms/RightsForm.h"
#include "app/forms/VoidQueryForm.h"
#include "app/widgets/FlatButton.h"
#include "platform/ui/DBGrids.h"

#include <algorithm>
#include <functional>
#include <set>

namespace {

using H = TUiTestHarness;

// Adds one drug and two receipts of 2024-03-07 on top of the QueryWindows data: 240307001 in tb_sf
// and 240307002 in tb_zfsf. These give the charge query and void query grids a row, and
// double-clicking that row opens the two detail windows.
class EveryWindow : public QueryWindows {
protected:
    void SetUp() override {
        QueryWindows::SetUp();
        // The id returned here ties both receipts' lines to this drug.
        const int drug = AddDrug("阿莫西林", "AMXL", "10片", 8, 12.5, 100, 10, EncodeDate(2025, 1, 1));
        AddReceipt("tb_sf", "240307001", EncodeDate(2024, 3, 7), "张三", "李四", "内科", "tulvo", "普通收费", 0,
                   {{"药品项目", drug, "阿莫西林", 2, 12.5}});
        // The void query case searches its Edit1 for this number.
        AddReceipt("tb_zfsf", "240307002", EncodeDate(2024, 3, 7), "张三", "李四", "内科", "tulvo", "普通收费", 0,
                   {{"药品项目", drug, "阿莫西林", 1, 12.5}});
    }
};

// An empty name returns null, so "" in an EscCase means that step is skipped. A name the form
// lacks, or that is not a windowed control, throws, so a misspelt name fails the case instead of
// silently skipping its step.
TWinControl* Named(TCustomForm& Form, const char* Name) {
    if (!*Name) return nullptr;
    auto* control = dynamic_cast<TWinControl*>(Form.FindComponent(Name));
    if (!control) throw EUiTestFailure(Form.Name() + " has no control " + Name);
    return control;
}

// One row per window: how it is opened, what is clicked and typed before Esc, and which drop-down,
// if any, is opened first.
struct EscCase {
    const char* Name;
    const char* Class;
    bool Modal;                   // the program shows it modally (through Open)
    std::function<void()> Open;   // opens it as the program does
    const char* Field;            // clicked, and Typed typed into it, before Esc ("": none)
    const char* Typed;
    const char* DropDown;         // a box or date picker whose list or calendar is open first ("": none)
};

// Opens a non-modal window and pumps messages so it is showing before any key is sent to it.
void Show(const char* Class) {
    FindClinicWindow(Class)->Show();
    H::ProcessMessages();
}

// Each case runs its checks inside a handler. For a modal window the harness calls that handler
// while the window is open; for any other window the test calls it directly.
TEST_F(EveryWindow, EscClosesEveryWindowAsItsCloseOrCancelDoes) {
    const EscCase cases[] = {
        {"划价收费", "Tsfform", false, [] { Show("Tsfform"); }, "Edit5", "AM", ""},
        {"病人资料", "Tbrzlform", true, [] { FindClinicWindow("Tbrzlform")->ShowModal(); }, "Edit3", "30", "ComboBox1"},
        {"医生资料", "Tyszlform", false, [] { Show("Tyszlform"); }, "Edit2", "ZL", "ComboBox1"},
        {"科室设置", "Tkszlform", false, [] { Show("Tkszlform"); }, "Edit1", "内科", ""},
        {"收费项目类型设置", "Tllzlform", false, [] { Show("Tllzlform"); }, "Edit1", "", ""},
        {"收费项目单位设置", "Tdwzlform", false, [] { Show("Tdwzlform"); }, "Edit1", "盒", ""},
        {"收费项目设置", "Txmzlform", false, [] { Show("Txmzlform"); }, "DBGrid1", "", ""},
        {"新建收费项目", "Txjxmform", true,
         [] {
             // The modal window shows inside the click, where the handler registered with OnModal
             // sends Esc. The parent is closed afterwards so it does not stay open into later
             // cases.
             Show("Txmzlform");
             H::Click(xmzlform->Button1);
             xmzlform->Close();
         },
         "Edit5", "12.5", "ComboBox2"},
        {"编辑收费项目", "Tbqxmform", true,
         [] {
             Show("Txmzlform");
             H::Click(xmzlform->Button3);
             xmzlform->Close();
         },
         "Edit2", "AM", "ComboBox2"},
        {"输入查询条件", "Tcxsrform", true,
         [] {
             Show("Txmzlform");
             H::Click(xmzlform->Button4);
             xmzlform->Close();
         },
         "Edit1", "AM", ""},
        {"票据作废", "Tpjzfform", false, [] { Show("Tpjzfform"); }, "Edit1", "2403", ""},
        {"收费查询", "Tsfcxform", false, [] { Show("Tsfcxform"); }, "Edit5", "2403", "ComboBox1"},
        {"收费明细", "Tsfcxmxform", true,
         [] {
             // Checking CheckBox7 and entering the same number in Edit5 and Edit6 narrows the
             // query to receipt 240307001. Button1 runs the query, and double-clicking its row
             // opens the detail window modally.
             Show("Tsfcxform");
             sfcxform->CheckBox7->SetChecked(true);
             sfcxform->Edit5->SetText("240307001");
             sfcxform->Edit6->SetText("240307001");
             H::Click(sfcxform->Button1);
             H::DblClick(sfcxform->DBGrid1);
             sfcxform->Close();
         },
         "DBGrid1", "", ""},
        {"废票查询", "Tpjzfcxform", false, [] { Show("Tpjzfcxform"); }, "Edit1", "2403", ""},
        {"作废票据明细", "Tzfcxmxform", true,
         [] {
             Show("Tpjzfcxform");
             pjzfcxform->Edit1->SetText("240307002");
             H::Click(pjzfcxform->Button1);
             H::DblClick(pjzfcxform->DBGrid1);
             pjzfcxform->Close();
         },
         "DBGrid1", "", ""},
        {"每日报表", "Trbform", false, [] { Show("Trbform"); }, "DBGrid1", "", "DateTimePicker1"},
        {"项目消耗金额统计", "Txmxhtjform", false, [] { Show("Txmxhtjform"); }, "DBGrid1", "", "DateTimePicker2"},
        {"药品及检查项目消耗数量统计", "Typxhtjform", false, [] { Show("Typxhtjform"); }, "DBGrid1", "", "DateTimePicker1"},
        {"药品进销存一览", "Tjxcylform", false, [] { Show("Tjxcylform"); }, "Edit1", "AM", "DateTimePicker2"},
        {"药品缺货及失效查询", "Tqhsxcxform", false, [] { Show("Tqhsxcxform"); }, "DBGrid1", "", "DateTimePicker1"},
        {"药品项目入库", "Trkform", false, [] { Show("Trkform"); }, "Edit6", "5", "DateTimePicker1"},
        {"入库查询", "Trkcxform", false, [] { Show("Trkcxform"); }, "Edit1", "AM", "DateTimePicker2"},
        {"数据备份", "Tsjbfform", false, [] { Show("Tsjbfform"); }, "Edit1", "x", ""},
        {"数据恢复", "Tsjhfform", false, [] { Show("Tsjhfform"); }, "Edit1", "x", ""},
        {"数据整理", "Tsjzlform", false, [] { Show("Tsjzlform"); }, "", "", ""},
        {"用户资料", "Tuserform", true, [] { FindClinicWindow("Tuserform")->ShowModal(); }, "Edit1", "xw", ""},
        {"用户权限管理", "Tyhcxform", false, [] { Show("Tyhcxform"); }, "DBGrid1", "", "ComboBox1"},
        {"功能表", "Tgnbform", true,
         [] {
             Show("Tyhcxform");
             // Button2 opens the function table for the user named in ComboBox1.
             yhcxform->ComboBox1->SetText("tulvo");
             H::Click(yhcxform->Button2);
             yhcxform->Close();
         },
         "ListView1", "", ""},
        {"关于", "Taboutform", false, [] { Show("Taboutform"); }, "", "", ""},
        {"帮助", "Thintform", true,
         [] {
             Show("Trbform");
             // FlatButton1 of the daily report opens the help window modally.
             H::Click(rbform->FlatButton1);
             rbform->Close();
         },
         "Memo1", "", ""},
    };
    // Tested where they are used: the login (ClinicLoginExit, Esc ends the program as its
    // 取消 does), the print prompt (ReceiptPrompt), the start-charging prompt and the discount
    // window (EscCancelsTheStartPromptAndTheDiscountWindow), the candidate lists (their pick
    // tests). The main window closes the program: Esc leaves it alone.
    const std::set<std::string> elsewhere = {"Twqtdglzjmform", "Tdatamoduleform", "TLogoinForm", "Tprintform",
                                             "Tsftsform",      "Tyhsfform",       "Tbrzlhxform", "Txmzlhxform"};
    // Every window class in ClinicFormOrder must be either tried here or covered elsewhere, so a
    // new window cannot go untested.
    for (std::string_view name : ClinicFormOrder()) {
        const bool listed = std::any_of(std::begin(cases), std::end(cases), [&](const EscCase& c) { return c.Class == name; });
        EXPECT_TRUE(listed || elsewhere.count(std::string(name))) << name << " is not tried with Esc";
    }
    for (const EscCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCustomForm* form = FindClinicWindow(c.Class);
        ASSERT_NE(form, nullptr);
        bool reached = false;
        // An ASSERT inside this lambda only returns from the lambda, so the loop still checks
        // reached and Visible afterwards.
        auto esc = [&](TCustomForm& f) {
            reached = true;
            ASSERT_TRUE(f.Showing());
            if (TWinControl* box = Named(f, c.DropDown)) {
                // The point is 6 pixels in from the right edge at mid height, where the drop-down
                // arrow sits.
                H::Click(box, TPoint{box->Width() - 6, box->Height() / 2});   // its arrow
                ASSERT_TRUE(H::PopupOpen()) << "no list or calendar dropped down";
                H::TypeKey(VK_ESCAPE);
                EXPECT_FALSE(H::PopupOpen());
                // The first Esc may close only the popup. The window must stay up with no modal
                // result.
                EXPECT_TRUE(f.Showing()) << "the first Esc is the list's";
                EXPECT_EQ(f.ModalResult(), mrNone);
            }
            // The field is clicked, and text typed into it, so that Esc arrives while the field
            // has focus, including fields whose key filters could swallow it.
            TWinControl* field = Named(f, c.Field);
            if (field) {
                H::Click(field);
                if (*c.Typed) H::TypeText(field, c.Typed);
            }
            // Dialogs are cleared and the beep count is read only now, so the checks below measure
            // what Esc alone causes.
            harness->ClearDialogs();
            const int beeps = harness->Beeps();
            // With no field given, Esc goes to whatever control holds focus.
            if (field) H::TypeKey(field, VK_ESCAPE);
            else H::TypeKey(VK_ESCAPE);
            EXPECT_TRUE(harness->DialogTexts().empty()) << Joined(harness->DialogTexts());
            EXPECT_EQ(harness->Beeps(), beeps);
            // A modal window must end with mrCancel, the same result its cancel or close button
            // gives.
            if (c.Modal) EXPECT_EQ(f.ModalResult(), mrCancel);
        };
        // The handler is registered before Open because ShowModal blocks until the window closes;
        // Esc is sent from inside it.
        if (c.Modal) {
            harness->OnModal(c.Class, esc);
            c.Open();
        } else {
            c.Open();
            esc(*form);
            // Lets the close that Esc posted take effect before Visible is checked.
            H::ProcessMessages();
        }
        // Fails the case if the handler never ran, for example when Open never reached the modal
        // window.
        EXPECT_TRUE(reached);
        EXPECT_FALSE(form->Visible());
    }
}

}  // namespace
