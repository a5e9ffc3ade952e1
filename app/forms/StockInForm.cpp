/*
 * A stock-in window for drug deliveries. The clerk finds a drug by its pinyin code, which fills
 * the fields from its tb_yp row and stores its ID in FItemId. The clerk then types the batch,
 * prices, quantity, low limit, expiry and origin, and books the delivery. Button1Click checks the
 * required fields and reads the four numbers. Then, in one transaction that RunWithRetries repeats
 * on failure, it updates the drug row (adding the quantity to its stock and recomputing both stock
 * values) and appends a stock-in record through ADOTable1. The pick borrows sfform's ADOQuery4,
 * and the key handlers move the focus through the fields in entry order.
 */
#include "app/forms/StockInForm.h"

#include "app/database/DatabaseTexts.h"
#include "app/charging/ReceiptRules.h"
#include "app/database/LookUp.h"
#include "app/database/MoneySql.h"
#include "app/forms/CandidateForm.h"
#include "app/forms/ChargeForm.h"
#include "app/forms/ClinicForms.h"
#include "app/forms/DataModule.h"
#include "app/forms/FieldKeys.h"
#include "app/forms/HintForm.h"
#include "app/forms/ItemListForm.h"
#include "app/forms/NewItemForm.h"
#include "app/widgets/FlatButton.h"
#include "platform/db/ADODB.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/StdCtrls.h"

#include <memory>
#include <optional>

ROVE_IMPLEMENT_CLASS(Trkform)
ROVE_CLINIC_FORM(Trkform, rkform)

Trkform* rkform = nullptr;

namespace {
constexpr const char* kCaption = "提示";
// The like pattern uses backslash as its escape character, and only rows of kind 药品项目 can be
// found.
constexpr const char* kDrugByCode = "Select * From tb_yp Where 拼音码 like :code escape '\\' and 项目种类='药品项目'";
// The stock and the stock values come from the stock the row holds when the statement runs;
// the values are exact to the thousandth (MoneySql.h).
const std::string kStockInSql =
    "update tb_yp set 规格=:gg,单位=:dw,进价=:jj,单价=:dj,批号=:ph,"
    "库存数量=round(库存数量+:sl,2),"
    "进价金额=" + AmountTimesSql(":jj", "库存数量+:sl", 3) + ","
    "销价金额=" + AmountTimesSql(":dj", "库存数量+:sl", 3) + ","
    "库存下限=:xx,失效日期=:sxrq,药品产地=:cd  where ID=:id";

// A function-local static, so the policy exists before first use and SetRetryPolicy can replace it
// for every later save.
TRetryPolicy& Policy() {
    static TRetryPolicy policy;
    return policy;
}

// Accepts letters, digits, '-' and '.', plus Backspace and Enter so the field can still be edited
// and left with Enter.
bool IsBatchKey(char32_t Key) {
    return Key == kKeyBackspace || Key == kKeyEnter || Key == '-' || Key == '.' || (Key >= '0' && Key <= '9') ||
           (Key >= 'a' && Key <= 'z') || (Key >= 'A' && Key <= 'Z');
}
}  // namespace

// Copies P into the shared policy that each later Button1Click passes to RunWithRetries.
void Trkform::SetRetryPolicy(const TRetryPolicy& P) { Policy() = P; }

Trkform::Trkform(TComponent* AOwner) : TForm(AOwner) { InitForm(); }

Trkform::~Trkform() {
    if (rkform == this) rkform = nullptr;
}

void Trkform::BindFields() {
    Bind(Edit1, "Edit1");
    Bind(DateTimePicker1, "DateTimePicker1");
    Bind(Edit2, "Edit2");
    Bind(ComboBox1, "ComboBox1");
    Bind(Edit3, "Edit3");
    Bind(Edit4, "Edit4");
    Bind(Edit5, "Edit5");
    Bind(Edit6, "Edit6");
    Bind(Edit7, "Edit7");
    Bind(Edit9, "Edit9");
    Bind(DateTimePicker2, "DateTimePicker2");
    Bind(Edit8, "Edit8");
    Bind(Button1, "Button1");
    Bind(Button2, "Button2");
    Bind(FlatButton1, "FlatButton1");
    Bind(ADOQuery1, "ADOQuery1");
    Bind(ADOTable1, "ADOTable1");
}

void Trkform::FormCreate(TObject*) {
    FToday.Add(DateTimePicker1);
    // The expiry picker starts 730 days after today, the same default TakeDrug uses for a drug
    // without 失效日期.
    FToday.Add(DateTimePicker2, 730);
    FToday.SetToday();
    // The unit list is filled from tb_ypunit only when xjxmform exists; otherwise ComboBox1 is
    // left as it is.
    if (xjxmform) xjxmform->FillList(ComboBox1, "select * from tb_ypunit");
}

void Trkform::FormShow(TObject*) { Edit1->SetFocus(); }

// Shown or brought back on a later day, the dates not changed since start from today:
// 入库日期 is the day the stock-in is stored under.
void Trkform::FormActivate(TObject*) { FToday.Refresh(); }

void Trkform::ClearFields() {
    // The date pickers and FItemId keep their values; only the text fields and the unit are
    // emptied.
    for (TEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit9, Edit8}) e->SetText("");
    ComboBox1->SetText("");
}

void Trkform::FormClose(TObject*, TCloseAction&) { ClearFields(); }

void Trkform::Button2Click(TObject*) { Close(); }

// --- The pick --------------------------------------------------------------------------------
void Trkform::Edit1KeyPress(TObject*, char32_t& Key) {
    // A key PassFieldKey refuses ends the handler, and only an accepted Enter starts the search.
    if (!PassFieldKey(Key, IsPinyinKey, "请输入拼音字母后按Enter键!") || Key != kKeyEnter) return;
    TADOQuery* items = sfform->ADOQuery4;
    items->Close();
    items->SQL()->SetText(kDrugByCode);
    items->Parameters()->ParamByName("code")->SetValue(Variant(LikeStarting(Edit1->Text())));
    items->Open();
    // The count decides the path: no match gives a message, one match is taken at once, and
    // several open a candidate list under Edit1.
    const int found = items->RecordCount();
    if (found == 0) {
        Application->MessageBox("无此药品项目!", kCaption, MB_OK);
    } else if (found == 1) {
        TakeDrug();
    } else {
        // After a pick from the list, the borrowed query must still be open and non-empty before
        // TakeDrug reads its current row.
        if (PickCandidateUnder(this, Edit1, 3) && items->Active() && !items->IsEmpty()) TakeDrug();
    }
    // Closed on every path, so the borrowed query holds no rows after the pick.
    items->Close();
}

void Trkform::TakeDrug() {
    TADOQuery* items = sfform->ADOQuery4;
    Edit1->SetText(items->FieldByName("项目名称")->AsString());
    Edit2->SetText(items->FieldByName("规格")->AsString());
    ComboBox1->SetText(items->FieldByName("单位")->AsString());
    Edit3->SetText(items->FieldByName("批号")->AsString());
    // Prices are shown with three decimals and the stock and limit with two. These are the same
    // precisions Button1Click rounds the prices and the limit to when saving.
    Edit4->SetText(Format("%.3f", {items->FieldByName("进价")->AsCurrency()}));
    Edit5->SetText(Format("%.3f", {items->FieldByName("单价")->AsCurrency()}));
    Edit7->SetText(Format("%.2f", {items->FieldByName("库存数量")->AsFloat()}));
    Edit9->SetText(Format("%.2f", {items->FieldByName("库存下限")->AsFloat()}));
    TField* expiry = items->FieldByName("失效日期");
    // A null 失效日期 falls back to today plus 730 days. For example, a drug picked on day D shows
    // D+730.
    DateTimePicker2->SetDate(expiry->IsNull() ? IncDay(Date(), 730) : expiry->AsDateTime());
    Edit8->SetText(items->FieldByName("药品产地")->AsString());
    // The ID is kept as text; Button1Click converts it with StrToInt for both the update and the
    // record.
    FItemId = items->FieldByName("ID")->AsString();
    // The focus moves to the batch field, the first one typed for a delivery.
    Edit3->SetFocus();
}

// --- Keys ------------------------------------------------------------------------------------
void Trkform::Edit3KeyPress(TObject*, char32_t& Key) {
    if (!PassFieldKey(Key, IsBatchKey, "请输入数字或字母!")) return;
    if (Key == kKeyEnter) Edit4->SetFocus();
}

void Trkform::PriceKeyPress(TObject* Sender, char32_t& Key) {
    if (!PassFieldKey(Key, IsAmountKey, kNotANumberText) || Key != kKeyEnter) return;
    // One handler serves both price fields: Enter on Edit4 goes to Edit5, and Enter from any other
    // sender goes to the quantity field Edit6.
    if (Sender == Edit4) Edit5->SetFocus();
    else Edit6->SetFocus();
}

void Trkform::QuantityKeyPress(TObject* Sender, char32_t& Key) {
    if (!PassFieldKey(Key, IsQuantityKey, kNotANumberText) || Key != kKeyEnter) return;
    // Enter on Edit6 goes to the limit Edit9, and Enter from any other sender goes to the expiry
    // picker.
    if (Sender == Edit6) Edit9->SetFocus();
    else DateTimePicker2->SetFocus();
}

void Trkform::DateTimePicker2KeyPress(TObject*, char32_t& Key) {
    if (Key == kKeyEnter) Edit8->SetFocus();
}

void Trkform::Edit8KeyPress(TObject*, char32_t& Key) {
    // The last field hands Enter to the save button.
    if (Key == kKeyEnter) Button1->SetFocus();
}

// --- The save --------------------------------------------------------------------------------
// required fields -> numbers -> the drug and the record in one transaction (up to ten
// attempts) -> the item list refreshed; the fields are emptied only after a booking, and a
// booking that failed every attempt is reported with its reason.
void Trkform::Button1Click(TObject*) {
    // A window left open over midnight books the new day, unless the clerk chose the date.
    FToday.Refresh();
    // Holds the first empty required field in entry order. For Edit7, the stock that the pick
    // fills, the focus goes back to Edit1.
    TWinControl* empty = nullptr;
    if (Edit1->Text().empty()) empty = Edit1;
    else if (Edit2->Text().empty()) empty = Edit2;
    else if (ComboBox1->Text().empty()) empty = ComboBox1;
    else if (Edit4->Text().empty()) empty = Edit4;
    else if (Edit5->Text().empty()) empty = Edit5;
    else if (Edit6->Text().empty()) empty = Edit6;
    else if (Edit7->Text().empty()) empty = Edit1;
    else if (Edit9->Text().empty()) empty = Edit9;
    // An empty FItemId means no drug was picked, even if a name was typed; the focus then goes to
    // Edit1.
    if (empty || FItemId.empty()) {
        Application->MessageBox("除批号与产地外，其它字段均为必填项目!", kCaption, MB_OK);
        (empty ? empty : Edit1)->SetFocus();
        return;
    }
    struct TNumber {
        TEdit* Field;
        TNumberField Kind;
        Currency Value;
    };
    // Each Value starts empty and is set by the loop below, in the order cost, price, quantity,
    // limit.
    TNumber numbers[] = {{Edit4, TNumberField::Price, {}}, {Edit5, TNumberField::Price, {}},
                         {Edit6, TNumberField::Quantity, {}}, {Edit9, TNumberField::Quantity, {}}};
    for (TNumber& n : numbers) {
        const auto value = ReadNumberField(n.Field, n.Kind);
        // An unreadable number stops the save here, before anything is written.
        if (!value) return;
        n.Value = *value;
    }
    // Prices as "%.3f" writes them, the limit as "%.2f"; the quantity as typed.
    const Currency cost = numbers[0].Value.Round(kPriceDecimals);
    const Currency price = numbers[1].Value.Round(kPriceDecimals);
    // The quantity stays as typed. The statement rounds the new stock to two places, so stock 10.5
    // plus 2.25 stores 12.75, and the record writes the quantity with ToFixed(2).
    const Currency quantity = numbers[2].Value;
    const Currency limit = numbers[3].Value.Round(2);
    // The amount of the stock-in record is shown and printed whole: within eight digits too.
    if (AmountTooLarge(cost, quantity)) return RefuseFieldValue(Edit6, kStockInTooLargeText);
    const int id = StrToInt(FItemId);
    // The operator name comes from sfform's Edit12; without sfform the record gets an empty
    // operator.
    const std::string op = sfform ? sfform->Edit12->Text() : std::string();

    TADOConnection& connection = *datamoduleform->ADOConnection1;
    // RunWithRetries repeats the whole lambda. Each attempt rebuilds the statement and its
    // parameters, so a retry does not depend on the state of a failed attempt.
    const TTransactionOutcome outcome = RunWithRetries(connection, Policy(), [&] {
        ADOQuery1->Close();
        ADOQuery1->SQL()->SetText(kStockInSql);
        TParameters* p = ADOQuery1->Parameters();
        p->ParamByName("gg")->SetValue(Variant(Edit2->Text()));
        p->ParamByName("dw")->SetValue(Variant(ComboBox1->Text()));
        p->ParamByName("jj")->SetValue(Variant::FromCurrency(cost));
        p->ParamByName("dj")->SetValue(Variant::FromCurrency(price));
        p->ParamByName("ph")->SetValue(Variant(Edit3->Text()));
        p->ParamByName("sl")->SetValue(Variant::FromCurrency(quantity));
        p->ParamByName("xx")->SetValue(Variant::FromCurrency(limit));
        // The expiry is passed as ISO text of the date part only; the picker's time of day is
        // dropped.
        p->ParamByName("sxrq")->SetValue(Variant(DateTimeToIso(DateOf(DateTimePicker2->Date()))));
        p->ParamByName("cd")->SetValue(Variant(Edit8->Text()));
        p->ParamByName("id")->SetValue(Variant(id));
        ADOQuery1->ExecSQL();

        // ADOTable1 is opened on each attempt and closed on both paths, so every retry starts with
        // a closed table.
        ADOTable1->Open();
        try {
            ADOTable1->Append();
            ADOTable1->FieldByName("入库日期")->SetAsString(DateTimeToIso(DateOf(DateTimePicker1->Date())));
            ADOTable1->FieldByName("药品名称")->SetAsString(Edit1->Text());
            ADOTable1->FieldByName("规格")->SetAsString(Edit2->Text());
            ADOTable1->FieldByName("单位")->SetAsString(ComboBox1->Text());
            ADOTable1->FieldByName("批号")->SetAsString(Edit3->Text());
            ADOTable1->FieldByName("进价")->SetAsString(cost.ToFixed(kPriceDecimals));
            ADOTable1->FieldByName("单价")->SetAsString(price.ToFixed(kPriceDecimals));
            ADOTable1->FieldByName("入库数量")->SetAsString(quantity.ToFixed(2));
            // The record's amount is LineTotal of quantity and cost, written with kPriceDecimals
            // places.
            ADOTable1->FieldByName("入库金额")->SetAsString(LineTotal(quantity, cost).ToFixed(kPriceDecimals));
            ADOTable1->FieldByName("产地")->SetAsString(Edit8->Text());
            ADOTable1->FieldByName("药品ID")->SetAsInteger(id);
            ADOTable1->FieldByName("操作员")->SetAsString(op);
            ADOTable1->Post();
        } catch (...) {
            // Cancel drops the half-filled appended row before the table closes. The rethrow lets
            // RunWithRetries see the failure and roll back or try again.
            ADOTable1->Cancel();
            ADOTable1->Close();
            throw;
        }
        ADOTable1->Close();
    });
    // A booking refused every attempt changed nothing, so the item list stays as it is:
    // reading it again under the same lock would fail too, and its message would stand in
    // place of the one that says the delivery was not booked.
    if (!outcome.Committed) {
        Application->MessageBox("入库失败：" + outcome.LastError, kCaption, MB_OK | MB_ICONERROR);
        return;
    }
    Application->MessageBox("入库成功!", kCaption, MB_OK);
    // The item list is read again only after a commit, so it shows the new stock.
    if (xmzlform) xmzlform->RefreshItemList();
    // The fields are emptied only after a booking, so a failed one can be tried again without
    // retyping.
    ClearFields();
    Edit1->SetFocus();
}

void Trkform::FlatButton1Click(TObject*) {
    hintform->ShowLines({"1.必须先在收费项目设置菜单中新建一药品项目后才可进行入库操作;",
                         "2.在药品名称处只要输入拼音字母后按Enter键确定;",
                         "3.除批号与产地外其它均为必填，如怕泄露进价，可以把它填为和销售单价相同;",
                         "4.库存下限是进货的参考，在收费时，如果库存数量小于库存下限将会警告提示;",
                         "5.如果入库错误，请到入库查询窗口中作废该记录;"});
}

void Trkform::DeclareProperties(TPropertyDecl<Trkform>& d) {
    d.Method("FormCreate", &Trkform::FormCreate);
    d.Method("FormShow", &Trkform::FormShow);
    d.Method("FormActivate", &Trkform::FormActivate);
    d.Method("FormClose", &Trkform::FormClose);
    d.Method("Edit1KeyPress", &Trkform::Edit1KeyPress);
    d.Method("Edit3KeyPress", &Trkform::Edit3KeyPress);
    d.Method("PriceKeyPress", &Trkform::PriceKeyPress);
    d.Method("QuantityKeyPress", &Trkform::QuantityKeyPress);
    d.Method("DateTimePicker2KeyPress", &Trkform::DateTimePicker2KeyPress);
    d.Method("Edit8KeyPress", &Trkform::Edit8KeyPress);
    d.Method("Button1Click", &Trkform::Button1Click);
    d.Method("Button2Click", &Trkform::Button2Click);
    d.Method("FlatButton1Click", &Trkform::FlatButton1Click);
}
