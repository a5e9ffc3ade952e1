// Bitmaps and the decoded raster pictures (PNG, icons; JPEG is in Jpeg.cpp), and the
// file helpers every graphic shares.
#include "platform/graphics/QtInternal.h"
#include "platform/graphics/GraphicTexts.h"

#include "platform/classes/Filer.h"
#include "platform/rtl/FileUtils.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>
#include <cmath>
#include <cstring>

// Implements the graphic classes on top of QImage. TGraphic sends file, stream and "Data" property
// input and output through each subclass's LoadFromBytes and SaveToBytes. TBitmap keeps its pixels
// in a TBitmapImage (FImage) that a lazily created canvas paints through, and its methods that
// replace or write the QImage call EndPaint on it first. Sizes are kept in logical units and
// turned into device pixels by the pixel ratio, with CheckSize guarding decodes and resizes.
// TPngImage and TIcon decode into a fresh TBitmap and keep the original file bytes beside it
// through SetDecoded.
ROVE_IMPLEMENT_CLASS(TGraphic)
ROVE_IMPLEMENT_CLASS(TBitmap)
ROVE_IMPLEMENT_CLASS(TRasterGraphic)
ROVE_IMPLEMENT_CLASS(TPngImage)
ROVE_IMPLEMENT_CLASS(TIcon)

namespace {

// Pictures beyond this many pixels are refused instead of exhausting memory.
constexpr int64_t MaxPixels = int64_t(1) << 28;

// The sides are int64_t, so the product cannot overflow. Each side may reach 65535 and the area
// 2^28 (268,435,456) pixels: 20000×20000 is 400,000,000 pixels and raises even though each side
// fits. Negative sides raise too.
void CheckSize(int64_t width, int64_t height) {
    if (width < 0 || height < 0 || width * height > MaxPixels || width > 65535 || height > 65535)
        throw EInvalidGraphic(GraphicText::TooLarge);
}

// A side in device pixels for a side in the bitmap's units, and back.
int DeviceSide(int side, double ratio) {
    // Ratio 1 returns the side unchanged. Otherwise it rounds up, and the epsilon keeps float
    // error from adding a pixel: 100×1.5 gives 150 and stays 150, while 101×1.5 = 151.5 becomes
    // 152.
    if (ratio == 1) return side;
    // Beyond any bitmap's side (CheckSize refuses it) without passing an int's range.
    return static_cast<int>(std::min(std::ceil(side * ratio - 1e-9), 1e9));
}
// Rounds to nearest, so a round trip comes back: 152/1.5 = 101.33 gives 101.
int LogicalSide(int side, double ratio) {
    return ratio == 1 ? side : static_cast<int>(std::lround(side / ratio));
}

// A zero or negative side gives a null QImage, which the callers treat as empty. A null result for
// a positive size means the allocation failed, and that raises. The fill is opaque white.
QImage NewWhite(int width, int height) {
    if (width <= 0 || height <= 0) return QImage();
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        throw EInvalidGraphic(GraphicText::OutOfMemory(width, height));
    image.fill(0xFFFFFFFFu);
    return image;
}

TBytes ToBytes(const QByteArray& a) { return TBytes(a.begin(), a.end()); }

// Encodes into an in-memory buffer. A negative quality leaves the writer's default, and a failed
// write raises with the format's name.
QByteArray Encode(const QImage& image, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (quality >= 0) writer.setQuality(quality);
    if (!writer.write(image))
        throw EInvalidGraphic(GraphicText::CannotEncode(format));
    return bytes;
}

// A decoded image in the formats the layer keeps: RGB32, or ARGB32 with alpha.
QImage Normalised(const QImage& image) {
    if (image.hasAlphaChannel()) return image.convertToFormat(QImage::Format_ARGB32);
    return image.convertToFormat(QImage::Format_RGB32);
}

// Little-endian: the bytes 10 00 00 00 give 16.
uint32_t ReadLE32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

}  // namespace

// --- TGraphic ---------------------------------------------------------------------------

void TGraphic::LoadFromFile(const std::string& fileName) {
    // The whole file is read into memory, then the subclass decodes it.
    std::string bytes = ReadFileBytes(fileName);
    LoadFromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

void TGraphic::SaveToFile(const std::string& fileName) const {
    // The graphic is encoded in full before the file is touched, so an encoding error raises
    // before anything is written.
    TBytes bytes = SaveToBytes();
    SaveFileAtomically(fileName, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void TGraphic::LoadFromStream(TStream& stream) {
    std::string bytes = stream.ReadRemaining();
    LoadFromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

void TGraphic::SaveToStream(TStream& stream) const {
    TBytes bytes = SaveToBytes();
    stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
}

// The base "Data" form is the bare file, and TBitmap overrides it with a length prefix.
TBytes TGraphic::WriteData() const { return SaveToBytes(); }

void TGraphic::ReadData(const uint8_t* data, size_t size) { LoadFromBytes(data, size); }

void TGraphic::SetTransparent(bool value) {
    // Changed fires only when the value really changes.
    if (FTransparent == value) return;
    FTransparent = value;
    Changed();
}

namespace {

// The "Data" form of bitmaps, JPEG images and metafiles: a 32-bit length, then the file.
TBytes WithLength(const TBytes& file) {
    // The length goes first, little-endian: a 300-byte file gives 2C 01 00 00 and then its bytes.
    TBytes out(4 + file.size());
    uint32_t n = static_cast<uint32_t>(file.size());
    for (int i = 0; i < 4; ++i) out[static_cast<size_t>(i)] = static_cast<uint8_t>(n >> (8 * i));
    std::memcpy(out.data() + 4, file.data(), file.size());
    return out;
}

// Reads the length-prefixed form; gives the file part. A length beyond the data
// raises, so a damaged property never reads outside its bytes.
std::pair<const uint8_t*, size_t> WithoutLength(const uint8_t* data, size_t size) {
    if (size < 4) throw EInvalidGraphic(GraphicText::Truncated);
    uint32_t n = ReadLE32(data);
    // size is at least 4 here, so size - 4 cannot wrap, and comparing n against it avoids
    // computing n + 4. Bytes after the n file bytes are ignored.
    if (n > size - 4) throw EInvalidGraphic(GraphicText::Truncated);
    return {data + 4, n};
}

}  // namespace

// --- TBitmap ----------------------------------------------------------------------------

TBitmap::TBitmap() : FImage(std::make_unique<TBitmapImage>()) {}

// Delegates to the default constructor so FImage exists before SetSize uses it.
TBitmap::TBitmap(int width, int height) : TBitmap() { SetSize(width, height); }

// Ends painting on the source so its pixels are complete. QImage::copy makes a deep copy, so the
// two bitmaps never share pixels. FCanvas is not copied, and the new bitmap builds its own canvas
// on demand.
TBitmap::TBitmap(const TBitmap& other) : TBitmap() {
    other.FImage->EndPaint();
    FImage->Image = other.FImage->Image.copy();
    FWidth = other.FWidth;
    FHeight = other.FHeight;
    FPixelFormat = other.FPixelFormat;
    FTransparentColor = other.FTransparentColor;
    FTransparentMode = other.FTransparentMode;
    FTransparent = other.FTransparent;
    FPixelRatio = other.FPixelRatio;
}

// Ends painting on both images before the pixels are replaced. Unlike the copy constructor, it
// notifies listeners with Changed.
TBitmap& TBitmap::operator=(const TBitmap& other) {
    if (&other == this) return *this;
    other.FImage->EndPaint();
    FImage->EndPaint();
    FImage->Image = other.FImage->Image.copy();
    FWidth = other.FWidth;
    FHeight = other.FHeight;
    FPixelFormat = other.FPixelFormat;
    FTransparentColor = other.FTransparentColor;
    FTransparentMode = other.FTransparentMode;
    FTransparent = other.FTransparent;
    FPixelRatio = other.FPixelRatio;
    Changed();
    return *this;
}

TBitmap::~TBitmap() {
    // The canvas, whose device holds a raw pointer to FImage, is destroyed while FImage still
    // exists.
    FCanvas.reset();
    FImage->EndPaint();
}

std::unique_ptr<TGraphic> TBitmap::Clone() const { return std::make_unique<TBitmap>(*this); }

// No pixels means empty, which also covers a bitmap sized 0×50.
bool TBitmap::Empty() const { return FImage->Image.isNull(); }
int TBitmap::Width() const {
    const QImage& image = FImage->Image;
    // With no image (a zero side), the stored FWidth is reported, so SetSize(0, 50) still gives a
    // height of 50. Otherwise the width comes from the device width through the ratio.
    return image.isNull() ? FWidth : LogicalSide(image.width(), image.devicePixelRatio());
}
int TBitmap::Height() const {
    const QImage& image = FImage->Image;
    return image.isNull() ? FHeight : LogicalSide(image.height(), image.devicePixelRatio());
}

double TBitmap::PixelRatio() const {
    // With no image the ratio comes from FPixelRatio, which SetSize and SetPixelRatio keep.
    return FImage->Image.isNull() ? FPixelRatio : FImage->Image.devicePixelRatio();
}

void TBitmap::SetPixelRatio(double value) {
    // NaN fails the first test and becomes 1.
    if (!(value >= 1) || value > 8) value = 1;   // no ratio below one pixel, nor a huge one
    if (value == PixelRatio()) return;
    const int width = Width(), height = Height();
    FPixelRatio = value;
    FImage->EndPaint();
    // Dropping the image and zeroing the sizes keeps SetSize from returning early, but it also
    // discards the pixels. A 100×50 bitmap moved from ratio 1 to 2 becomes a white 200×100 device
    // image that still reports 100×50.
    FImage->Image = QImage();
    FWidth = FHeight = 0;
    SetSize(width, height);
}
void TBitmap::SetWidth(int value) { SetSize(value, Height()); }
void TBitmap::SetHeight(int value) { SetSize(Width(), value); }

void TBitmap::SetSize(int width, int height) {
    // Negative sides clamp to 0.
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == Width() && height == Height()) return;
    const double ratio = PixelRatio();
    const int deviceWidth = DeviceSide(width, ratio), deviceHeight = DeviceSide(height, ratio);
    // The size is checked before anything changes, so a refused size leaves the bitmap as it was.
    CheckSize(deviceWidth, deviceHeight);
    FImage->EndPaint();
    QImage old = FImage->Image;
    QImage image = NewWhite(deviceWidth, deviceHeight);
    if (!image.isNull()) image.setDevicePixelRatio(ratio);
    FPixelRatio = ratio;
    if (!old.isNull() && !image.isNull()) {
        QPainter p(&image);
        // Source mode copies the old pixels, alpha included, to the top-left corner. Growing
        // leaves the new area white, and shrinking crops.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, old);
    }
    FImage->Image = image;
    FWidth = width;
    FHeight = height;
    Changed();
}

void TBitmap::LoadFromBytes(const uint8_t* data, size_t size) {
    // The "BM" signature is checked before Qt sees the data. The length is clamped to INT32_MAX
    // because Qt takes an int.
    if (size < 2 || data[0] != 'B' || data[1] != 'M') throw EInvalidGraphic(GraphicText::NotValid("BMP"));
    QImage image;
    if (!image.loadFromData(data, static_cast<int>(std::min<size_t>(size, INT32_MAX)), "BMP"))
        throw EInvalidGraphic(GraphicText::NotValid("BMP"));
    CheckSize(image.width(), image.height());
    FImage->EndPaint();
    // Converting to RGB32 drops any alpha, and the ratio resets to 1.
    FImage->Image = image.convertToFormat(QImage::Format_RGB32);
    FPixelRatio = 1;
    // A 1-bit file keeps pf1bit, so saving writes it as monochrome again. Every other depth
    // becomes pf24bit.
    FPixelFormat = image.depth() == 1 ? pf1bit : pf24bit;
    Changed();
}

TBytes TBitmap::SaveToBytes() const {
    FImage->EndPaint();
    // An empty bitmap saves as no bytes.
    if (FImage->Image.isNull()) return {};
    // pf1bit is threshold-dithered to black and white. Every other format is written as 24-bit RGB
    // with no alpha.
    QImage out = FPixelFormat == pf1bit
                     ? FImage->Image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither)
                     : FImage->Image.convertToFormat(QImage::Format_RGB888);
    return ToBytes(Encode(out, "BMP"));
}

TBytes TBitmap::WriteData() const { return WithLength(SaveToBytes()); }

void TBitmap::ReadData(const uint8_t* data, size_t size) {
    auto [file, n] = WithoutLength(data, size);
    // A zero length is the form of an empty bitmap and clears the pixels.
    if (n == 0) {
        SetSize(0, 0);
        return;
    }
    LoadFromBytes(file, n);
}

void TBitmap::DefineProperties(TFiler& Filer) {
    Filer.DefineBinaryProperty(
        "Data",
        [this](const std::string& bytes) { ReadData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()); },
        [this](std::string& bytes) {
            TBytes data = WriteData();
            bytes.assign(data.begin(), data.end());
        },
        !Empty());
}

void TBitmap::Assign(const TGraphic& source) {
    if (&source == this) return;
    // Another TBitmap is copied through assignment.
    if (auto* bitmap = dynamic_cast<const TBitmap*>(&source)) {
        *this = *bitmap;
        return;
    }
    FImage->EndPaint();
    // Any other graphic is drawn through the canvas onto a white image of its size at ratio 1. A
    // zero side leaves the image null and skips the drawing.
    FImage->Image = NewWhite(source.Width(), source.Height());
    FPixelRatio = 1;
    FWidth = source.Width();
    FHeight = source.Height();
    FPixelFormat = pf24bit;
    if (!FImage->Image.isNull()) Canvas()->Draw(0, 0, const_cast<TGraphic*>(&source));
    // Ends painting so the pixels are complete before listeners hear of the change.
    FImage->EndPaint();
    Changed();
}

TCanvas* TBitmap::Canvas() {
    // Built on first use. Its device receives a raw pointer to FImage, which lives as long as the
    // bitmap.
    if (!FCanvas) {
        FCanvas = std::make_unique<TCanvas>();
        FCanvas->SetDevice(std::make_unique<TQtDevice>(FImage.get()));
    }
    return FCanvas.get();
}

TColor TBitmap::Pixel(int x, int y) const {
    // The range is checked in logical units. DevicePoint then maps to a device pixel, and alpha is
    // dropped from the result.
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return clNone;
    const QImage& image = FImage->Image;
    const QPoint p = DevicePoint(image, x, y);
    if (!image.valid(p)) return clNone;
    QRgb v = image.pixel(p);
    return RGB(qRed(v), qGreen(v), qBlue(v));
}

void TBitmap::SetPixel(int x, int y, TColor color) {
    if (x < 0 || y < 0 || x >= Width() || y >= Height() || FImage->Image.isNull()) return;
    FImage->EndPaint();
    QImage& image = FImage->Image;
    // At ratio 2 one logical pixel is a 2×2 block of device pixels, and every pixel in the block
    // is set, forced opaque.
    const QRect cell = DeviceRect(image, QRect(x, y, 1, 1));
    for (int dy = cell.top(); dy <= cell.bottom(); ++dy)
        for (int dx = cell.left(); dx <= cell.right(); ++dx)
            if (image.valid(dx, dy)) image.setPixel(dx, dy, ColorToQRgbValue(color) | 0xFF000000u);
}

uint32_t* TBitmap::ScanLine(int y) {
    // y counts device rows, not logical ones. This non-const overload ends painting because the
    // caller may write through the pointer.
    if (y < 0 || y >= FImage->Image.height()) return nullptr;
    FImage->EndPaint();
    return reinterpret_cast<uint32_t*>(FImage->Image.scanLine(y));
}

const uint32_t* TBitmap::ScanLine(int y) const {
    if (y < 0 || y >= FImage->Image.height()) return nullptr;
    return reinterpret_cast<const uint32_t*>(FImage->Image.constScanLine(y));
}

void TBitmap::SetPixelFormat(TPixelFormat value) {
    if (value == FPixelFormat) return;
    FPixelFormat = value == pf1bit ? pf1bit : value;
    // Only pf1bit changes the pixels: thresholding to black and white and back to RGB32 is lossy.
    // Other formats only record the value.
    if (value == pf1bit && !FImage->Image.isNull()) {
        FImage->EndPaint();
        FImage->Image = FImage->Image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither)
                            .convertToFormat(QImage::Format_RGB32);
    }
    Changed();
}

TColor TBitmap::TransparentColor() const {
    // A fixed colour wins unless it is clDefault. In automatic mode the colour is the bottom-left
    // pixel (0, Height-1), and an empty bitmap gives clDefault.
    if (FTransparentMode == tmFixed && FTransparentColor != clDefault) return FTransparentColor;
    if (Empty()) return clDefault;
    return Pixel(0, Height() - 1);
}

void TBitmap::SetTransparentColor(TColor value) {
    FTransparentColor = value;
    // Passing clDefault returns the bitmap to automatic mode.
    FTransparentMode = value == clDefault ? tmAuto : tmFixed;
    Changed();
}

void TBitmap::SetTransparentMode(TTransparentMode value) {
    if (value == FTransparentMode) return;
    FTransparentMode = value;
    if (value == tmAuto) FTransparentColor = clDefault;
    else FTransparentColor = TransparentColor();
    Changed();
}

void TBitmap::Draw(TCanvas& canvas, const TRect& rect) const {
    // Drawing goes through the canvas's StretchDraw, which hands the graphic to the device.
    canvas.StretchDraw(rect, const_cast<TBitmap*>(this));
}

void TBitmap::CanvasChanged() { Changed(); }

// --- Bridge to the pixels ---------------------------------------------------------------

QImage& BitmapImage(TBitmap& bitmap) { return bitmap.Image().Image; }

const QImage& BitmapImage(const TBitmap& bitmap) { return bitmap.Image().Image; }

void SetBitmapImage(TBitmap& bitmap, const QImage& image) {
    // Checked before anything is replaced. The stored image is RGB32 or ARGB32, and the pixel
    // format becomes pf24bit. FPixelRatio is not touched, since Width and Height use the image's
    // own ratio.
    if (!image.isNull()) CheckSize(image.width(), image.height());
    bitmap.Image().EndPaint();
    bitmap.Image().Image = image.isNull() ? QImage() : Normalised(image);
    bitmap.SetPixelFormat(pf24bit);
}

const QImage* GraphicImage(const TGraphic& graphic) {
    // For a bitmap, painting is ended and its image returned. For a raster graphic, the decoded
    // bitmap's image is returned. Any other graphic gives nullptr.
    if (auto* bitmap = dynamic_cast<const TBitmap*>(&graphic)) {
        bitmap->Image().EndPaint();
        return &bitmap->Image().Image;
    }
    if (auto* raster = dynamic_cast<const TRasterGraphic*>(&graphic)) return &raster->Bitmap().Image().Image;
    return nullptr;
}

// --- TRasterGraphic ---------------------------------------------------------------------

TRasterGraphic::TRasterGraphic() : FBitmap(std::make_unique<TBitmap>()) {}

// The decoded pixels are deep-copied through TBitmap's copy constructor, and the file bytes are
// copied too.
TRasterGraphic::TRasterGraphic(const TRasterGraphic& other)
    : TGraphic(), FBitmap(std::make_unique<TBitmap>(*other.FBitmap)), FData(other.FData) {
    FTransparent = other.FTransparent;
}

TRasterGraphic::~TRasterGraphic() = default;

bool TRasterGraphic::Empty() const { return FBitmap->Empty(); }
int TRasterGraphic::Width() const { return FBitmap->Width(); }
int TRasterGraphic::Height() const { return FBitmap->Height(); }
// The size always follows the decoded pixels, so these setters do nothing.
void TRasterGraphic::SetWidth(int) {}
void TRasterGraphic::SetHeight(int) {}

void TRasterGraphic::SetDecoded(std::unique_ptr<TBitmap> pixels, TBytes data) {
    // The pixels and their file bytes are replaced together, then listeners are told.
    FBitmap = std::move(pixels);
    FData = std::move(data);
    Changed();
}

void TRasterGraphic::Draw(TCanvas& canvas, const TRect& rect) const {
    canvas.StretchDraw(rect, const_cast<TRasterGraphic*>(this));
}

// --- TPngImage --------------------------------------------------------------------------

std::unique_ptr<TGraphic> TPngImage::Clone() const { return std::make_unique<TPngImage>(*this); }

void TPngImage::LoadFromBytes(const uint8_t* data, size_t size) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // The 8-byte PNG signature is checked before Qt decodes.
    if (size < 8 || std::memcmp(data, signature, 8) != 0) throw EInvalidGraphic(GraphicText::NotValid("PNG"));
    QImage image;
    if (!image.loadFromData(data, static_cast<int>(std::min<size_t>(size, INT32_MAX)), "PNG"))
        throw EInvalidGraphic(GraphicText::NotValid("PNG"));
    auto pixels = std::make_unique<TBitmap>();
    SetBitmapImage(*pixels, image);
    // SetBitmapImage enforces the size limits, and the original bytes are kept next to the pixels.
    SetDecoded(std::move(pixels), TBytes(data, data + size));
}

void TPngImage::Assign(const TBitmap& bitmap) {
    auto pixels = std::make_unique<TBitmap>(bitmap);
    // The bitmap's pixels become the PNG file; an empty bitmap gives no bytes.
    TBytes bytes = bitmap.Empty() ? TBytes{} : ToBytes(Encode(BitmapImage(bitmap), "PNG"));
    SetDecoded(std::move(pixels), std::move(bytes));
}

// --- TIcon ------------------------------------------------------------------------------

TIcon::TIcon() { FTransparent = true; }

std::unique_ptr<TGraphic> TIcon::Clone() const { return std::make_unique<TIcon>(*this); }

void TIcon::LoadFromBytes(const uint8_t* data, size_t size) {
    // An icon directory: reserved 0, type 1, at least one image.
    if (size < 6 || data[0] != 0 || data[1] != 0 || data[2] != 1 || data[3] != 0 ||
        (data[4] == 0 && data[5] == 0))
        throw EInvalidGraphic(GraphicText::NotValid("图标"));
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ICO");
    QImage best;
    // When the reader reports no count, one read is still tried.
    int count = std::max(reader.imageCount(), 1);
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !reader.jumpToImage(i)) break;
        QImage image = reader.read();
        if (image.isNull()) continue;
        // The largest area wins, and at an equal width the deeper image wins. With 16×16 32-bit
        // and 32×32 8-bit the 32×32 is kept; a later 32×32 32-bit then replaces it.
        if (best.isNull() || image.width() * image.height() > best.width() * best.height() ||
            (image.width() == best.width() && image.depth() > best.depth()))
            best = image;
    }
    if (best.isNull()) throw EInvalidGraphic(GraphicText::NotValid("图标"));
    auto pixels = std::make_unique<TBitmap>();
    // ARGB32 keeps the icon's transparency.
    SetBitmapImage(*pixels, best.convertToFormat(QImage::Format_ARGB32));
    SetDecoded(std::move(pixels), TBytes(data, data + size));
}

void TIcon::Draw(TCanvas& canvas, const TRect& rect) const {
    canvas.StretchDraw(rect, const_cast<TIcon*>(this));
}
