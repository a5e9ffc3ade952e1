// Where the keyboard goes after a modal form or a message box: to the control the program
// focused, also when it did so while its window was disabled by the modal form.
#include "UiFixture.h"

namespace {

const char* kEntryForm = R"(object Form1: TProbeForm
  Caption = '收费'
  ClientWidth = 300
  ClientHeight = 120
  object Code: TEdit
    Left = 8
    Top = 8
    TabOrder = 0
  end
  object Received: TEdit
    Left = 8
    Top = 40
    TabOrder = 1
  end
end
)";

const char* kPromptForm = R"(object Form2: TProbeForm
  BorderStyle = bsToolWindow
  Caption = '提示'
  ClientWidth = 200
  ClientHeight = 80
  object Field: TEdit
    Left = 8
    Top = 8
    TabOrder = 0
  end
  object OkB: TButton
    Left = 8
    Top = 40
    Caption = '确定'
    TabOrder = 1
  end
end
)";

// Types Text where the keyboard focus is, as a user does.
void TypeAtFocus(const std::string& Text) {
    TWinControl* focused = TUiTestHarness::FocusedControl();
    ASSERT_NE(focused, nullptr) << "no control has the keyboard focus";
    TUiTestHarness::TypeText(focused, Text);
}

}  // namespace

class FocusTest : public UiTest {};

// The prompt's OK button moves the focus of the window underneath and closes the prompt;
// the order of the two and the way the focus is given must not matter.
TEST_F(FocusTest, ControlFocusedWhileItsWindowIsDisabledGetsTheKeysAfterTheModalForm) {
    enum TWay { SetFocusAfterClose, SetFocusBeforeClose, ActiveControlAfterClose };
    struct {
        const char* Name;
        TWay Way;
    } cases[] = {{"SetFocus after Close", SetFocusAfterClose},
                 {"SetFocus before Close", SetFocusBeforeClose},
                 {"ActiveControl after Close", ActiveControlAfterClose}};
    for (auto& c : cases) {
        auto entry = MakeForm(kEntryForm);
        auto* code = Find<TEdit>(entry.get(), "Code");
        auto* received = Find<TEdit>(entry.get(), "Received");
        entry->Show();
        code->SetFocus();
        auto prompt = MakeForm(kPromptForm);
        auto* ok = Find<TButton>(prompt.get(), "OkB");
        TCustomForm* p = prompt.get();
        const TWay way = c.Way;
        ok->OnClick = [&, p, way](TObject*) {
            received->SetText("45.00");   // prefilled with the amount due; typing replaces it
            if (way == SetFocusBeforeClose) received->SetFocus();
            p->Close();
            if (way == SetFocusAfterClose) received->SetFocus();
            if (way == ActiveControlAfterClose) entry->SetActiveControl(received);
        };
        Harness.OnModal([](TCustomForm& f) { TUiTestHarness::Click(Find<TControl>(&f, "OkB")); });
        prompt->ShowModal();
        EXPECT_EQ(TUiTestHarness::FocusedControl(), received) << c.Name;
        EXPECT_EQ(entry->ActiveControl(), received) << c.Name;
        TypeAtFocus("50");
        EXPECT_EQ(received->Text(), "50") << c.Name;
        EXPECT_EQ(code->Text(), "") << c.Name;
    }
}

// A message box shown from a modal tool window: when it closes, the window system may hand
// the activation to another window (the disabled one underneath); the keys still go to the
// field that had them.
TEST_F(FocusTest, MessageBoxGivesTheKeyboardBackToTheWindowItWasShownFrom) {
    auto entry = MakeForm(kEntryForm);
    entry->Show();
    auto prompt = MakeForm(kPromptForm);
    auto* field = Find<TEdit>(prompt.get(), "Field");
    field->OnKeyPress = [&](TObject*, char32_t& Key) {
        if (Key >= '0' && Key <= '9') {
            Key = 0;
            Application->MessageBox("请输入拼音字母后按Enter键!", "提示", MB_OK);
        }
    };
    TProbeForm* e = entry.get();
    Harness.Answer([e](const TDialogRequest&) {
        e->BringToFront();   // what a window manager may do when the box goes away
        TUiTestHarness::ProcessMessages();
        TDialogAnswer a;
        a.Result = IDOK;
        return a;
    });
    std::string typed;
    Harness.OnModal([&](TCustomForm& f) {
        TUiTestHarness::TypeText(field, "1");
        TypeAtFocus("AM");
        typed = field->Text();
        f.SetModalResult(mrOk);
    });
    prompt->ShowModal();
    EXPECT_EQ(typed, "AM");
    EXPECT_EQ(Harness.DialogTexts(), (std::vector<std::string>{"请输入拼音字母后按Enter键!"}));
}

namespace {

const char* kChoiceForm = R"(object Form3: TProbeForm
  BorderStyle = bsDialog
  Caption = '提示'
  ClientWidth = 320
  ClientHeight = 90
  object Field: TEdit
    Left = 8
    Top = 8
    TabOrder = 0
  end
  object OkB: TButton
    Left = 8
    Top = 50
    Caption = '确定'
    Default = True
    ModalResult = 1
    TabOrder = 1
    OnClick = ButtonClick
  end
  object OtherB: TButton
    Left = 108
    Top = 50
    Caption = '其它'
    ModalResult = 6
    TabOrder = 2
    OnClick = ButtonClick
  end
  object CancelB: TButton
    Left = 208
    Top = 50
    Caption = '取消'
    Cancel = True
    ModalResult = 2
    TabOrder = 3
    OnClick = ButtonClick
  end
end
)";

}  // namespace

// Every showing of a modal form starts on the control it started on the first time (the
// first in tab order, or the active control its resource names), whatever control the last
// showing ended on; a control the program focuses before the showing (OnShow) still wins.
// The next showing used to start on the button clicked last, and Enter clicked it again.
TEST_F(FocusTest, AModalFormShownAgainStartsWhereItsFirstShowingStarted) {
    struct Case {
        const char* Name;
        const char* ActiveControl;   // the resource's, or none
        const char* FocusedOnShow;   // by OnShow, or none
        const char* Start;
    } cases[] = {{"first in tab order", nullptr, nullptr, "Field"},
                 {"the resource's active control", "OkB", nullptr, "OkB"},
                 {"focused by OnShow", nullptr, "CancelB", "CancelB"}};
    auto entry = MakeForm(kEntryForm);
    entry->Show();
    for (const Case& c : cases) {
        std::string text = kChoiceForm;
        if (c.ActiveControl)
            text.insert(text.find("  ClientWidth"), std::string("  ActiveControl = ") + c.ActiveControl + "\n");
        auto form = MakeForm(text);
        TProbeForm* f = form.get();
        if (c.FocusedOnShow) f->OnShow = [f, &c](TObject*) { Find<TWinControl>(f, c.FocusedOnShow)->SetFocus(); };
        std::vector<std::string> starts;
        for (int showing = 0; showing < 3; ++showing) {
            Harness.OnModal([&](TCustomForm&) {
                TWinControl* focused = TUiTestHarness::FocusedControl();
                starts.push_back(focused ? focused->Name() : "");
                TUiTestHarness::Click(Find<TControl>(f, "OtherB"));
            });
            EXPECT_EQ(f->ShowModal(), 6) << c.Name;
        }
        EXPECT_EQ(starts, std::vector<std::string>(3, c.Start)) << c.Name;
    }
}

// A button that disables itself while its work runs keeps the keyboard on its window: Enter
// typed meanwhile clicks no other button (the default is the disabled one), Esc clicks the
// cancel button, and once the work is over the button has the keyboard again, unless the
// user put it elsewhere meanwhile. The platform handed it on to the next button, whose
// Enter then ran, and nothing gave it back.
TEST_F(FocusTest, AFocusedButtonDisabledWhileItsWorkRunsKeepsTheKeyboardAndGetsItBack) {
    struct Case {
        const char* Name;
        bool ClickFieldMeanwhile;
        const char* After;
    } cases[] = {{"nothing else meanwhile", false, "OkB"}, {"a click into the field meanwhile", true, "Field"}};
    for (const Case& c : cases) {
        auto form = MakeForm(kChoiceForm);
        TProbeForm* f = form.get();
        auto* ok = Find<TButton>(f, "OkB");
        ok->SetModalResult(0);
        std::string focusedAfter;
        ok->OnClick = [&](TObject*) {
            f->Log.push_back("work");
            ok->SetEnabled(false);
            TUiTestHarness::TypeKey(VK_RETURN);
            if (c.ClickFieldMeanwhile) TUiTestHarness::Click(Find<TControl>(f, "Field"));
            ok->SetEnabled(true);
            TWinControl* focused = TUiTestHarness::FocusedControl();
            focusedAfter = focused ? focused->Name() : "";
        };
        f->Show();
        TUiTestHarness::Click(ok);
        EXPECT_EQ(f->Log, std::vector<std::string>{"work"}) << c.Name;
        EXPECT_EQ(focusedAfter, c.After) << c.Name;
        ok->OnClick = nullptr;
        ok->SetEnabled(false);
        TUiTestHarness::TypeKey(VK_ESCAPE);
        EXPECT_EQ(f->Log, (std::vector<std::string>{"work", "click CancelB"})) << c.Name;
    }
}

// A group of radio buttons is one tab stop, its checked button: Tab from it goes on past the
// group, Shift+Tab comes back to the checked one. Tab used to walk through the choices.
TEST_F(FocusTest, ARadioGroupIsOneTabStop) {
    auto form = MakeForm(R"(object Form4: TProbeForm
  ClientWidth = 300
  ClientHeight = 80
  object R1: TRadioButton
    Left = 8
    Top = 8
    Caption = '打印'
    Checked = True
    TabOrder = 0
    TabStop = True
  end
  object R2: TRadioButton
    Left = 100
    Top = 8
    Caption = '预览'
    TabOrder = 1
  end
  object R3: TRadioButton
    Left = 200
    Top = 8
    Caption = '设计'
    TabOrder = 2
  end
  object OkB: TButton
    Left = 8
    Top = 40
    Caption = '确定'
    TabOrder = 3
  end
end
)");
    form->Show();
    auto* r2 = Find<TRadioButton>(form.get(), "R2");
    auto* ok = Find<TButton>(form.get(), "OkB");
    EXPECT_EQ(TUiTestHarness::FocusedControl(), Find<TRadioButton>(form.get(), "R1"));
    TUiTestHarness::TypeKey(VK_TAB);
    EXPECT_EQ(TUiTestHarness::FocusedControl(), ok);
    TUiTestHarness::Click(r2);
    TUiTestHarness::TypeKey(VK_TAB);
    EXPECT_EQ(TUiTestHarness::FocusedControl(), ok);
    TUiTestHarness::TypeKey(VK_TAB, ssShift);
    EXPECT_EQ(TUiTestHarness::FocusedControl(), r2);
    EXPECT_TRUE(r2->Checked());
}

// The control holding the keyboard is drawn marked, however it got the keyboard (here the
// program's SetFocus): the platform's style marked it only after a Tab of its own.
TEST_F(FocusTest, TheControlHoldingTheKeyboardIsMarked) {
    auto form = MakeForm(kChoiceForm);
    form->Show();
    auto* field = Find<TWinControl>(form.get(), "Field");
    for (const char* name : {"OkB", "OtherB"}) {
        auto* button = Find<TWinControl>(form.get(), name);
        button->SetFocus();
        TBitmap focused, unfocused;
        ASSERT_TRUE(TUiTestHarness::Grab(button, focused));
        field->SetFocus();
        ASSERT_TRUE(TUiTestHarness::Grab(button, unfocused));
        int differ = 0;
        for (int y = 0; y < focused.Height(); ++y)
            for (int x = 0; x < focused.Width(); ++x) differ += focused.Pixel(x, y) != unfocused.Pixel(x, y);
        EXPECT_GT(differ, 0) << name << " looks the same with the keyboard and without it";
    }
}
