// The failure texts of the data access layer: datasets, fields, parameters, connections and
// the database functions of queries. The clinic's windows and a report's scripts meet them,
// so they are in the words of the Chinese system the clinic runs on, naming the field, the
// parameter or the file and what to do. The database engine's own failures are said here
// too (EngineReason, one table in SqliteTexts.cpp); its English text is never shown.
#pragma once

#include <string>
#include <string_view>

#include "platform/db/DBError.h"

namespace DbText {

inline std::string Q(std::string_view Name) { return "'" + std::string(Name) + "'"; }

// --- Datasets ---------------------------------------------------------------------------------
// A dataset's own failures name it first: "<dataset>：<text>".
inline std::string OfDataSet(std::string_view DataSet, std::string_view Text) {
    return std::string(DataSet) + "：" + std::string(Text);
}
inline constexpr const char* ClosedDataSet = "数据集没有打开，不能做此操作：请先打开数据集";
inline constexpr const char* OpenDataSet = "数据集已经打开，不能做此操作：请先关闭数据集";
inline constexpr const char* EmptyDataSet = "数据集中没有记录，不能做此操作";
inline constexpr const char* NotEditing = "数据集不在编辑或插入状态：请先调用 Edit 或 Insert";
inline constexpr const char* ReadOnlyDataSet = "数据集只能读取，不能修改";
inline constexpr const char* RecordNotFound = "找不到这条记录，它可能已被删除";
inline constexpr const char* KeyValuesCount = "给出的键值个数与键字段的个数不符";
inline std::string FieldNotFound(std::string_view Field) { return "找不到字段 " + Q(Field) + "：请检查字段名"; }
inline std::string FieldReadOnly(std::string_view Field) { return "字段 " + Q(Field) + " 只能读取，不能修改"; }
inline std::string FieldWithoutDataSet(std::string_view Field) { return "字段 " + Q(Field) + " 不属于任何数据集"; }
inline constexpr const char* FieldOutsideDataSet = "字段只能属于数据集";
inline constexpr const char* RowNotLocated =
    "找不到要更新的记录：自上次读取后，它的内容可能已被别人修改或删除。请重新查询后再试";
inline constexpr const char* NoKeyColumns = "缺少键字段的信息，无法更新或刷新：请在查询中包含数据表的主键";
inline constexpr const char* NoResultSet = "查询语句没有返回结果集：请用 ExecSQL 执行不返回记录的语句";
inline constexpr const char* NoTableName = "没有指定数据表名 (TableName)";

// --- Connections and parameters ---------------------------------------------------------------
inline constexpr const char* UnknownProvider = "不支持这种数据库提供程序：连接字符串中的 Provider 应为 Microsoft.Jet.OLEDB 或 SQLite";
inline std::string DatabaseFileMissing(std::string_view File) {
    return "找不到数据库文件 " + Q(File) + "：请检查连接字符串中的 Data Source";
}
inline constexpr const char* ConnectionClosed = "数据库连接没有打开，不能做此操作";
inline constexpr const char* NoTransaction = "没有正在进行的事务";
inline constexpr const char* TransactionActive = "有事务正在进行，不能做此操作";
inline constexpr const char* NoConnection = "没有指定数据库连接 (Connection 或 ConnectionString)";
inline std::string ParameterNotFound(std::string_view Name) { return "找不到参数 " + Q(Name) + "：请检查参数名"; }
inline std::string ParameterNotADate(std::string_view Name) { return "参数 " + std::string(Name) + " 不是日期"; }
inline std::string ParameterType(std::string_view Type) {
    return "类型为 " + std::string(Type) + " 的值不能作为参数传给数据库：请改用数值、文字、日期或布尔值";
}

// --- Statements ---------------------------------------------------------------------------------
inline constexpr const char* DatabaseNotOpen = "数据库没有打开";
inline constexpr const char* NoStatement = "命令文本中没有 SQL 语句";
inline constexpr const char* SeveralStatements = "命令文本中有多条 SQL 语句：一次只能执行一条";
inline constexpr const char* DefensiveModeFixed = "数据库的防护模式不能更改";
// The query functions' failures (Round and the like), as the database reports them.
inline constexpr const char* TypeMismatch = "条件表达式中的数据类型不匹配：请检查函数的参数是否是数值";
inline constexpr const char* InvalidArgument = "函数的参数无效：请检查参数的取值范围";

// --- The database engine's failures --------------------------------------------------------------
// Why the engine failed, in two parts: what went wrong (naming the file, the table, the
// column or the part of the statement where the engine's text names them) and what to do.
struct TEngineReason {
    TDbFailure Failure = TDbFailure::Internal;
    std::string What;
    std::string Advice;
    std::string Text() const;   // "<What>：<Advice>"
};
// The reason for the engine's extended result code Code with its own text Technical;
// SysErrno is the system's errno behind a failed file access (0 when unknown) and FileName
// the database file ("" when it has none to name). Every code has its words: an unknown one
// is told with its number.
TEngineReason EngineReason(int Code, std::string_view Technical, int SysErrno = 0, std::string_view FileName = {});
// The exception the data layer raises for that failure: the reason's text and kind, the
// code and the engine's own text.
EDatabaseError EngineError(int Code, std::string Technical, int SysErrno = 0, std::string_view FileName = {});

// A copy of the database that cannot be put in place under its name (the reason of errno).
inline std::string CopyNotWritten(std::string_view File, std::string_view Reason) {
    return "无法写入数据库的副本 " + Q(File) + "：" + std::string(Reason);
}
// A database file that fails the engine's integrity check (its first finding, technical).
inline std::string FailedIntegrityCheck(std::string_view File) {
    return "数据库文件 " + Q(File) + " 没有通过完整性检查，已经损坏：请换一个完好的文件，或从其他备份恢复";
}
inline std::string NotDefensive(std::string_view File) {
    return "数据库文件 " + Q(File) + " 不能以防护模式打开（系统的 SQLite 版本太旧）：请让管理员更新系统的 SQLite";
}

}  // namespace DbText
