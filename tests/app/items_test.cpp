// The users, rights, items and stock-in windows driven headless through the real windows on
// a fresh clinic database.
#include "GridTexts.h"
#include "OtherProgram.h"
#include "PreviewCapture.h"
#include "app/database/ClinicDatabase.h"
#include "app/forms/CandidateForm.h"
#include "app/forms/ChargeForm.h"
#include "app/forms/ClinicForms.h"
#include "app/forms/DataModule.h"
#include "app/forms/FunctionListForm.h"
#include "app/forms/ItemEditForm.h"
#include "app/forms/ItemFindForm.h"
#include "app/forms/ItemListForm.h"
#include "app/forms/NewItemForm.h"
#include "app/forms/LoginForm.h"
#include "app/forms/MainForm.h"
#include "app/forms/Passwords.h"
#include "app/forms/RightsForm.h"
#include "app/forms/Startup.h"
#include "app/forms/StockInForm.h"
#include "app/forms/UserForm.h"
#include "platform/db/ADODB.h"
#include "platform/db/DbTexts.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/UiTest.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <algorithm>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using H = TUiTestHarness;
using Rows = std::vector<std::string>;

// Builds the failure text for dialog and error lists: each entry followed by a newline, so an
// empty list gives an empty message.
std::string Joined(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& x : v) s += x + "\n";
    return s;
}

// The harness's fixed time: a day number from EncodeDate plus 9/24 of a day, that day at nine in
// the morning. Dates in the tests (the print footer, stock-in dates, the proposed expiry) are
// derived from it.
double Clock() { return EncodeDate(2024, 3, 7) + 9.0 / 24; }

// The clinic program started in a folder of the test's own, with the operator logged in.
class ItemsTest : public ::testing::Test {
protected:
    // Each test runs in a new temporary folder that is made the current one, so
    // EnsureClinicDatabase(".") builds a fresh database there. The assertion that it was Created
    // stops the test if one was already present.
    void SetUp() override {
        FOldDir = fs::current_path();
        // mkdtemp replaces the trailing six X characters in place, which is why the string's own
        // writable buffer is passed.
        std::string pattern = (fs::temp_directory_path() / "clinic-items-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        Dir = pattern;
        fs::current_path(Dir);
        // The earlier value is kept for TearDown; when the variable was unset, the optional stays
        // empty and TearDown unsets it again.
        if (const char* r = std::getenv("XDG_RUNTIME_DIR")) FOldRuntime = r;
        setenv("XDG_RUNTIME_DIR", Dir.c_str(), 1);
        // The harness and its clock exist before the windows are created, so any dialog shown
        // during creation is captured and can explain a failed creation.
        harness = std::make_unique<TUiTestHarness>();
        harness->SetClock(Clock);
        ASSERT_EQ(EnsureClinicDatabase("."), TClinicDatabaseState::Created);
        ASSERT_TRUE(CreateClinicWindows()) << Joined(harness->DialogTexts());
    }

    // The checks come first: the test must have raised no errors and used up every OnModal handler
    // and queued answer it registered. The forms are destroyed while the harness still exists, and
    // only then is the harness released.
    void TearDown() override {
        EXPECT_TRUE(harness->Errors().empty()) << Joined(harness->Errors());
        EXPECT_EQ(harness->PendingDrivers(), 0);
        EXPECT_EQ(harness->PendingAnswers(), 0);
        DestroyClinicForms();
        harness.reset();
        SetClock(nullptr);
        // The old folder is made current again before the temporary one is removed, since that one
        // is still the current folder here.
        fs::current_path(FOldDir);
        if (FOldRuntime) setenv("XDG_RUNTIME_DIR", FOldRuntime->c_str(), 1);
        else unsetenv("XDG_RUNTIME_DIR");
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(Dir, ec);
    }

    // The login's outcome as the windows read it: the operator in the cashier field and the
    // actions of the rights held.
    static void LogIn(const std::string& name) {
        // The operator's name goes into the cashier field and the rights are read from tb_yhgnb.
        // No password is checked. Every action is disabled first, so rights from an earlier LogIn
        // in the same test do not remain; a name without rows ends with no action enabled.
        sfform->Edit12->SetText(name);
        TADOQuery q(nullptr);
        q.SetConnection(&Db());
        // The name is bound as a parameter, so names holding quotes need no doubling here.
        q.SQL()->SetText("select 功能号 from tb_yhgnb where 用户名=:u");
        q.Parameters()->ParamByName("u")->SetValue(Variant(name));
        q.Open();
        wqtdglzjmform->DisableAllActions();
        for (; !q.Eof(); q.Next()) wqtdglzjmform->EnableActionByTag(q.Fields()[0]->AsInteger());
    }

    // Every helper runs on the windows' own connection. They therefore see what the windows wrote,
    // and a busy timeout or OnStatement hook set on it applies to the windows as well.
    static TADOConnection& Db() { return *datamoduleform->ADOConnection1; }
    static void Exec(const std::string& sql) {
        TADOQuery q(nullptr);
        q.SetConnection(&Db());
        q.SQL()->SetText(sql);
        q.ExecSQL();
    }
    // Each row becomes its fields' AsString texts joined by '|', in query order, so numbers are
    // compared as the text the field gives. An empty result gives an empty vector.
    static Rows Select(const std::string& sql) {
        TADOQuery q(nullptr);
        q.SetConnection(&Db());
        q.SQL()->SetText(sql);
        q.Open();
        Rows rows;
        for (; !q.Eof(); q.Next()) {
            std::string row;
            for (int i = 0; i < q.FieldCount(); ++i) row += (i ? "|" : "") + q.Fields()[i]->AsString();
            rows.push_back(row);
        }
        return rows;
    }
    // The window is shown modeless, and pending messages are processed so its show handling has
    // run before the test reads it.
    static void ShowWindow(TCustomForm* form) {
        form->Show();
        H::ProcessMessages();
    }
    static bool Listed(TStrings* items, const std::string& text) { return items->IndexOf(text) >= 0; }

    // Another program takes the write lock with a row of its own and keeps it; the clinic
    // waits for it a short while only.
    // Begin "EXCLUSIVE" is a program in the middle of its commit: nobody reads meanwhile.
    static std::unique_ptr<TOtherProgram> OtherProgramWrites(const std::string& Begin = "IMMEDIATE") {
        // The clinic's connection gets a short busy timeout so its waits end quickly. The other
        // program opens the same file separately and keeps its transaction open with an
        // uncommitted row until the returned pointer is reset. The tests then find no 外科 row in
        // tb_ks, so the reset leaves nothing committed.
        Db().SetBusyTimeout(100);
        auto other = std::make_unique<TOtherProgram>(ClinicDatabaseFileName);
        other->Run("BEGIN " + Begin + "; INSERT INTO tb_ks (科室名称) VALUES ('外科');");
        return other;
    }
    // The busy message the tests expect from each window; the stock-in window shows it after a
    // 入库失败： prefix.
    static constexpr const char* kLocked = "数据库正被其他程序使用，请稍后再试。";

    // The temporary folder of the test; it is made in SetUp and removed in TearDown.
    std::string Dir;
    std::unique_ptr<TUiTestHarness> harness;

private:
    // The folder that was current before SetUp, restored in TearDown.
    fs::path FOldDir;
    // XDG_RUNTIME_DIR as it was before SetUp, or empty when it was unset.
    std::optional<std::string> FOldRuntime;
};

// --- Users --------------------------------------------------------------------------------

// The users window shown (modeless here, so the test can work in it) for an operator.
class Users : public ItemsTest {
protected:
    // The rights must be set before the window shows: tulvo gets the add and delete buttons
    // enabled and li does not, as the tests check.
    void Open(const std::string& op) {
        LogIn(op);
        ShowWindow(userform);
    }
    // The three fields are set directly, with no key events, so the window's key filters do not
    // run on these texts.
    void Fill(const std::string& name, const std::string& pass, const std::string& confirm) {
        userform->Edit1->SetText(name);
        userform->Edit2->SetText(pass);
        userform->Edit3->SetText(confirm);
    }
};

// The name carries blanks and a quote, and the password carries blanks. The stored name is
// trimmed, and the select doubles the quote in its literal.
TEST_F(Users, AdministratorAddsAUserWithTheDigestOfTheTrimmedPassword) {
    Open("tulvo");
    ASSERT_TRUE(userform->Button1->Enabled());
    ASSERT_TRUE(userform->Button2->Enabled());
    Fill(" o'neil ", " abc ", "abc");
    // An answer queued before the click is taken by the question the successful add asks; IDCANCEL
    // declines the rights window.
    harness->AnswerMessage(IDCANCEL);
    H::Click(userform->Button1);
    EXPECT_EQ(harness->DialogTexts(), Rows{"增加用户成功!现在就给该用户增加权限吗？"});
    // The question must offer both OK and Cancel, not only OK.
    EXPECT_EQ(harness->Dialogs()[0].Flags & MB_OKCANCEL, MB_OKCANCEL);
    // MD5 of "abc": the blanks are no part of the password
    EXPECT_EQ(Select("select user, pass from tb_user where user='o''neil'"),
              Rows{"o'neil|9098b617171e5464c43a69093fed6963"});
    // PasswordDigest trims the blanks itself, so the digest of the padded text equals the one
    // stored for the plain password.
    EXPECT_EQ(PasswordDigest(" abc "), "9098b617171e5464c43a69093fed6963");
    // The new name appears both in the login choices and in the rights window's user list.
    for (TStrings* list : {LogoinForm->ComboBox->Items(), yhcxform->ComboBox1->Items()})
        EXPECT_TRUE(Listed(list, "o'neil"));
    EXPECT_EQ(userform->Edit1->Text(), "");
    EXPECT_TRUE(userform->Visible()) << "Cancel keeps the window";

    // OK to the question takes the administrator to the rights window
    Fill("wang", "x", "x");
    // OK answers the same question; the users window hides and the rights window shows. The test
    // closes it so TearDown finds no window of its own left open.
    harness->AnswerMessage(IDOK);
    H::Click(userform->Button1);
    EXPECT_FALSE(userform->Visible());
    EXPECT_TRUE(yhcxform->Visible());
    yhcxform->Close();
}

// name is only the test's name suffix, taken by the generator in INSTANTIATE_TEST_SUITE_P; message
// is the single dialog expected.
struct AddRefusal {
    const char* name;
    const char* user;
    const char* pass;
    const char* confirm;
    const char* message;
    const char* focused;   // the field that takes the focus, or ""
};

class UserRefused : public Users, public ::testing::WithParamInterface<AddRefusal> {};

// The whole table, ordered by id, is read before and after, so any insert or change made by the
// refused add would show up.
TEST_P(UserRefused, AddsNothing) {
    const AddRefusal& c = GetParam();
    Open("tulvo");
    const Rows before = Select("select * from tb_user order by id");
    Fill(c.user, c.pass, c.confirm);
    H::Click(userform->Button1);
    EXPECT_EQ(harness->DialogTexts(), Rows{c.message});
    // Every refusal comes in a dialog with the caption 提示.
    EXPECT_EQ(harness->Dialogs()[0].Caption, "提示");
    EXPECT_EQ(Select("select * from tb_user order by id"), before);
    // The focus is checked only for cases that name a field.
    if (*c.focused) {
        ASSERT_NE(userform->ActiveControl(), nullptr);
        EXPECT_EQ(userform->ActiveControl()->Name(), c.focused);
    }
    userform->Close();
}

// Blanks alone count as empty, because the name and password are trimmed. The name check ignores
// case, as TULVO is refused against the existing tulvo.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserRefused,
    ::testing::Values(AddRefusal{"empty_name", "", "a", "a", "必填字段不能为空!", "Edit1"},
                      AddRefusal{"name_of_blanks", "   ", "a", "a", "必填字段不能为空!", "Edit1"},
                      AddRefusal{"blank_password", "li", "  ", "a", "必填字段不能为空!", "Edit2"},
                      AddRefusal{"empty_confirmation", "li", "a", "", "必填字段不能为空!", "Edit3"},
                      AddRefusal{"different_confirmation", "li", "a", "b", "两次密码输入不相同!", ""},
                      AddRefusal{"existing_name_in_other_case", "TULVO", "a", "a", "用户名已存在!", ""},
                      AddRefusal{"quote_in_existing_name", "tulvo", "a", "a", "用户名已存在!", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Both users are stored with digests, so the check at the end shows which password changed. A user
// other than tulvo gets neither the add button nor the delete button.
TEST_F(Users, OtherUsersChangeOnlyTheirOwnPassword) {
    Exec("insert into tb_user (user, pass) values ('li', '" + PasswordDigest("old") + "')");
    Exec("insert into tb_user (user, pass) values ('wang', '" + PasswordDigest("w") + "')");
    Open("li");
    EXPECT_FALSE(userform->Button1->Enabled());
    EXPECT_FALSE(userform->Button2->Enabled());

    struct Case {
        const char* user;
        const char* pass;
        const char* confirm;
        const char* message;
    };
    // The cases run in order in one window: another user's name is refused, a differing
    // confirmation is refused, and " new " against "new" passes because both are trimmed.
    for (const Case& c : {Case{"wang", "n", "n", "请用所填用户名称或者tulvo登录!"},
                          Case{"li", "n", "m", "填入的两次密码不相同!"},
                          Case{"li", " new ", "new", "密码修改成功!"}}) {
        // The dialogs are cleared for each case, so each sees only its own message.
        harness->ClearDialogs();
        Fill(c.user, c.pass, c.confirm);
        H::Click(userform->Button3);
        EXPECT_EQ(harness->DialogTexts(), Rows{c.message}) << c.user << "/" << c.pass;
    }
    // Ordered by user: li's digest is now that of "new", and wang's is untouched.
    EXPECT_EQ(Select("select pass from tb_user where user in ('li','wang') order by user"),
              (Rows{PasswordDigest("new"), PasswordDigest("w")}));
    userform->Close();

    // the administrator may change anybody's password, but not that of a user who is not there
    Open("tulvo");
    // Logged in as tulvo, the window lets the password of any user change. A name not in tb_user
    // is refused.
    harness->ClearDialogs();
    Fill("zhao", "p", "p");
    H::Click(userform->Button3);
    EXPECT_EQ(harness->DialogTexts(), Rows{"您所填入的用户名称不存在!"});
    userform->Close();
    // Closing the window takes the administrator's buttons away again.
    EXPECT_FALSE(userform->Button1->Enabled()) << "closing disables the administrator's buttons";
}

TEST_F(Users, DeletingAUserDeletesItsRightsButNeverTheAdministrator) {
    // wang has rights rows without being a user, which shows that the delete removes only the rows
    // of the user deleted.
    Exec("insert into tb_user (user, pass) values ('li', 'x')");
    Exec("insert into tb_yhgnb (用户名, 功能号) values ('li', 21), ('li', 22), ('wang', 21)");
    userform->ADOTable1->Requery();   // the window opened its table at creation
    Open("tulvo");
    // The first row of the table holds tulvo. A delete on that row is refused with no question
    // asked.
    userform->ADOTable1->First();
    ASSERT_EQ(userform->ADOTable1->FieldByName("user")->AsString(), "tulvo");
    H::Click(userform->Button2);
    EXPECT_EQ(harness->DialogTexts(), Rows{"tulvo是系统保留用户,不能删除!"});
    harness->ClearDialogs();

    // a click on the grid row of li names it; No keeps it
    userform->ADOTable1->Last();
    // The cell-click handler is called directly on the current row; it copies that row's user into
    // Edit1, the name the delete acts on.
    userform->DBGrid1CellClick(nullptr);
    EXPECT_EQ(userform->Edit1->Text(), "li");
    // mrNo answers the confirmation; both users stay.
    harness->AnswerMessage(mrNo);
    H::Click(userform->Button2);
    EXPECT_EQ(harness->DialogTexts(), Rows{"确定删除li用户吗？"});
    EXPECT_EQ(Select("select count(*) from tb_user").front(), "2");
    harness->ClearDialogs();

    // The last row is chosen again before the second delete; mrYes then removes li.
    userform->ADOTable1->Last();
    harness->AnswerMessage(mrYes);
    H::Click(userform->Button2);
    EXPECT_EQ(harness->DialogTexts(), (Rows{"确定删除li用户吗？", "删除用户成功!"}));
    EXPECT_EQ(Select("select user from tb_user"), Rows{"tulvo"});
    // Of the rights rows not held by tulvo, only wang's remains; li's rows went with the user.
    EXPECT_EQ(Select("select 用户名, 功能号 from tb_yhgnb where 用户名<>'tulvo'"), Rows{"wang|21"});
    EXPECT_EQ(userform->Edit1->Text(), "");
    userform->Close();
}

// Another program holds the write lock: the new user is refused in the clinic's words and
// nothing stays pending; once the lock is gone the same click adds the user once. A delete
// refused halfway (the rights) keeps the user and the rights, and the retry removes both.
TEST_F(Users, AUserRefusedUnderALockIsAddedOnceAndADeleteIsWholeOrNothing) {
    // The window is opened before the lock is taken, so opening it does not run into the lock.
    Open("tulvo");
    auto other = OtherProgramWrites();
    Fill("li", "a", "a");
    // The add is refused: the table is back in browse with no pending insert, and the name stays
    // in Edit1, so the same click can be tried again.
    H::Click(userform->Button1);
    EXPECT_EQ(harness->DialogTexts(), Rows{kLocked});
    EXPECT_EQ(userform->ADOTable1->State(), dsBrowse);
    EXPECT_EQ(userform->Edit1->Text(), "li");
    other.reset();
    harness->ClearDialogs();
    harness->AnswerMessage(IDCANCEL);
    // After the lock is released the same click adds li exactly once, as the id-ordered list
    // shows.
    H::Click(userform->Button1);
    EXPECT_EQ(harness->DialogTexts(), Rows{"增加用户成功!现在就给该用户增加权限吗？"});
    EXPECT_EQ(Select("select user from tb_user order by id"), (Rows{"tulvo", "li"}));
    // The other program's row never reached the database.
    EXPECT_EQ(Select("select count(*) from tb_ks where 科室名称='外科'"), Rows{"0"});

    Exec("insert into tb_yhgnb (用户名, 功能号) values ('li', 21), ('li', 22)");
    bool refuse = true;
    // The hook receives each statement the connection runs. Only the first statement containing
    // "From tb_yhgnb" (in that case) fails with a busy error. The flag lets the retry pass, so
    // exactly one statement of the delete is refused.
    Db().OnStatement = [&](const std::string& sql) {
        if (refuse && sql.find("From tb_yhgnb") != std::string::npos) {
            refuse = false;
            throw DbText::EngineError(SQLITE_BUSY, "database is locked");
        }
    };
    harness->ClearDialogs();
    userform->ADOTable1->Last();
    harness->AnswerMessage(mrYes);
    H::Click(userform->Button2);
    // The hook is removed before the checks, so the helper queries run unhindered.
    Db().OnStatement = nullptr;
    EXPECT_EQ(harness->DialogTexts(), (Rows{"确定删除li用户吗？", kLocked}));
    // Both the user and the two rights rows remain, so the failed rights delete took the user
    // delete back with it.
    EXPECT_EQ(Select("select user from tb_user order by id"), (Rows{"tulvo", "li"}));
    EXPECT_EQ(Select("select count(*) from tb_yhgnb where 用户名='li'"), Rows{"2"});
    EXPECT_EQ(userform->ADOTable1->RecordCount(), 2) << "the list shows the users as stored";
    harness->ClearDialogs();
    // The row is chosen again for the retry, which removes the user and the rights together.
    userform->ADOTable1->Last();
    harness->AnswerMessage(mrYes);
    H::Click(userform->Button2);
    EXPECT_EQ(harness->DialogTexts(), (Rows{"确定删除li用户吗？", "删除用户成功!"}));
    EXPECT_EQ(Select("select user from tb_user"), Rows{"tulvo"});
    EXPECT_EQ(Select("select count(*) from tb_yhgnb where 用户名='li'"), Rows{"0"});
    userform->Close();
}

// --- Rights --------------------------------------------------------------------------------

class Rights : public ItemsTest {
protected:
    // li holds rights 21 and 35, and wang holds none. The rights window is shown for tulvo after
    // the user list has been completed.
    void SetUp() override {
        ItemsTest::SetUp();
        Exec("insert into tb_user (user, pass) values ('li', 'x'), ('wang', 'y')");
        Exec("insert into tb_yhgnb (用户名, 功能号) values ('li', 21), ('li', 35)");
        // the list was read when the window was created
        yhcxform->ComboBox1->Items()->Add("li");
        yhcxform->ComboBox1->Items()->Add("wang");
        LogIn("tulvo");
        ShowWindow(yhcxform);
    }
    // The rights window is closed before the base TearDown destroys the forms.
    void TearDown() override {
        yhcxform->Close();
        ItemsTest::TearDown();
    }
    // The name is pasted into the SQL text, so only names without quotes may be passed.
    static Rows Held(const std::string& user) {
        return Select("select 功能号 from tb_yhgnb where 用户名='" + user + "' order by 功能号");
    }
    // Gives an empty list while the query is closed, that is, before any view. The walk ends back
    // on the first row, so a caller that needs another row must move to it afterwards.
    static Rows Listed() {
        Rows rows;
        auto* q = yhcxform->ADOQuery1;
        if (!q->Active()) return rows;
        for (q->First(); !q->Eof(); q->Next())
            rows.push_back(q->FieldByName("功能名")->AsString() + "|" + q->FieldByName("功能号")->AsString());
        q->First();
        return rows;
    }
};

// The cases run one after another in the same window. An empty name, an unknown name and a user
// without rights each give one message and list nothing; li lists name|number per right.
TEST_F(Rights, ViewChecksTheNameAndListsTheRights) {
    struct Case {
        const char* user;
        Rows dialogs;
        Rows listed;
    };
    for (const Case& c : {Case{"", {"请先选择一个正确的用户名称!"}, {}},
                          Case{"nobody", {"无此用户名称!"}, {}},
                          Case{"wang", {"该用户无任何权限,可点击增加权限录入!"}, {}},
                          Case{"li", {}, {"划价收费|21", "收费查询|35"}}}) {
        harness->ClearDialogs();
        yhcxform->ComboBox1->SetText(c.user);
        H::Click(yhcxform->Button1);
        EXPECT_EQ(harness->DialogTexts(), c.dialogs) << c.user;
        EXPECT_EQ(Listed(), c.listed) << c.user;
    }
}

// The handler runs when Tgnbform is shown modally, which happens inside the click on Button2
// below. It offers 23 rights, none of which li already holds.
TEST_F(Rights, GrantingOffersOnlyRightsNotHeldAndTakesThemOffTheList) {
    yhcxform->ComboBox1->SetText("li");
    harness->OnModal("Tgnbform", [](TCustomForm&) {
        TListView* list = gnbform->ListView1;
        ASSERT_EQ(list->Items()->Count(), 23);
        std::vector<std::string> numbers;
        for (int i = 0; i < list->Items()->Count(); ++i) numbers.push_back(list->Items()->Item(i)->Caption());
        EXPECT_EQ(std::count(numbers.begin(), numbers.end(), "21"), 0);
        EXPECT_EQ(std::count(numbers.begin(), numbers.end(), "35"), 0);
        // grant 61 (调价) by the button, 11 by a double-click
        for (int i = 0; i < list->Items()->Count(); ++i)
            if (list->Items()->Item(i)->Caption() == "61") list->SetSelected(list->Items()->Item(i));
        // The selected row's first sub-item is the right's name.
        EXPECT_EQ(list->Selected()->SubItems()->Strings(0), "调价");
        H::Click(gnbform->Button1);
        // Granting removes the right from the offer: 23 becomes 22.
        EXPECT_EQ(list->Items()->Count(), 22);
        list->SetSelected(list->Items()->Item(0));
        EXPECT_EQ(list->Selected()->Caption(), "11");
        // The handler is called directly with no sender; the second grant leaves 21 offered.
        gnbform->Button1Click(nullptr);
        EXPECT_EQ(list->Items()->Count(), 21);
        H::Click(gnbform->Button2);
    });
    H::Click(yhcxform->Button2);
    // All four rights are stored once, in number order.
    EXPECT_EQ(Held("li"), (Rows{"11", "21", "35", "61"}));
    EXPECT_EQ(Listed(), (Rows{"病人信息|11", "划价收费|21", "收费查询|35", "调价|61"}))
        << "the rights list is refreshed after each grant";
    EXPECT_TRUE(harness->DialogTexts().empty()) << Joined(harness->DialogTexts());
}

// Viewing li fills the grid, and the last row is right 35.
TEST_F(Rights, RevokeDeletesTheGridsRightOfTheChosenUser) {
    yhcxform->ComboBox1->SetText("li");
    H::Click(yhcxform->Button1);
    yhcxform->ADOQuery1->Last();   // 收费查询 35
    harness->AnswerMessage(mrNo);
    // mrNo keeps the right, so li still holds both.
    H::Click(yhcxform->Button3);
    EXPECT_EQ(harness->DialogTexts(), Rows{"确定取消收费查询权限吗？"});
    EXPECT_EQ(Held("li"), (Rows{"21", "35"}));
    harness->ClearDialogs();
    // The last row is chosen again; mrYes deletes only that right.
    yhcxform->ADOQuery1->Last();
    harness->AnswerMessage(mrYes);
    H::Click(yhcxform->Button3);
    EXPECT_EQ(Held("li"), Rows{"21"});
    EXPECT_EQ(Listed(), Rows{"划价收费|21"});
}

// The grid still shows li's rights while wang is chosen: the revoke must not aim at wang
// with li's function (a right wang does not hold), nor fail on it.
TEST_F(Rights, RevokeForAnotherChosenUserUsesThatUsersRights) {
    // wang's only right is 12, which the question below calls 医生信息.
    Exec("insert into tb_yhgnb (用户名, 功能号) values ('wang', 12)");
    yhcxform->ComboBox1->SetText("li");
    H::Click(yhcxform->Button1);
    yhcxform->ComboBox1->SetText("wang");
    harness->AnswerMessage(mrYes);
    // The revoke follows the user chosen in the box, not the rights shown in the grid: it asks
    // about and deletes wang's right, and li's rights stay.
    H::Click(yhcxform->Button3);
    EXPECT_EQ(harness->DialogTexts(), Rows{"确定取消医生信息权限吗？"});
    EXPECT_EQ(Held("li"), (Rows{"21", "35"}));
    EXPECT_EQ(Held("wang"), Rows{});
    harness->ClearDialogs();
    // With no right left for wang, the second revoke is refused with a message and asks nothing.
    H::Click(yhcxform->Button3);
    EXPECT_EQ(harness->DialogTexts(), Rows{"请先查看到用户有权限后才能进行取消操作!"});
}

// A right granted while another program holds the write lock is refused and stays on the
// offer; granted again once the lock is gone, it is stored once.
TEST_F(Rights, ARightRefusedUnderALockIsGrantedOnceWhenTriedAgain) {
    yhcxform->ComboBox1->SetText("li");
    std::unique_ptr<TOtherProgram> other;
    // The lock is taken inside the offer window, after that window has read its table.
    harness->OnModal("Tgnbform", [&](TCustomForm&) {
        TListView* list = gnbform->ListView1;
        list->SetSelected(list->Items()->Item(0));
        ASSERT_EQ(list->Selected()->Caption(), "11");
        other = OtherProgramWrites();
        // The grant is refused: the table is back in browse, and the offer still holds all 23
        // rights.
        H::Click(gnbform->Button1);
        EXPECT_EQ(harness->DialogTexts(), Rows{kLocked});
        EXPECT_EQ(gnbform->ADOTable1->State(), dsBrowse);
        EXPECT_EQ(list->Items()->Count(), 23) << "the right stays on the offer";
        other.reset();
        harness->ClearDialogs();
        // The selection survives the refusal, so the same click grants right 11.
        ASSERT_EQ(list->Selected()->Caption(), "11");
        H::Click(gnbform->Button1);
        EXPECT_EQ(list->Items()->Count(), 22);
        H::Click(gnbform->Button2);
    });
    H::Click(yhcxform->Button2);
    // Right 11 is stored once, and the rights list is refreshed after the grant.
    EXPECT_EQ(Held("li"), (Rows{"11", "21", "35"}));
    EXPECT_EQ(Listed(), (Rows{"病人信息|11", "划价收费|21", "收费查询|35"}));
    EXPECT_TRUE(harness->DialogTexts().empty()) << Joined(harness->DialogTexts());
}

// --- Items ---------------------------------------------------------------------------------

class Items : public ItemsTest {
protected:
    // One drug with stock values equal to cost×stock (8×10=80) and price×stock (12.5×10=125), and
    // one examination with no cost or stock.
    void SetUp() override {
        ItemsTest::SetUp();
        Exec("insert into tb_yp (项目种类,项目类型,项目名称,拼音码,规格,单位,进价,单价,库存数量,进价金额,销价金额) "
             "values ('药品项目','西药费','阿莫西林','AMXL','10片','盒',8,12.5,10,80,125)");
        Exec("insert into tb_yp (项目种类,项目类型,项目名称,拼音码,规格,单位,单价) "
             "values ('检查项目','检查费','B超','BC','次','次',50)");
        LogIn("tulvo");
        ShowWindow(xmzlform);
    }
    void TearDown() override {
        xmzlform->Close();
        ItemsTest::TearDown();
    }
    // The names in the list's current order; the query ends on its first row.
    static Rows ListNames() {
        Rows rows;
        auto* q = xmzlform->ADOQuery2;
        for (q->First(); !q->Eof(); q->Next()) rows.push_back(q->FieldByName("项目名称")->AsString());
        q->First();
        return rows;
    }
    // Leaves the list's query on the named row, the row that the edit and delete buttons act on.
    // FAIL() returns only from this helper, so the test goes on from whatever row the query is on.
    static void GoTo(const std::string& name) {
        auto* q = xmzlform->ADOQuery2;
        for (q->First(); !q->Eof(); q->Next())
            if (q->FieldByName("项目名称")->AsString() == name) return;
        FAIL() << name << " not listed";
    }
    // The new-item window driven once: the fields, the kind and the save.
    void NewItem(const std::string& type, const std::string& name, const std::string& packSize,
                 const std::string& price, bool drug, std::optional<int> stockInAnswer) {
        // The answer is queued only when given: an examination asks nothing afterwards, and an
        // answer left unused would fail TearDown.
        if (stockInAnswer) harness->AnswerMessage(*stockInAnswer);
        // The handler captures by value because it runs later, inside the click on Button1. Edit2,
        // the code, is never set here; the codes stored in the cases come from the window after
        // the name is typed and Enter pressed.
        harness->OnModal("Txjxmform", [=](TCustomForm&) {
            xjxmform->ComboBox1->SetText(type);
            H::Click(xjxmform->Edit1);
            H::TypeText(xjxmform->Edit1, name);
            H::TypeKey(xjxmform->Edit1, VK_RETURN);
            xjxmform->Edit3->SetText(packSize);
            xjxmform->ComboBox2->SetText("盒");
            H::Click(xjxmform->Edit5);
            H::TypeText(xjxmform->Edit5, price);
            (drug ? xjxmform->RadioButton1 : xjxmform->RadioButton2)->SetChecked(true);
            H::Click(xjxmform->Button1);
            // If the save kept the window open, it is closed so that the modal call returns.
            if (xjxmform->Visible()) xjxmform->Close();
        });
        H::Click(xmzlform->Button1);
    }
};

TEST_F(Items, ListShowsTotalsCountAndSortsDrugsOnly) {
    // Label3 and Label5 hold the cost and sale totals of the stock, and Label7 the number of
    // items.
    EXPECT_EQ(xmzlform->Label3->Caption(), "80");
    EXPECT_EQ(xmzlform->Label5->Caption(), "125");
    EXPECT_EQ(xmzlform->Label7->Caption(), "2");
    EXPECT_EQ(ListNames(), (Rows{"阿莫西林", "B超"}));
    // Each click lands at a point inside the control. The drugs-only choice hides the examination.
    H::Click(xmzlform->RadioButton3, TPoint{2, 2});
    EXPECT_EQ(ListNames(), Rows{"阿莫西林"});
    EXPECT_EQ(xmzlform->Label7->Caption(), "2") << "the count stays that of all items";
    H::Click(xmzlform->RadioButton1, TPoint{2, 2});
    EXPECT_EQ(ListNames(), (Rows{"阿莫西林", "B超"}));
    // RadioButton1 is clicked a second time, and the choice of RadioButton5 then brings back the
    // list of all items.
    H::Click(xmzlform->RadioButton1, TPoint{2, 2});
    H::Click(xmzlform->RadioButton5, TPoint{2, 2});
    EXPECT_EQ(ListNames(), (Rows{"阿莫西林", "B超"}));
}

// The cost and stock of an examination read back as empty text.
struct NewItemCase {
    const char* name;
    bool drug;
    const char* item;
    const char* price;
    const char* stored;   // 项目种类|项目名称|拼音码|单价|进价|库存数量
    Rows dialogs;
};

class NewItems : public Items, public ::testing::WithParamInterface<NewItemCase> {};

// The drug's stock-in question is answered with IDCANCEL, so no stock-in window opens.
TEST_P(NewItems, IsStoredWithItsKindAndCode) {
    const NewItemCase& c = GetParam();
    NewItem(c.drug ? "西药费" : "检查费", c.item, "1x", c.price, c.drug,
            c.drug ? std::optional<int>(IDCANCEL) : std::nullopt);
    EXPECT_EQ(harness->DialogTexts(), c.dialogs);
    TADOQuery q(nullptr);
    q.SetConnection(&Db());
    q.SQL()->SetText("select 项目种类,项目名称,拼音码,单价,进价,库存数量 from tb_yp where 项目名称=:n");
    // The name is bound as a parameter, so the case with quotes needs no doubling.
    q.Parameters()->ParamByName("n")->SetValue(Variant(std::string(c.item)));
    q.Open();
    ASSERT_FALSE(q.IsEmpty());
    std::string row;
    for (int i = 0; i < q.FieldCount(); ++i) row += (i ? "|" : "") + q.Fields()[i]->AsString();
    EXPECT_EQ(row, c.stored);
    // The item count rises from the two set up to 3, and the new-item window is left with its name
    // field empty.
    EXPECT_EQ(xmzlform->Label7->Caption(), "3") << "the list is refreshed";
    EXPECT_EQ(xjxmform->Edit1->Text(), "");
}

// The stored code keeps only letters: the quotes and blanks of the third name are gone.
INSTANTIATE_TEST_SUITE_P(
    Cases, NewItems,
    ::testing::Values(
        NewItemCase{"drug_offers_stock_in", true, "维生素C", "12.5", "药品项目|维生素C|WSSC|12.5|0|0",
                    {"新建药品项目完成，是否进行药品入库操作？"}},
        NewItemCase{"examination_asks_nothing", false, "血常规", "20", "检查项目|血常规|XCG|20||", {}},
        NewItemCase{"quote_in_the_name", false, "O'Brien's test", "3.25", "检查项目|O'Brien's test|OBRIENSTEST|3.25||", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// All four cases run in one session of the window, each with the code set straight to "X" and
// RadioButton2 checked.
TEST_F(Items, SameNameAndPackSizeIsRefusedOnCreation) {
    harness->OnModal("Txjxmform", [&](TCustomForm&) {
        struct Case {
            const char* name;
            const char* packSize;
            const char* price;
            const char* message;
        };
        // The name and pack size of the stored drug are refused together. An empty price and a
        // price with two points are refused before any duplicate check. A name shaped like SQL is
        // stored as plain text with no message.
        for (const Case& c : {Case{"阿莫西林", "10片", "1", "相同名称和规格的项目已存在!"},
                              Case{"阿莫西林", "10片", "", "必填字段不能为空!"},
                              Case{"阿莫西林", "20片", "1.2.3", "请输入数字!"},
                              Case{"x' or '1'='1", "10片", "1", nullptr}}) {
            harness->ClearDialogs();
            xjxmform->ComboBox1->SetText("西药费");
            xjxmform->Edit1->SetText(c.name);
            xjxmform->Edit2->SetText("X");
            xjxmform->Edit3->SetText(c.packSize);
            xjxmform->ComboBox2->SetText("盒");
            xjxmform->Edit5->SetText(c.price);
            xjxmform->RadioButton2->SetChecked(true);
            H::Click(xjxmform->Button1);
            EXPECT_EQ(harness->DialogTexts(), c.message ? Rows{c.message} : Rows{}) << c.name << c.price;
        }
        xjxmform->Close();
    });
    H::Click(xmzlform->Button1);
    // Only the last case added a row: the third case changed the pack size but had a malformed
    // price.
    EXPECT_EQ(Select("select 项目名称,规格 from tb_yp order by ID"),
              (Rows{"阿莫西林|10片", "B超|次", "x' or '1'='1|10片"}));
}

TEST_F(Items, KeyFiltersOfTheNewItemWindow) {
    struct Case {
        TEdit* field;
        const char* typed;
        const char* kept;
        const char* message;
    };
    // Typed into the window as 新建 shows it.
    harness->OnModal("Txjxmform", [this](TCustomForm& f) {
        // Each refused key leaves the text as it was, shows the message once and beeps once: "ab1"
        // keeps "ab", and "1a.5" keeps "1.5".
        for (const Case& c : {Case{xjxmform->Edit2, "ab1", "ab", "请输入字母!"},
                              Case{xjxmform->Edit5, "1a.5", "1.5", "请输入数字!"}}) {
            harness->ClearDialogs();
            c.field->SetText("");
            // The beep count is read before typing, so each case counts only its own beep.
            const int beeps = harness->Beeps();
            H::Click(c.field);
            H::TypeText(c.field, c.typed);
            EXPECT_EQ(c.field->Text(), c.kept);
            EXPECT_EQ(harness->DialogTexts(), Rows{c.message});
            EXPECT_EQ(harness->Beeps(), beeps + 1);
        }
        f.Close();
    });
    H::Click(xmzlform->Button1);
}

// The check box bound to the price right: without it neither price can change.
TEST_F(Items, PricesUnlockOnlyUnderThePriceRight) {
    struct Case {
        const char* name;
        bool right;
        const char* item;
        bool costEditable;
    };
    // The actions are reset for each case: only right 61 (调价) unlocks the prices. With the right,
    // only the drug's cost becomes editable; the examination's cost stays read-only.
    for (const Case& c : {Case{"no_right", false, "阿莫西林", false}, Case{"drug", true, "阿莫西林", true},
                          Case{"examination", true, "B超", false}}) {
        SCOPED_TRACE(c.name);
        wqtdglzjmform->DisableAllActions();
        if (c.right) wqtdglzjmform->EnableActionByTag(61);
        GoTo(c.item);
        harness->OnModal("Tbqxmform", [&](TCustomForm&) {
            // The check box follows the right. Both prices start read-only whether or not the
            // right is held.
            EXPECT_EQ(bqxmform->CheckBox1->Enabled(), c.right);
            EXPECT_TRUE(bqxmform->Edit5->ReadOnly());
            EXPECT_TRUE(bqxmform->Edit4->ReadOnly());
            if (c.right) {
                H::Click(bqxmform->CheckBox1);
                EXPECT_TRUE(bqxmform->CheckBox1->Checked());
                EXPECT_FALSE(bqxmform->Edit5->ReadOnly());
                // An unlocked price gets the window colour, and locking it again brings back the
                // 3D colour.
                EXPECT_EQ(bqxmform->Edit5->Color(), clWindow);
                EXPECT_EQ(!bqxmform->Edit4->ReadOnly(), c.costEditable);
                H::Click(bqxmform->CheckBox1);
                EXPECT_TRUE(bqxmform->Edit5->ReadOnly());
                EXPECT_EQ(bqxmform->Edit5->Color(), cl3DLight);
            }
            bqxmform->Close();
        });
        H::Click(xmzlform->Button3);
        // After closing, the window's check box and its stock field are cleared for the next item.
        EXPECT_FALSE(bqxmform->CheckBox1->Checked());
        EXPECT_EQ(bqxmform->Edit6->Text(), "");
    }
}

TEST_F(Items, EditStoresTheFieldsAndTheDrugsStockValues) {
    GoTo("阿莫西林");
    harness->OnModal("Tbqxmform", [&](TCustomForm&) {
        EXPECT_EQ(bqxmform->Edit1->Text(), "阿莫西林");
        EXPECT_EQ(bqxmform->Edit5->Text(), "12.5");
        EXPECT_EQ(bqxmform->Edit4->Text(), "8");
        EXPECT_EQ(bqxmform->Edit6->Text(), "10");
        EXPECT_TRUE(bqxmform->CheckBox2->Checked());
        // The name gains a quote; the prices can only change after CheckBox1 is clicked.
        bqxmform->Edit1->SetText("阿莫西林's");
        H::Click(bqxmform->CheckBox1);
        bqxmform->Edit5->SetText("");
        H::Click(bqxmform->Edit5);
        H::TypeText(bqxmform->Edit5, "15");
        bqxmform->Edit4->SetText("9.5");
        H::Click(bqxmform->Button1);
        // The save sets a modal result, which ends the modal call.
        EXPECT_NE(bqxmform->ModalResult(), mrNone) << "the save closes the window";
    });
    H::Click(xmzlform->Button3);
    EXPECT_EQ(harness->DialogTexts(), Rows{"编辑项目成功!"});
    // The stock stays 10. The values follow the new prices: 9.5×10=95 and 15×10=150.
    EXPECT_EQ(Select("select 项目名称,单价,进价,库存数量,进价金额,销价金额 from tb_yp where ID=1"),
              Rows{"阿莫西林's|15|9.5|10|95|150"});
    // The list's cost total becomes the new value of the drug.
    EXPECT_EQ(xmzlform->Label3->Caption(), "95") << "the list is refreshed";
}

TEST_F(Items, FindByPartOfTheCodeOrTheName) {
    struct Case {
        bool byName;
        const char* text;
        Rows listed;
        Rows dialogs;
    };
    // RadioButton1 searches the code and RadioButton2 the name. Part of either is enough: "MX"
    // lies inside AMXL. SQL-shaped text finds nothing, and blanks count as empty and leave the
    // whole list.
    for (const Case& c : {Case{false, "MX", {"阿莫西林"}, {}},
                          Case{true, "莫西", {"阿莫西林"}, {}},
                          Case{true, "' or 1=1 --", {}, {"没有找到相符的记录,建议减少查询字数!"}},
                          Case{true, "  ", {"阿莫西林", "B超"}, {"查询内容不能为空!"}}}) {
        SCOPED_TRACE(c.text);
        // The full list is restored before each case, so each search starts from all items.
        xmzlform->RefreshItemList();
        harness->ClearDialogs();
        harness->OnModal("Tcxsrform", [&](TCustomForm&) {
            (c.byName ? cxsrform->RadioButton2 : cxsrform->RadioButton1)->SetChecked(true);
            cxsrform->Edit1->SetText(c.text);
            H::Click(cxsrform->Button1);
            // A search that finds rows sets a modal result; otherwise the window stays and is
            // closed here.
            const bool closed = cxsrform->ModalResult() != mrNone;
            EXPECT_EQ(closed, c.dialogs.empty()) << "only a search that finds rows closes the window";
            if (!closed) cxsrform->Close();
        });
        H::Click(xmzlform->Button4);
        EXPECT_EQ(ListNames(), c.listed);
        EXPECT_EQ(harness->DialogTexts(), c.dialogs);
    }
}

// The find window takes its text literally: "%" and "_" find names that hold them, and a
// text too long for the database is said in Chinese.
TEST_F(Items, FindTakesWildcardsLiterallyAndSaysWhenTheTextIsTooLong) {
    Exec("insert into tb_yp (项目种类,项目类型,项目名称,拼音码,单位,单价) values "
         "('药品项目','西药费','5%葡萄糖注射液','PTT','瓶',3),('药品项目','西药费','50葡萄糖','PTT','瓶',4)");
    struct Case {
        std::string Text;
        Rows Listed;
        Rows Dialogs;
    };
    // Without literal matching, "5%" would also find 50葡萄糖. No name holds "_", so it finds
    // nothing.
    const std::vector<Case> cases = {
        {"5%", {"5%葡萄糖注射液"}, {}},
        {"_", {}, {"没有找到相符的记录,建议减少查询字数!"}},
        // 20,000 characters of three bytes: more than the database takes in a pattern.
        {[] {
             // 20,000 times a three-byte character, 60,000 bytes of UTF-8.
             std::string s;
             for (int i = 0; i < 20000; ++i) s += "药";
             return s;
         }(),
         {},
         {"查询内容太长，请缩短后再查询。"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text.substr(0, 10));
        xmzlform->RefreshItemList();
        harness->ClearDialogs();
        harness->OnModal("Tcxsrform", [&](TCustomForm&) {
            cxsrform->RadioButton2->SetChecked(true);
            H::Click(cxsrform->Edit1);
            // The text is pasted into the focused field, so it arrives at once rather than key by
            // key.
            H::Paste(H::FocusedControl(), c.Text);
            H::Click(cxsrform->Button1);
            if (cxsrform->ModalResult() == mrNone) cxsrform->Close();
        });
        H::Click(xmzlform->Button4);
        // For cases that list nothing, the list is not checked; only the message is.
        if (!c.Listed.empty()) {
            EXPECT_EQ(ListNames(), c.Listed);
        }
        EXPECT_EQ(harness->DialogTexts(), c.Dialogs);
    }
}

// The list shows whole what an item of a clinic holds: a long drug name, its code, pack
// size, maker and stock values, after the clerk asks for the original order.
TEST_F(Items, ListShowsLongNamesAndCodesWhole) {
    // An item with every field long, stock values with cents, and an expiry and batch set.
    Exec("insert into tb_yp (项目种类,项目类型,项目名称,拼音码,规格,单位,进价,单价,库存数量,进价金额,销价金额,"
         "批号,失效日期,库存下限,药品产地) values ('药品项目','中成药费','阿莫西林克拉维酸钾分散片','AMXLKLWSJFSP',"
         "'0.2285g*12片','盒',12.345,18.5,1250.5,15437.42,23134.25,'K20260301A','2027-11-30',100,"
         "'石家庄四药有限公司')");
    // A mouse press on the order choice sorts the list into its original order.
    H::MouseDown(xmzlform->RadioButton5, TPoint{2, 2});
    EXPECT_EQ(xmzlform->Label7->Caption(), "3");
    // CutGridTexts gives the cell texts that do not fit their columns; none may be cut.
    const Rows cut = CutGridTexts(xmzlform->DBGrid1);
    EXPECT_TRUE(cut.empty()) << Joined(cut);
}

TEST_F(Items, DeleteAfterConfirmation) {
    GoTo("B超");
    // mrNo keeps the item, and the list is moved back to it before the second delete.
    harness->AnswerMessage(mrNo);
    H::Click(xmzlform->Button5);
    EXPECT_EQ(harness->DialogTexts(), Rows{"确定删除收费项目B超吗？"});
    GoTo("B超");
    harness->AnswerMessage(mrYes);
    H::Click(xmzlform->Button5);
    // The success message follows the question, and the count drops to 1.
    EXPECT_EQ(harness->DialogTexts().back(), "删除收费项目成功!");
    EXPECT_EQ(Select("select 项目名称 from tb_yp"), Rows{"阿莫西林"});
    EXPECT_EQ(xmzlform->Label7->Caption(), "1");
}

// The printed list: every item with its fields, the totals, the date, the operator and
// the page count in the footer; the list's controls are off while the preview is up, and
// the keyboard is back on "打印" afterwards (it used to stay on the sort choice the
// disabled buttons had handed it to, whose arrow keys then sorted the list).
TEST_F(Items, PrintShowsTheListWithTotalsDateAndOperator) {
    TPreviewCapture printed;
    bool gridEnabled = true;
    // The callback runs while the preview is up and records whether the grid was enabled then.
    CapturePreview(*harness, printed, [&] { gridEnabled = xmzlform->DBGrid1->Enabled(); });
    H::Click(xmzlform->Button6);
    EXPECT_FALSE(gridEnabled);
    EXPECT_TRUE(xmzlform->DBGrid1->Enabled());
    EXPECT_EQ(H::FocusedControl(), xmzlform->Button6);
    ASSERT_EQ(printed.Pages.size(), 1u);
    // The heading row of the page; then the footer with the totals of the two items (80 and 125),
    // the date from Clock, the operator from LogIn and the page count.
    for (const std::vector<std::string>& row :
         {std::vector<std::string>{"药品库存一览表", "项目名称", "拼音码", "规格", "单位", "库存数量", "进价",
                                   "药品产地（生产商）", "失效日期", "批号", "单价"},
          std::vector<std::string>{"库存进价合计：80", "库存销价合计：125", "制表日期：2024-3-7", "制表人：tulvo",
                                   "第1页/共1页"}})
        EXPECT_TRUE(printed.HasRow(row)) << row.front() << "\n" << printed.Dump();
    EXPECT_TRUE(printed.Has("阿莫西林"));
    EXPECT_TRUE(printed.Has("B超"));
    // No text on the page was cut off.
    EXPECT_EQ(printed.CutOff(), std::vector<std::string>{});
}

// --- Stock-in ------------------------------------------------------------------------------

// A new item refused under another program's lock is stored once by the second click; an
// edit whose second statement (the drug's cost and stock values) is refused stores nothing
// of it, and the retry stores it whole.
TEST_F(Items, ANewItemOrAnEditRefusedUnderALockIsStoredOnceAndWhole) {
    // The code is typed and Enter pressed, as in NewItem, before the lock is taken.
    std::unique_ptr<TOtherProgram> other;
    harness->OnModal("Txjxmform", [&](TCustomForm&) {
        xjxmform->ComboBox1->SetText("检查费");
        H::Click(xjxmform->Edit1);
        H::TypeText(xjxmform->Edit1, "血常规");
        H::TypeKey(xjxmform->Edit1, VK_RETURN);
        xjxmform->Edit3->SetText("次");
        xjxmform->ComboBox2->SetText("次");
        H::Click(xjxmform->Edit5);
        H::TypeText(xjxmform->Edit5, "20");
        xjxmform->RadioButton2->SetChecked(true);
        other = OtherProgramWrites();
        // The save is refused and its table back in browse; the second click, with the lock gone,
        // stores the item.
        H::Click(xjxmform->Button1);
        EXPECT_EQ(harness->DialogTexts(), Rows{kLocked});
        EXPECT_EQ(xjxmform->ADOTable3->State(), dsBrowse);
        other.reset();
        harness->ClearDialogs();
        H::Click(xjxmform->Button1);
        if (xjxmform->Visible()) xjxmform->Close();
    });
    H::Click(xmzlform->Button1);
    // Exactly one row holds the name.
    EXPECT_EQ(Select("select 项目名称,单价 from tb_yp where 项目名称='血常规'"), Rows{"血常规|20"});
    EXPECT_EQ(xmzlform->Label7->Caption(), "3");

    GoTo("阿莫西林");
    bool refuse = true;
    harness->OnModal("Tbqxmform", [&](TCustomForm&) {
        H::Click(bqxmform->CheckBox1);
        bqxmform->Edit5->SetText("15");
        bqxmform->Edit4->SetText("9.5");
        // Only the first statement that sets 进价 fails. The price statement before it is taken back
        // as well, since the stored price stays 12.5.
        Db().OnStatement = [&](const std::string& sql) {
            if (refuse && sql.find("set 进价=") != std::string::npos) {
                refuse = false;
                throw DbText::EngineError(SQLITE_BUSY, "database is locked");
            }
        };
        H::Click(bqxmform->Button1);
        Db().OnStatement = nullptr;
        EXPECT_EQ(harness->DialogTexts(), Rows{kLocked});
        EXPECT_EQ(Select("select 单价,进价,进价金额,销价金额 from tb_yp where ID=1"), Rows{"12.5|8|80|125"});
        harness->ClearDialogs();
        // The retry within the same window stores all fields.
        H::Click(bqxmform->Button1);
    });
    H::Click(xmzlform->Button3);
    EXPECT_EQ(harness->DialogTexts(), Rows{"编辑项目成功!"});
    // The values follow the new prices: 9.5×10=95 and 15×10=150.
    EXPECT_EQ(Select("select 单价,进价,库存数量,进价金额,销价金额 from tb_yp where ID=1"), Rows{"15|9.5|10|95|150"});
}

class StockIn : public ItemsTest {
protected:
    // The drug's name holds a quote, doubled in the literal. Batch B1 and lower limit 2 are
    // prefilled by a pick. The examination AMJC is no drug.
    void SetUp() override {
        ItemsTest::SetUp();
        Exec("insert into tb_yp (项目种类,项目类型,项目名称,拼音码,规格,单位,进价,单价,库存数量,进价金额,销价金额,"
             "批号,库存下限,药品产地) values ('药品项目','西药费','阿莫西林''s','AMXL','10片','盒',8,12.5,10,80,125,"
             "'B1',2,'本地')");
        Exec("insert into tb_yp (项目种类,项目类型,项目名称,拼音码,单价) values ('检查项目','检查费','阿检查','AMJC',5)");
        // The retry policy is static on the window class, so TearDown puts the default back. The
        // callback counts pauses: a delivery that fails every time pauses nine times under this
        // policy, as FailingEveryAttemptIsReportedAndWritesNothing shows.
        Trkform::SetRetryPolicy(TRetryPolicy{10, 0, [this](unsigned) { ++Pauses; }});
        // li is the operator that a booking records in tb_yprk.
        LogIn("li");
        ShowWindow(rkform);
    }
    void TearDown() override {
        rkform->Close();
        Trkform::SetRetryPolicy(TRetryPolicy{});
        ItemsTest::TearDown();
    }
    // Picks the drug by its code (a click in the code box, whose text is typed over) and
    // fills the delivery.
    void Pick() {
        // Home and then Shift+End select the whole code box, so the typed code replaces anything
        // left in it. Enter picks.
        H::Click(rkform->Edit1);
        H::TypeKey(rkform->Edit1, VK_HOME);
        H::TypeKey(rkform->Edit1, VK_END, ssShift);
        H::TypeText(rkform->Edit1, "AMXL");
        H::TypeKey(rkform->Edit1, VK_RETURN);
    }
    // The delivery gets batch B2 and the given quantity, and Button1 books it.
    void Deliver(const std::string& quantity) {
        Pick();
        rkform->Edit3->SetText("B2");
        rkform->Edit6->SetText(quantity);
        H::Click(rkform->Button1);
    }
    // Stock, cost value, sale value and batch of the drug with ID 1.
    static Rows Drug() { return Select("select 库存数量,进价金额,销价金额,批号 from tb_yp where ID=1"); }
    // Counts the pauses between attempts, through the retry policy's callback.
    int Pauses = 0;
};

TEST_F(StockIn, PickFillsTheFieldsOfTheOneMatchingDrug) {
    Pick();
    EXPECT_TRUE(harness->DialogTexts().empty()) << Joined(harness->DialogTexts());
    EXPECT_EQ(rkform->Edit1->Text(), "阿莫西林's");
    EXPECT_EQ(rkform->Edit2->Text(), "10片");
    EXPECT_EQ(rkform->ComboBox1->Text(), "盒");
    // Prices are shown to three decimals, and stock and lower limit to two.
    EXPECT_EQ(rkform->Edit4->Text(), "8.000");
    EXPECT_EQ(rkform->Edit5->Text(), "12.500");
    EXPECT_EQ(rkform->Edit7->Text(), "10.00");
    EXPECT_EQ(rkform->Edit9->Text(), "2.00");
    // 730 days after the clock's day.
    EXPECT_EQ(DateOf(rkform->DateTimePicker2->Date()), IncDay(EncodeDate(2024, 3, 7), 730))
        << "a drug without expiry proposes two years";
    EXPECT_EQ(rkform->PickedId(), "1");
    // an examination item is no drug; a name is refused key by key
    rkform->Edit1->SetText("AMJC");
    H::Click(rkform->Edit1);
    H::TypeKey(rkform->Edit1, VK_RETURN);
    EXPECT_EQ(harness->DialogTexts(), Rows{"无此药品项目!"});
    harness->ClearDialogs();
    rkform->Edit1->SetText("");
    H::Click(rkform->Edit1);
    // A non-letter key is refused as typed: the box stays empty and the message asks for pinyin
    // letters.
    H::TypeText(rkform->Edit1, "阿");
    EXPECT_EQ(rkform->Edit1->Text(), "");
    EXPECT_EQ(harness->DialogTexts(), Rows{"请输入拼音字母后按Enter键!"});
}

// The stock is the database's at the save: a charge made while the window was open stays.
// Several drugs of the code: the candidate list under the field shows each whole.
TEST_F(StockIn, TheCandidateListShowsLongNamesWhole) {
    // The second item's code also begins with AMXL, so picking AMXL matches two drugs and opens
    // the candidate window.
    Exec("insert into tb_yp (项目种类,项目类型,项目名称,拼音码,规格,单位,进价,单价,库存数量,药品产地) values "
         "('药品项目','西药费','阿莫西林克拉维酸钾分散片','AMXLKLWSJFSP','0.2285g*12片','盒',12,18.5,50,"
         "'石家庄四药有限公司')");
    // The handler is registered before Pick, because the Enter in Pick opens the candidate window
    // modally.
    harness->OnModal("Tbrzlhxform", [](TCustomForm& f) {
        auto& c = dynamic_cast<Tbrzlhxform&>(f);
        ASSERT_TRUE(c.DBGrid3->Visible());
        ASSERT_EQ(c.DBGrid3->RowCount(), 2);
        const Rows cut = CutGridTexts(c.DBGrid3);
        EXPECT_TRUE(cut.empty()) << Joined(cut);
        // Down and then Enter in the grid pick the second row, the long name.
        H::TypeKey(c.DBGrid3, VK_DOWN);
        H::TypeKey(c.DBGrid3, VK_RETURN);
    });
    Pick();
    EXPECT_EQ(rkform->Edit1->Text(), "阿莫西林克拉维酸钾分散片");
}

// The clerk reaches 失效日期 with Enter from 库存下限 and types the expiry over the date the
// window proposes: the whole date at once, then the day again after End (a full section:
// the digits replace it), and books the delivery with it.
TEST_F(StockIn, ExpiryTypedOverTheProposedDate) {
    Pick();
    H::Click(rkform->Edit6);
    // A quantity is typed; the focus then moves from the lower limit to the expiry with Enter.
    H::TypeText(H::FocusedControl(), "5");
    H::Click(rkform->Edit9);
    H::TypeKey(H::FocusedControl(), VK_RETURN);
    ASSERT_EQ(H::FocusedControl(), rkform->DateTimePicker2);
    // The eight digits fill the year, month and day at once.
    H::TypeText(H::FocusedControl(), "20271130");
    EXPECT_EQ(DateOf(rkform->DateTimePicker2->Date()), EncodeDate(2027, 11, 30));
    // End goes to the day section, which is full, so a new digit replaces it.
    H::TypeKey(H::FocusedControl(), VK_END);
    H::TypeText(H::FocusedControl(), "5");
    EXPECT_EQ(DateOf(rkform->DateTimePicker2->Date()), EncodeDate(2027, 11, 5));
    // Enter moves on to Edit8, the next field.
    H::TypeKey(H::FocusedControl(), VK_RETURN);
    EXPECT_EQ(H::FocusedControl(), rkform->Edit8);
    H::Click(rkform->Button1);
    EXPECT_EQ(harness->DialogTexts(), Rows{"入库成功!"});
    // The expiry is stored with no leading zero on the day.
    EXPECT_EQ(Select("select 失效日期 from tb_yp where ID=1"), Rows{"2027-11-5"});
}

// The clerk clicks into the prefilled 进价 and 库存下限 and types a number: it replaces the
// text the pick filled in. A second click into the field it is in places the caret.
TEST_F(StockIn, AClickIntoAPrefilledFieldSelectsItsText) {
    Pick();
    struct {
        TEdit* Field;
        const char* Filled;
    } fields[] = {{rkform->Edit4, "8.000"}, {rkform->Edit9, "2.00"}, {rkform->Edit5, "12.500"}};
    for (const auto& f : fields) {
        ASSERT_EQ(f.Field->Text(), f.Filled);
        H::Click(f.Field);
        ASSERT_EQ(H::FocusedControl(), f.Field);
        // A first click selects all of the text, so the first digit typed replaces it.
        EXPECT_EQ(f.Field->SelLength(), static_cast<int>(std::string(f.Filled).size())) << f.Filled;
        H::TypeText(f.Field, "8");
        EXPECT_EQ(f.Field->Text(), "8") << f.Filled;
        // A click into the field that already has the focus only places the caret at the end, so
        // the next digit is appended: "85".
        H::Click(f.Field);
        H::TypeText(f.Field, "5");
        EXPECT_EQ(f.Field->Text(), "85") << f.Filled;
    }
    EXPECT_TRUE(harness->DialogTexts().empty()) << Joined(harness->DialogTexts());
}

TEST_F(StockIn, BooksOnTheStockTheDatabaseHolds) {
    struct Case {
        const char* quantity;
        Rows drug;
        const char* record;
    };
    for (const Case& c : {Case{"5", {"13|104|162.5|B2"}, "阿莫西林's|B2|8|12.5|5|40|1|li"},
                          Case{"-3", {"5|40|62.5|B2"}, "阿莫西林's|B2|8|12.5|-3|-24|1|li"}}) {
        SCOPED_TRACE(c.quantity);
        // Each case starts from a stock of 10 and an empty stock-in table.
        Exec("update tb_yp set 库存数量=10 where ID=1");
        harness->ClearDialogs();
        Exec("delete from tb_yprk");
        Pick();
        // The stock changes after the pick. The booking adds to the 8 in the database, not to the
        // 10 shown: 8+5=13 gives 13×8=104 and 13×12.5=162.5, and 8−3=5 gives 40 and 62.5.
        Exec("update tb_yp set 库存数量=8 where ID=1");   // a charge of 2 meanwhile
        rkform->Edit3->SetText("B2");
        rkform->Edit6->SetText(c.quantity);
        H::Click(rkform->Button1);
        EXPECT_EQ(harness->DialogTexts(), Rows{"入库成功!"});
        EXPECT_EQ(Drug(), c.drug);
        // The record holds the clock's date, the drug, batch B2, both prices, the quantity,
        // quantity×cost (5×8=40 or −3×8=−24), the drug's ID and the operator.
        EXPECT_EQ(Select("select 入库日期,药品名称,批号,进价,单价,入库数量,入库金额,药品ID,操作员 from tb_yprk"),
                  Rows{DateToStr(EncodeDate(2024, 3, 7)) + "|" + c.record});
        EXPECT_EQ(rkform->Edit1->Text(), "") << "a booking empties the fields";
    }
}

// A thousand deliveries of 0.1 of a drug at 0.125: after each the stock is the tenths
// delivered and the stock values are price times stock to the thousandth, halves to the even
// one as the database rounds, from the exact product (0.125 x 0.1 = 0.0125 -> 0.012, where
// the binary product 0.01250000000000000069 gave 0.013).
TEST_F(StockIn, AThousandDeliveriesOfATenthKeepTheValuesExact) {
    // The stock and both values start at zero, so after k deliveries the stock is k tenths.
    Exec("insert into tb_yp (项目种类,项目类型,项目名称,拼音码,规格,单位,进价,单价,库存数量,进价金额,销价金额,库存下限)"
         " values ('药品项目','西药费','维生素','WSS','10片','盒',0.125,0.375,0,0,0,0)");
    // Thousandths of a price in thousandths times k tenths, halves to even, as text.
    auto value = [](int64_t price, int k) {
        // The price in thousandths times k tenths gives n in ten-thousandths. Dividing by 10 and
        // rounding halves to even gives thousandths. For k=1: n=125, q=12, r=5, q even, so
        // "0.012"; for 375, q=37 is odd and becomes 38, "0.038".
        const int64_t n = price * k;
        int64_t q = n / 10;
        const int64_t r = n % 10;
        if (r > 5 || (r == 5 && q % 2 != 0)) ++q;
        // The integer part; 1000+ pads the remainder to three digits, and trailing zeros are
        // dropped: k=1000 gives q=12500 and "12.5".
        std::string text = std::to_string(q / 1000);
        std::string fraction = std::to_string(1000 + q % 1000).substr(1);
        while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
        return fraction.empty() ? text : text + "." + fraction;
    };
    std::vector<std::string> wrong;
    for (int k = 1; k <= 1000; ++k) {
        // No Home and Shift+End are needed, because each booking empties the fields.
        H::Click(rkform->Edit1);
        H::TypeText(rkform->Edit1, "WSS");
        H::TypeKey(rkform->Edit1, VK_RETURN);
        H::Click(rkform->Edit6);
        H::TypeText(rkform->Edit6, "0.1");
        H::Click(rkform->Button1);
        const std::string expected = value(125, k) + "|" + value(375, k);
        const Rows values = Select("select 进价金额,销价金额 from tb_yp where 拼音码='WSS'");
        // Only mismatches are kept. The failure message below, which reads wrong.front(), is built
        // only when the check fails, that is, when wrong has entries.
        if (values != Rows{expected}) wrong.push_back(std::to_string(k) + ": " + values.at(0) + " for " + expected);
    }
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " deliveries, the first " << wrong.front();
    // The final stock is 1000×0.1=100, and the values are 0.125×100 and 0.375×100.
    EXPECT_EQ(Select("select 库存数量,进价金额,销价金额 from tb_yp where 拼音码='WSS'"), Rows{"100|12.5|37.5"});
    EXPECT_EQ(Select("select count(*),cast(round(sum(入库数量),2) as text) from tb_yprk"), Rows{"1000|100.0"});
    // No attempt was repeated in a thousand bookings.
    EXPECT_EQ(Pauses, 0);
}

struct StockInRefusal {
    const char* name;
    // The field is found by this name, so it must match a component of the window.
    const char* field;   // Edit4, Edit5, Edit6 or Edit9
    const char* text;
    const char* message;
};

class StockInRefused : public StockIn, public ::testing::WithParamInterface<StockInRefusal> {};

TEST_P(StockInRefused, WritesNothingAndKeepsTheInput) {
    const StockInRefusal& c = GetParam();
    Pick();
    // A valid quantity is set first; a case on Edit6 then overwrites it with its own text.
    rkform->Edit6->SetText("5");
    auto* field = dynamic_cast<TEdit*>(rkform->FindComponent(c.field));
    ASSERT_NE(field, nullptr);
    field->SetText(c.text);
    H::Click(rkform->Button1);
    EXPECT_EQ(harness->DialogTexts(), Rows{c.message});
    // The drug keeps its stock, values and batch B1, and no record is written.
    EXPECT_EQ(Drug(), Rows{"10|80|125|B1"});
    EXPECT_EQ(Select("select count(*) from tb_yprk"), Rows{"0"});
    EXPECT_EQ(field->Text(), c.text);
    EXPECT_EQ(rkform->Edit1->Text(), "阿莫西林's");
    // The count stays zero, so the refusal happens before any attempt is made.
    EXPECT_EQ(Pauses, 0) << "nothing is attempted";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StockInRefused,
    ::testing::Values(StockInRefusal{"quantity_with_two_points", "Edit6", "1.2.3", "请输入数字!"},
                      StockInRefusal{"lone_minus", "Edit6", "-", "请输入数字!"},
                      StockInRefusal{"point_as_price", "Edit4", ".", "请输入数字!"},
                      StockInRefusal{"limit_minus_only", "Edit9", "-", "请输入数字!"},
                      StockInRefusal{"missing_quantity", "Edit6", "", "除批号与产地外，其它字段均为必填项目!"},
                      StockInRefusal{"missing_sale_price", "Edit5", "", "除批号与产地外，其它字段均为必填项目!"}),
    [](const auto& info) { return std::string(info.param.name); });

// A delivery refused under another program's lock (every attempt) books nothing and says
// that the stock-in failed, also under a lock that lets nobody read; the same click once
// the lock is gone books it once.
TEST_F(StockIn, ADeliveryRefusedUnderALockIsBookedOnceWhenTriedAgain) {
    // The same round runs under both kinds of lock, with the drug and the records reset each time.
    for (const char* lock : {"IMMEDIATE", "EXCLUSIVE"}) {
        SCOPED_TRACE(lock);
        Exec("delete from tb_yprk");
        Exec("update tb_yp set 库存数量=10,进价金额=80,销价金额=125,批号='B1' where ID=1");
        harness->ClearDialogs();
        Pick();
        rkform->Edit3->SetText("B2");
        rkform->Edit6->SetText("5");
        auto other = OtherProgramWrites(lock);
        H::Click(rkform->Button1);
        // The refusal names the failure and the busy message. The quantity stays, so the same
        // click can book again.
        EXPECT_EQ(harness->DialogTexts(), Rows{std::string("入库失败：") + kLocked});
        EXPECT_EQ(rkform->Edit6->Text(), "5") << "the delivery stays to be booked";
        other.reset();
        EXPECT_EQ(Drug(), Rows{"10|80|125|B1"});
        EXPECT_EQ(Select("select count(*) from tb_yprk"), Rows{"0"});
        harness->ClearDialogs();
        H::Click(rkform->Button1);
        EXPECT_EQ(harness->DialogTexts(), Rows{"入库成功!"});
        // Booked once: 10+5=15, 15×8=120, 15×12.5=187.5, and batch B2.
        EXPECT_EQ(Drug(), Rows{"15|120|187.5|B2"});
        EXPECT_EQ(Select("select 入库数量,入库金额 from tb_yprk"), Rows{"5|40"});
    }
}

TEST_F(StockIn, FailingEveryAttemptIsReportedAndWritesNothing) {
    // The trigger aborts every insert into tb_yprk with its own message, so every attempt fails
    // the same way.
    Exec("create trigger refuse before insert on tb_yprk begin select raise(abort, 'disk full'); end");
    Deliver("5");
    ASSERT_EQ(harness->DialogTexts().size(), 1u);
    EXPECT_NE(harness->DialogTexts()[0].find("disk full"), std::string::npos) << harness->DialogTexts()[0];
    // Ten attempts with a pause between each give nine pauses.
    EXPECT_EQ(Pauses, 9);
    EXPECT_EQ(Drug(), Rows{"10|80|125|B1"}) << "the stock update is rolled back with the record";
    EXPECT_EQ(rkform->Edit6->Text(), "5") << "the input stays for another try";
}

}  // namespace
