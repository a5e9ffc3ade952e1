// The charging window: look-ups by pinyin code, the receipt lines, the totals, the save
// with its print prompt, and the close question.
#include "app/forms/ChargeForm.h"

#include "app/charging/ChargeSave.h"
#include "app/charging/ReceiptRules.h"
#include "app/database/DatabaseTexts.h"
#include "app/database/LookUp.h"
#include "app/database/MoneySql.h"
#include "app/forms/CandidateForm.h"
#include "app/forms/ClinicForms.h"
#include "app/forms/DataModule.h"
#include "app/forms/FieldKeys.h"
#include "app/forms/HintForm.h"
#include "app/forms/ItemCandidateForm.h"
#include "app/forms/PatientForm.h"
#include "app/forms/ScreenScale.h"
#include "app/forms/StartChargeForm.h"
#include "app/widgets/FlatButton.h"
#include "platform/db/ADODB.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/CommittedText.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

#include <memory>

ROVE_IMPLEMENT_CLASS(Tsfform)
ROVE_CLINIC_FORM(Tsfform, sfform)

Tsfform* sfform = nullptr;

namespace {

constexpr const char* kCaption = "提示";
constexpr const char* kDrug = "药品项目";
constexpr const char* kPatientByCode = "Select * From tb_brzl Where 拼音码 like :code escape '\\'";
constexpr const char* kDoctorByCode = "Select * From tb_doctor Where 拼音码 like :code escape '\\'";
constexpr const char* kItemByCode = "Select * From tb_yp Where 拼音码 like :code escape '\\'";
constexpr const char* kIncomplete = "请检查病人、医生以及收费项目资料是否填全";
// Ticks of the one-second clock between two tries of the new day's number.
constexpr int kDayTurnRetryTicks = 10;
constexpr const char* kReceivedBelowDue = "实收金额不能少于应收金额，请重新录入实收金额!";
constexpr const char* kLinesTooLarge = "收费总额超过99999999.99，票据容纳不下，请双击删除部分收费项目后再收费!";

Tsfform::TReceiptPrintPrompt& PrintPrompt() {
    static Tsfform::TReceiptPrintPrompt prompt;
    return prompt;
}

// A look-up query's rows: none, one or several (the query is open).
int RowsFound(TADOQuery* Query) {
    if (Query->IsEmpty()) return 0;
    return Query->RecordCount() == 1 ? 1 : 2;
}

}  // namespace

void Tsfform::SetReceiptPrintPrompt(TReceiptPrintPrompt Prompt) { PrintPrompt() = std::move(Prompt); }

Tsfform::Tsfform(TComponent* AOwner) : TForm(AOwner) { InitForm(); }

Tsfform::~Tsfform() {
    if (sfform == this) sfform = nullptr;
}

void Tsfform::BindFields() {
    Bind(Label3, "Label3");
    Bind(Label5, "Label5");
    Bind(Label20, "Label20");
    Bind(Label15, "Label15");
    Bind(Label21, "Label21");
    Bind(Label22, "Label22");
    Bind(Label23, "Label23");
    Bind(Label24, "Label24");
    Bind(Label25, "Label25");
    Bind(Edit1, "Edit1");
    Bind(ComboBox1, "ComboBox1");
    Bind(Edit2, "Edit2");
    Bind(Edit3, "Edit3");
    Bind(Edit4, "Edit4");
    Bind(Edit5, "Edit5");
    Bind(Edit6, "Edit6");
    Bind(Edit7, "Edit7");
    Bind(Edit8, "Edit8");
    Bind(Edit9, "Edit9");
    Bind(Edit10, "Edit10");
    Bind(Edit11, "Edit11");
    Bind(Edit12, "Edit12");
    Bind(CheckBox1, "CheckBox1");
    Bind(Timer1, "Timer1");
    Bind(DBGrid1, "DBGrid1");
    Bind(ToolBar1, "ToolBar1");
    Bind(FlatButton1, "FlatButton1");
    Bind(ADOQuery1, "ADOQuery1");
    Bind(ADOTable2, "ADOTable2");
    Bind(DataSource1, "DataSource1");
    Bind(ADOQuery2, "ADOQuery2");
    Bind(DataSource2, "DataSource2");
    Bind(ADOQuery3, "ADOQuery3");
    Bind(DataSource3, "DataSource3");
    Bind(ADOQuery4, "ADOQuery4");
    Bind(DataSource4, "DataSource4");
}

void Tsfform::Message(const std::string& Text) { Application->MessageBox(Text, kCaption, MB_OK); }

// --- Showing and closing ---------------------------------------------------------------------
void Tsfform::FormCreate(TObject*) {
    // The grey sex field is filled by the patient look-up and cannot be typed over.
    ComboBox1->SetReadOnly(true);
    ScaleFormToScreen(this);
    Timer1Timer(this);
}

void Tsfform::FormShow(TObject*) {
    CheckBox1->SetChecked(true);
    if (!ADOTable2->Active()) ADOTable2->Open();
    ResetChargeEntry();
    // Lines left from before (the program ended with a receipt in progress) keep their total.
    if (!ADOTable2->IsEmpty()) LinesChanged();
    NextReceiptNumber();
    Edit1->SetFocus();
}

void Tsfform::FormClose(TObject*, TCloseAction& Action) {
    CheckBox1->SetChecked(false);
    ADOTable2->Close();
    ADOTable2->Open();
    if (ADOTable2->IsEmpty() || ADOTable2->FieldByName("id")->AsInteger() == 0) return;
    if (Application->MessageBox("有收费项目未完成，是否确定退出？", kCaption, MB_OKCANCEL) != IDOK) {
        // The window stays open, so it goes on taking new patients from the patient window.
        CheckBox1->SetChecked(true);
        Action = caNone;
        return;
    }
    TADOQuery empty(nullptr);
    empty.SetConnection(ADOTable2->Connection());
    empty.SQL()->SetText("delete from tb_temp");
    empty.ExecSQL();
    ADOTable2->Requery();
}

void Tsfform::CloseButtonClick(TObject*) { Close(); }

// The clock, and at midnight the new day's receipt number and date: a window left open
// over midnight shows the number its next receipt is saved under (the save takes the day
// and the number again all the same). A number the database does not give now (another
// program holding it) is asked again a few ticks later; the old one stands meanwhile.
void Tsfform::Timer1Timer(TObject*) {
    const TDateTime now = Now();
    Label20->SetCaption(FormatDateTime("hh:mm:ss", now));
    if (!Visible() || FNumberDay == 0 || DateOf(now) == FNumberDay) return;
    if (FDayTurnPause > 0) {
        --FDayTurnPause;
        return;
    }
    try {
        NextReceiptNumber();
    } catch (const Exception&) {
        FDayTurnPause = kDayTurnRetryTicks;
    }
}

// --- Receipt number and entry ------------------------------------------------------------------
void Tsfform::NextReceiptNumber() {
    const TDateTime today = Date();
    FCounter = NextReceiptCounter(*datamoduleform->ADOConnection1, today);
    Label3->SetCaption(FormatReceiptNumber(today, FCounter));
    Label5->SetCaption(DateToStr(today));
    FNumberDay = today;
    FDayTurnPause = 0;
}

void Tsfform::ResetChargeEntry() {
    Label23->SetCaption(kTitleNormal);
    Label24->SetCaption("0.00");
    for (TEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10, Edit11})
        e->SetText("");
    ComboBox1->SetText("");
    for (TLabel* l : {Label21, Label15, Label22, Label25}) l->SetCaption("");
    FItemId.clear();
    FItemKind.clear();
    FStock = FLimit = 0;
}

// --- Look-ups --------------------------------------------------------------------------------
bool Tsfform::FilterPinyinKey(char32_t& Key) { return PassFieldKey(Key, IsPinyinKey, "请输入拼音字母后按Enter键!"); }

void Tsfform::OpenByCode(TADOQuery* Query, const std::string& Sql, const std::string& Code) {
    Query->Close();
    Query->SQL()->SetText(Sql);
    Query->Parameters()->ParamByName("code")->SetValue(Variant(LikeStarting(Code)));
    Query->Open();
}

bool Tsfform::PickCandidate(TEdit* Field, int Grid) { return PickCandidateUnder(this, Field, Grid); }

void Tsfform::TakePatient() {
    Edit1->SetText(ADOQuery2->FieldByName("姓名")->AsString());
    ComboBox1->SetText(ADOQuery2->FieldByName("性别")->AsString());
    Edit2->SetText(ADOQuery2->FieldByName("年龄")->AsString());
    Label21->SetCaption(ADOQuery2->FieldByName("ID")->AsString());
    Edit3->SetFocus();
}

void Tsfform::TakeDoctor() {
    Edit3->SetText(ADOQuery3->FieldByName("姓名")->AsString());
    Edit4->SetText(ADOQuery3->FieldByName("科室")->AsString());
    Edit5->SetFocus();
}

void Tsfform::TakeItem() {
    FTakingItem = true;
    struct TTaken {
        bool& Flag;
        ~TTaken() { Flag = false; }
    } taken{FTakingItem};
    Edit5->SetText(ADOQuery4->FieldByName("项目名称")->AsString());
    Edit6->SetText(Format("%.3f", {ADOQuery4->FieldByName("单价")->AsCurrency()}));
    Edit7->SetText(ADOQuery4->FieldByName("规格")->AsString());
    Label15->SetCaption(ADOQuery4->FieldByName("单位")->AsString());
    Label22->SetCaption(ADOQuery4->FieldByName("项目类型")->AsString());
    FItemId = ADOQuery4->FieldByName("ID")->AsString();
    FItemKind = ADOQuery4->FieldByName("项目种类")->AsString();
    if (FItemKind == kDrug) {
        Label25->SetCaption(ADOQuery4->FieldByName("进价")->AsString());
        FStock = ADOQuery4->FieldByName("库存数量")->AsFloat();
        FLimit = ADOQuery4->FieldByName("库存下限")->AsFloat();
    } else {
        Label25->SetCaption("");
        FStock = FLimit = 0;
    }
    Edit8->SetFocus();
}

// Patient: Enter on an empty code registers a new patient; a code finds one patient, or
// offers the candidates, or offers to register.
void Tsfform::Edit1KeyPress(TObject*, char32_t& Key) {
    if (Key == kKeyEnter && Trim(Edit1->Text()).empty()) {
        brzlform->ShowModal();
        return;
    }
    if (!FilterPinyinKey(Key) || Key != kKeyEnter) return;
    OpenByCode(ADOQuery2, kPatientByCode, Edit1->Text());
    switch (RowsFound(ADOQuery2)) {
        case 0:
            ComboBox1->SetText("");
            Edit2->SetText("");
            Label21->SetCaption("");
            if (Application->MessageBox("无此病人拼音码，现在添加吗？", kCaption, MB_OKCANCEL) == IDOK)
                brzlform->ShowModal();
            break;
        case 1:
            TakePatient();
            break;
        default:
            if (PickCandidate(Edit1, 1)) TakePatient();
            break;
    }
    ADOQuery2->Close();
}

void Tsfform::Edit3KeyPress(TObject*, char32_t& Key) {
    if (!FilterPinyinKey(Key) || Key != kKeyEnter) return;
    OpenByCode(ADOQuery3, kDoctorByCode, Edit3->Text());
    switch (RowsFound(ADOQuery3)) {
        case 0:
            Edit4->SetText("");
            Message("无此医生信息!");
            break;
        case 1:
            TakeDoctor();
            break;
        default:
            if (PickCandidate(Edit3, 2)) TakeDoctor();
            break;
    }
    ADOQuery3->Close();
}

// Item: Enter on an empty code ends the entry (the start-charging prompt); a code finds
// one item, or the item candidate window searches by containment.
void Tsfform::Edit5KeyPress(TObject*, char32_t& Key) {
    if (Key == kKeyEnter && Edit5->Text().empty()) {
        TotalLines();
        sftsform->ShowModal();
        return;
    }
    if (!FilterPinyinKey(Key) || Key != kKeyEnter) return;
    OpenByCode(ADOQuery4, kItemByCode, Edit5->Text());
    const int found = RowsFound(ADOQuery4);
    if (found == 1) {
        TakeItem();
    } else {
        if (found == 0) {
            Message("无此收费项目!");
            xmzlhxform->NotFound = true;
        }
        if (xmzlhxform->ShowModal() == mrOk && ADOQuery4->Active() && !ADOQuery4->IsEmpty())
            TakeItem();
    }
    ADOQuery4->Close();
}

// The price, pack size, quantity, unit and type belong to the item taken into the code
// field: once that text is typed over or emptied they go with the item, so that the window
// never shows an item's values beside another code or none (a line refused, the entry kept
// for Enter again, then the code cleared to take another item).
void Tsfform::Edit5Change(TObject*) {
    if (FTakingItem || FItemId.empty()) return;
    for (TEdit* e : {Edit6, Edit7, Edit8}) e->SetText("");
    for (TLabel* l : {Label15, Label22, Label25}) l->SetCaption("");
    FItemId.clear();
    FItemKind.clear();
    FStock = FLimit = 0;
}

// Quantity: checks the line, warns at the low-stock limit, adds the line.
void Tsfform::Edit8KeyPress(TObject*, char32_t& Key) {
    if (!PassFieldKey(Key, IsQuantityKey, kNotANumberText) || Key != kKeyEnter) return;
    if (Edit8->Text().empty()) {
        Message("数量不能空白!");
        return;
    }
    if (Edit5->Text().empty() || Edit6->Text().empty() || Edit7->Text().empty() || FItemId.empty()) {
        Message("请检查项目名称、单价、规格等是否填全!");
        return;
    }
    const auto price = ParseMoney(Edit6->Text());
    const auto exact = ReadNumberField(Edit8, TNumberField::Quantity);
    if (!exact) return;
    if (!price) {
        RefuseFieldValue(Edit8, kNotANumberText);
        return;
    }
    // A line takes a quantity above nothing: money goes back only through a void, so a
    // quantity of nothing or below (it would make a line that pays out) is refused.
    if (*exact <= Currency()) {
        MessageBeep(1);
        Message("数量必须大于0，请重新输入数量!");
        return;
    }
    // The line's amount is shown, stored and printed whole: within eight digits too.
    if (AmountTooLarge(*price, *exact)) {
        RefuseFieldValue(Edit8, kLineTooLargeText);
        return;
    }
    // So is the receipt's amount due with this line: the amount received, the receipt and
    // its capitals take eight digits.
    if (TotalTooLarge(LinesSum("hj"), LineTotal(*price, *exact))) {
        RefuseFieldValue(Edit8, kTotalTooLargeText);
        return;
    }
    const double quantity = exact->ToDouble();
    if (FItemKind == kDrug && FStock - quantity <= FLimit) {
        const std::string text = "该药品库存数量已到达下限,现有数量：" + Format("%.2f", {FStock});
        if (Application->MessageBox(text, kCaption, MB_OKCANCEL) != IDOK) return;
    }
    // A line the database refused is not in tb_temp (the table cancels it): the entry stays
    // for Enter again, which adds it once. A line stored whose total could not be read back
    // is in: the entry goes, so that Enter does not add it a second time.
    const int lines = ADOTable2->RecordCount();
    try {
        AddLine();
    } catch (...) {
        if (ADOTable2->RecordCount() > lines) ClearItemEntry();
        throw;
    }
    ClearItemEntry();
}

void Tsfform::ClearItemEntry() {
    for (TEdit* e : {Edit5, Edit6, Edit7, Edit8}) e->SetText("");
    for (TLabel* l : {Label15, Label22, Label25}) l->SetCaption("");
    Edit5->SetFocus();
}

void Tsfform::AddLine() {
    const Currency price = StrToCurr(Edit6->Text());
    const Currency quantity = StrToCurr(Trim(Edit8->Text()));
    ADOTable2->Append();
    ADOTable2->FieldByName("id")->SetAsInteger(StrToInt(FItemId));
    ADOTable2->FieldByName("项目种类")->SetAsString(FItemKind);
    ADOTable2->FieldByName("项目类型")->SetAsString(Label22->Caption());
    ADOTable2->FieldByName("项目名称")->SetAsString(Edit5->Text());
    ADOTable2->FieldByName("规格")->SetAsString(Edit7->Text());
    ADOTable2->FieldByName("单位")->SetAsString(Label15->Caption());
    if (FItemKind == kDrug) ADOTable2->FieldByName("进价")->SetAsString(Label25->Caption());
    ADOTable2->FieldByName("单价")->SetAsString(Edit6->Text());
    ADOTable2->FieldByName("数量")->SetAsString(Trim(Edit8->Text()));
    ADOTable2->FieldByName("单项累计")->SetAsString(LineTotal(price, quantity).ToFixed(kPriceDecimals));
    ADOTable2->Post();
}

// --- Lines and totals --------------------------------------------------------------------------
void Tsfform::LinesChanged() {
    // Any change of the lines takes back a discount or an internal account.
    if (Label23->Caption() != kTitleNormal) {
        Label23->SetCaption(kTitleNormal);
        Label24->SetCaption("0.00");
    }
    // Until the new total is read the amount due is empty: a total the database refused to
    // give is never left standing for the lines it no longer adds up (TotalLines reads it
    // again before charging).
    Edit9->SetText("");
    Edit9->SetText(LinesSum("dxlj").ToFixed(kFenDecimals));
}

Currency Tsfform::LinesSum(const char* Name) {
    ADOQuery1->Close();
    ADOQuery1->SQL()->SetText("select " + AmountSumSql("单项累计", kPriceDecimals) + " as " + Name + " from tb_temp");
    ADOQuery1->Open();
    const Currency sum = ADOQuery1->Fields()[0]->AsCurrency();
    ADOQuery1->Close();
    return sum;
}

void Tsfform::TotalLines() {
    if (Edit9->Text().empty() && ADOTable2->Active() && !ADOTable2->IsEmpty()) LinesChanged();
}

void Tsfform::ADOTable2AfterPost(TDataSet*) { LinesChanged(); }
void Tsfform::ADOTable2AfterDelete(TDataSet*) { LinesChanged(); }

void Tsfform::DBGrid1DblClick(TObject*) {
    if (!ADOTable2->Active() || ADOTable2->IsEmpty()) return;
    const std::string text = "确定删除收费项目" + ADOTable2->FieldByName("项目名称")->AsString() + "吗？";
    if (MessageDlg(text, mtConfirmation, mbYesNo) == mrYes) ADOTable2->Delete();
}

void Tsfform::FlatButton1Click(TObject*) {
    hintform->ShowLines({"1.病人、医生、项目拼音码处都是填入拼音字母后再按Enter键确定;",
                         "2.在病人拼音码处不填任何内容按Enter键确定，则可以新增病人资料;",
                         "3.在项目拼音码处不填任何内容按Enter键确定，则视为项目录入结束;",
                         "4.在已收金额处填完数字后按Enter键确定，则整个收费过程结束，打印窗口会自动跳出;",
                         "5.双击收费清单中某一行项目，可删除该收费项目;",
                         "6.整个收费过程按Enter键确认后光标会自动跳到下一步."});
}

// --- The save --------------------------------------------------------------------------------
void Tsfform::Edit10Click(TObject*) {
    TotalLines();
    sftsform->ShowModal();
}

// Selected also when the prompt came from a click into the field, which had the focus
// already with the caret where the mouse put it.
void Tsfform::ProposeReceivedAmount() {
    Edit10->SetText(Edit9->Text());
    Edit10->SetFocus();
    Edit10->SelectAll();
}

// Every key: completeness, the received amount, the key filter; Enter saves.
void Tsfform::Edit10KeyPress(TObject*, char32_t& Key) {
    if (IsNoCharacter(Key)) {
        Key = 0;
        return;
    }
    // The editing keys (Ctrl+A, Ctrl+V, ...) do their work without a word; what they paste
    // comes back here character by character.
    if (IsControlKey(Key)) return;
    TotalLines();
    const bool noLines = !ADOTable2->Active() || ADOTable2->IsEmpty();
    // Less than nothing due (lines of a quantity below nothing kept from an older version):
    // no receipt pays money out, a refund is a void.
    const auto dueNow = ParseMoney(Edit9->Text());
    const bool paysOut = dueNow && *dueNow < Currency();
    if (Edit9->Text().empty() || Edit9->Text() == "0.00" || paysOut || Edit1->Text().empty() ||
        Edit2->Text().empty() || ComboBox1->Text().empty() || Edit3->Text().empty() ||
        Edit4->Text().empty() || noLines) {
        // A text pasted or committed whole is told once.
        if (!SayKeyRefusal()) return;
        Message(kIncomplete);
        if (Edit1->Text().empty() || Edit2->Text().empty() || ComboBox1->Text().empty()) Edit1->SetFocus();
        else if (Edit3->Text().empty() || Edit4->Text().empty()) Edit3->SetFocus();
        else Edit5->SetFocus();
        return;
    }
    if (Edit10->Text().empty() && Key == kKeyEnter) {
        Message("请录入已收金额!");
        return;
    }
    if (!PassMoneyKey(Key, *Edit10) || Key != kKeyEnter) return;
    SaveReceipt();
}

// The receipt's amounts are kept in fen: what was typed with more decimals is taken to the
// fen before the change is worked out, so the stored totals and the change agree.
void Tsfform::SaveReceipt() {
    // Lines kept in tb_temp from an older version (it outlives the program) may sum past
    // what a receipt holds; a discount or an internal account would store them all the same.
    if (TotalTooLarge(LinesSum("hj"), Currency())) {
        MessageBeep(1);
        Message(kLinesTooLarge);
        DBGrid1->SetFocus();
        return;
    }
    auto received = ReadNumberField(Edit10, TNumberField::Money);
    if (!received) return;
    auto due = ParseMoney(Edit9->Text());
    if (!due) {
        RefuseFieldValue(Edit10, kNotANumberText);
        return;
    }
    int patientId = 0;
    TDateTime chargeDate = 0;
    if (!TryStrToInt(Label21->Caption(), patientId)) {
        // A patient name typed over without a look-up has no patient record behind it.
        Message(kIncomplete);
        Edit1->SetFocus();
        return;
    }
    if (!TryStrToDate(Label5->Caption(), chargeDate)) chargeDate = Date();
    // The time, the day and the number of the receipt come from one reading of the clock
    // at the save: the clock label may be a second behind, and midnight may lie between.
    const TDateTime savedAt = Now();
    received = received->Round(kFenDecimals);
    due = due->Round(kFenDecimals);
    // No receipt is stored unpaid: there is no arrears book (an internal account is booked
    // at nothing due), so a received amount below the due is typed again.
    if (*received < *due) {
        MessageBeep(1);
        Message(kReceivedBelowDue);
        Edit10->SetFocus();
        Edit10->SelectAll();
        return;
    }
    Edit11->SetText(ChangeText(*received, *due));

    TChargeReceipt receipt;
    receipt.Counter = FCounter;
    receipt.ReceiptNo = Label3->Caption();
    receipt.ChargeDate = chargeDate;
    receipt.PatientId = patientId;
    receipt.PatientName = Edit1->Text();
    receipt.PatientSex = ComboBox1->Text();
    receipt.PatientAge = Edit2->Text();
    receipt.Doctor = Edit3->Text();
    receipt.Department = Edit4->Text();
    receipt.Due = *due;
    receipt.Received = *received;
    receipt.Change = *received - *due;
    receipt.Reduction = ParseMoney(Label24->Caption()).value_or(Currency()).Round(kFenDecimals);
    receipt.ChargeType = ChargeTypeOfTitle(Label23->Caption());
    receipt.ChargeTime = FormatDateTime("hh:mm:ss", savedAt);
    receipt.Cashier = Edit12->Text();

    TChargeSaveOutcome outcome;
    {
        // The line grid stays as it is while the save runs; it is live again on every way out.
        TDisableControls frozen(*ADOTable2);
        outcome = SaveCharge(*datamoduleform->ADOConnection1, receipt, savedAt, RetryPolicy);
        if (outcome.Committed) {
            if (outcome.Renumbered) {
                FCounter = outcome.Counter;
                Label3->SetCaption(outcome.ReceiptNo);
                Label5->SetCaption(DateToStr(outcome.ChargeDate));
                FNumberDay = DateOf(outcome.ChargeDate);
            }
            if (PrintPrompt()) PrintPrompt()(outcome.ReceiptNo);
            ADOTable2->Requery();
        }
    }
    if (outcome.NoLines) {
        // The grid showed lines the database no longer holds: it shows what is there.
        Message(kNoChargeLinesText);
        ADOTable2->Requery();
        LinesChanged();
        Edit5->SetFocus();
        return;
    }
    if (!outcome.Committed) {
        Message("收费保存失败，收费项目仍然保留，请稍后再按Enter键保存!\n" + outcome.LastError);
        Edit10->SetFocus();
        return;
    }
    ResetChargeEntry();
    NextReceiptNumber();
    Edit1->SetFocus();
}

void Tsfform::FormKeyDown(TObject*, uint16_t& Key, TShiftState) { CloseOnEscape(*this, Key); }

void Tsfform::DeclareProperties(TPropertyDecl<Tsfform>& d) {
    d.Method("FormKeyDown", &Tsfform::FormKeyDown);
    d.Method("FormCreate", &Tsfform::FormCreate);
    d.Method("FormShow", &Tsfform::FormShow);
    d.Method("FormClose", &Tsfform::FormClose);
    d.Method("Timer1Timer", &Tsfform::Timer1Timer);
    d.Method("Edit1KeyPress", &Tsfform::Edit1KeyPress);
    d.Method("Edit3KeyPress", &Tsfform::Edit3KeyPress);
    d.Method("Edit5KeyPress", &Tsfform::Edit5KeyPress);
    d.Method("Edit5Change", &Tsfform::Edit5Change);
    d.Method("Edit8KeyPress", &Tsfform::Edit8KeyPress);
    d.Method("Edit10Click", &Tsfform::Edit10Click);
    d.Method("Edit10KeyPress", &Tsfform::Edit10KeyPress);
    d.Method("DBGrid1DblClick", &Tsfform::DBGrid1DblClick);
    d.Method("FlatButton1Click", &Tsfform::FlatButton1Click);
    d.Method("CloseButtonClick", &Tsfform::CloseButtonClick);
    d.Method("ADOTable2AfterPost", &Tsfform::ADOTable2AfterPost);
    d.Method("ADOTable2AfterDelete", &Tsfform::ADOTable2AfterDelete);
}
