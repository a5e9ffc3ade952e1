/*
 * Lists the items, pack sizes, prices, quantities and line totals stored in tb_sf for one receipt.
 * At each show the receipt number is read from the charge query window's current row, so that
 * window and its query must be open first. Closing closes the query, and the next show reopens it
 * for whatever receipt is current then. A double-click passes the kept number to the print
 * window's label and shows that window modally.
 */
#include "app/forms/ChargeDetailForm.h"

#include "app/forms/ChargeQueryForm.h"
#include "app/forms/ClinicForms.h"
#include "app/forms/PrintForm.h"
#include "app/forms/QuerySupport.h"
#include "platform/db/ADODB.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/StdCtrls.h"

ROVE_IMPLEMENT_CLASS(Tsfcxmxform)
ROVE_CLINIC_FORM(Tsfcxmxform, sfcxmxform)

Tsfcxmxform* sfcxmxform = nullptr;

Tsfcxmxform::Tsfcxmxform(TComponent* AOwner) : TForm(AOwner) { InitForm(); }

Tsfcxmxform::~Tsfcxmxform() {
    if (sfcxmxform == this) sfcxmxform = nullptr;
}

void Tsfcxmxform::BindFields() {
    Bind(DBGrid1, "DBGrid1");
    Bind(ADOQuery1, "ADOQuery1");
    Bind(DataSource1, "DataSource1");
}

void Tsfcxmxform::FormShow(TObject*) {
    FReceiptNo = sfcxform->ADOQuery1->FieldByName("票据号")->AsString();
    // The receipt number goes in as a bound parameter, not as text in the SQL.
    TBoundSql lines{"select 项目名称,项目规格,销价,数量,单项累计 from tb_sf where 票据号=:receipt", {}};
    lines.Params.emplace_back("receipt", Variant(FReceiptNo));
    PrepareQuery(ADOQuery1, lines);
    ADOQuery1->Open();
}

void Tsfcxmxform::FormClose(TObject*, TCloseAction&) { ADOQuery1->Close(); }

// The receipt is reprinted through the print prompt, as after a charge.
void Tsfcxmxform::DBGrid1DblClick(TObject*) {
    // Nothing is printed without a print window or without a receipt number.
    if (!printform || FReceiptNo.empty()) return;
    printform->Label2->SetCaption(FReceiptNo);
    printform->ShowModal();
}

void Tsfcxmxform::FormKeyDown(TObject*, uint16_t& Key, TShiftState) { CloseOnEscape(*this, Key); }

void Tsfcxmxform::DeclareProperties(TPropertyDecl<Tsfcxmxform>& d) {
    d.Method("FormKeyDown", &Tsfcxmxform::FormKeyDown);
    d.Method("FormShow", &Tsfcxmxform::FormShow);
    d.Method("FormClose", &Tsfcxmxform::FormClose);
    d.Method("DBGrid1DblClick", &Tsfcxmxform::DBGrid1DblClick);
}
