// The report document's object model and storage.
#include "report/Report.h"

#include <sys/stat.h>

#include <optional>

#include "report/Cursors.h"

#include "platform/classes/Filer.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"
#include "platform/ui/ExtCtrls.h"
#include "report/CrossView.h"
#include "report/Cursors.h"
#include "report/DrawText.h"
#include "report/Engine.h"
#include "report/ExpressionCache.h"
#include "report/Pages.h"
#include "report/Printer.h"
#include "report/ReportScript.h"
#include "report/Resources.h"
#include "report/Serializer.h"
#include "report/Utils.h"
#include "report/XMLDocument.h"
#include "report/DialogControls.h"
#include "report/DotMatrix.h"
#include "script/Script.h"

ROVE_IMPLEMENT_CLASS(TfrxReport)

TfrxReport::TfrxReport(TComponent* AOwner)
    : TfrxComponent(AOwner),
      FDataSets(std::make_unique<TfrxReportDataSets>(this)),
      FVariables(std::make_unique<TfrxVariables>()),
      FEngineOptions(std::make_unique<TfrxEngineOptions>()),
      FPreviewOptions(std::make_unique<TfrxPreviewOptions>()),
      FPrintOptions(std::make_unique<TfrxPrintOptions>()),
      FReportOptions(std::make_unique<TfrxReportOptions>()),
      FScriptText(std::make_unique<TStringList>()),
      FErrors(std::make_unique<TStringList>()),
      FStyles(std::make_unique<TfrxStyles>(this)),
      FOfferedDataSets(std::make_unique<TfrxReportDataSets>(this)),
      FScriptScope(std::make_unique<TfsScript>(nullptr)),
      FScript(std::make_unique<TfsScript>(nullptr)),
      FSysVariables(std::make_unique<TStringList>()),
      FDrawText(std::make_unique<TfrxDrawText>()) {
    // These registrations run on every construction, ahead of the script setup, the services and
    // the Clear below.
    frxRegisterReportClasses();
    frxRegisterCrossObjects();
    frxRegisterBandAndPageClasses();
    frxRegisterDotMatrixClasses();
    frxRegisterDialogControls();
    frxRegisterEngine();
    frxInstallCursors();
    // The scripts nest: FScript's parent is FScriptScope, whose parent is the global unit, so
    // names resolve from the report's script outward. The expression cache works over FScript.
    FScriptScope->SetParent(GlobalUnit());
    FScript->SetParent(FScriptScope.get());
    FExpressionCache = std::make_unique<TfrxExpressionCache>(FScript.get());
    // Sorted with dupIgnore, so a load error added twice is listed once and the messages come out
    // in sorted order.
    FErrors->SetSorted(true);
    FErrors->SetDuplicates(dupIgnore);
    EnableNameIndex();
    // The engine and prepared pages are made here only if their factories are already set; later
    // callers can call EnsureServices again.
    EnsureServices();
    // Clear puts the default script text, script language and system variable names in place.
    Clear();
}

TfrxReport::~TfrxReport() {
    // A preview window of this report goes with it (it shows the report's pages).
    if (FPreviewForm) {
        // The member is cleared before the delete, so a Notification raised while the form goes
        // finds the pointers already null.
        TfrxCustomPreviewForm* form = FPreviewForm;
        FPreviewForm = nullptr;
        FPreviewFormComponent = nullptr;
        delete form;
    }
    // The timer is stopped so that no tick reaches a report that is being destroyed.
    if (FTimer) FTimer->SetEnabled(false);
    // The prepared pages and the engine reach the report while they go.
    FPreviewPages.reset();
    FEngine.reset();
    // The pages go while the report's lists still exist.
    TfrxComponent::Clear();
}

bool TfrxReport::EnsureServices() {
    // Each factory is called only while its service is missing, and a missing factory leaves that
    // service null. When both services exist they are linked to each other, and true is returned.
    if (!FEngine && frxEngineClass()) FEngine = frxEngineClass()(this);
    if (!FPreviewPages && frxPreviewPagesClass()) FPreviewPages = frxPreviewPagesClass()(this);
    if (FEngine && FPreviewPages) {
        FPreviewPages->SetEngine(FEngine.get());
        FEngine->SetPreviewPages(FPreviewPages.get());
    }
    return FEngine && FPreviewPages;
}

TTimer* TfrxReport::Timer() {
    // Made when first needed: a timer needs the window system's event loop.
    if (!FTimer) {
        // Starts disabled with a 50 ms interval; each tick calls TimerTick on this report.
        FTimer = std::make_unique<TTimer>(nullptr);
        FTimer->SetEnabled(false);
        FTimer->SetInterval(50);
        FTimer->OnTimer = [this](TObject*) { TimerTick(); };
    }
    return FTimer.get();
}

// Each name is bound to a getter and setter for the property system. Events are declared
// separately, except OnStartReport and OnStopReport, which are declared as properties with an
// explicit event type.
void TfrxReport::DeclareProperties(TPropertyDecl<TfrxReport>& d) {
    using T = TfrxReport;
    d.Property("DataSet", &T::DataSet, &T::SetDataSet);
    d.Property("DataSetName", &T::DataSetName, &T::SetDataSetName);
    d.Property("DotMatrixReport", &T::DotMatrixReport, &T::DotMatrixReport).NoDefault();
    d.Property("EngineOptions", &T::EngineOptions, &T::SetEngineOptions);
    d.Property("IniFile", &T::IniFile, &T::IniFile);
    d.Property("PreviewOptions", &T::PreviewOptions, &T::SetPreviewOptions);
    d.Property("PrintOptions", &T::PrintOptions, &T::SetPrintOptions);
    d.Property("Preview", &T::Preview, &T::SetPreview);
    d.Property("PreviewOptions", &T::PreviewOptions, &T::SetPreviewOptions);
    d.Property("PrintOptions", &T::PrintOptions, &T::SetPrintOptions);
    d.Property("ReportOptions", &T::ReportOptions, &T::SetReportOptions);
    d.Property("ScriptLanguage", &T::ScriptLanguage, &T::ScriptLanguage);
    d.Property("ScriptText", &T::ScriptText);
    d.Event("OnAfterPrint", &T::OnAfterPrint);
    d.Event("OnBeforePrint", &T::OnBeforePrint);
    d.Event("OnClickObject", &T::OnClickObject);
    d.Event("OnGetValue", &T::OnGetValue);
    d.Event("OnManualBuild", &T::OnManualBuild);
    d.Event("OnMouseOverObject", &T::OnMouseOverObject);
    d.Property("OnStartReport", frxEventType("TfrxNotifyEvent"), &T::OnStartReport, &T::OnStartReport);
    d.Property("OnStopReport", frxEventType("TfrxNotifyEvent"), &T::OnStopReport, &T::OnStopReport);
    d.Event("OnUserFunction", &T::OnUserFunction);
}

// Datasets, variables and styles are stored as collections beside the published properties. Read
// errors go into FErrors, which ShowErrors reports.
void TfrxReport::DefineProperties(TFiler& Filer) {
    TfrxComponent::DefineProperties(Filer);
    Filer.DefineProperty(
        "Datasets", [this](TReader& r) { frxReadCollection(r, FDataSets.get(), FErrors.get()); },
        [this](TWriter& w) { frxWriteCollection(w, FDataSets.get()); }, true);
    Filer.DefineProperty(
        "Variables", [this](TReader& r) { frxReadCollection(r, FVariables.get(), FErrors.get()); },
        [this](TWriter& w) { frxWriteCollection(w, FVariables.get()); }, true);
    Filer.DefineProperty(
        "Style", [this](TReader& r) { frxReadCollection(r, FStyles.get(), FErrors.get()); },
        [this](TWriter& w) { frxWriteCollection(w, FStyles.get()); }, true);
}

void TfrxReport::Notification(TComponent* AComponent, TOperation Operation) {
    TfrxComponent::Notification(AComponent, Operation);
    // Only removals matter here; other operations go no further than the base class.
    if (Operation != opRemove) return;
    // The dataset part of AComponent may be gone already: compare as components.
    bool removed = false;
    // Links are compared through their component pointers, so no dataset object that is already
    // being destroyed is touched. Both lists are walked from the end, so deleting an entry does
    // not skip the next one.
    for (TfrxReportDataSets* list : {FDataSets.get(), FOfferedDataSets.get()})
        for (int i = list->Count() - 1; i >= 0; --i)
            if (list->Items(i)->FDataSetComponent == AComponent) {
                delete list->Items(i);
                removed = true;
            }
    if (FDataSetComponent == AComponent) {
        FDataSet = nullptr;
        FDataSetComponent = nullptr;
    }
    if (FPreviewComponent == AComponent) {
        FPreview = nullptr;
        FPreviewComponent = nullptr;
    }
    if (FPreviewFormComponent == AComponent) {
        FPreviewForm = nullptr;
        FPreviewFormComponent = nullptr;
    }
    if (FDesignerComponent == AComponent) {
        Designer = nullptr;
        FDesignerComponent = nullptr;
    }
    // The designer's data tree is refreshed only when a dataset entry was deleted and a designer
    // is still attached after the checks above.
    if (removed && Designer) Designer->UpdateDataTree();
}

void TfrxReport::SetPreview(TfrxCustomPreview* Value) {
    // FreeNotification makes the preview call Notification when it goes, which clears both
    // pointers.
    FPreview = Value;
    FPreviewComponent = Value;
    if (Value) Value->FreeNotification(this);
}

void TfrxReport::Clear() {
    // Resets the report to an empty document. The script becomes a PascalScript with an empty
    // begin/end block, and the system variable names are listed afresh.
    TfrxComponent::Clear();
    FDataSets->Clear();
    FVariables->Clear();
    FEngineOptions->Clear();
    FPreviewOptions->Clear();
    FPrintOptions->Clear();
    FReportOptions->Clear();
    FStyles->Clear();
    FDataSet = nullptr;
    FDataSetComponent = nullptr;
    FDataSetName.clear();
    DotMatrixReport = false;
    ScriptLanguage = "PascalScript";
    FScriptText->Clear();
    FScriptText->Add("begin");
    FScriptText->Add("");
    FScriptText->Add("end.");
    FSysVariables->Clear();
    for (const char* name : {"Date", "Time", "Page", "Page#", "TotalPages", "TotalPages#", "Line", "Line#"})
        FSysVariables->Add(name);
}

std::string TfrxReport::GetDescription() const { return frxResources().Get("obReport"); }

// The stored name is taken from the dataset so that DataSetName stays in step with it; null clears
// the name.
void TfrxReport::SetDataSet(TfrxDataSet* Value) {
    FDataSet = Value;
    FDataSetComponent = Value;
    if (Value) Value->FreeNotification(this);
    FDataSetName = Value ? Value->UserName() : std::string();
}

// A linked dataset's user name wins over the stored name.
std::string TfrxReport::DataSetName() const { return FDataSet ? FDataSet->UserName() : FDataSetName; }

// The alias is resolved through the report's dataset list. An unknown alias leaves FDataSet null
// but keeps the name, which DataSetName then returns.
void TfrxReport::SetDataSetName(const std::string& Value) {
    FDataSetName = Value;
    FDataSet = GetDataset(Value);
    FDataSetComponent = FDataSet;
    if (FDataSet) FDataSet->FreeNotification(this);
}

void TfrxReport::SetStyles(TfrxStyles* Value) {
    // Null clears the report's styles; otherwise they are copied, take the given name and are
    // applied.
    if (!Value) {
        FStyles->Clear();
        return;
    }
    FStyles->Assign(Value);
    FStyles->SetName(Value->Name());
    FStyles->Apply();
}

int TfrxReport::PagesCount() const {
    int n = 0;
    // Only children that are pages are counted; other top-level objects are skipped.
    for (int i = 0; i < ObjectCount(); ++i) n += Objects(i)->Is<TfrxPage>() ? 1 : 0;
    return n;
}

// The index counts pages only: with children [data, page, page], Pages(1) is the third child. An
// index past the last page throws EListError.
TfrxPage* TfrxReport::Pages(int Index) const {
    for (int i = 0, n = 0; i < ObjectCount(); ++i) {
        if (!Objects(i)->Is<TfrxPage>()) continue;
        if (n++ == Index) return static_cast<TfrxPage*>(Objects(i));
    }
    throw EListError(Format("列表索引越界 (%d)", {Index}));
}

TfrxDataSet* TfrxReport::GetDataset(std::string_view Alias) const {
    TfrxDataSetItem* item = FDataSets->Find(Alias);
    return item ? item->DataSet() : nullptr;
}

std::string TfrxReport::GetAlias(TfrxDataSet* DataSet) const {
    if (!DataSet) return {};
    // A dataset not in the report's list gives the "clDSNotIncl" resource text, not an empty
    // string.
    if (FDataSets->Find(DataSet)) return DataSet->UserName();
    return frxResources().Get("clDSNotIncl");
}

// Parses Alias."Field": it splits at the first .", looks the alias up as a dataset and drops the
// last character, the closing quote. So Customers."Name" gives the Customers dataset and Name.
// Without ." the dataset stays null and the field empty.
void TfrxReport::GetDatasetAndField(std::string_view ComplexName, TfrxDataSet*& DataSet, std::string& Field) const {
    DataSet = nullptr;
    Field.clear();
    const size_t p = ComplexName.find(".\"");
    if (p == std::string_view::npos) return;
    DataSet = GetDataset(ComplexName.substr(0, p));
    std::string_view rest = ComplexName.substr(p + 2);
    if (!rest.empty()) rest.remove_suffix(1);
    Field = std::string(rest);
}

// Entries without a dataset are skipped, and OnlyDB also skips user datasets. Each name carries
// its dataset as the list object.
void TfrxReport::GetDataSetList(TStrings* List, bool OnlyDB) const {
    List->Clear();
    for (int i = 0; i < FDataSets->Count(); ++i) {
        TfrxDataSet* ds = FDataSets->Items(i)->DataSet();
        if (!ds || (OnlyDB && ds->Is<TfrxUserDataSet>())) continue;
        List->AddObject(ds->UserName(), ds);
    }
}

// The printer named in the print options becomes current only if it is listed; an unknown name
// leaves the current printer.
void TfrxReport::SelectPrinter() {
    TfrxPrinters& printers = frxPrinters();
    const int i = printers.IndexOf(FPrintOptions->Printer);
    if (i >= 0) printers.SetPrinterIndex(i);
}

// --- Storage -------------------------------------------------------------------------------

bool TfrxReport::LoadFromFile(const std::string& FileName, bool ExceptionIfNotFound) {
    // The report is cleared even when the file is missing. With ExceptionIfNotFound false, a
    // missing file returns false and leaves an empty report; with it true, opening the stream
    // throws. The result says whether the file existed, not whether the load was accepted.
    Clear();
    FFileName.clear();
    const bool exists = FileExists(FileName);
    if (exists || ExceptionIfNotFound) {
        TFileStream stream(FileName, fmOpenRead | fmShareDenyWrite);
        LoadFromStream(stream);
        // A report whose password was not given is not that file: the empty report keeps
        // no name, so that no save can write it over the file.
        if (!FPasswordRefused) {
            FFileName = FileName;
            if (OnFileLoaded) OnFileLoaded(FileName);
        }
    }
    return exists;
}

// Turns a load failure into a user message. An open failure or no exception first asks
// frxFileReadFailure. A not-a-report error gives its message and remedy, and an XML error is
// called empty or damaged according to the file size. A stream error, or no exception, gives a
// disk read message; anything else gives what().
std::string frxReportLoadFailure(const std::string& FileName, const std::exception* E) {
    constexpr const char* kChoose = "请选择完好的报表文件（.bl3）。";
    if (!E || dynamic_cast<const EFOpenError*>(E)) {
        const std::string why = frxFileReadFailure(FileName);
        if (!why.empty()) return why + "。";
    }
    if (const auto* n = dynamic_cast<const EfrxNotAReport*>(E)) return n->Message() + "。" + n->Remedy();
    if (dynamic_cast<const EfrxXMLError*>(E)) {
        struct stat st {};
        if (::stat(FileName.c_str(), &st) == 0 && st.st_size == 0) return std::string("文件是空的，其中没有报表。") + kChoose;
        return std::string("文件已损坏或不是报表文件（文件格式无效）。") + kChoose;
    }
    if (!E || dynamic_cast<const EStreamError*>(E)) return "读取文件时出错。请检查文件所在的磁盘后再试。";
    return E->what();
}

void TfrxReport::SaveToFile(const std::string& FileName) {
    TMemoryStream stream;
    // The whole report is serialised to memory first, with its children and without default
    // values, so a throw during serialising leaves the file untouched and the file is replaced in
    // one write.
    SaveToStream(stream, true, false);
    // A report file may carry its password (stored reversibly) and the clinic's texts.
    SaveFileAtomically(FileName, std::string_view(static_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size())),
                       TFileAccess::OwnerOnly);
}

namespace {
// Accepts the report class name itself, case ignored, or any registered class derived from
// TfrxReport.
bool IsReportElement(const std::string& Name) {
    if (SameText(Name, TfrxReport::StaticClass()->ClassName())) return true;
    TClass cls = GetClass(Name);
    return cls && cls->InheritsFrom(TfrxReport::StaticClass());
}

// What a document whose root element is not a report holds, and what to do with it.
EfrxNotAReport NotAReport(const std::string& Root) {
    // The message follows the root element: a document of prepared pages, an XML document with no
    // root element (empty name), or any other root, whose name is quoted in the message.
    if (SameText(Root, "preparedreport"))
        return EfrxNotAReport("这是预览窗口保存的报表页文件（.bp3），不是报表模板",
                              "要查看它，请在预览窗口中用“打开”；要设计报表，请选择报表文件（.bl3）。");
    if (Root.empty()) return EfrxNotAReport("文件中只有 XML 文件头，没有报表", "请选择完好的报表文件（.bl3）。");
    return EfrxNotAReport("这不是报表文件：其中的内容是“" + Root + "”，不是报表", "请选择报表文件（.bl3）。");
}

// A compressed report stream (gzip or zlib header): no compressor exists to read it.
bool IsCompressedStream(TStream& Stream) {
    // Peeks at two bytes and rewinds, so the reads that follow start where they would have.
    const int64_t start = Stream.Position();
    uint8_t head[2] = {0, 0};
    const int64_t got = Stream.Read(head, 2);
    Stream.SetPosition(start);
    if (got < 2) return false;
    // Example: 0x78 0x9C passes the zlib test, since the low nibble is 8, the high nibble is 7,
    // and 0x789C = 30876 = 31 × 996.
    if (head[0] == 0x1F && head[1] == 0x8B) return true;
    // zlib: deflate method, a window of at most 32K, the check bits.
    return (head[0] & 0x0F) == 8 && (head[0] >> 4) <= 7 && ((head[0] << 8) | head[1]) % 31 == 0;
}
}  // namespace

void TfrxReport::LoadFromStream(TStream& Stream) {
    // The error list and the refused flag are reset for each load.
    FErrors->Clear();
    FPasswordRefused = false;
    // A stream that holds no report is refused before the report is touched; the caller
    // says why (the text of the exception), so no error box comes from here.
    if (IsCompressedStream(Stream)) {
        FErrors->Add(frxResources().Get("clDecompressError"));
        throw EfrxNotAReport("这是压缩保存的报表，本程序不能解压缩（" + frxResources().Get("clDecompressError") + "）",
                             "请在保存它的程序中不选“压缩”另存一份，再打开那一份。");
    }
    // A stream that is no XML document at all is refused by the read below ("Invalid file
    // format"), the same as one cut short.
    if (const std::optional<std::string> root = frxXMLRootName(Stream); root && !IsReportElement(*root))
        throw NotAReport(*root);
    // These settings are saved so that the restore lambda can put them back after ReadXML has
    // taken them from the file. ConvertNulls, DoublePass, OutlineVisible and OutlineWidth are the
    // exceptions that keep the file's values.
    TfrxEngineOptions engine;
    engine.Assign(FEngineOptions.get());
    TfrxPreviewOptions preview;
    preview.Assign(FPreviewOptions.get());
    const std::string iniFile = IniFile;
    TfrxCustomPreview* attached = FPreview;
    const int32_t designInfo = DesignInfo();
    auto restore = [&] {
        LoadStream = nullptr;
        const bool convertNulls = FEngineOptions->ConvertNulls, doublePass = FEngineOptions->DoublePass;
        FEngineOptions->Assign(&engine);
        FEngineOptions->ConvertNulls = convertNulls;
        FEngineOptions->DoublePass = doublePass;
        const bool outlineVisible = FPreviewOptions->OutlineVisible;
        const int outlineWidth = FPreviewOptions->OutlineWidth;
        FPreviewOptions->Assign(&preview);
        FPreviewOptions->OutlineVisible = outlineVisible;
        FPreviewOptions->OutlineWidth = outlineWidth;
        IniFile = iniFile;
        SetPreview(attached);
        SetDesignInfo(designInfo);
        // The stored password is split into its readings: the first becomes Password and the rest
        // become the other passwords.
        std::vector<std::string> readings = frxPasswordReadings(FReportOptions->Password);
        FReportOptions->Password = readings.front();
        readings.erase(readings.begin());
        FReportOptions->SetOtherPasswords(std::move(readings));
    };
    // LoadStream points at the stream only while reading; restore sets it back to nullptr on both
    // paths.
    LoadStream = &Stream;
    try {
        ReadXML(&Stream, nullptr, FLinesAside);
    } catch (...) {
        // On failure the saved settings are still restored and the errors shown unless reloading,
        // then the exception goes on to the caller.
        restore();
        if (!Reloading) ShowErrors();
        throw;
    }
    restore();
    // Reloads skip the password check. A refused password clears the report and sets
    // FPasswordRefused, which LoadFromFile reads to keep the file name unset; no error box is
    // shown in that case.
    if (!Reloading && !FReportOptions->CheckPassword()) {
        Clear();
        FPasswordRefused = true;
        return;
    }
    // A reload after a run keeps its messages for the run's own box.
    if (!Reloading) ShowErrors();
}

void TfrxReport::ShowErrors() {
    // Nothing is shown with no errors or in silent mode; otherwise all messages go into one box
    // under the "clErrors" heading.
    if (FErrors->Count() == 0 || FEngineOptions->SilentMode) return;
    frxErrorMsg(frxResources().Get("clErrors") + "\r\n" + FErrors->Text());
}

void TfrxReport::SaveToStream(TStream& Stream, bool SaveChildren, bool SaveDefaultValues) {
    const std::string password = FReportOptions->Password;
    // The password is encoded only for the write and the plain value is put back afterwards, also
    // when the write throws, so the report in memory keeps it plain.
    FReportOptions->Password = frxEncodePassword(password);
    try {
        WriteXML(&Stream, nullptr, SaveChildren, SaveDefaultValues, FLinesAside);
    } catch (...) {
        FReportOptions->Password = password;
        throw;
    }
    FReportOptions->Password = password;
}
