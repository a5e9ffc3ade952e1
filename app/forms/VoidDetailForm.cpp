/*
 * Shows one voided receipt's item lines in a grid. On show it reads the receipt number from the
 * row currently selected in the voided receipts query form, and opens a parameterised select over
 * tb_zfsf for that number. Closing the window closes the query. That query form must therefore
 * exist, with its query open on a row, before this window is shown.
 */
#include "app/forms/VoidDetailForm.h"

#include "app/forms/ClinicForms.h"
#include "app/forms/QuerySupport.h"
#include "app/forms/VoidQueryForm.h"
#include "platform/db/ADODB.h"
#include "platform/ui/DBGrids.h"

ROVE_IMPLEMENT_CLASS(Tzfcxmxform)
ROVE_CLINIC_FORM(Tzfcxmxform, zfcxmxform)

Tzfcxmxform* zfcxmxform = nullptr;

Tzfcxmxform::Tzfcxmxform(TComponent* AOwner) : TForm(AOwner) { InitForm(); }

Tzfcxmxform::~Tzfcxmxform() {
    // The global is cleared only when it points at this instance, so destroying another instance
    // leaves the global as it was.
    if (zfcxmxform == this) zfcxmxform = nullptr;
}

void Tzfcxmxform::BindFields() {
    Bind(DBGrid1, "DBGrid1");
    Bind(ADOQuery1, "ADOQuery1");
    Bind(DataSource1, "DataSource1");
}

void Tzfcxmxform::FormShow(TObject*) {
    TBoundSql lines{"select 项目名称,项目规格,数量,单项累计 from tb_zfsf where 票据号=:receipt", {}};
    // The number comes from whichever row is current in pjzfcxform's query when this window opens,
    // so each showing lists the lines of the row selected at that moment.
    lines.Params.emplace_back("receipt", Variant(pjzfcxform->ADOQuery1->FieldByName("票据号")->AsString()));
    PrepareQuery(ADOQuery1, lines);
    ADOQuery1->Open();
}

void Tzfcxmxform::FormClose(TObject*, TCloseAction&) { ADOQuery1->Close(); }

void Tzfcxmxform::FormKeyDown(TObject*, uint16_t& Key, TShiftState) { CloseOnEscape(*this, Key); }

void Tzfcxmxform::DeclareProperties(TPropertyDecl<Tzfcxmxform>& d) {
    d.Method("FormKeyDown", &Tzfcxmxform::FormKeyDown);
    d.Method("FormShow", &Tzfcxmxform::FormShow);
    d.Method("FormClose", &Tzfcxmxform::FormClose);
}
