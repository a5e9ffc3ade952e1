// The report classes registered into the script engine's global unit.
#include "report/ReportScript.h"

#include <cmath>

#include "platform/rtl/ErrorTexts.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Variant.h"
#include "report/Bands.h"
#include "report/CrossView.h"
#include "report/DataSet.h"
#include "report/DialogComponent.h"
#include "report/DialogControls.h"
#include "report/DotMatrix.h"
#include "report/Engine.h"
#include "report/Frame.h"
#include "report/LineView.h"
#include "report/MemoView.h"
#include "report/Options.h"
#include "report/Pages.h"
#include "report/PictureView.h"
#include "report/PreviewPages.h"
#include "report/Report.h"
#include "report/Resources.h"
#include "report/Utils.h"
#include "report/Variables.h"
#include "report/Views.h"
#include "script/ClassVariables.h"
#include "script/stdclasses/StdClasses.h"
#include "script/stdclasses/StdInternal.h"

using namespace fsstd;

namespace {

// Only the address of gTag matters, never its value. frxReportClassesTag hands it out, the module
// scope is opened with it, and frxUnregisterReportClasses passes it to RemoveItems to take this
// module's items back out of the global unit.
int gTag = 0;
// Guards frxRegisterReportClasses against running twice. It is set only once a unit has been
// obtained, so a call that found no unit leaves it false and a later call tries again;
// frxUnregisterReportClasses clears it.
bool gRegistered = false;

// Shorthand used by every member below to turn a script argument into a string through VarToStr.
std::string S(const Variant& Value) { return VarToStr(Value); }

// --- Constants and enumerations ----------------------------------------------------------

void RegisterConstants(TfsScript& Unit) {
    // Lengths in report units: fr1cm is fr1in divided by 2.54 (96 / 2.54 ≈ 37.7953), and each "01"
    // name is a tenth of its unit (9.6 for the inch, 3.7795 for the centimetre).
    Unit.AddConst("fr01cm", "Extended", Variant(3.7795));
    Unit.AddConst("fr1cm", "Extended", Variant(37.7953));
    Unit.AddConst("fr01in", "Extended", Variant(9.6));
    Unit.AddConst("fr1in", "Extended", Variant(96.0));
    // The character cell sizes are constants of their own: fr1CharX happens to equal fr01in (9.6),
    // while fr1CharY is 17.
    Unit.AddConst("fr1CharX", "Extended", Variant(9.6));
    Unit.AddConst("fr1CharY", "Extended", Variant(17.0));
    Unit.AddConst("clTransparent", "Integer", Variant(0x1FFFFFFF));
    Unit.AddConst("crHand", "Integer", Variant(50));
    Unit.AddConst("crZoom", "Integer", Variant(51));
    Unit.AddConst("crFormat", "Integer", Variant(52));
}

// Two lists differ from the types of the report classes themselves, and scripts see these
// values: TfrxShapeKind has no name for the diamond (skDiagonal1 is 4 here, 5 in the shape
// view), and TfrxPreviewButtons names pbTree and pbRefresh, which moves pbTools, pbEdit
// and pbNavigator one bit higher than the preview options' buttons.
void RegisterEnums(TfsScript& Unit) {
    // AddEnum gives each name its position in the list, counting from 0, so smDontStretch is 0 and
    // smMaxHeight is 2. Reordering a list changes the numbers that existing scripts compare
    // against.
    Unit.AddEnum("TfrxStretchMode", "smDontStretch, smActualHeight, smMaxHeight");
    Unit.AddEnum("TfrxShiftMode", "smDontShift, smAlways, smWhenOverlapped");
    Unit.AddEnum("TfrxDuplexMode", "dmNone, dmVertical, dmHorizontal");
    Unit.AddEnum("TfrxAlign", "baNone, baLeft, baRight, baCenter, baWidth, baBottom");
    Unit.AddEnum("TfrxFrameStyle", "fsSolid, fsDash, fsDot, fsDashDot, fsDashDotDot, fsDouble");
    // AddEnumSet declares a set type whose members are the listed names in order, ftLeft first and
    // ftBottom fourth; a script combines them into one set value.
    Unit.AddEnumSet("TfrxFrameTypes", "ftLeft, ftRight, ftTop, ftBottom");
    Unit.AddEnum("TfrxHAlign", "haLeft, haRight, haCenter, haBlock");
    Unit.AddEnum("TfrxVAlign", "vaTop, vaBottom, vaCenter");
    Unit.AddEnumSet("TfrxRestrictions", "rfDontModify, rfDontSize, rfDontMove, rfDontDelete");
    Unit.AddEnum("TfrxShapeKind", "skRectangle, skRoundRectangle, skEllipse, skTriangle, skDiagonal1, skDiagonal2");
    // Twelve members counted from 0: pbTree is 6, pbRefresh 8, pbTools 9, pbEdit 10 and
    // pbNavigator 11. These are the positions the note above compares with the preview options'
    // buttons.
    Unit.AddEnumSet("TfrxPreviewButtons",
                    "pbPrint, pbLoad, pbSave, pbExport, pbZoom, pbFind, pbTree, pbPageSetup, pbRefresh, pbTools, "
                    "pbEdit, pbNavigator");
    Unit.AddEnum("TfrxZoomMode", "zmDefault, zmWholePage, zmPageWidth, zmManyPages");
    Unit.AddEnum("TfrxPrintPages", "ppAll, ppOdd, ppEven");
    // Nine style members, fsxBold first at 0 and fsx15cpi last at 8, for dot-matrix memo text.
    Unit.AddEnumSet("TfrxDMPFontStyles",
                    "fsxBold, fsxItalic, fsxUnderline, fsxSuperScript, fsxSubScript, fsxCondensed, fsxWide, "
                    "fsx12cpi, fsx15cpi");
    // rbFirst is 0 and rbCurrent is 1. In the next list, reCount is 2.
    Unit.AddEnum("TfrxRangeBegin", "rbFirst, rbCurrent");
    Unit.AddEnum("TfrxRangeEnd", "reLast, reCurrent, reCount");
    // Its order must match the integers the dataset's FieldType property returns below (fftNumeric
    // 0, fftString 1, fftBoolean 2), since that property passes the C++ value on as a plain int.
    Unit.AddEnum("TfrxFieldType", "fftNumeric, fftString, fftBoolean");
}

// --- Members of the classes ----------------------------------------------------------------

void DataSetMembers(TfsClassVariable& c) {
    using D = TfrxDataSet;
    // Each navigation call goes straight to the dataset object the script holds. None of them
    // return anything to the script except Eof and FieldsCount.
    c.AddMethod("procedure Open", Method<D>([](D& self, TfsParams&) { self.Open(); }));
    c.AddMethod("procedure Close", Method<D>([](D& self, TfsParams&) { self.Close(); }));
    c.AddMethod("procedure First", Method<D>([](D& self, TfsParams&) { self.First(); }));
    c.AddMethod("procedure Next", Method<D>([](D& self, TfsParams&) { self.Next(); }));
    c.AddMethod("procedure Prior", Method<D>([](D& self, TfsParams&) { self.Prior(); }));
    c.AddMethod("function Eof: Boolean", Method<D>([](D& self, TfsParams&) { return self.Eof(); }));
    c.AddMethod("function FieldsCount: Integer", Method<D>([](D& self, TfsParams&) { return self.FieldsCount(); }));
    c.AddMethod("function HasField(const fName: String): Boolean",
                Method<D>([](D& self, TfsParams& p) { return self.HasField(S(p[0])); }));
    c.AddMethod("function IsBlobField(const fName: String): Boolean",
                Method<D>([](D& self, TfsParams& p) { return self.IsBlobField(S(p[0])); }));
    // The argument is taken through Required<TScriptStrings>, so it has to be a script string
    // list; the dataset fills that list's own Strings.
    c.AddMethod("procedure GetFieldList(List: TStrings)", Method<D>([](D& self, TfsParams& p) {
                    self.GetFieldList(&Required<TScriptStrings>(p[0]).Strings());
                }));
    // Registered with a getter and no setter, so a script can read the record number but cannot
    // assign it.
    c.AddProperty("RecNo", "Integer", Getter<D>([](D& self) { return self.RecNo(); }));
    // The indexed properties are keyed by field name and get nullptr for their setter, so scripts
    // can read them only, e.g. DisplayText['Name'].
    c.AddIndexProperty("DisplayText", "String", "String",
                       Indexed<D>([](D& self, TfsParams& p) { return self.GetDisplayText(S(p[0])); }, nullptr), true);
    c.AddIndexProperty("DisplayWidth", "String", "Integer",
                       Indexed<D>([](D& self, TfsParams& p) { return self.GetDisplayWidth(S(p[0])); }, nullptr),
                       true);
    // The field type is cast to int before it goes back, and a script compares it with the
    // TfrxFieldType names registered above.
    c.AddIndexProperty(
        "FieldType", "String", "TfrxFieldType",
        Indexed<D>([](D& self, TfsParams& p) { return static_cast<int>(self.GetFieldType(S(p[0]))); }, nullptr), true);
    c.AddIndexProperty("Value", "String", "Variant",
                       Indexed<D>([](D& self, TfsParams& p) { return self.GetValue(S(p[0])); }, nullptr), true);
}

// The children as a list a script reads (kept with the object, refreshed at every read).
Variant ChildList(TfrxComponent& Obj, bool All) {
    // The two statics serve only as distinct addresses. Both hold 0, but their addresses differ,
    // so Objects and AllObjects each get a companion list of their own per component.
    static const int kObjects = 0, kAllObjects = 0;
    // fsCompanion creates the list with the factory on the first read for this object and key,
    // then returns the same list on later reads.
    TObject* list = fsCompanion(&Obj, All ? &kAllObjects : &kObjects, [] { return std::make_unique<TScriptList>(); });
    auto* l = static_cast<TScriptList*>(list);
    // The list is emptied and filled again on every read. A list a script kept from an earlier
    // read therefore shows the children as of the latest read of the same property.
    l->Clear();
    for (TfrxComponent* c : All ? Obj.AllObjects() : Obj.ObjectList()) l->Add(ObjectValue(c));
    return ObjectValue(l);
}

void ComponentMembers(TfsClassVariable& c) {
    using C = TfrxComponent;
    // Clear and LoadFromStream first call frxCheckNotRunning, which throws while the owning
    // report's engine is running. SaveToStream and SetBounds have no such check.
    c.AddMethod("procedure Clear", Method<C>([](C& self, TfsParams&) {
                    frxCheckNotRunning(&self, "Clear");
                    self.Clear();
                }));
    c.AddMethod("procedure LoadFromStream(Stream: TStream)", Method<C>([](C& self, TfsParams& p) {
                    frxCheckNotRunning(&self, "LoadFromStream");
                    self.LoadFromStream(ScriptStreamOf(&Required(p[0])));
                }));
    c.AddMethod("procedure SaveToStream(Stream: TStream; SaveChildren: Boolean = True)",
                Method<C>([](C& self, TfsParams& p) {
                    // The children are saved only when the second argument equals true (its
                    // default). Any other value, null included, saves the object without them.
                    self.SaveToStream(ScriptStreamOf(&Required(p[0])), VarEquals(p[1], Variant(true)));
                }));
    c.AddMethod("procedure SetBounds(ALeft, ATop, AWidth, AHeight: Extended)", Method<C>([](C& self, TfsParams& p) {
                    // All four bounds are read as doubles, so integer arguments from a script are
                    // accepted as well.
                    self.SetBounds(p[0].AsDouble(), p[1].AsDouble(), p[2].AsDouble(), p[3].AsDouble());
                }));
    c.AddProperty("Objects", "TList", Getter<C>([](C& self) { return ChildList(self, false); }));
    c.AddProperty("AllObjects", "TList", Getter<C>([](C& self) { return ChildList(self, true); }));
    // The setter converts the value with Arg<TfrxComponent> before calling SetParent.
    c.AddProperty("Parent", "TfrxComponent", Getter<C>([](C& self) { return ObjectValue(self.Parent()); }),
                  Setter<C>([](C& self, const Variant& v) { self.SetParent(Arg<TfrxComponent>(v)); }));
    c.AddProperty("Page", "TfrxPage", Getter<C>([](C& self) { return ObjectValue(self.Page()); }));
    c.AddProperty("AbsLeft", "Extended", Getter<C>([](C& self) { return self.AbsLeft(); }));
    c.AddProperty("AbsTop", "Extended", Getter<C>([](C& self) { return self.AbsTop(); }));
}

void StretcheableMembers(TfsClassVariable& c) {
    c.AddMethod("function CalcHeight: Extended",
                Method<TfrxStretcheable>([](TfrxStretcheable& self, TfsParams&) { return self.CalcHeight(); }));
}

void CustomMemoMembers(TfsClassVariable& c) {
    using M = TfrxCustomMemoView;
    c.AddMethod("function CalcWidth: Extended", Method<M>([](M& self, TfsParams&) { return self.CalcWidth(); }));
    // Text is read and written through the memo's own Text and SetText, with the assigned value
    // converted to a string first.
    c.AddProperty("Text", "String", Getter<M>([](M& self) { return self.Text(); }),
                  Setter<M>([](M& self, const Variant& v) { self.SetText(S(v)); }));
}

void PictureMembers(TfsClassVariable& c) {
    c.AddMethod("procedure LoadFromFile(filename: String)",
                Method<TfrxPictureView>([](TfrxPictureView& self, TfsParams& p) {
                    // The file is loaded into the view's Picture object, not into the view itself.
                    self.Picture()->LoadFromFile(S(p[0]));
                }));
}

void BandMembers(TfsClassVariable& c) {
    // Read-only, because no setter is given.
    c.AddProperty("Overflow", "Boolean", Getter<TfrxBand>([](TfrxBand& self) { return self.Overflow; }));
}

void DialogPageMembers(TfsClassVariable& c) {
    using P = TfrxDialogPage;
    // Both reading and writing go through the dialog page, and the assigned value is converted
    // with AsInteger.
    c.AddProperty("ModalResult", "Integer", Getter<P>([](P& self) { return self.ModalResult(); }),
                  Setter<P>([](P& self, const Variant& v) { self.SetModalResult(v.AsInteger()); }));
}

void VariablesMembers(TfsClassVariable& c) {
    using V = TfrxVariables;
    // As the default property, Variables['X'] can also be written as an index on the collection
    // itself; reads go to Variables and writes go to SetVariables.
    c.AddDefaultProperty("Variables", "String", "Variant",
                         Indexed<V>([](V& self, TfsParams& p) { return self.Variables(S(p[0])); },
                                    [](V& self, TfsParams& p, const Variant& value) {
                                        self.SetVariables(S(p[0]), value);
                                    }));
}

void ReportMembers(TfsClassVariable& c) {
    using R = TfrxReport;
    // This goes to TfrxReport::Calc. A failing expression is added to the report's error list and
    // raised as EfrxExpressionError into the calling script.
    c.AddMethod("function Calc(const Expr: String): Variant",
                Method<R>([](R& self, TfsParams& p) { return self.Calc(S(p[0])); }));
    c.AddMethod("function GetDataset(const Alias: String): TfrxDataSet",
                Method<R>([](R& self, TfsParams& p) { return ObjectValue(self.GetDataset(S(p[0]))); }));
    // Loading is refused while the engine runs, because it would replace the object tree under the
    // layout; saving has no such check.
    c.AddMethod("function LoadFromFile(const FileName: String): Boolean", Method<R>([](R& self, TfsParams& p) {
                    frxCheckNotRunning(&self, "LoadFromFile");
                    return self.LoadFromFile(S(p[0]));
                }));
    c.AddMethod("procedure SaveToFile(const FileName: String)",
                Method<R>([](R& self, TfsParams& p) { self.SaveToFile(S(p[0])); }));
    // Only the collection object is exposed; scripts change the variables through its members.
    c.AddProperty("Variables", "TfrxVariables", Getter<R>([](R& self) { return ObjectValue(self.Variables()); }));
}

// Anchors live in the prepared pages; the engine places them at its current position.
TfrxPreviewPages* AnchorPages(TfrxCustomEngine& Engine) {
    // This is nullptr when the engine's pages are of another class. In that case AddAnchor does
    // nothing and GetAnchorPage answers 1.
    return dynamic_cast<TfrxPreviewPages*>(Engine.PreviewPages());
}

void EngineMembers(TfsClassVariable& c) {
    using E = TfrxCustomEngine;
    c.AddMethod("procedure AddAnchor(const Text: String)", Method<E>([](E& self, TfsParams& p) {
                    if (TfrxPreviewPages* pages = AnchorPages(self)) pages->AddAnchor(S(p[0]));
                }));
    c.AddMethod("procedure NewPage", Method<E>([](E& self, TfsParams&) { self.NewPage(); }));
    c.AddMethod("procedure NewColumn", Method<E>([](E& self, TfsParams&) { self.NewColumn(); }));
    c.AddMethod("procedure ShowBand(Band: TfrxBand)", Method<E>([](E& self, TfsParams& p) {
                    // When Arg gives no band for the argument, nothing is shown and no error is
                    // raised.
                    if (TfrxBand* band = Arg<TfrxBand>(p[0])) self.ShowBand(band);
                }));
    c.AddMethod("procedure StopReport", Method<E>([](E& self, TfsParams&) { self.StopReport(); }));
    c.AddMethod("function FreeSpace: Extended", Method<E>([](E& self, TfsParams&) { return self.FreeSpace(); }));
    c.AddMethod("function GetAnchorPage(const Text: String): Integer", Method<E>([](E& self, TfsParams& p) {
                    TfrxPreviewPages* pages = AnchorPages(self);
                    // Without anchor pages the answer is page 1.
                    return pages ? pages->GetAnchorPage(S(p[0])) : 1;
                }));
}

void OutlineMembers(TfsClassVariable& c) {
    using O = TfrxCustomOutline;
    c.AddMethod("procedure AddItem(const Text: String)", Method<O>([](O& self, TfsParams& p) {
                    TfrxCustomEngine* engine = self.Engine();
                    // The outline item is placed at the engine's current vertical position,
                    // rounded to an integer; with no engine it goes at 0.
                    self.AddItem(S(p[0]), engine ? frxRoundInt(engine->CurY) : 0);
                }));
    c.AddMethod("procedure LevelRoot", Method<O>([](O& self, TfsParams&) { self.LevelRoot(); }));
    c.AddMethod("procedure LevelUp", Method<O>([](O& self, TfsParams&) { self.LevelUp(); }));
}

// --- The class table -------------------------------------------------------------------------

struct TClassRow {
    // Class is a function so that StaticClass is called when RegisterClasses walks the table.
    TClass (*Class)();
    // The ancestor is given by name, as the script engine knows it. This need not be the C++ base
    // class.
    const char* Ancestor;
    // When this is null, the class adds no members of its own, and scripts see only what its
    // ancestors registered.
    void (*Members)(TfsClassVariable& c);
};

template <class T>
TClass ClassOf() {
    // Turns each class's StaticClass into a plain function pointer of the type TClassRow::Class
    // expects.
    return T::StaticClass();
}

void DialogControlMembers(TfsClassVariable& c) {
    using X = TfrxDialogControl;
    c.AddMethod("procedure SetFocus", Method<X>([](X& self, TfsParams&) { self.SetFocus(); }));
}

// In registration order; the ancestor is the one scripts see (a dataset descends from
// TComponent there).
const TClassRow kClasses[] = {
    {ClassOf<TfrxDataSet>, "TComponent", DataSetMembers},
    {ClassOf<TfrxUserDataSet>, "TfrxDataSet", nullptr},
    {ClassOf<TfrxCustomDBDataSet>, "TfrxDataSet", nullptr},
    {ClassOf<TfrxComponent>, "TComponent", ComponentMembers},
    {ClassOf<TfrxReportComponent>, "TfrxComponent", nullptr},
    {ClassOf<TfrxDialogComponent>, "TfrxReportComponent", nullptr},
    {ClassOf<TfrxDialogControl>, "TfrxReportComponent", DialogControlMembers},
    {ClassOf<TfrxFrame>, "TPersistent", nullptr},
    {ClassOf<TfrxHighlight>, "TPersistent", nullptr},
    {ClassOf<TfrxView>, "TfrxReportComponent", nullptr},
    {ClassOf<TfrxShapeView>, "TfrxView", nullptr},
    {ClassOf<TfrxStretcheable>, "TfrxView", StretcheableMembers},
    {ClassOf<TfrxCustomMemoView>, "TfrxStretcheable", CustomMemoMembers},
    {ClassOf<TfrxMemoView>, "TfrxCustomMemoView", nullptr},
    {ClassOf<TfrxSysMemoView>, "TfrxCustomMemoView", nullptr},
    {ClassOf<TfrxDMPMemoView>, "TfrxCustomMemoView", nullptr},
    {ClassOf<TfrxCustomLineView>, "TfrxStretcheable", nullptr},
    {ClassOf<TfrxLineView>, "TfrxCustomLineView", nullptr},
    {ClassOf<TfrxDMPLineView>, "TfrxCustomLineView", nullptr},
    {ClassOf<TfrxPictureView>, "TfrxView", PictureMembers},
    {ClassOf<TfrxSubreport>, "TfrxView", nullptr},
    {ClassOf<TfrxBand>, "TfrxReportComponent", BandMembers},
    {ClassOf<TfrxDataBand>, "TfrxBand", nullptr},
    {ClassOf<TfrxMasterData>, "TfrxDataBand", nullptr},
    {ClassOf<TfrxDetailData>, "TfrxDataBand", nullptr},
    {ClassOf<TfrxSubdetailData>, "TfrxDataBand", nullptr},
    {ClassOf<TfrxDataBand4>, "TfrxDataBand", nullptr},
    {ClassOf<TfrxDataBand5>, "TfrxDataBand", nullptr},
    {ClassOf<TfrxDataBand6>, "TfrxDataBand", nullptr},
    {ClassOf<TfrxHeader>, "TfrxBand", nullptr},
    {ClassOf<TfrxFooter>, "TfrxBand", nullptr},
    {ClassOf<TfrxPageHeader>, "TfrxBand", nullptr},
    {ClassOf<TfrxPageFooter>, "TfrxBand", nullptr},
    {ClassOf<TfrxColumnHeader>, "TfrxBand", nullptr},
    {ClassOf<TfrxColumnFooter>, "TfrxBand", nullptr},
    {ClassOf<TfrxGroupHeader>, "TfrxBand", nullptr},
    {ClassOf<TfrxGroupFooter>, "TfrxBand", nullptr},
    {ClassOf<TfrxReportTitle>, "TfrxBand", nullptr},
    {ClassOf<TfrxReportSummary>, "TfrxBand", nullptr},
    {ClassOf<TfrxChild>, "TfrxBand", nullptr},
    {ClassOf<TfrxOverlay>, "TfrxBand", nullptr},
    {ClassOf<TfrxPage>, "TfrxComponent", nullptr},
    {ClassOf<TfrxReportPage>, "TfrxPage", nullptr},
    {ClassOf<TfrxDMPPage>, "TfrxReportPage", nullptr},
    {ClassOf<TfrxDialogPage>, "TfrxPage", DialogPageMembers},
    {ClassOf<TfrxEngineOptions>, "TPersistent", nullptr},
    {ClassOf<TfrxPrintOptions>, "TPersistent", nullptr},
    {ClassOf<TfrxPreviewOptions>, "TPersistent", nullptr},
    {ClassOf<TfrxReportOptions>, "TPersistent", nullptr},
    {ClassOf<TfrxVariable>, "TCollectionItem", nullptr},
    {ClassOf<TfrxVariables>, "TCollection", VariablesMembers},
    {ClassOf<TfrxReport>, "TfrxComponent", ReportMembers},
    {ClassOf<TfrxCustomEngine>, "TPersistent", EngineMembers},
    {ClassOf<TfrxEngine>, "TfrxCustomEngine", nullptr},
    {ClassOf<TfrxCustomOutline>, "TPersistent", OutlineMembers},
    {ClassOf<TfrxOutline>, "TfrxCustomOutline", nullptr},
};

void RegisterClasses(TfsScript& Unit) {
    // The rows are ordered so that every ancestor which is itself a report class comes earlier in
    // the table than the classes naming it.
    for (const TClassRow& row : kClasses) {
        // A class registered before (by another module) keeps that registration.
        TfsClassVariable* c = Unit.AddClass(row.Class(), row.Ancestor);
        // A null result means the earlier registration stays, and this row's members are not added
        // to it.
        if (c && row.Members) row.Members(*c);
    }
}

void RegisterIIF(TfsScript& Unit) {
    // Both values are evaluated before the call (they are arguments), so an error in the
    // value not chosen is raised too.
    Unit.AddMethod(
        "function IIF(Expr: Boolean; TrueValue, FalseValue: Variant): Variant",
        [](TObject*, TClass, const std::string&, TfsParams& p) {
            // Only a first argument equal to true picks TrueValue. False, null or anything else
            // returns FalseValue.
            return VarEquals(p[0], Variant(true)) ? p[1] : p[2];
        },
        "ctOther");
}

// --- Groups of classes that units of the report engine bring -------------------------------

// A script array argument as its elements from index 0 to its upper bound; anything else
// is the variant layer's conversion error.
std::vector<Variant> ScriptArray(const Variant& Value) {
    // Anything that is not a variant array is rejected with the variant layer's conversion error.
    if (!Value.IsArray()) throw EVariantError(RtlText::InvalidConversion);
    std::vector<Variant> items;
    // An array with upper bound -1 yields an empty vector. Elements are read from index 0
    // regardless of the array's lower bound.
    const int32_t high = VarArrayHighBound(Value, 1);
    for (int32_t i = 0; i <= high; ++i) items.push_back(Value.GetElement({i}));
    return items;
}

// The cross-tab views: values come from scripts through AddValue between the view's
// before-print and its data step.
void RegisterCrossClasses(TfsScript& Unit) {
    using X = TfrxCustomCrossView;
    // If AddClass gives nothing back, the methods are skipped, but the two concrete cross views
    // below are still registered with this class as their ancestor.
    if (TfsClassVariable* c = Unit.AddClass(X::StaticClass(), "TfrxView")) {
        c->AddMethod("procedure AddValue(Rows, Columns, Cells: array)", Method<X>([](X& self, TfsParams& p) {
                         self.AddValue(ScriptArray(p[0]), ScriptArray(p[1]), ScriptArray(p[2]));
                     }));
        c->AddMethod("function ColCount: Integer", Method<X>([](X& self, TfsParams&) { return self.ColCount(); }));
        c->AddMethod("function RowCount: Integer", Method<X>([](X& self, TfsParams&) { return self.RowCount(); }));
        c->AddMethod("function IsGrandTotalColumn(Index: Integer): Boolean",
                     Method<X>([](X& self, TfsParams& p) { return self.IsGrandTotalColumn(p[0].AsInteger()); }));
        c->AddMethod("function IsGrandTotalRow(Index: Integer): Boolean",
                     Method<X>([](X& self, TfsParams& p) { return self.IsGrandTotalRow(p[0].AsInteger()); }));
        c->AddMethod("function IsTotalColumn(Index: Integer): Boolean",
                     Method<X>([](X& self, TfsParams& p) { return self.IsTotalColumn(p[0].AsInteger()); }));
        c->AddMethod("function IsTotalRow(Index: Integer): Boolean",
                     Method<X>([](X& self, TfsParams& p) { return self.IsTotalRow(p[0].AsInteger()); }));
    }
    Unit.AddClass(TfrxCrossView::StaticClass(), "TfrxCustomCrossView");
    Unit.AddClass(TfrxDBCrossView::StaticClass(), "TfrxCustomCrossView");
}

// The printer-command object of dot-matrix pages (its Command is published).
void RegisterDotMatrixClasses(TfsScript& Unit) { Unit.AddClass(TfrxDMPCommand::StaticClass(), "TfrxView"); }

// The controls of dialog pages: their published properties are what scripts use.
void RegisterDialogControlClasses(TfsScript& Unit) {
    // These eleven controls all name TfrxDialogControl as their ancestor, which RegisterClasses
    // added earlier along with its SetFocus.
    for (TClass c : {TfrxLabelControl::StaticClass(), TfrxEditControl::StaticClass(), TfrxMemoControl::StaticClass(),
                     TfrxButtonControl::StaticClass(), TfrxCheckBoxControl::StaticClass(),
                     TfrxRadioButtonControl::StaticClass(), TfrxListBoxControl::StaticClass(),
                     TfrxComboBoxControl::StaticClass(), TfrxGroupBoxControl::StaticClass(),
                     TfrxPanelControl::StaticClass(), TfrxDateEditControl::StaticClass()})
        Unit.AddClass(c, "TfrxDialogControl");
}

// One call per unit, in this order, after IIF.
void (*const kGroups[])(TfsScript& Unit) = {
    RegisterCrossClasses,
    RegisterDotMatrixClasses,
    RegisterDialogControlClasses,
};

}  // namespace

// Callers compare this address with the tags of script items to tell this module's registrations
// apart from others.
const void* frxReportClassesTag() { return &gTag; }

void frxCheckNotRunning(const TfrxComponent* Obj, const char* What) {
    // A null object, an object with no report, or a report without an engine all pass the check.
    const TfrxReport* report = Obj ? Obj->Report() : nullptr;
    // The call throws only while the engine is running. The message is built from the
    // clNotWhileRunning resource with the refused operation's name, e.g. "Clear".
    if (report && report->Engine() && report->Engine()->Running)
        throw EfrxError(Format(frxResources().Get("clNotWhileRunning"), {std::string(What)}));
}

namespace {
// TObject.Free of a script on an object of a running report would pull it from under the
// layout engine: refused, like Clear.
void RefuseFreeWhileRunning(TObject* Object) {
    // Objects that are not report components are let through, since the dynamic_cast gives null
    // for them.
    if (auto* c = dynamic_cast<TfrxComponent*>(Object)) frxCheckNotRunning(c, "Free");
}
}  // namespace

void frxRegisterReportClasses() {
    // Once registration has succeeded, further calls return at once until
    // frxUnregisterReportClasses clears the flag.
    if (gRegistered) return;
    // The report classes build on the standard ones (TComponent, TStrings, TList ...).
    fsRegisterStandardClasses();
    fsAddFreeHook(RefuseFreeWhileRunning);
    // The unit comes from a module scope opened with gTag; frxUnregisterReportClasses later
    // removes the items tagged with gTag.
    TModuleScope scope(&gTag);
    TfsScript* unit = scope.Unit();
    // With no unit, nothing is registered and gRegistered stays false.
    if (!unit) return;
    // The parts are added in a fixed order: constants, enumerations, classes, IIF, then the
    // groups.
    gRegistered = true;
    RegisterConstants(*unit);
    RegisterEnums(*unit);
    RegisterClasses(*unit);
    RegisterIIF(*unit);
    for (auto group : kGroups) group(*unit);
}

void frxUnregisterReportClasses() {
    if (!gRegistered) return;
    gRegistered = false;
    // The flag is cleared even when no global unit exists; in that case there are no items to
    // remove.
    if (TfsScript* unit = GlobalUnit()) unit->RemoveItems(&gTag);
}
