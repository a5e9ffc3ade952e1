// The printer list, the virtual printer and device printers over the platform layer.
#include "report/Printer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/rtl/FileUtils.h"
#include "platform/rtl/StrUtils.h"
#include "report/Resources.h"

namespace {

// Probes every number from 1 to 68, except 48 and 49, against PaperSizeOfNumber and keeps only
// those that get a size, so the list comes out in ascending order.
std::vector<int> BuildPaperNumbers() {
    std::vector<int> numbers;
    for (int n = 1; n <= 68; ++n) {
        if (n == 48 || n == 49) continue;
        int w, h;
        if (PaperSizeOfNumber(n, w, h)) numbers.push_back(n);
    }
    return numbers;
}

// Divides pixels by dots per inch and multiplies by 25.4. For example, 4961 pixels at 600 dpi give
// about 210.0 mm. A zero or negative dpi gives 0 instead of dividing by zero.
double PixelsToMM(int pixels, int dpi) { return dpi > 0 ? pixels / static_cast<double>(dpi) * 25.4 : 0; }

}  // namespace

const std::vector<int>& frxPaperNumbers() {
    // A function-local static, so the list is built on the first call and shared after that; the
    // virtual printer's Init fills its paper list from it.
    static const std::vector<int> numbers = BuildPaperNumbers();
    return numbers;
}

bool frxGetPaperDimensions(int Number, int& Width, int& Height) {
    // The excluded and out-of-range numbers are refused before the table is probed, so Width and
    // Height stay untouched on every false return.
    if (Number == 48 || Number == 49 || Number < 1 || Number > 68) return false;
    int w, h;
    if (!PaperSizeOfNumber(Number, w, h)) return false;
    Width = w;
    Height = h;
    return true;
}

// --- TfrxCustomPrinter ---------------------------------------------------------------------

TfrxCustomPrinter::TfrxCustomPrinter(const std::string& AName, const std::string& APort)
    : FName(AName), FPort(APort) {
    // Each list starts with one fixed entry, so the name-to-number lookups always have an entry 0
    // to fall back on. Num stores each number in the object pointer slot.
    FBins.AddObject(frxResources().Get("prDefault"), Num(DMBIN_AUTO));
    FPapers.AddObject(frxResources().Get("prCustom"), Num(DMPAPER_USER));
}

TfrxCustomPrinter::~TfrxCustomPrinter() = default;

// One callback is shared by all printers and starts empty, so PropertiesDlg shows nothing until
// one is installed.
TfrxPrinterPropertiesProc& frxPrinterPropertiesProc() {
    static TfrxPrinterPropertiesProc proc;
    return proc;
}

// True only when a device is open and offers options; the virtual printer's Device is nullptr, so
// it never has any.
bool TfrxCustomPrinter::HasProperties() const {
    TPrinter* device = Device();
    return device && !device->Options().empty();
}

void TfrxCustomPrinter::PropertiesDlg() {
    // Needs both something to set and an installed callback; the bool the callback returns is not
    // used here.
    if (HasProperties() && frxPrinterPropertiesProc()) frxPrinterPropertiesProc()(*this);
}

// Linear search on the stored number; -1 when no entry carries it.
int TfrxCustomPrinter::PaperIndex(int Number) const {
    for (int i = 0; i < FPapers.Count(); ++i)
        if (NumOf(FPapers.Objects(i)) == Number) return i;
    return -1;
}

int TfrxCustomPrinter::BinIndex(int Number) const {
    for (int i = 0; i < FBins.Count(); ++i)
        if (NumOf(FBins.Objects(i)) == Number) return i;
    return -1;
}

// An unknown name falls back to entry 0, the custom paper from the constructor, so an unknown name
// gives DMPAPER_USER. The Count check covers a list a caller has emptied through Papers().
int TfrxCustomPrinter::PaperNameToNumber(std::string_view Name) const {
    int i = FPapers.IndexOf(Name);
    if (i < 0) i = 0;
    return FPapers.Count() > 0 ? NumOf(FPapers.Objects(i)) : DMPAPER_USER;
}

int TfrxCustomPrinter::BinNameToNumber(std::string_view Name) const {
    int i = FBins.IndexOf(Name);
    if (i < 0) i = 0;
    return FBins.Count() > 0 ? NumOf(FBins.Objects(i)) : DMBIN_AUTO;
}

// --- TfrxVirtualPrinter --------------------------------------------------------------------

TfrxVirtualPrinter::TfrxVirtualPrinter(const std::string& AName, const std::string& APort)
    : TfrxCustomPrinter(AName, APort) {}

// SetPrinterIndex calls Init every time a printer becomes current, so the FInitialized guard keeps
// the paper numbers from being appended twice.
void TfrxVirtualPrinter::Init() {
    if (FInitialized) return;
    DPIX = DPIY = 600;
    PaperSize = DMPAPER_A4;
    Orientation = poPortrait;
    PaperWidth = 210;
    PaperHeight = 297;
    // Table papers join with empty names after the custom entry; no bins are added, so Bins holds
    // only the default entry.
    for (int n : frxPaperNumbers()) FPapers.AddObject(std::string(), Num(n));
    DefaultBin = DMBIN_AUTO;
    FInitialized = true;
}

void TfrxVirtualPrinter::SetViewParams(int APaperSize, double APaperWidth, double APaperHeight,
                                       TPrinterOrientation AOrientation) {
    int w, h;
    // A table number takes the table's size (tenths of a mm divided by 10), turned for landscape;
    // A4 in landscape gives 297 x 210. Any other number becomes a user size with the given width
    // and height, which are not swapped.
    if (APaperSize != DMPAPER_USER && frxGetPaperDimensions(APaperSize, w, h)) {
        PaperSize = APaperSize;
        PaperWidth = w / 10.0;
        PaperHeight = h / 10.0;
        if (AOrientation == poLandscape) std::swap(PaperWidth, PaperHeight);
    } else {
        PaperSize = DMPAPER_USER;
        PaperWidth = APaperWidth;
        PaperHeight = APaperHeight;
    }
    Orientation = AOrientation;
    // There is no device to measure, so every view gets the same 5 mm margins.
    LeftMargin = TopMargin = RightMargin = BottomMargin = 5;
}

void TfrxVirtualPrinter::SetPrintParams(int APaperSize, double APaperWidth, double APaperHeight,
                                        TPrinterOrientation AOrientation, int ABin, int, int) {
    // Only the bin is recorded; duplex and copies have no effect here.
    SetViewParams(APaperSize, APaperWidth, APaperHeight, AOrientation);
    Bin = ABin;
}

void TfrxVirtualPrinter::BeginRAWDoc(const std::string& Title) {
    // FileName wins when set; otherwise the name is the title's file name part with its extension
    // replaced by .prn, so a title "Sales" gives "Sales.prn".
    FRawFile = FileName;
    if (FRawFile.empty()) {
        std::string name = ExtractFileName(Title);
        if (name.empty()) name = "report";
        FRawFile = ChangeFileExt(name, ".prn");
    }
    // Bytes left from an earlier document are dropped. Output builds up in memory until EndRAWDoc.
    FRawBytes.clear();
    FRawOpen = true;
}

void TfrxVirtualPrinter::WriteRAWDoc(const std::string& Text) {
    // Text written outside a BeginRAWDoc/EndRAWDoc pair is ignored.
    if (FRawOpen) FRawBytes += Text;
}

void TfrxVirtualPrinter::EndRAWDoc() {
    // The document is marked closed before saving, so a second EndRAWDoc writes nothing. The file
    // is written in one go with owner-only access, and the buffer is then emptied.
    if (!FRawOpen) return;
    FRawOpen = false;
    SaveFileAtomically(FRawFile, FRawBytes, TFileAccess::OwnerOnly);
    FRawBytes.clear();
}

// --- TfrxPrinter ---------------------------------------------------------------------------

TfrxPrinter::TfrxPrinter(const std::string& AName, const std::string& APort, const std::string& AModel)
    : TfrxCustomPrinter(AName, APort), FModel(AModel) {}

TfrxPrinter::~TfrxPrinter() = default;

// Every job operation goes through here. It opens the device if it is not open yet. If opening
// fails, it throws EPrinter with the stored open error, or with a message naming the printer when
// no error was recorded.
TPrinter& TfrxPrinter::RequireDevice() {
    Init();
    if (!FDevice) throw EPrinter(FOpenError.empty() ? "无法打开打印机“" + FName + "”。请检查打印机和打印服务，然后再打印。"
                                                    : FOpenError);
    return *FDevice;
}

void TfrxPrinter::QueueChanged(const std::string& APort, const std::string& AModel) {
    FPort = APort;
    FModel = AModel;
    // A printer not yet opened only takes the new port and model, and a printing one keeps its
    // device for now. Otherwise the chosen options are kept for Init to apply again, the device is
    // dropped and FInitialized is cleared, so the next use opens it again.
    if (!FDevice || FDevice->Printing()) return;
    FKeptChoices = FDevice->ChosenOptions();
    FDevice.reset();
    FInitialized = false;
    // The papers and bins are the new driver's, read when the printer is opened again.
    while (FPapers.Count() > 1) FPapers.Delete(FPapers.Count() - 1);
    while (FBins.Count() > 1) FBins.Delete(FBins.Count() - 1);
}

// FDevice must be open. The physical size is snapped to the named size before the margins are
// derived, so the right and bottom margins come from the snapped size.
void TfrxPrinter::ReadGeometry() {
    TPrinter& d = *FDevice;
    DPIX = d.DPIX();
    DPIY = d.DPIY();
    PaperSize = d.PaperSize();
    Orientation = d.Orientation();
    PaperWidth = PixelsToMM(d.PhysicalWidth(), DPIX);
    PaperHeight = PixelsToMM(d.PhysicalHeight(), DPIY);
    TakeNamedPaperSize();
    LeftMargin = PixelsToMM(d.PhysicalOffsetX(), DPIX);
    TopMargin = PixelsToMM(d.PhysicalOffsetY(), DPIY);
    // The right margin is what remains after the left offset and the printable width. For example,
    // 210 mm paper, a 200 mm page and a 4 mm offset give 6 mm.
    RightMargin = PaperWidth - PixelsToMM(d.PageWidth(), DPIX) - LeftMargin;
    BottomMargin = PaperHeight - PixelsToMM(d.PageHeight(), DPIY) - TopMargin;
}

// A named paper has its own size: the device measures the paper in whole device pixels
// of a size it holds in whole points (A4 is 595 x 842 points, 209.9 x 297 mm), which made
// A4 read 20.99 x 29.70 cm for every new page and in the page options. A measured size
// within a millimetre of the paper's named size (turned for landscape) is that size.
void TfrxPrinter::TakeNamedPaperSize() {
    // The size comes from the built-in table first. For numbers the table lacks, it comes from the
    // device's own paper list, skipping papers with a zero size.
    int w = 0, h = 0;
    bool named = PaperSize != DMPAPER_USER && frxGetPaperDimensions(PaperSize, w, h);
    if (!named && PaperSize != DMPAPER_USER)
        for (const TPaperInfo& p : FDevice->Papers())
            if (p.Number == PaperSize && p.Width > 0 && p.Height > 0) {
                w = p.Width;
                h = p.Height;
                named = true;
                break;
            }
    if (!named) return;
    double width = w / 10.0, height = h / 10.0;
    if (Orientation == poLandscape) std::swap(width, height);
    constexpr double kTolerance = 1;   // mm
    // Worked case: A4 held as 595 x 842 points measures about 209.9 x 297.0 mm. Both values are
    // within 1 mm of 210 x 297, so the named size replaces the measurement. A size further off
    // stays as measured.
    if (std::fabs(PaperWidth - width) <= kTolerance && std::fabs(PaperHeight - height) <= kTolerance) {
        PaperWidth = width;
        PaperHeight = height;
    }
}

void TfrxPrinter::Init() {
    if (FInitialized) return;
    // The flag is set before opening and cleared again on failure, so the next Init retries.
    // FOpenError keeps the failure text for RequireDevice.
    FInitialized = true;
    try {
        FDevice = std::make_unique<TPrinter>(FName);
        FOpenError.clear();
    } catch (const Exception& e) {
        FDevice.reset();
        FInitialized = false;
        FOpenError = e.Message();
        return;
    }
    // Choices kept by QueueChanged are applied to the new device before its geometry is read, then
    // discarded.
    for (const auto& [keyword, choice] : FKeptChoices) FDevice->SetOption(keyword, choice);
    FKeptChoices.clear();
    ReadGeometry();
    // Device papers and bins are appended after the fixed first entries. Device entries carrying
    // the custom or auto number are skipped, so those entries are not listed twice.
    for (const TPaperInfo& p : FDevice->Papers())
        if (p.Number != DMPAPER_USER) FPapers.AddObject(p.Name, Num(p.Number));
    for (const TBinInfo& b : FDevice->Bins())
        if (b.Number != DMBIN_AUTO) FBins.AddObject(b.Name, Num(b.Number));
}

void TfrxPrinter::SetViewParams(int APaperSize, double APaperWidth, double APaperHeight,
                                TPrinterOrientation AOrientation) {
    // When the device cannot be opened, nothing changes and the previous values stay.
    Init();
    if (!FDevice) return;
    int w, h;
    // For a custom or unknown paper, A4 is set on the device only so that margins can be measured.
    // The requested user size then overrides the paper fields, while the margins stay those of A4.
    const bool custom = APaperSize == DMPAPER_USER || !frxGetPaperDimensions(APaperSize, w, h);
    FDevice->SetPaperSize(custom ? DMPAPER_A4 : APaperSize);
    FDevice->SetOrientation(AOrientation);
    ReadGeometry();
    if (custom) {
        PaperSize = DMPAPER_USER;
        PaperWidth = APaperWidth;
        PaperHeight = APaperHeight;
    }
}

void TfrxPrinter::SetPrintParams(int APaperSize, double APaperWidth, double APaperHeight,
                                 TPrinterOrientation AOrientation, int ABin, int ADuplex, int ACopies) {
    // Throws EPrinter if the device cannot be opened. A user size is swapped for landscape before
    // it is passed on. A named paper the device refuses falls back to a custom size with the
    // given, unswapped, width and height.
    TPrinter& d = RequireDevice();
    d.SetOrientation(AOrientation);
    if (APaperSize == DMPAPER_USER) {
        const bool landscape = AOrientation == poLandscape;
        d.SetCustomPaperSize(landscape ? APaperHeight : APaperWidth, landscape ? APaperWidth : APaperHeight);
    } else if (!d.SetPaperSize(APaperSize)) {
        d.SetCustomPaperSize(APaperWidth, APaperHeight);
    }
    d.SetCopies(ACopies);
    // A bin of -1 selects the device's automatic bin.
    d.SetBin(ABin == -1 ? DMBIN_AUTO : ABin);
    d.SetDuplex(ADuplex);
    ReadGeometry();
    // After the geometry is read, a user size keeps the requested width and height rather than the
    // measured ones.
    if (APaperSize == DMPAPER_USER) {
        PaperWidth = APaperWidth;
        PaperHeight = APaperHeight;
    }
}

void TfrxPrinter::Abort() {
    // Aborts only a device that is already open; this never opens one.
    if (FDevice) FDevice->Abort();
}

void TfrxPrinter::BeginDoc(const std::string& Title) {
    TPrinter& d = RequireDevice();
    // The output file is handed to the device on every begin, so an empty FileName clears a file
    // set for an earlier job.
    d.SetFileName(FileName);
    d.BeginDoc(Title);
}

// Each page call also requires the device, so on a printer that cannot be opened it raises
// EPrinter.
void TfrxPrinter::BeginPage() { RequireDevice().BeginPage(); }
void TfrxPrinter::EndPage() { RequireDevice().EndPage(); }
void TfrxPrinter::EndDoc() { RequireDevice().EndDoc(); }
void TfrxPrinter::BeginRAWDoc(const std::string& Title) {
    TPrinter& d = RequireDevice();
    d.SetFileName(FileName);
    d.BeginRawDoc(Title);
}
void TfrxPrinter::WriteRAWDoc(const std::string& Text) { RequireDevice().WriteRawDoc(Text); }
void TfrxPrinter::EndRAWDoc() { RequireDevice().EndRawDoc(); }

// There is no canvas unless a device is open and a job is running.
TCanvas* TfrxPrinter::Canvas() { return FDevice && FDevice->Printing() ? FDevice->Canvas() : nullptr; }

// --- TfrxPrinters --------------------------------------------------------------------------

TfrxPrinters::TfrxPrinters() { FillPrinters(); }
TfrxPrinters::~TfrxPrinters() = default;

void TfrxPrinters::FillPrinters() { Fill(InstalledPrinters()); }

// Any exception from reading the queues becomes an empty TPrinterQueues instead of propagating.
TPrinterQueues TfrxPrinters::InstalledPrinters() {
    try {
        return ReadPrinterQueues();
    } catch (const Exception&) {
        return {};
    }
}

// Printers leaving the list move to FRetired instead of being destroyed, because callers may still
// hold pointers to them. Null slots, left by the moves in Refresh, are skipped.
void TfrxPrinters::Retire(std::vector<std::unique_ptr<TfrxCustomPrinter>>& Items) {
    for (auto& item : Items)
        if (item) FRetired.push_back(std::move(item));
    Items.clear();
}

// FPrinters is rebuilt in FItems' order, which IndexOf relies on to give positions in FItems.
void TfrxPrinters::RebuildNames() {
    FPrinters.Clear();
    for (const auto& item : FItems) FPrinters.Add(item->Name());
}

void TfrxPrinters::Fill(const TPrinterQueues& Queues) {
    FServiceReached = Queues.ServiceReached;
    FDefault = Queues.Default;
    // All current printers are retired before the list is rebuilt, and FPrinterIndex is cleared
    // until SetPrinterIndex picks one.
    Retire(FItems);
    FPrinterIndex = -1;
    for (const TPrinterInfo& info : Queues.Printers)
        FItems.push_back(std::make_unique<TfrxPrinter>(info.Name, info.Port, info.Model));
    FHasPhysicalPrinters = !FItems.empty();
    // With no queues, a single virtual printer is added, so the list is never empty after Fill.
    if (!FHasPhysicalPrinters)
        FItems.push_back(std::make_unique<TfrxVirtualPrinter>(frxResources().Get("prVirtual"), std::string()));
    RebuildNames();
    // A default the service does not name (none set) leaves the first printer current, opened
    // like the default would be.
    const int index = IndexOf(FDefault);
    // SetPrinterIndex also opens the chosen printer through Init.
    SetPrinterIndex(index >= 0 ? index : 0);
}

void TfrxPrinters::Refresh() {
    const TPrinterQueues queues = InstalledPrinters();
    // An unreachable service changes only the flag; the printers and the current index stay as
    // they were.
    if (!queues.ServiceReached) {
        FServiceReached = false;
        return;
    }
    // None before (the virtual printer), or none now: the list is the one read now; a list
    // that holds the virtual printer and still finds no queue keeps it as it is.
    if (!FHasPhysicalPrinters || queues.Printers.empty()) {
        if (!FHasPhysicalPrinters && queues.Printers.empty()) {
            FServiceReached = true;
            FDefault = queues.Default;
            return;
        }
        Fill(queues);
        return;
    }
    FServiceReached = true;
    TfrxCustomPrinter* current = Printer();
    std::vector<std::unique_ptr<TfrxCustomPrinter>> items;
    // The new list follows the service's order. Existing printers are matched by name, case
    // ignored; a match is moved out of FItems, leaving a null slot that the search and Retire
    // skip. Unmatched names get new printers.
    for (const TPrinterInfo& info : queues.Printers) {
        auto kept = std::find_if(FItems.begin(), FItems.end(),
                                 [&](const auto& item) { return item && SameText(item->Name(), info.Name); });
        if (kept == FItems.end()) {
            items.push_back(std::make_unique<TfrxPrinter>(info.Name, info.Port, info.Model));
            continue;
        }
        // The dynamic_cast yields null for the virtual printer, so only device printers are told
        // of a changed port or model.
        if (auto* printer = dynamic_cast<TfrxPrinter*>(kept->get());
            printer && (printer->Port() != info.Port || printer->Model() != info.Model))
            printer->QueueChanged(info.Port, info.Model);
        items.push_back(std::move(*kept));
    }
    Retire(FItems);
    FItems = std::move(items);
    RebuildNames();
    int index = -1;
    // Looks for the previous current printer in the new list; it is absent when its queue has
    // gone.
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == current) index = static_cast<int>(i);
    // If the default differs from the last read, or the current printer is gone, the new default
    // becomes current, or index 0 when it is not listed. Otherwise the current printer stays.
    if (index < 0 || !SameText(queues.Default, FDefault)) {
        index = IndexOf(queues.Default);
        if (index < 0) index = 0;
    }
    FDefault = queues.Default;
    // Cleared so that SetPrinterIndex sets it afresh instead of leaving an index from the old
    // list.
    FPrinterIndex = -1;
    SetPrinterIndex(index);
}

std::string TfrxPrinters::NoPrintersText() const {
    return frxResources().Get(FServiceReached ? "clNoPrinters" : "clNoPrintService");
}

TfrxCustomPrinter* TfrxPrinters::Items(int Index) const {
    // An out-of-range index throws EListError carrying the index.
    if (Index < 0 || Index >= Count()) throw EListError("列表索引越界 (" + IntToStr(Index) + ")");
    return FItems[static_cast<size_t>(Index)].get();
}

TfrxCustomPrinter* TfrxPrinters::Printer() const {
    if (FPrinterIndex >= 0 && FPrinterIndex < Count()) return FItems[static_cast<size_t>(FPrinterIndex)].get();
    // An invalid FPrinterIndex falls back to the first printer; nullptr is returned only for an
    // empty list.
    return FItems.empty() ? nullptr : FItems.front().get();
}

void TfrxPrinters::SetPrinterIndex(int Value) {
    // Out-of-range values, including -1, are ignored and leave the current printer as it was.
    if (Value < 0 || Value >= Count()) return;
    FPrinterIndex = Value;
    FItems[static_cast<size_t>(Value)]->Init();
}

int TfrxPrinters::IndexOf(std::string_view Name) const {
    for (int i = 0; i < FPrinters.Count(); ++i)
        if (SameText(FPrinters[i], Name)) return i;
    return -1;
}

TfrxPrinters& frxPrinters() {
    // Built on the first call; the constructor fills the list from the print service.
    static TfrxPrinters printers;
    return printers;
}
