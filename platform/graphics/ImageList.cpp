// Image lists: cells cut from strips, transparency kept as alpha, drawn by index.
#include "platform/graphics/ImageList.h"

#include "platform/graphics/QtInternal.h"
#include "platform/rtl/ErrorTexts.h"

#include <atomic>

namespace {
// Process-wide counter shared by every list. It is atomic so lists built on different threads
// still get distinct values. Pre-increment means the first stamp handed out is 1, so a stamp of 0
// never appears.
uint64_t NextStamp() {
    static std::atomic<uint64_t> stamp{0};
    return ++stamp;
}
}  // namespace

// Both sizes are clamped to at least 1, which keeps the division by FWidth in AddCells from ever
// dividing by zero.
TImageList::TImageList(int width, int height)
    : FWidth(std::max(width, 1)), FHeight(std::max(height, 1)), FStamp(NextStamp()) {}

TImageList::~TImageList() = default;

// The copy shares the same cell bitmap objects, since the shared pointers are copied. It takes its
// own fresh stamp and leaves OnChange default-initialised.
TImageList::TImageList(const TImageList& other)
    : FWidth(other.FWidth), FHeight(other.FHeight), FStamp(NextStamp()), FImages(other.FImages) {}

// This list keeps its own OnChange handler, and Changed fires it once the cells have been
// replaced.
TImageList& TImageList::operator=(const TImageList& other) {
    if (&other == this) return *this;
    FWidth = other.FWidth;
    FHeight = other.FHeight;
    FImages = other.FImages;
    Changed();
    return *this;
}

// Any real size change drops every cell, because cells were cut at the old size. Setting the same
// size again returns without notifying.
void TImageList::SetSize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == FWidth && height == FHeight) return;
    FWidth = width;
    FHeight = height;
    FImages.clear();
    Changed();
}

void TImageList::Changed() {
    FStamp = NextStamp();
    if (OnChange) OnChange(this);
}

// The cell count is the strip width divided by FWidth, with at least 1. For example, a 50-wide
// strip with FWidth 16 gives 3 cells and ignores the 2 leftover columns. A strip narrower or
// shorter than a cell still yields a cell, with the missing area left transparent. Callers call
// Changed afterwards.
void TImageList::AddCells(const TBitmap& image, bool masked, TColor maskColor) {
    const QImage& source = BitmapImage(image);
    // The alpha byte is dropped so that only the RGB values are compared.
    QRgb mask = ColorToQRgbValue(maskColor) & 0xFFFFFF;
    int cells = std::max(1, image.Width() / FWidth);
    for (int i = 0; i < cells; ++i) {
        QImage cell(FWidth, FHeight, QImage::Format_ARGB32);
        cell.fill(0);
        for (int y = 0; y < FHeight && y < source.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(cell.scanLine(y));
            for (int x = 0; x < FWidth; ++x) {
                int sx = i * FWidth + x;
                if (sx >= source.width()) break;
                QRgb v = source.pixel(sx, y);
                bool transparent = masked ? (v & 0xFFFFFF) == mask : qAlpha(v) == 0;
                // Kept pixels keep their colour but become fully opaque, so partial alpha from the
                // source is not preserved.
                row[x] = transparent ? 0 : (v | 0xFF000000u);
            }
        }
        auto bitmap = std::make_shared<TBitmap>();
        SetBitmapImage(*bitmap, cell);
        FImages.push_back(std::move(bitmap));
    }
}

// Returns the index of the first new cell. An empty image returns -1 and leaves the list and its
// stamp untouched.
int TImageList::AddMasked(const TBitmap& image, TColor maskColor) {
    int first = Count();
    if (image.Empty()) return -1;
    AddCells(image, true, maskColor);
    Changed();
    return first;
}

int TImageList::Add(const TBitmap& image) {
    int first = Count();
    if (image.Empty()) return -1;
    AddCells(image, false, clNone);
    Changed();
    return first;
}

// Later cells move down one index, so indices held elsewhere past this one shift.
void TImageList::Delete(int index) {
    if (index < 0 || index >= Count()) throw EListError(RtlText::ListIndex(index));
    FImages.erase(FImages.begin() + index);
    Changed();
}

void TImageList::Clear() {
    if (FImages.empty()) return;
    FImages.clear();
    Changed();
}

// A null canvas or an out-of-range index draws nothing and reports nothing.
void TImageList::Draw(TCanvas* canvas, int x, int y, int index, bool enabled) const {
    if (!canvas || index < 0 || index >= Count()) return;
    TBitmap* image = FImages[static_cast<size_t>(index)].get();
    if (enabled) {
        canvas->Draw(x, y, image);
        return;
    }
    // Greyed: the luminance, lightened towards white, transparency kept.
    QImage grey = BitmapImage(*image).convertToFormat(QImage::Format_ARGB32);
    for (int row = 0; row < grey.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(row));
        for (int col = 0; col < grey.width(); ++col) {
            QRgb v = line[col];
            // Luminance is computed with 299/587/114 weights and then squeezed into 128..255. For
            // example, pure red gives l = 76, which becomes 128 + 38 = 166.
            int l = (qRed(v) * 299 + qGreen(v) * 587 + qBlue(v) * 114) / 1000;
            l = 128 + l / 2;
            line[col] = qRgba(l, l, l, qAlpha(v));
        }
    }
    TBitmap disabled;
    SetBitmapImage(disabled, grey);
    canvas->Draw(x, y, &disabled);
}

// The cell is drawn over white, so its transparent pixels come out white. The bitmap is resized to
// the cell size first.
bool TImageList::GetBitmap(int index, TBitmap& bitmap) const {
    if (index < 0 || index >= Count()) return false;
    bitmap.SetSize(FWidth, FHeight);
    bitmap.Canvas()->Brush()->SetColor(clWhite);
    bitmap.Canvas()->FillRect(Bounds(0, 0, FWidth, FHeight));
    bitmap.Canvas()->Draw(0, 0, FImages[static_cast<size_t>(index)].get());
    return true;
}

// Bad indices and points outside the cell both count as transparent.
bool TImageList::IsTransparent(int index, int x, int y) const {
    if (index < 0 || index >= Count()) return true;
    const QImage& image = BitmapImage(*FImages[static_cast<size_t>(index)]);
    if (!image.valid(x, y)) return true;
    return qAlpha(image.pixel(x, y)) == 0;
}
