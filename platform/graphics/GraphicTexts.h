// The failure texts of pictures: a picture file or a report's stored picture that cannot be
// read, one too large to hold, one that cannot be written. The designer's picture editor
// and a report's load errors show them, so they are in the words of the Chinese system the
// clinic runs on, saying what is wrong and what to do; the texts of the decoders (libjpeg,
// Qt's image readers) are not shown.
#pragma once

#include <string>
#include <string_view>

namespace GraphicText {

inline constexpr const char* UnknownFormat =
    "图片格式无法识别：请使用 BMP、JPEG、PNG 或图标（ICO）格式的图片";
inline constexpr const char* Truncated = "图片数据不完整（数据被截断），可能已损坏：请重新载入图片";
inline std::string UnknownClass(std::string_view Name) {
    return "不认识的图片种类 " + std::string(Name) + "，数据可能已损坏：请重新载入图片";
}
inline constexpr const char* TooLarge = "图片太大（超过 65535 像素宽或高，或超过 2.6 亿像素）：请先缩小图片";
inline std::string OutOfMemory(int Width, int Height) {
    return "内存不足，无法建立 " + std::to_string(Width) + " × " + std::to_string(Height) +
           " 像素的图片：请缩小图片或关闭一些窗口后再试";
}
inline std::string CannotEncode(std::string_view Format) {
    return "无法把图片保存为 " + std::string(Format) + " 格式：请换一种格式或重新载入图片";
}
// A file of one format whose content is not valid for it (Format: "BMP", "PNG", "图标").
inline std::string NotValid(std::string_view Format) {
    return std::string(Format) + " 图片的内容无效，可能已损坏：请换一张图片";
}
inline constexpr const char* NotJpeg = "这不是 JPEG 图片（文件开头的字节不对）：请换一张图片";
inline std::string JpegUnreadable(int Code) {
    return "JPEG 图片无法读取，可能已损坏或使用了不支持的编码（错误代码 " + std::to_string(Code) +
           "）：请换一张图片";
}
inline constexpr const char* JpegOutOfMemory = "内存不足，无法读入这张 JPEG 图片：请缩小图片或关闭一些窗口后再试";
inline constexpr const char* MetafileNotValid = "图元文件（WMF、EMF）的内容无效，可能已损坏：请换一张图片";
inline constexpr const char* MetafileNotShown =
    "本系统不能显示 Windows 图元文件（WMF、EMF）图片，图片留空：请改用 BMP、JPEG 或 PNG 格式的图片";

// Drawing on a canvas that has no device (its metafile freed) or made without a metafile.
inline constexpr const char* CanvasCannotDraw = "画布不能绘图：它所属的图片已被释放";
inline constexpr const char* MetafileCanvasWithoutMetafile = "图元文件画布需要一个图元文件";
inline constexpr const char* FontsNeedApplication = "字体需要程序的图形界面对象，程序还没有建立它";

}  // namespace GraphicText
