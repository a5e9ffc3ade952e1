// TPicture: one graphic of any kind, recognised by content, and its "Data" property.
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Metafile.h"
#include "platform/graphics/GraphicTexts.h"

#include "platform/classes/Filer.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/StrUtils.h"

#include <cstring>

// Holds at most one graphic, owned in FGraphic, and raises the picture's Changed whenever it is
// replaced or edits itself. Loading from bytes, a file or a stream chooses the graphic class from
// the leading bytes (GraphicForData), loads into a new instance, then installs it through
// SetGraphic. The streamed "Data" property uses its own layout: a length byte, the class name,
// then the graphic's own data, and ReadData recreates the class by that name through
// CreateGraphic. Copying and assigning clone the source graphic, so two pictures never share one
// instance.
ROVE_IMPLEMENT_CLASS(TPicture)

namespace {

// Both helpers read little-endian values; callers must first check that enough bytes remain.
uint32_t LE32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
uint16_t LE16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

std::unique_ptr<TGraphic> TPicture::CreateGraphic(std::string_view className) {
    if (SameText(className, "TBitmap")) return std::make_unique<TBitmap>();
    if (SameText(className, "TJPEGImage")) return std::make_unique<TJPEGImage>();
    // Two class names give the same class, so data written under either name reads back.
    if (SameText(className, "TPngImage") || SameText(className, "TPNGObject"))
        return std::make_unique<TPngImage>();
    if (SameText(className, "TIcon")) return std::make_unique<TIcon>();
    if (SameText(className, "TMetafile")) return std::make_unique<TMetafile>();
    return nullptr;
}

std::unique_ptr<TGraphic> TPicture::GraphicForData(const uint8_t* data, size_t size) {
    // Checks run in this order and the first match wins; each size guard covers the furthest byte
    // its test reads, e.g. the test below reads bytes 40 to 43, hence at least 44.
    if (size >= 2 && data[0] == 'B' && data[1] == 'M') return std::make_unique<TBitmap>();
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xD8) return std::make_unique<TJPEGImage>();
    if (size >= 8 && data[0] == 0x89 && std::memcmp(data + 1, "PNG", 3) == 0)
        return std::make_unique<TPngImage>();
    if (size >= 4 && LE32(data) == 0x9AC6CDD7u) return std::make_unique<TMetafile>();
    if (size >= 44 && LE32(data) == 1 && LE32(data + 40) == 0x464D4520u) return std::make_unique<TMetafile>();
    if (size >= 18 && (LE16(data) == 1 || LE16(data) == 2) && LE16(data + 2) == 9)
        return std::make_unique<TMetafile>();
    if (size >= 6 && LE16(data) == 0 && LE16(data + 2) == 1 && LE16(data + 4) > 0)
        return std::make_unique<TIcon>();
    return nullptr;
}

TPicture::TPicture() = default;

// The base is built fresh rather than copied; only the graphic is carried over, as a clone.
TPicture::TPicture(const TPicture& other) : TGraphicsObject() {
    if (other.FGraphic) SetGraphic(other.FGraphic->Clone());
}

TPicture& TPicture::operator=(const TPicture& other) {
    Assign(other);
    return *this;
}

TPicture::~TPicture() = default;

void TPicture::Assign(TPersistent* Source) {
    if (!Source) {
        Clear();
        return;
    }
    // A picture source goes to the reference overload, which skips assigning to itself.
    if (auto* picture = dynamic_cast<TPicture*>(Source)) {
        Assign(*picture);
        return;
    }
    if (auto* graphic = dynamic_cast<TGraphic*>(Source)) {
        SetGraphic(graphic);
        return;
    }
    TGraphicsObject::Assign(Source);
}

void TPicture::Assign(const TPicture& source) {
    // Without this, a self-assign would still clone and replace the graphic and fire Changed for
    // nothing.
    if (&source == this) return;
    SetGraphic(source.FGraphic.get());
}

void TPicture::SetGraphic(const TGraphic* graphic) {
    SetGraphic(graphic ? graphic->Clone() : std::unique_ptr<TGraphic>());
}

void TPicture::SetGraphic(std::unique_ptr<TGraphic> graphic) {
    // Clearing an already empty picture returns early, so no change is reported.
    if (!graphic && !FGraphic) return;
    FGraphic = std::move(graphic);
    // The handler captures this picture, which owns the graphic it is set on.
    if (FGraphic) FGraphic->OnChange = [this](TObject*) { GraphicChanged(); };
    Changed();
}

void TPicture::GraphicChanged() { Changed(); }

TBitmap* TPicture::Bitmap() {
    // Any other kind of graphic is discarded and replaced by an empty bitmap.
    if (auto* bitmap = dynamic_cast<TBitmap*>(FGraphic.get())) return bitmap;
    SetGraphic(std::make_unique<TBitmap>());
    return static_cast<TBitmap*>(FGraphic.get());
}

void TPicture::LoadFromBytes(const uint8_t* data, size_t size) {
    // Empty input clears the picture instead of failing format detection.
    if (size == 0) {
        Clear();
        return;
    }
    std::unique_ptr<TGraphic> graphic = GraphicForData(data, size);
    if (!graphic) throw EInvalidGraphic(GraphicText::UnknownFormat);
    // The graphic loads before it is installed, so a load that throws leaves the current graphic
    // in place.
    graphic->LoadFromBytes(data, size);
    SetGraphic(std::move(graphic));
}

void TPicture::LoadFromFile(const std::string& fileName) {
    std::string bytes = ReadFileBytes(fileName);
    LoadFromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

void TPicture::SaveToFile(const std::string& fileName) const {
    if (FGraphic) FGraphic->SaveToFile(fileName);
}

TBytes TPicture::SaveToBytes() const { return FGraphic ? FGraphic->SaveToBytes() : TBytes{}; }

void TPicture::LoadFromStream(TStream& stream) {
    std::string bytes = stream.ReadRemaining();
    LoadFromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

void TPicture::SaveToStream(TStream& stream) const {
    TBytes bytes = SaveToBytes();
    stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
}

TBytes TPicture::WriteData() const {
    if (!FGraphic) return {};
    const std::string& name = FGraphic->ClassName();
    TBytes data = FGraphic->WriteData();
    TBytes out;
    out.reserve(1 + name.size() + data.size());
    // For a bitmap the result starts with 7, then the seven name bytes, then the bitmap's data.
    out.push_back(static_cast<uint8_t>(name.size()));
    out.insert(out.end(), name.begin(), name.end());
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

void TPicture::ReadData(const uint8_t* data, size_t size) {
    if (size == 0) {
        Clear();
        return;
    }
    size_t n = data[0];
    // For example, 5 bytes whose first byte is 7 need 8 and throw Truncated.
    if (1 + n > size) throw EInvalidGraphic(GraphicText::Truncated);
    std::string name(reinterpret_cast<const char*>(data + 1), n);
    std::unique_ptr<TGraphic> graphic = CreateGraphic(name);
    if (!graphic) throw EInvalidGraphic(GraphicText::UnknownClass(name));
    // The graphic gets every byte after the name.
    graphic->ReadData(data + 1 + n, size - 1 - n);
    SetGraphic(std::move(graphic));
}

void TPicture::DefineProperties(TFiler& Filer) {
    // The last argument reports whether there is anything to store, so an empty picture writes no
    // Data.
    Filer.DefineBinaryProperty(
        "Data",
        [this](const std::string& bytes) {
            ReadData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        },
        [this](std::string& bytes) {
            TBytes data = WriteData();
            bytes.assign(data.begin(), data.end());
        },
        FGraphic != nullptr);
}
