// Modality, closing, the exception boundary, Terminate before Run, message boxes and the
// dialogs seam.
#include "UiFixture.h"

#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/QtPeer.h"
#include "platform/ui/Shell.h"

#include <QGuiApplication>
#include <functional>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

const char* kDialogForm = R"(object Form1: TProbeForm
  Caption = '提示'
  ClientWidth = 200
  ClientHeight = 100
  Position = poScreenCenter
  OnShow = FormShow
  OnCloseQuery = FormCloseQuery
  OnClose = FormClose
  object OkB: TButton
    Left = 8
    Top = 8
    Caption = '确定'
    ModalResult = 1
  end
  object CancelB: TButton
    Left = 100
    Top = 8
    Caption = '取消'
    ModalResult = 2
  end
  object FailB: TButton
    Left = 8
    Top = 50
    Caption = 'Fail'
    OnClick = FailClick
  end
end
)";

bool WidgetEnabled(TControl* c);

}  // namespace

class ModalTest : public UiTest {};

TEST_F(ModalTest, ShowModalReturnsTheButtonsModalResult) {
    struct {
        const char* Button;
        int Expected;
    } cases[] = {{"OkB", mrOk}, {"CancelB", mrCancel}};
    for (auto& c : cases) {
        auto form = MakeForm(kDialogForm);
        const char* name = c.Button;
        Harness.OnModal("TProbeForm", [name](TCustomForm& f) { TUiTestHarness::Click(Find<TControl>(&f, name)); });
        EXPECT_EQ(form->ShowModal(), c.Expected) << name;
        EXPECT_FALSE(form->Visible());
        EXPECT_EQ(form->Log, (std::vector<std::string>{"show", "closequery yes", "close"}));
    }
}

TEST_F(ModalTest, CloseQueryKeepsTheModalFormOpenUntilItAgrees) {
    auto form = MakeForm(kDialogForm);
    form->AllowClose = false;
    // The first driver's click is refused; the loop starts again and the second driver
    // finds the form still open with ModalResult back to none.
    Harness.OnModal([](TCustomForm& f) { TUiTestHarness::Click(Find<TControl>(&f, "OkB")); });
    Harness.OnModal([](TCustomForm& f) {
        auto* probe = static_cast<TProbeForm*>(&f);
        EXPECT_TRUE(f.Visible());
        EXPECT_EQ(f.ModalResult(), mrNone);
        probe->AllowClose = true;
        f.Close();   // a modal form's Close means mrCancel
    });
    EXPECT_EQ(form->ShowModal(), mrCancel);
    EXPECT_EQ(form->Log, (std::vector<std::string>{"show", "closequery no", "closequery yes", "close"}));
}

TEST_F(ModalTest, WindowsOpenedInsideAModalFormAreUsable) {
    auto main = MakeForm(kDialogForm);
    main->Show();
    auto modal = MakeForm(kDialogForm);
    std::unique_ptr<TProbeForm> inner;
    bool mainEnabledDuring = true, innerEnabled = false;
    Harness.OnModal([&](TCustomForm& f) {
        // The form that was there when ShowModal began is disabled...
        mainEnabledDuring = WidgetEnabled(main.get());
        // ...a window opened now is not, and its buttons work.
        inner = MakeForm(kDialogForm);
        inner->Show();
        innerEnabled = WidgetEnabled(inner.get());
        inner->Log.clear();
        auto* fail = Find<TButton>(inner.get(), "OkB");
        fail->OnClick = [&](TObject*) { inner->Log.push_back("inner click"); };
        TUiTestHarness::Click(fail);
        // A nested modal form inside works and returns to this one.
        auto nested = MakeForm(kDialogForm);
        Harness.OnModal([](TCustomForm& n) { TUiTestHarness::Click(Find<TControl>(&n, "OkB")); });
        EXPECT_EQ(nested->ShowModal(), mrOk);
        EXPECT_TRUE(WidgetEnabled(&f));
        TUiTestHarness::Click(Find<TControl>(&f, "CancelB"));
    });
    EXPECT_EQ(modal->ShowModal(), mrCancel);
    EXPECT_FALSE(mainEnabledDuring);
    EXPECT_TRUE(innerEnabled);
    EXPECT_EQ(inner->Log, (std::vector<std::string>{"inner click"}));
    EXPECT_TRUE(WidgetEnabled(main.get()));
}

// A modal form belongs to the window it came from (its window is transient for that one),
// so the window manager keeps it above: a click on the disabled window underneath raised
// that window over the modal form, which then could not be seen. A modal form opened from
// a modal form belongs to that one.
TEST_F(ModalTest, AModalFormBelongsToTheWindowItCameFrom) {
    auto main = MakeForm(kDialogForm);
    auto other = MakeForm(kDialogForm);
    other->Show();
    main->Show();   // shown last, it is the active window
    ASSERT_EQ(Screen->ActiveForm(), main.get());
    auto modal = MakeForm(kDialogForm);
    auto nested = MakeForm(kDialogForm);
    auto windowOf = [](TCustomForm* f) { return WidgetOf(f)->windowHandle(); };
    QWindow* modalOwner = nullptr;
    QWindow* nestedOwner = nullptr;
    Harness.OnModal([&](TCustomForm& f) {
        modalOwner = windowOf(&f)->transientParent();
        Harness.OnModal([&](TCustomForm& n) {
            nestedOwner = windowOf(&n)->transientParent();
            TUiTestHarness::Click(Find<TControl>(&n, "OkB"));
        });
        nested->ShowModal();
        TUiTestHarness::Click(Find<TControl>(&f, "OkB"));
    });
    EXPECT_EQ(modal->ShowModal(), mrOk);
    EXPECT_EQ(modalOwner, windowOf(main.get()));
    EXPECT_EQ(nestedOwner, windowOf(modal.get()));
}

// A window under a modal form takes no input: a click on it (which the window manager lets
// through, activating the window) reaches none of its controls and opens no pop-up menu, and
// the modal form gets the keyboard back. The modal form stands above a window that its
// owner keeps above itself (SetPopupParent), so that the window manager keeps it on top
// when that window is clicked.
TEST_F(ModalTest, AWindowUnderAModalFormTakesNoInput) {
    auto main = MakeForm(kDialogForm);
    auto side = MakeForm(kDialogForm);
    side->SetPopupParent(main.get());
    auto* box = new TPaintBox(side.get());
    box->SetParent(side.get());
    box->SetBounds(0, 75, 200, 25);
    auto* menu = new TPopupMenu(side.get());
    box->SetPopupMenu(menu);
    std::vector<std::string> input;
    box->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { input.push_back("down"); };
    box->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { input.push_back("up"); };
    side->Show();
    main->Show();
    TUiTestHarness::Click(box);
    ASSERT_EQ(input, (std::vector<std::string>{"down", "up"}));   // the box takes clicks
    input.clear();
    main->Show();
    auto modal = MakeForm(kDialogForm);
    int popups = 0;
    QWindow* owner = nullptr;
    QWindow* focused[2] = {};
    Harness.OnModal([&](TCustomForm& f) {
        owner = WidgetOf(&f)->windowHandle()->transientParent();
        Harness.OnPopup([&](TPopupMenu&, TPoint) { ++popups; });
        int i = 0;
        for (TMouseButton button : {mbLeft, mbRight}) {
            TUiTestHarness::Click(box, std::nullopt, button);
            focused[i++] = QGuiApplication::focusWindow();
        }
        TUiTestHarness::Click(Find<TControl>(&f, "OkB"));
    });
    EXPECT_EQ(modal->ShowModal(), mrOk);
    EXPECT_EQ(owner, WidgetOf(side.get())->windowHandle());
    EXPECT_TRUE(input.empty()) << input.front();
    EXPECT_EQ(popups, 0);
    for (QWindow* w : focused) EXPECT_EQ(w, WidgetOf(modal.get())->windowHandle());
    // Afterwards the window takes clicks again.
    TUiTestHarness::Click(box);
    EXPECT_EQ(input, (std::vector<std::string>{"down", "up"}));
}

// A form placed inside another window is a part of that window, not a window of its own:
// inside the modal form it takes clicks; inside a window the modal form disables it goes
// with that window.
TEST_F(ModalTest, AFormInsideTheModalFormTakesInput) {
    auto main = MakeForm(kDialogForm);
    auto inMain = MakeForm(kDialogForm);
    inMain->SetBorderStyle(bsNone);
    inMain->SetParent(main.get());
    inMain->Show();
    main->Show();
    auto modal = MakeForm(kDialogForm);
    auto inModal = MakeForm(kDialogForm);
    inModal->SetBorderStyle(bsNone);
    inModal->SetParent(modal.get());
    inModal->SetBounds(0, 40, 200, 60);
    inModal->Show();
    EXPECT_EQ(inModal->Top(), 40) << "placed inside a window, a form is not centred on the screen";
    bool inModalEnabled = false;
    bool inMainReachable = true;
    Harness.OnModal([&](TCustomForm& f) {
        inModalEnabled = WidgetOf(inModal.get())->isEnabled();
        inMainReachable = WidgetOf(inMain.get())->isEnabled();
        auto* ok = Find<TButton>(inModal.get(), "OkB");
        ok->SetModalResult(mrNone);
        ok->OnClick = [&](TObject*) { inModal->Log.push_back("inner click"); };
        inModal->Log.clear();
        TUiTestHarness::Click(ok);
        TUiTestHarness::Click(Find<TControl>(&f, "CancelB"));
    });
    EXPECT_EQ(modal->ShowModal(), mrCancel);
    EXPECT_TRUE(inModalEnabled);
    EXPECT_FALSE(inMainReachable);
    EXPECT_EQ(inModal->Log, (std::vector<std::string>{"inner click"}));
    EXPECT_TRUE(WidgetOf(inMain.get())->isEnabled());
    inModal.reset();
    inMain.reset();
}

TEST_F(ModalTest, MessageBoxInsideAModalFormAnswersAndReturns) {
    auto form = MakeForm(kDialogForm);
    int answer = 0;
    auto* ok = Find<TButton>(form.get(), "OkB");
    ok->SetModalResult(mrNone);
    ok->OnClick = [&](TObject*) {
        answer = Application->MessageBox("收费成功，打印票据？", "提示", MB_OKCANCEL | MB_ICONQUESTION);
        if (answer == IDOK) form->SetModalResult(mrOk);
    };
    Harness.AnswerMessage(IDOK);
    Harness.OnModal([&](TCustomForm& f) { TUiTestHarness::Click(Find<TControl>(&f, "OkB")); });
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_EQ(answer, IDOK);
    ASSERT_EQ(Harness.Dialogs().size(), 1u);
    EXPECT_EQ(Harness.Dialogs()[0].Text, "收费成功，打印票据？");
    EXPECT_EQ(Harness.Dialogs()[0].Caption, "提示");
    EXPECT_EQ(Harness.Dialogs()[0].Flags, MB_OKCANCEL | MB_ICONQUESTION);
}

TEST_F(ModalTest, ModalFormWithoutDriverIsCancelledAndReported) {
    auto form = MakeForm(kDialogForm);
    EXPECT_EQ(form->ShowModal(), mrCancel);
    ASSERT_EQ(Harness.Errors().size(), 1u);
    EXPECT_NE(Harness.Errors()[0].find("no driver"), std::string::npos);
    // This test wants the error; the fixture's check must not see it.
    const_cast<std::vector<std::string>&>(Harness.Errors()).clear();
}

TEST_F(ModalTest, ShowModalOfAVisibleFormRaises) {
    auto form = MakeForm(kDialogForm);
    form->Show();
    EXPECT_THROW(form->ShowModal(), EInvalidOperation);
}

// What a window or a control refuses (a report dialog's script can ask it) is said in the
// program's words, with what to do.
TEST_F(ModalTest, RefusedCallsSayWhyInChinese) {
    auto form = MakeForm(kDialogForm);
    form->Show();
    auto* ok = Find<TButton>(form.get(), "OkB");
    auto* panel = new TPanel(form.get());
    panel->SetParent(form.get());
    TScrollBar bar(nullptr);
    const struct {
        const char* Name;
        std::function<void()> Call;
        const char* Text;
    } cases[] = {
        {"modal while shown", [&] { form->ShowModal(); }, "已经显示的窗口不能再以模态方式打开：请先把它隐藏"},
        {"focus on a hidden button",
         [&] {
             ok->SetVisible(false);
             ok->SetFocus();
         },
         "不能把焦点移到被禁用或不可见的控件上：请先让它可见并可用"},
        {"its own parent", [&] { panel->SetParent(panel); }, "控件不能以它自己为父控件"},
        {"scroll range upside down", [&] { bar.SetParams(0, 10, 5); }, "滚动条的最大值不能小于最小值"},
    };
    for (const auto& c : cases) {
        try {
            c.Call();
            ADD_FAILURE() << c.Name << ": no error";
        } catch (const EInvalidOperation& e) {
            EXPECT_EQ(e.Message(), c.Text) << c.Name;
        }
    }
}

TEST_F(ModalTest, ExceptionInAHandlerShowsItsTextAndTheProgramGoesOn) {
    auto form = MakeForm(kDialogForm);
    form->Show();
    Application->SetTitle("岳梧门诊收费系统");
    auto* fail = Find<TButton>(form.get(), "FailB");
    TUiTestHarness::Click(fail);
    TUiTestHarness::Click(fail);
    ASSERT_EQ(Harness.Dialogs().size(), 2u);
    EXPECT_EQ(Harness.Dialogs()[0].Kind, TDialogKind::MessageBox);
    // The text with a full stop, the application's title as caption, the stop icon.
    EXPECT_EQ(Harness.Dialogs()[0].Text, "数据库错误。");
    EXPECT_EQ(Harness.Dialogs()[0].Caption, "岳梧门诊收费系统");
    EXPECT_EQ(Harness.Dialogs()[0].Flags, MB_OK | MB_ICONSTOP);
    // The form still works.
    form->Log.clear();
    Find<TButton>(form.get(), "OkB")->OnClick = [&](TObject*) { form->Log.push_back("after"); };
    TUiTestHarness::Click(Find<TControl>(form.get(), "OkB"));
    EXPECT_EQ(form->Log, (std::vector<std::string>{"after"}));
}

// The full stop the message box adds is that of the text's language, and none after an end
// mark of its own (a Chinese text ending in "。" did get a second, ASCII one).
TEST_F(ModalTest, ExceptionTextEndsWithOneFullStopOfItsLanguage) {
    const struct {
        const char* Text;
        const char* Shown;
    } cases[] = {
        {"数据库错误", "数据库错误。"},
        {"数据库正被其他程序使用，请稍后再试。", "数据库正被其他程序使用，请稍后再试。"},
        {"页码超出了范围（共 3 页）", "页码超出了范围（共 3 页）。"},
        {"系统错误 99999", "系统错误 99999。"},
        {"要删除吗？", "要删除吗？"},
        {"出错：", "出错："},
        {"无法打开文件“a.txt”", "无法打开文件“a.txt”。"},
        {"Disk full", "Disk full."},
        {"Done.", "Done."},
        {"(x)", "(x)"},
    };
    for (const auto& c : cases) {
        Harness.ClearDialogs();
        Application->ShowException(Exception(c.Text));
        ASSERT_EQ(Harness.Dialogs().size(), 1u) << c.Text;
        EXPECT_EQ(Harness.Dialogs()[0].Text, c.Shown);
    }
}

TEST_F(ModalTest, AbortIsSilentAndOnExceptionTakesOver) {
    auto form = MakeForm(kDialogForm);
    form->Show();
    auto* ok = Find<TButton>(form.get(), "OkB");
    ok->OnClick = [](TObject*) { throw EAbort("quiet"); };
    TUiTestHarness::Click(ok);
    EXPECT_TRUE(Harness.Dialogs().empty());
    std::string seen;
    Application->OnException = [&](TObject*, const Exception& e) { seen = e.Message(); };
    ok->OnClick = [](TObject*) { throw EConvertError("'abc' 不是有效的整数"); };
    TUiTestHarness::Click(ok);
    Application->OnException = nullptr;
    EXPECT_EQ(seen, "'abc' 不是有效的整数");
    EXPECT_TRUE(Harness.Dialogs().empty());
}

TEST_F(ModalTest, CloseOfTheMainFormTerminatesAndCaFreeReleases) {
    auto main = std::make_unique<TProbeForm>(nullptr);
    TCustomForm* oldMain = Application->MainForm();
    Application->SetMainForm(main.get());
    main->Show();
    main->Close();
    EXPECT_TRUE(Application->Terminated());
    Application->SetMainForm(oldMain);

    auto* freed = new TProbeForm(nullptr);
    freed->CloseAction = caFree;
    freed->OnClose = [freed](TObject*, TCloseAction& a) { a = freed->CloseAction; };
    freed->Show();
    freed->Close();
    EXPECT_TRUE(Screen->HasForm(freed));   // freed once the event is over
    TUiTestHarness::ProcessMessages();
    EXPECT_FALSE(Screen->HasForm(freed));
}

TEST_F(ModalTest, MessageDlgInputBoxAndFileDialogsGoThroughTheSeam) {
    Harness.AnswerMessage(mrYes);
    EXPECT_EQ(MessageDlg("退出系统前是否备份数据?", mtConfirmation, mbYesNo), mrYes);
    Harness.AnswerInput(std::string("0508"));
    EXPECT_EQ(InputBox("票据作废", "请输入要作废的票据号码：", ""), "0508");
    Harness.AnswerInput(std::nullopt);
    EXPECT_EQ(InputBox("c", "p", "default"), "default");
    std::string dir = "/old";
    Harness.AnswerDirectory(std::string("/backup"));
    EXPECT_TRUE(SelectDirectory("选择备份目录", "", dir));
    EXPECT_EQ(dir, "/backup");
    ShowMessage("完成");
    const std::vector<std::string> texts = Harness.DialogTexts();
    EXPECT_EQ(texts, (std::vector<std::string>{"退出系统前是否备份数据?", "请输入要作废的票据号码：", "p",
                                               "", "完成"}));
    EXPECT_EQ(Harness.Dialogs()[0].Caption, MsgDlgCaption(mtConfirmation));
    EXPECT_EQ(Harness.Dialogs()[3].Caption, "选择备份目录");
}

TEST(FilterTest, FormFiltersBecomeQtNameFilters) {
    EXPECT_EQ(FilterToNameFilters("数据库文件(＊.mdb)|*.mdb"), (std::vector<std::string>{"数据库文件(＊.mdb) (*.mdb)"}));
    EXPECT_EQ(FilterToNameFilters("Pascal|*.pas;*.pp|All|*.*"),
              (std::vector<std::string>{"Pascal (*.pas *.pp)", "All (*.*)"}));
    EXPECT_TRUE(FilterToNameFilters("").empty());
}

// Terminate before Run: Run returns at once, showing nothing.
TEST_F(ModalTest, TerminateBeforeRunEndsAtOnce) {
    auto main = std::make_unique<TProbeForm>(nullptr);
    TCustomForm* oldMain = Application->MainForm();
    Application->SetMainForm(main.get());
    Application->Terminate();
    bool timedOut = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] { timedOut = true; });
    guard.start(2000);
    Application->Run();
    EXPECT_FALSE(timedOut);
    EXPECT_FALSE(main->Visible());
    EXPECT_TRUE(main->Log.empty());
    Application->SetMainForm(oldMain);
}

// Terminate inside a modal form ends its loop (with mrCancel) and Run.
TEST_F(ModalTest, TerminateEndsNestedLoops) {
    auto form = MakeForm(kDialogForm);
    Harness.OnModal([](TCustomForm&) { Application->Terminate(); });
    EXPECT_EQ(form->ShowModal(), mrCancel);
}

TEST(SingleInstanceTest, SecondLockOfTheSameUserAndDisplayIsRefused) {
    TSingleInstanceLock first("rove-test");
    TSingleInstanceLock second("rove-test");
    TSingleInstanceLock other("rove-other");
    ASSERT_TRUE(first.Acquire());
    EXPECT_FALSE(second.Acquire());
    EXPECT_TRUE(other.Acquire());
    EXPECT_NE(first.Path().find(std::to_string(getuid())), std::string::npos);
    first.Release();
    EXPECT_TRUE(second.Acquire());
}

TEST_F(ModalTest, ShellOpenAndBeepAreRecorded) {
    EXPECT_TRUE(ShellOpen("/tmp/help.chm"));
    Harness.SetShellOpenResult(false);
    EXPECT_FALSE(ShellOpen("http://example.org"));
    MessageBeep(1);
    EXPECT_EQ(Harness.ShellOpened(), (std::vector<std::string>{"/tmp/help.chm", "http://example.org"}));
    EXPECT_EQ(Harness.Beeps(), 1);
}

namespace {
bool WidgetEnabled(TControl* c) {
    TCustomForm* f = dynamic_cast<TCustomForm*>(c);
    return f && !f->ModalDisabled() && f->Enabled();
}
}  // namespace
