// The image list component and its binary form: "RIL1", then the picture strip and the
// mask strip (white where transparent), each as a length-prefixed BMP.
#include "platform/ui/ImgList.h"
#include "platform/ui/UiTexts.h"

#include "platform/classes/Filer.h"

#include <cstring>

// Form resources name the class TImageList; the C++ name differs from the drawing
// layer's plain image list that this component holds.
TClass TImageListComponent::StaticClass() noexcept {
    // The class info is built once, on first call, and carries the streamed name "TImageList", so
    // form resources that name that class resolve to this component.
    static const TClassInfo* info = TClassInfo::Make<TImageListComponent>("TImageList");
    return info;
}
// Constructed during static initialisation with the class info, so the class is known by name
// before any form resource is read.
static const TClassRegistrar rove_class_registrar_TImageList(TImageListComponent::StaticClass());

TImageListComponent::TImageListComponent(TComponent* AOwner) : TComponent(AOwner) {
    // Every change of the held drawing list fires the component's OnChange with the component, not
    // the list, as sender.
    FList.OnChange = [this](TImageList*) { OnChange(this); };
}

void TImageListComponent::DeclareProperties(TPropertyDecl<TImageListComponent>& d) {
    d.Property("Height", &TImageListComponent::Height, &TImageListComponent::SetHeight).Default(16);
    d.Property("Width", &TImageListComponent::Width, &TImageListComponent::SetWidth).Default(16);
    d.Event("OnChange", &TImageListComponent::OnChange);
}

void TImageListComponent::DefineProperties(TFiler& Filer) {
    TComponent::DefineProperties(Filer);
    // The flag passed last is false for an empty list, so an image list with no images gets no
    // stored Bitmap data.
    Filer.DefineBinaryProperty(
        "Bitmap", [this](const std::string& data) { ReadImages(data); },
        [this](std::string& data) { data = WriteImages(); }, FList.Count() > 0);
}

namespace {

void PutU32(std::string& out, uint32_t v) {
    // Little-endian: 0x00000102 appends the bytes 02 01 00 00.
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

uint32_t GetU32(const std::string& in, size_t& pos) {
    // The bounds are checked before reading; on a throw, pos is left where it was.
    if (pos + 4 > in.size()) throw EReadError(UiText::ImageListTruncated);
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(in[pos + i])) << (8 * i);
    pos += 4;
    return v;
}

}  // namespace

std::string TImageListComponent::WriteImages() const {
    const int n = FList.Count(), w = FList.Width(), h = FList.Height();
    // One strip holds all images side by side: three 16x16 images give two 48x16 bitmaps, and
    // image i starts at x = i * w.
    TBitmap strip(w * n, h), mask(w * n, h);
    for (int i = 0; i < n; ++i) {
        TBitmap one;
        FList.GetBitmap(i, one);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                strip.SetPixel(i * w + x, y, one.Pixel(x, y));
                // The mask is white where a pixel is transparent and black elsewhere, matching
                // what ReadImages expects.
                mask.SetPixel(i * w + x, y, FList.IsTransparent(i, x, y) ? clWhite : clBlack);
            }
    }
    // The layout is the four-byte tag, then the strip's length and BMP bytes, then the mask's
    // length and BMP bytes.
    std::string out = "RIL1";
    for (const TBitmap* b : {&strip, &mask}) {
        TBytes bytes = b->SaveToBytes();
        PutU32(out, static_cast<uint32_t>(bytes.size()));
        out.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    return out;
}

void TImageListComponent::ReadImages(const std::string& Data) {
    // Anything shorter than the tag, or with another tag, is rejected before any bitmap is
    // touched.
    if (Data.size() < 4 || Data.compare(0, 4, "RIL1") != 0) throw EReadError(UiText::ImageListUnknown);
    size_t pos = 4;
    TBitmap bitmaps[2];
    for (TBitmap& b : bitmaps) {
        const uint32_t len = GetU32(Data, pos);
        // A length that runs past the end of the data throws, rather than handing LoadFromBytes
        // bytes that are not there.
        if (pos + len > Data.size()) throw EReadError(UiText::ImageListTruncated);
        b.LoadFromBytes(reinterpret_cast<const uint8_t*>(Data.data() + pos), len);
        pos += len;
    }
    // Transparent pixels become one colour that the picture does not use, then masked.
    TBitmap& strip = bitmaps[0];
    const TBitmap& mask = bitmaps[1];
    const TColor key = RGB(255, 0, 254);
    // Every mask-white pixel of the strip is overwritten with the key colour, so AddMasked can
    // drop the transparent pixels by colour.
    for (int y = 0; y < strip.Height(); ++y)
        for (int x = 0; x < strip.Width(); ++x)
            if (mask.Pixel(x, y) == clWhite) strip.SetPixel(x, y, key);
    // The old images go only after both bitmaps loaded; a throw above leaves the list as it was.
    FList.Clear();
    // A zero-width strip, as written for an empty list, leaves the list cleared.
    if (strip.Width() > 0) FList.AddMasked(strip, key);
}
