// Bands: the kind table, names, dot-matrix snapping, child links, the data band's
// dataset pairing, row-count dataset and columns, and the subreport view.
#include "report/Bands.h"
#include "report/ReportTexts.h"

#include <algorithm>
#include <cmath>

#include "platform/rtl/Format.h"
#include "report/DotMatrix.h"
#include "report/Pages.h"
#include "report/Report.h"
#include "report/Resources.h"

ROVE_IMPLEMENT_CLASS(TfrxBand)
ROVE_IMPLEMENT_CLASS(TfrxReportTitle)
ROVE_IMPLEMENT_CLASS(TfrxReportSummary)
ROVE_IMPLEMENT_CLASS(TfrxPageHeader)
ROVE_IMPLEMENT_CLASS(TfrxPageFooter)
ROVE_IMPLEMENT_CLASS(TfrxHeader)
ROVE_IMPLEMENT_CLASS(TfrxFooter)
ROVE_IMPLEMENT_CLASS(TfrxColumnHeader)
ROVE_IMPLEMENT_CLASS(TfrxColumnFooter)
ROVE_IMPLEMENT_CLASS(TfrxOverlay)
ROVE_IMPLEMENT_CLASS(TfrxNullBand)
ROVE_IMPLEMENT_CLASS(TfrxGroupHeader)
ROVE_IMPLEMENT_CLASS(TfrxGroupFooter)
ROVE_IMPLEMENT_CLASS(TfrxChild)
ROVE_IMPLEMENT_CLASS(TfrxDataBand)
ROVE_IMPLEMENT_CLASS(TfrxMasterData)
ROVE_IMPLEMENT_CLASS(TfrxDetailData)
ROVE_IMPLEMENT_CLASS(TfrxSubdetailData)
ROVE_IMPLEMENT_CLASS(TfrxDataBand4)
ROVE_IMPLEMENT_CLASS(TfrxDataBand5)
ROVE_IMPLEMENT_CLASS(TfrxDataBand6)
ROVE_IMPLEMENT_CLASS(TfrxSubreport)

namespace {

// The character cell of dot-matrix pages.
constexpr double kCharWidth = 9.6;
constexpr double kCharHeight = 17;

// Value to the nearest multiple of Step (a half to the even multiple).
double Snap(double Value, double Step) { return static_cast<double>(Round(Value / Step)) * Step; }

}  // namespace

// ORDER BANDKIND: the kind numbers of the layout engine.
const std::vector<TClass>& frxBandKinds() {
    // A band's kind number is its index in this table, from 0 for the report title to 17 for the
    // overlay. BandNumber returns it, so inserting or reordering entries renumbers every kind
    // after that point. The plain data band, the null band and the subreport are not listed.
    static const std::vector<TClass> kinds = {
        TfrxReportTitle::StaticClass(),   TfrxReportSummary::StaticClass(), TfrxPageHeader::StaticClass(),
        TfrxPageFooter::StaticClass(),    TfrxHeader::StaticClass(),        TfrxFooter::StaticClass(),
        TfrxMasterData::StaticClass(),    TfrxDetailData::StaticClass(),    TfrxSubdetailData::StaticClass(),
        TfrxDataBand4::StaticClass(),     TfrxDataBand5::StaticClass(),     TfrxDataBand6::StaticClass(),
        TfrxGroupHeader::StaticClass(),   TfrxGroupFooter::StaticClass(),   TfrxChild::StaticClass(),
        TfrxColumnHeader::StaticClass(),  TfrxColumnFooter::StaticClass(),  TfrxOverlay::StaticClass(),
    };
    return kinds;
}

// --- TfrxBand ------------------------------------------------------------------------------

TfrxBand::TfrxBand(TComponent* AOwner) : TfrxReportComponent(AOwner) {}
TfrxBand::TfrxBand(TComponent* AOwner, uint16_t Flags) : TfrxReportComponent(AOwner, Flags) {}
TfrxBand::~TfrxBand() {
    // The engine's links between the bands of a page (headers, footers, groups, details,
    // masters) are plain fields anyone may set: the page and its other bands drop those
    // to this band here, while it is whole. When the page itself goes, its bands go with
    // it and nobody reads the links any more.
    if (auto* page = frxAs<TfrxReportPage>(Parent()); page && !page->Going()) {
        // Every other band on the page is told, not only those that link to this one. Each
        // Notification override leaves alone any component it does not hold. The page is told
        // last.
        for (TfrxComponent* c : page->ObjectList())
            if (c != this && c->Is<TfrxBand>()) c->Notification(this, opRemove);
        page->Notification(this, opRemove);
    }
}

void TfrxBand::DeclareProperties(TPropertyDecl<TfrxBand>& d) {
    using B = TfrxBand;
    // Only these groups of the common set are published for bands.
    TfrxComponent::DeclareCommon(d, TfrxComponent::pubBounds | TfrxComponent::pubFont | TfrxComponent::pubParentFont |
                                        TfrxComponent::pubRestrictions | TfrxComponent::pubVisible);
    d.Property("OutlineText", &B::OutlineText, &B::OutlineText);
    d.Property("Vertical", &B::Vertical, &B::Vertical).Default(false);
}

void TfrxBand::SetChild(TfrxChild* Value) {
    // Setting the same child again returns at once, so free notification is not requested twice.
    if (Value == FChild) return;
    // The walk follows the chain down from the new child; meeting this band means the link would
    // close a loop. With A's child B and B's child C, C.SetChild(A) walks A, B, C and throws.
    // SetChild(this) throws at the first step.
    for (const TfrxBand* b = Value; b; b = b->FChild)
        if (b == this) throw EfrxError(frxText::ChildBandCycle(Value->Name(), Name()));
    FChild = Value;
    // This second copy, held as a component, is what Notification compares against.
    FChildComponent = Value;
    // A null child only clears both links.
    if (Value) Value->FreeNotification(this);
}

void TfrxBand::Notification(TComponent* AComponent, TOperation Operation) {
    TfrxReportComponent::Notification(AComponent, Operation);
    // Only removals of a real component act.
    if (Operation != opRemove || !AComponent) return;
    if (AComponent == FChildComponent) {
        FChild = nullptr;
        FChildComponent = nullptr;
    }
    // Every entry equal to the removed component leaves the work list, not just the first.
    std::erase(WorkList, AComponent);
}

int TfrxBand::BandNumber() const {
    const std::vector<TClass>& kinds = frxBandKinds();
    int result = 0;
    // The last matching index wins, so a class derived from two listed kinds gets the later one. A
    // band inheriting from none gets 0, the report title's number.
    for (size_t i = 0; i < kinds.size(); ++i)
        if (InheritsFrom(kinds[i])) result = static_cast<int>(i);
    return result;
}

std::string TfrxBand::BandName(TClass BandClass) {
    // Only the first "Tfrx" and then the first "Band" are cut. TfrxDataBand4 gives Data4,
    // TfrxMasterData gives MasterData, and TfrxBand gives an empty string, as does a null class.
    std::string s = BandClass ? BandClass->ClassName() : std::string();
    size_t p = s.find("Tfrx");
    if (p != std::string::npos) s.erase(p, 4);
    p = s.find("Band");
    if (p != std::string::npos) s.erase(p, 4);
    return s;
}

bool TfrxBand::IsOnDotMatrixPage() const {
    // A band's parent is its page, but for bands made during a run.
    const TfrxComponent* p = Parent();
    if (!p) return false;
    const TClass c = p->ClassType();
    // The cache holds only while the parent is the same object of the same class; the class check
    // also catches a new object at the same address.
    if (p == FDmpParent && c == FDmpParentClass) return FDmp;
    // A page parent refreshes the cache; any other parent is looked up through Page() without
    // caching.
    if (c->InheritsFrom(TfrxPage::StaticClass())) {
        FDmpParent = p;
        FDmpParentClass = c;
        FDmp = c->InheritsFrom(TfrxDMPPage::StaticClass());
        return FDmp;
    }
    const TfrxPage* page = Page();
    return page && page->Is<TfrxDMPPage>();
}

void TfrxBand::SetLeft(double Value) {
    // Left snaps to the 9.6 character width: 20 is 2.08 cells, rounds to 2 and becomes 19.2.
    if (IsOnDotMatrixPage()) Value = Snap(Value, kCharWidth);
    TfrxReportComponent::SetLeft(Value);
}

void TfrxBand::SetTop(double Value) {
    // Top and height snap to 17: 30 is 1.76 cells and becomes 34, while 8.5 is exactly half a cell
    // and rounds to the even 0.
    if (IsOnDotMatrixPage()) Value = Snap(Value, kCharHeight);
    TfrxReportComponent::SetTop(Value);
}

void TfrxBand::SetHeight(double Value) {
    if (IsOnDotMatrixPage()) Value = Snap(Value, kCharHeight);
    TfrxReportComponent::SetHeight(Value);
}

std::string TfrxBand::GetDescription() const { return frxResources().Get("obBand"); }

// --- The kinds' tables ---------------------------------------------------------------------

void TfrxReportTitle::DeclareProperties(TPropertyDecl<TfrxReportTitle>& d) {
    // Each kind publishes only the shared flags it names. Those left out are not published for it,
    // such as StartNewPage on the page header.
    PublishFlags(d, {"Child", "KeepChild", "PrintChildIfInvisible", "StartNewPage", "Stretched"});
    PublishEvents(d);
}

void TfrxReportSummary::DeclareProperties(TPropertyDecl<TfrxReportSummary>& d) {
    PublishFlags(d, {"AllowSplit", "Child", "KeepChild", "PrintChildIfInvisible", "StartNewPage", "Stretched"});
    PublishEvents(d);
}

void TfrxPageHeader::DeclareProperties(TPropertyDecl<TfrxPageHeader>& d) {
    using T = TfrxPageHeader;
    PublishFlags(d, {"Child", "PrintChildIfInvisible"});
    // Page headers and footers print on the first page unless this is cleared.
    d.Property("PrintOnFirstPage", &T::PrintOnFirstPage, &T::PrintOnFirstPage).Default(true);
    PublishFlags(d, {"Stretched"});
    PublishEvents(d);
}

void TfrxPageFooter::DeclareProperties(TPropertyDecl<TfrxPageFooter>& d) {
    using T = TfrxPageFooter;
    // The page footer publishes none of the shared flags.
    d.Property("PrintOnFirstPage", &T::PrintOnFirstPage, &T::PrintOnFirstPage).Default(true);
    d.Property("PrintOnLastPage", &T::PrintOnLastPage, &T::PrintOnLastPage).Default(true);
    PublishEvents(d);
}

void TfrxHeader::DeclareProperties(TPropertyDecl<TfrxHeader>& d) {
    using T = TfrxHeader;
    PublishFlags(d, {"AllowSplit", "Child", "KeepChild", "PrintChildIfInvisible"});
    d.Property("ReprintOnNewPage", &T::ReprintOnNewPage, &T::ReprintOnNewPage).Default(false);
    PublishFlags(d, {"StartNewPage", "Stretched"});
    PublishEvents(d);
}

void TfrxFooter::DeclareProperties(TPropertyDecl<TfrxFooter>& d) {
    PublishFlags(d, {"AllowSplit", "Child", "KeepChild", "PrintChildIfInvisible", "Stretched"});
    PublishEvents(d);
}

void TfrxColumnHeader::DeclareProperties(TPropertyDecl<TfrxColumnHeader>& d) {
    PublishFlags(d, {"Stretched"});
    PublishEvents(d);
}

void TfrxColumnFooter::DeclareProperties(TPropertyDecl<TfrxColumnFooter>& d) { PublishEvents(d); }
void TfrxOverlay::DeclareProperties(TPropertyDecl<TfrxOverlay>& d) { PublishEvents(d); }
void TfrxNullBand::DeclareProperties(TPropertyDecl<TfrxNullBand>& d) { PublishEvents(d); }

void TfrxGroupHeader::DeclareProperties(TPropertyDecl<TfrxGroupHeader>& d) {
    using T = TfrxGroupHeader;
    PublishFlags(d, {"AllowSplit", "Child"});
    d.Property("Condition", &T::Condition, &T::Condition);
    PublishFlags(d, {"KeepChild"});
    d.Property("KeepTogether", &T::KeepTogether, &T::KeepTogether).Default(false);
    d.Property("ReprintOnNewPage", &T::ReprintOnNewPage, &T::ReprintOnNewPage).Default(false);
    PublishFlags(d, {"PrintChildIfInvisible", "StartNewPage", "Stretched"});
    PublishEvents(d);
}

void TfrxGroupFooter::DeclareProperties(TPropertyDecl<TfrxGroupFooter>& d) {
    PublishFlags(d, {"AllowSplit", "Child", "KeepChild", "PrintChildIfInvisible", "Stretched"});
    PublishEvents(d);
}

void TfrxChild::DeclareProperties(TPropertyDecl<TfrxChild>& d) {
    PublishFlags(d, {"AllowSplit", "Child", "KeepChild", "PrintChildIfInvisible", "StartNewPage", "Stretched"});
    PublishEvents(d);
}

// --- TfrxGroupHeader -----------------------------------------------------------------------

TfrxGroupHeader::~TfrxGroupHeader() = default;

void TfrxGroupHeader::Notification(TComponent* AComponent, TOperation Operation) {
    TfrxBand::Notification(AComponent, Operation);
    if (Operation != opRemove || !AComponent) return;
    // The band tree's links compare as components: the band part may be gone already.
    if (static_cast<TComponent*>(static_cast<TfrxBand*>(Footer)) == AComponent) Footer = nullptr;
    // Every matching entry leaves the group list.
    std::erase_if(GroupList, [&](TfrxGroupHeader* g) { return static_cast<TComponent*>(g) == AComponent; });
}

// --- TfrxDataBand --------------------------------------------------------------------------

TfrxDataBand::TfrxDataBand(TComponent* AOwner) : TfrxBand(AOwner) {}
TfrxDataBand::TfrxDataBand(TComponent* AOwner, uint16_t Flags) : TfrxBand(AOwner, Flags) {}

// Made when a run first asks for it: the bands of every built prepared page would
// otherwise each make (and announce, and free) a dataset nobody reads. Outside the
// object tree: it is neither saved nor found by name.
TfrxUserDataSet* TfrxDataBand::VirtualDataSet() const {
    // It is created once per band, taking the row count at that moment as its end count;
    // SetRowCount keeps the two in step afterwards. With a null owner, only the unique_ptr frees
    // it.
    if (!FVirtualDataSet) {
        FVirtualDataSet = std::make_unique<TfrxUserDataSet>(nullptr);
        FVirtualDataSet->RangeEnd = reCount;
        FVirtualDataSet->RangeEndCount = FRowCount;
    }
    return FVirtualDataSet.get();
}

TfrxDataBand::~TfrxDataBand() {
    // When the band's own virtual dataset is linked, both links are cleared before it is freed, so
    // they never hold its address after the reset.
    if (FDataSet == FVirtualDataSet.get()) {
        FDataSet = nullptr;
        FDataSetComponent = nullptr;
    }
    FVirtualDataSet.reset();
}

void TfrxDataBand::DeclareProperties(TPropertyDecl<TfrxDataBand>& d) {
    using D = TfrxDataBand;
    PublishFlags(d, {"AllowSplit", "Child"});
    d.Property("Columns", &D::Columns, &D::Columns).Default(0);
    d.Property("ColumnWidth", &D::ColumnWidth, &D::ColumnWidth);
    d.Property("ColumnGap", &D::ColumnGap, &D::ColumnGap);
    // DataSet and DataSetName are two views of one link, and each setter updates both.
    d.Property("DataSet", &D::DataSet, &D::SetDataSet);
    d.Property("DataSetName", &D::DataSetName, &D::SetDataSetName);
    d.Property("FooterAfterEach", &D::FooterAfterEach, &D::FooterAfterEach).Default(false);
    PublishFlags(d, {"KeepChild"});
    d.Property("KeepFooter", &D::KeepFooter, &D::KeepFooter).Default(false);
    d.Property("KeepHeader", &D::KeepHeader, &D::KeepHeader).Default(false);
    d.Property("KeepTogether", &D::KeepTogether, &D::KeepTogether).Default(false);
    PublishFlags(d, {"PrintChildIfInvisible"});
    d.Property("PrintIfDetailEmpty", &D::PrintIfDetailEmpty, &D::PrintIfDetailEmpty).Default(false);
    d.Property("RowCount", &D::RowCount, &D::SetRowCount).NoDefault();
    PublishFlags(d, {"StartNewPage", "Stretched"});
    PublishEvents(d);
    d.Property("OnMasterDetail", frxEventType("TfrxNotifyEvent"), &D::OnMasterDetail, &D::OnMasterDetail);
}

std::string TfrxDataBand::GetDescription() const { return frxResources().Get("obDataBand"); }

void TfrxDataBand::SetDataSet(TfrxDataSet* Value) {
    FDataSet = Value;
    FDataSetComponent = Value;
    // The virtual dataset has no owner and is freed by this band, so it is not asked for free
    // notification.
    if (Value && Value != FVirtualDataSet.get()) Value->FreeNotification(this);
    // The stored name follows the dataset's user name; a null dataset clears it.
    FDataSetName = Value ? Value->UserName() : std::string();
}

// A linked dataset's current user name wins over the stored one; the stored name serves only while
// nothing is linked.
std::string TfrxDataBand::DataSetName() const { return FDataSet ? FDataSet->UserName() : FDataSetName; }

void TfrxDataBand::SetDataSetName(const std::string& Value) {
    FDataSetName = Value;
    TfrxReport* r = Report();
    // A name the report does not know, or no report at all, leaves the band unlinked but keeps the
    // name for Loaded to try again.
    FDataSet = r ? r->GetDataset(Value) : nullptr;
    FDataSetComponent = FDataSet;
    if (FDataSet) FDataSet->FreeNotification(this);
}

void TfrxDataBand::Loaded() {
    TfrxBand::Loaded();
    // The name is looked up again only when nothing is linked and a name was stored.
    if (!FDataSet && !FDataSetName.empty()) SetDataSetName(FDataSetName);
}

void TfrxDataBand::SetRowCount(int Value) {
    FRowCount = Value;
    // Once the virtual dataset exists, its end count follows; before that, VirtualDataSet picks up
    // the value when it creates the dataset.
    if (FVirtualDataSet) FVirtualDataSet->RangeEndCount = Value;
}

void TfrxDataBand::SetCurColumn(int Value) {
    // Column numbers start at 1. Anything past Columns wraps to 1, and with Columns 0 every
    // positive value does.
    if (Value > Columns) Value = 1;
    FCurColumn = Value;
    // Starting again at the first column resets the lowest bottom.
    if (Value == 1) LowestBottom = 0;
    // With ColumnWidth 200 and ColumnGap 10, column 2 sits at 210 and column 3 at 420; on
    // dot-matrix pages SetLeft then snaps the value.
    SetLeft((Value - 1) * (ColumnWidth + ColumnGap));
}

void TfrxDataBand::Notification(TComponent* AComponent, TOperation Operation) {
    TfrxBand::Notification(AComponent, Operation);
    if (Operation != opRemove || !AComponent) return;
    if (AComponent == FDataSetComponent) {
        FDataSet = nullptr;
        FDataSetComponent = nullptr;
    }
    // The band tree's links compare as components: the band part may be gone already.
    auto is = [&](TfrxBand* b) { return b && static_cast<TComponent*>(b) == AComponent; };
    if (is(Header)) Header = nullptr;
    if (is(Footer)) Footer = nullptr;
    if (is(Group)) Group = nullptr;
    // Every matching detail band leaves the list; null entries stay, since the test is false for
    // them.
    std::erase_if(DetailList, [&](TfrxDataBand* b) { return is(b); });
}

// --- TfrxSubreport -------------------------------------------------------------------------

TfrxSubreport::TfrxSubreport(TComponent* AOwner) : TfrxView(AOwner) { Init(); }
TfrxSubreport::TfrxSubreport(TComponent* AOwner, uint16_t Flags) : TfrxView(AOwner, Flags) { Init(); }

void TfrxSubreport::Init() {
    // A new subreport starts with all four frame sides, an 8-point Tahoma copy of its font and a
    // silver color.
    Frame()->Typ = TfrxFrameTypes{ftLeft, ftRight, ftTop, ftBottom};
    TFont font;
    font.Assign(Font());
    font.SetName("Tahoma");
    font.SetSize(8);
    SetFont(&font);
    SetColor(clSilver);
}

// Releasing the page clears the page's back link if it still points to this subreport.
TfrxSubreport::~TfrxSubreport() { SetPage(nullptr); }

void TfrxSubreport::DeclareProperties(TPropertyDecl<TfrxSubreport>& d) {
    using T = TfrxSubreport;
    TfrxComponent::DeclareCommon(d, TfrxComponent::pubAll);
    d.Property("Page", &T::Page, &T::SetPage);
    d.Property("PrintOnParent", &T::PrintOnParent, &T::PrintOnParent).Default(false);
}

void TfrxSubreport::SetPage(TfrxReportPage* Value) {
    if (Value == FPage) return;
    // The old page's back link is cleared only if it still names this subreport.
    if (FPage && FPage->SubReport() == this) FPage->SetSubReport(nullptr);
    FPage = Value;
    FPageComponent = Value;
    if (!Value) return;
    // The new page is watched for removal and told that this subreport shows it.
    Value->FreeNotification(this);
    Value->SetSubReport(this);
}

void TfrxSubreport::Notification(TComponent* AComponent, TOperation Operation) {
    TfrxView::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent && AComponent == FPageComponent) {
        FPage = nullptr;
        FPageComponent = nullptr;
    }
}

std::string TfrxSubreport::GetDescription() const { return frxResources().Get("obSubRep"); }

void TfrxSubreport::Draw(TCanvas* Canvas, double ScaleX, double ScaleY, double OffsetX, double OffsetY) {
    TfrxView::Draw(Canvas, ScaleX, ScaleY, OffsetX, OffsetY);
    // The name in the view's font at the drawing scale.
    TFont font;
    font.Assign(Font());
    // A negative height sets the character height in pixels: points times 96/72 times the vertical
    // scale. So 8 points at scale 1 give -11, and at scale 2 give -21.
    font.SetHeight(-static_cast<int>(Round(Font()->Size() * 96.0 / 72.0 * ScaleY)));
    Canvas->SetFont(font);
    // The clear brush keeps the name from painting a background over what TfrxView::Draw drew.
    Canvas->Brush()->SetStyle(bsClear);
    // The name is drawn 2 right of FX and 2 below FY.
    Canvas->TextOut(FX + 2, FY + 2, Name());
}
