// The failure descriptions of the spreadsheet server: what a call asked that a workbook
// cannot do. The grid export shows them to the user after "数据导出失败：", so they are in
// the words of the Chinese system the clinic runs on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace SheetText {

inline std::string CellOutside(int64_t Row, int64_t Col) {
    return "单元格（第 " + std::to_string(Row) + " 行，第 " + std::to_string(Col) +
           " 列）在工作表之外：工作表最多 1048576 行、16384 列";
}
inline constexpr const char* ColumnWidth = "列宽应在 0 到 255 个字符之间";
inline constexpr const char* NotAWorksheet = "给出的不是工作表";
inline constexpr const char* SheetOfOtherBook = "这个工作表不在本工作簿中";
inline constexpr const char* NotARange = "给出的不是单元格区域";
inline constexpr const char* RangeOfOtherSheet = "这个单元格区域在另一个工作表上";
inline constexpr const char* OneValuePerCell = "一个单元格只能放一个值，不能放数组";
inline constexpr const char* NoObjectInCell = "单元格里不能放对象";
inline constexpr const char* RangeTooLarge = "单元格区域太大，无法一次填写：请分几次填写";
inline constexpr const char* ArrayDimensions = "单元格区域只能接受一维或二维数组";
inline constexpr const char* NotFinite = "单元格里不能放无穷大或非数值";
inline std::string CellValueType(std::string_view Type) {
    return "单元格里不能放 " + std::string(Type) + " 类型的值：请改用数值、文字、日期或布尔值";
}

}  // namespace SheetText
