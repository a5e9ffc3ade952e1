// The database engine's failures in the user's words: one row per result code (the
// extended codes that say more first, then the primary code), and for the engine's
// general error (a statement it cannot run) one row per kind of its own text. The engine's
// English text is never shown; it stays in the exception for tests and logs.
#include "platform/db/DbTexts.h"

#include <sqlite3.h>

#include <cerrno>
#include <vector>

#include "platform/rtl/ErrorTexts.h"

namespace {

using TCaptures = std::vector<std::string>;

// Whole-text match of Pattern, where each '%' stands for one or more characters (the
// shortest that lets the rest match); the parts taken are appended to Captures.
bool Matches(std::string_view Pattern, std::string_view Text, TCaptures& Captures) {
    // The pattern is split at its first '%'. The text must share the literal prefix before it.
    // Then each capture length is tried, starting from one, and the rest of the pattern is matched
    // against what follows. Example: "% values for % columns" on "3 values for 2 columns" takes
    // "3" at n=1. The recursive call takes "2", and the last literal " columns" matches whole, so
    // Captures gains "3" and "2".
    const size_t wild = Pattern.find('%');
    // With no wildcard left, the remainder must equal the text exactly. So an empty rest after a
    // trailing '%' matches only when that '%' has taken every remaining character.
    if (wild == std::string_view::npos) return Pattern == Text;
    if (Text.substr(0, wild) != Pattern.substr(0, wild)) return false;
    const std::string_view rest = Pattern.substr(wild + 1);
    // n starts at 1, so each '%' takes at least one character; the bound keeps the capture inside
    // Text.
    for (size_t n = 1; wild + n <= Text.size(); ++n) {
        // Each attempt works on a copy, so a length that fails further on leaves no stray
        // captures; Captures changes only on success.
        TCaptures more = Captures;
        more.emplace_back(Text.substr(wild, n));
        if (Matches(rest, Text.substr(wild + n), more)) {
            Captures = std::move(more);
            return true;
        }
    }
    // No capture length worked; Captures is left as the caller passed it.
    return false;
}

// --- The engine's general error: its texts ------------------------------------------------
// %1, %2 in What are the parts the pattern took.
struct TSqlText {
    // Matched against the engine's whole text by Matches.
    const char* Pattern;
    TDbFailure Failure;
    const char* What;
    // Shown after What; TEngineReason::Text joins the two with a full-width colon.
    const char* Advice;
};

// Advice texts shared by several rows below.
constexpr const char* kCheckNames = "请检查语句中的数据表名和字段名";
constexpr const char* kCheckSyntax = "请检查语句的写法";
constexpr const char* kShorten = "请缩短查询内容或简化语句后再试";

// SqlReason tries the rows in order, and the first whole-text match wins. Because matching is
// whole-text, two rows differ wherever their literal parts differ, as the two "misuse of
// aggregate" rows do on ": " against " function ".
constexpr TSqlText kSqlTexts[] = {
    {"no such table: %", TDbFailure::SqlError, "数据库中没有数据表 %1", kCheckNames},
    {"no such column: %", TDbFailure::SqlError, "数据库中没有字段 %1", kCheckNames},
    {"table % has no column named %", TDbFailure::SqlError, "数据表 %1 中没有字段 %2", kCheckNames},
    {"no such index: %", TDbFailure::SqlError, "数据库中没有索引 %1", kCheckNames},
    {"no such view: %", TDbFailure::SqlError, "数据库中没有视图 %1", kCheckNames},
    {"no such function: %", TDbFailure::SqlError, "数据库没有函数 %1", "请检查语句中的函数名"},
    {"no such collation sequence: %", TDbFailure::SqlError, "数据库没有排序规则 %1", "请检查语句中的 COLLATE"},
    {"no such module: %", TDbFailure::SqlError, "数据库没有模块 %1", kCheckSyntax},
    {"no such savepoint: %", TDbFailure::SqlError, "没有名为 %1 的保存点", kCheckSyntax},
    {"wrong number of arguments to function %()", TDbFailure::SqlError, "函数 %1 的参数个数不对",
     "请检查这个函数的参数"},
    {"ambiguous column name: %", TDbFailure::SqlError, "字段名 %1 不明确，几个数据表都有这个字段",
     "请在字段名前加上数据表名"},
    {"table % already exists", TDbFailure::SqlError, "数据表 %1 已经存在", "请换一个数据表名"},
    {"index % already exists", TDbFailure::SqlError, "索引 %1 已经存在", "请换一个索引名"},
    {"near \"%\": syntax error", TDbFailure::SqlError, "SQL 语句在“%1”处有语法错误", kCheckSyntax},
    {"unrecognized token: \"%\"", TDbFailure::SqlError, "SQL 语句中有无法识别的符号“%1”",
     "请检查引号和括号是否成对"},
    {"incomplete input", TDbFailure::SqlError, "SQL 语句不完整", kCheckSyntax},
    {"no tables specified", TDbFailure::SqlError, "SQL 语句没有指定数据表", kCheckSyntax},
    {"% values for % columns", TDbFailure::SqlError, "给出的值的个数（%1）与字段的个数（%2）不符",
     "请让每个字段都有一个值"},
    {"sub-select returns % columns - expected %", TDbFailure::SqlError, "子查询返回了 %1 列，这里只能有 %2 列",
     kCheckSyntax},
    {"SELECTs to the left and right of % do not have the same number of result columns", TDbFailure::SqlError,
     "%1 两边的 SELECT 的列数不同", "请让两边选出同样多的列"},
    {"% ORDER BY term out of range - should be between 1 and %", TDbFailure::SqlError,
     "ORDER BY 中的列号超出了范围（应在 1 到 %2 之间）", kCheckSyntax},
    {"% ORDER BY term does not match any column in the result set", TDbFailure::SqlError,
     "ORDER BY 中的一项与选出的列都对不上", kCheckSyntax},
    {"misuse of aggregate: %()", TDbFailure::SqlError, "聚合函数 %1 用错了位置", "聚合函数不能用在 WHERE 中，请改用 HAVING"},
    {"misuse of aggregate function %()", TDbFailure::SqlError, "聚合函数 %1 用错了位置",
     "聚合函数不能用在 WHERE 中，请改用 HAVING"},
    {"misuse of window function %()", TDbFailure::SqlError, "窗口函数 %1 用错了位置", kCheckSyntax},
    {"DISTINCT aggregates must have exactly one argument", TDbFailure::SqlError,
     "带 DISTINCT 的聚合函数只能有一个参数", kCheckSyntax},
    {"integer overflow", TDbFailure::SqlError, "整数运算溢出，结果超出了能表示的范围", "请检查参与运算的数值"},
    {"cannot start a transaction within a transaction", TDbFailure::Internal, "已有事务正在进行，不能再开始新的事务",
     "请先提交或撤回正在进行的事务"},
    {"cannot commit - no transaction is active", TDbFailure::Internal, "没有正在进行的事务，无法提交",
     "请先开始事务"},
    {"cannot rollback - no transaction is active", TDbFailure::Internal, "没有正在进行的事务，无法撤回",
     "请先开始事务"},
    {"cannot VACUUM from within a transaction", TDbFailure::Internal, "事务进行中不能整理数据库",
     "请先结束事务"},
    {"unsafe use of %()", TDbFailure::Refused, "数据库文件的结构中调用了不安全的函数 %1",
     "这个文件可能来自其他来源，请改用本程序建立的数据库或从备份恢复数据"},
    {"table % may not be modified", TDbFailure::Refused, "数据表 %1 不允许修改", kCheckNames},
    {"table % may not be dropped", TDbFailure::Refused, "数据表 %1 不允许删除", kCheckNames},
    {"object name reserved for internal use: %", TDbFailure::SqlError, "名称 %1 是数据库自己保留的，不能使用",
     "请换一个名称"},
    {"LIKE or GLOB pattern too complex", TDbFailure::TooComplex, "查询条件中的匹配内容太长或太复杂", kShorten},
    {"Expression tree is too large (maximum depth %)", TDbFailure::TooComplex,
     "SQL 语句中的表达式太复杂（嵌套超过 %1 层）", kShorten},
    {"parser stack overflow", TDbFailure::TooComplex, "SQL 语句嵌套太深", kShorten},
    {"too many terms in compound SELECT", TDbFailure::TooComplex, "SQL 语句中用 UNION 等连接的 SELECT 太多", kShorten},
    {"too many SQL variables", TDbFailure::TooComplex, "SQL 语句中的参数太多", kShorten},
    {"too many columns in result set", TDbFailure::TooComplex, "SQL 语句选出的列太多", kShorten},
    {"too many columns on %", TDbFailure::TooComplex, "数据表 %1 的字段太多", kShorten},
    {"at most % tables in a join", TDbFailure::TooComplex, "一条语句最多只能连接 %1 个数据表", kShorten},
    {"string or blob too big", TDbFailure::TooBig, "文字或数据太长，超出了数据库能保存的大小", "请缩短后再试"},
};

// The texts the data layer's own SQL functions give, passed on as they are.
constexpr const char* kOwnFunctionTexts[] = {DbText::TypeMismatch, DbText::InvalidArgument};

// Replaces %1 to %9 by the capture of that number (%1 is Captures[0]). A number with no capture
// becomes nothing, and a '%' not followed by 1 to 9 is copied as it is. Example: the ORDER BY
// range row captures the term's ordinal and the upper bound, but its What uses %2 only, so only
// the bound appears.
std::string Fill(std::string_view Text, const TCaptures& Captures) {
    std::string out;
    for (size_t i = 0; i < Text.size(); ++i) {
        if (Text[i] == '%' && i + 1 < Text.size() && Text[i + 1] >= '1' && Text[i + 1] <= '9') {
            const size_t n = static_cast<size_t>(Text[i + 1] - '1');
            if (n < Captures.size()) out += Captures[n];
            // Skips the digit consumed together with the '%'.
            ++i;
            continue;
        }
        out += Text[i];
    }
    return out;
}

// Three steps in order: an exact match of one of the data layer's own function texts, then the
// first kSqlTexts row whose pattern matches, then a general statement-error reason with the syntax
// advice.
DbText::TEngineReason SqlReason(std::string_view Technical) {
    for (const char* own : kOwnFunctionTexts) {
        const std::string_view text(own);
        // An own text is What and Advice joined by the full-width colon, as TEngineReason::Text
        // joins them. Splitting there gives back both parts, so the shown text comes out
        // unchanged.
        const size_t colon = text.find("：");
        if (Technical == text) return {TDbFailure::SqlError, std::string(text.substr(0, colon)),
                                       std::string(text.substr(colon + std::string_view("：").size()))};
    }
    for (const TSqlText& t : kSqlTexts) {
        // Fresh captures for each row, so a row that fails leaves nothing for the next one.
        TCaptures captures;
        if (Matches(t.Pattern, Technical, captures)) return {t.Failure, Fill(t.What, captures), t.Advice};
    }
    // Reached for any engine text that is neither an own function text nor one of the rows above.
    return {TDbFailure::SqlError, "数据库不能执行这条 SQL 语句（语句有错，或不适用于这个数据库）", kCheckSyntax};
}

// --- Constraints: the engine's text names the table and the columns ------------------------

// "t.a, t.b" -> table "t", columns "a、b".
void SplitColumns(std::string_view List, std::string& Table, std::string& Columns) {
    // Items are separated by ", ". Each item is cut at its first '.': the part before is the
    // table, the part after is the column.
    size_t start = 0;
    // After the last item, end equals the size, so start becomes size + 2 and the loop ends. An
    // empty List yields one empty column.
    while (start <= List.size()) {
        size_t end = List.find(", ", start);
        if (end == std::string_view::npos) end = List.size();
        std::string_view item = List.substr(start, end - start);
        const size_t dot = item.find('.');
        if (dot != std::string_view::npos) {
            // Only the first qualified item sets Table. An unqualified item adds its whole text to
            // the columns and leaves Table as it is, possibly empty.
            if (Table.empty()) Table = std::string(item.substr(0, dot));
            item = item.substr(dot + 1);
        }
        if (!Columns.empty()) Columns += "、";
        Columns += item;
        // Skips the two characters of ", ".
        start = end + 2;
    }
}

// The extended constraint code picks the case. Where the engine's text names the table and columns
// in the expected shape, they go into the message. Any other text gets that case's general
// message.
DbText::TEngineReason ConstraintReason(int Code, std::string_view Technical) {
    const TDbFailure kind = TDbFailure::Constraint;
    TCaptures c;
    std::string table, columns;
    switch (Code) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        // Must come before the general pattern below, which would also match this text and take
        // "index 'name'" as a column list.
        if (Matches("UNIQUE constraint failed: index '%'", Technical, c))
            return {kind, "数据表中已有相同的记录（索引 " + c[0] + "），不能重复", "请改用其他的值"};
        if (Matches("UNIQUE constraint failed: %", Technical, c)) {
            SplitColumns(c[0], table, columns);
            return {kind, "数据表 " + table + " 中已有字段 " + columns + " 与此相同的记录，不能重复", "请改用其他的值"};
        }
        return {kind, "数据表中已有相同的记录，不能重复", "请改用其他的值"};
    case SQLITE_CONSTRAINT_NOTNULL:
        if (Matches("NOT NULL constraint failed: %", Technical, c)) {
            SplitColumns(c[0], table, columns);
            return {kind, "数据表 " + table + " 的字段 " + columns + " 不能为空", "请填写这个值后再保存"};
        }
        return {kind, "必填的字段没有值", "请填写后再保存"};
    case SQLITE_CONSTRAINT_CHECK:
        if (Matches("CHECK constraint failed: %", Technical, c))
            return {kind, "数据不符合数据表的要求（" + c[0] + "）", "请改正这个值后再保存"};
        return {kind, "数据不符合数据表的要求", "请改正后再保存"};
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return {kind, "这条记录与其他数据表的记录相关联（引用的记录不存在，或有记录引用着它）", "请先处理相关联的记录"};
    case SQLITE_CONSTRAINT_TRIGGER:
        // The engine's text is put inside the message as it is.
        return {kind, "数据库的触发器拒绝了这个修改（" + std::string(Technical) + "）", "请检查要保存的数据"};
    case SQLITE_CONSTRAINT_ROWID:
        return {kind, "数据表中已有相同编号的记录，不能重复", "请改用其他编号"};
    case SQLITE_CONSTRAINT_DATATYPE:
        // c[0] is the value's type, c[1] the column's type, and c[2] the qualified column, which
        // SplitColumns takes apart.
        if (Matches("cannot store % value in % column %", Technical, c)) {
            SplitColumns(c[2], table, columns);
            return {kind, "数据表 " + table + " 的字段 " + columns + " 只能保存 " + c[1] + " 类型的值，不能保存 " + c[0] +
                              " 类型的值",
                    "请改用该类型的值"};
        }
        return {kind, "值的类型与字段的类型不符", "请改用该字段类型的值"};
    default:
        // Any other extended constraint code.
        return {kind, "数据不符合数据库的约束，修改没有保存", "请检查要保存的数据"};
    }
}

// --- Reading and writing the file ---------------------------------------------------------------

std::string OfFile(std::string_view What, std::string_view FileName) {
    // An empty file name gives What alone; otherwise the name, quoted by DbText::Q, follows after
    // a space.
    return FileName.empty() ? std::string(What) : std::string(What) + " " + DbText::Q(FileName);
}

// What the file layer was doing when the system refused.
const char* DiskStep(int Code) {
    // Code is the extended I/O error code. Codes for the same kind of step share a text, and any
    // other code gets the general read/write text.
    switch (Code) {
    case SQLITE_IOERR_READ:
    case SQLITE_IOERR_SEEK: return "读取数据库文件时出错";
    case SQLITE_IOERR_SHORT_READ: return "读取数据库文件时出错（文件比应有的短，可能被截断了）";
    case SQLITE_IOERR_WRITE: return "写入数据库文件时出错";
    case SQLITE_IOERR_FSYNC:
    case SQLITE_IOERR_DIR_FSYNC: return "把数据写到磁盘上时出错";
    case SQLITE_IOERR_TRUNCATE: return "改变数据库文件的大小时出错";
    case SQLITE_IOERR_FSTAT: return "读取数据库文件的信息时出错";
    case SQLITE_IOERR_UNLOCK:
    case SQLITE_IOERR_RDLOCK:
    case SQLITE_IOERR_LOCK:
    case SQLITE_IOERR_CHECKRESERVEDLOCK: return "锁定数据库文件时出错（文件所在的网络文件夹可能不支持锁定）";
    case SQLITE_IOERR_DELETE:
    case SQLITE_IOERR_DELETE_NOENT: return "删除数据库的日志文件时出错";
    case SQLITE_IOERR_ACCESS: return "检查数据库文件能否读写时出错";
    case SQLITE_IOERR_CLOSE:
    case SQLITE_IOERR_DIR_CLOSE: return "关闭数据库文件时出错";
    case SQLITE_IOERR_SHMOPEN:
    case SQLITE_IOERR_SHMSIZE:
    case SQLITE_IOERR_SHMLOCK:
    case SQLITE_IOERR_SHMMAP: return "使用数据库的共享内存文件时出错";
    case SQLITE_IOERR_MMAP: return "把数据库文件映射到内存时出错";
    case SQLITE_IOERR_GETTEMPPATH: return "找不到可用的临时文件夹";
    case SQLITE_IOERR_CORRUPTFS: return "磁盘上的文件系统报告数据已损坏";
    default: return "读写数据库文件时出错";
    }
}

// A full disk or an exhausted quota in errno outranks the code: whatever step failed, it is
// reported as Full with the errno's reason. Otherwise the message is the step's text, then the
// file name in full-width parentheses. The advice is the errno's reason, or a general disk advice
// when errno is 0.
DbText::TEngineReason DiskReason(int Code, int SysErrno, std::string_view FileName) {
    if (SysErrno == ENOSPC || SysErrno == EDQUOT)
        return {TDbFailure::Full, OfFile("磁盘已满，数据没有写入数据库文件", FileName), RtlText::ErrnoReason(SysErrno)};
    std::string what = DiskStep(Code);
    if (!FileName.empty()) what += "（" + DbText::Q(FileName) + "）";
    return {TDbFailure::DiskError, what, SysErrno != 0 ? RtlText::ErrnoReason(SysErrno) : "请检查磁盘后再试"};
}

// The extended code picks the case. The default covers the plain open failure and any other
// extended code, and gives the errno's reason when there is one.
DbText::TEngineReason CannotOpenReason(int Code, int SysErrno, std::string_view FileName) {
    const TDbFailure kind = TDbFailure::CannotOpen;
    switch (Code) {
    case SQLITE_CANTOPEN_ISDIR:
        return {kind, OfFile("无法打开数据库文件", FileName) + "：这是一个文件夹，不是文件", "请选择数据库文件"};
    case SQLITE_CANTOPEN_NOTEMPDIR:
        return {kind, "找不到可用的临时文件夹", "请让管理员检查系统的临时文件夹（/tmp）是否存在并可以写入"};
    case SQLITE_CANTOPEN_FULLPATH:
    case SQLITE_CANTOPEN_CONVPATH:
        return {kind, OfFile("无法得出数据库文件的完整路径", FileName), "请检查文件名和当前文件夹"};
    case SQLITE_CANTOPEN_SYMLINK:
        return {kind, OfFile("数据库文件是一个符号链接，不能通过它打开", FileName), "请直接使用链接指向的文件"};
    default:
        return {kind, OfFile("无法打开或建立数据库文件", FileName) + "（或它的日志文件）",
                SysErrno != 0 ? RtlText::ErrnoReason(SysErrno)
                              : "请检查文件及其所在文件夹是否存在、本程序的使用者能否读写它们"};
    }
}

// Every case is CannotWrite; the extended code only chooses which cause and advice are named.
DbText::TEngineReason ReadOnlyReason(int Code, std::string_view FileName) {
    const TDbFailure kind = TDbFailure::CannotWrite;
    const std::string file = OfFile("数据库文件", FileName);
    switch (Code) {
    case SQLITE_READONLY_RECOVERY:
    case SQLITE_READONLY_ROLLBACK:
        return {kind, file + " 上次有没有完成的修改需要撤回，但现在只能读取，不能写入",
                "请让有写入权限的用户启动本程序一次，或让管理员给该文件及其所在文件夹写入权限"};
    case SQLITE_READONLY_CANTLOCK:
    case SQLITE_READONLY_CANTINIT:
        return {kind, file + " 的共享内存文件无法建立或锁定，只能读取，不能写入",
                "请让管理员给数据库文件所在的文件夹写入权限"};
    case SQLITE_READONLY_DBMOVED:
        return {kind, file + " 在使用期间被移动、改名或删除了，不能再写入", "请关闭本程序，确认文件的位置后重新启动"};
    case SQLITE_READONLY_DIRECTORY:
        return {kind, file + " 所在的文件夹不能写入，无法建立日志文件", "请让管理员给该文件夹写入权限"};
    default:
        return {kind, file + " 只能读取，不能写入（文件或它所在的文件夹没有写入权限，或是以只读方式打开的）",
                "请让管理员给该文件及其所在文件夹写入权限"};
    }
}

// Advice for failures the user cannot correct, used with the Internal kind below.
constexpr const char* kTellMaintainer = "请重新操作一次；如果再次出现，请告诉维护人员当时的操作";

}  // namespace

// What and Advice joined by a full-width colon.
std::string DbText::TEngineReason::Text() const { return What + "：" + Advice; }

EDatabaseError DbText::EngineError(int Code, std::string Technical, int SysErrno, std::string_view FileName) {
    // The reason must be computed before Technical is moved into the exception, because it reads
    // that text.
    TEngineReason reason = EngineReason(Code, Technical, SysErrno, FileName);
    return EDatabaseError(reason.Text(), reason.Failure, Code, std::move(Technical));
}

// Extended result codes keep their primary code in the low byte. So Code & 0xff picks the case,
// and the full Code picks the detail: SQLITE_CONSTRAINT_UNIQUE, 2067, gives 19, SQLITE_CONSTRAINT,
// and ConstraintReason then works with 2067.
DbText::TEngineReason DbText::EngineReason(int Code, std::string_view Technical, int SysErrno, std::string_view FileName) {
    const std::string file = OfFile("数据库文件", FileName);
    switch (Code & 0xff) {
    case SQLITE_ERROR:
        // Only the plain error and the missing collation go by the engine's text; other extended
        // error codes get the internal reason.
        if (Code == SQLITE_ERROR_MISSING_COLLSEQ || Code == SQLITE_ERROR) return SqlReason(Technical);
        return {TDbFailure::Internal, "数据库执行语句时出错", kTellMaintainer};
    case SQLITE_BUSY:
        if (Code == SQLITE_BUSY_RECOVERY)
            return {TDbFailure::Busy, "另一个程序正在撤回数据库上次没有完成的修改", "请稍后再试"};
        if (Code == SQLITE_BUSY_SNAPSHOT)
            return {TDbFailure::Busy, "读取期间数据库已被其他程序修改，这次修改没有完成", "请重新操作一次"};
        return {TDbFailure::Busy, "数据库正被其他程序使用，等待后仍未能完成", "请稍后再试"};
    case SQLITE_LOCKED:
        return {TDbFailure::Busy, "数据表正被另一项操作使用，这次操作没有完成", "请等那项操作结束后再试"};
    case SQLITE_PROTOCOL:
        return {TDbFailure::Busy, "几个程序同时锁定数据库时发生冲突", "请稍后再试"};
    case SQLITE_READONLY: return ReadOnlyReason(Code, FileName);
    case SQLITE_CANTOPEN: return CannotOpenReason(Code, SysErrno, FileName);
    case SQLITE_FULL:
        return {TDbFailure::Full, "磁盘已满（或数据库文件已达到允许的最大大小），数据没有写入", "请清理磁盘空间后再试"};
    case SQLITE_IOERR:
        // The out-of-memory I/O code is reported like SQLITE_NOMEM, not as a disk failure.
        if (Code == SQLITE_IOERR_NOMEM)
            return {TDbFailure::NoMemory, "内存不足，数据库操作没有完成", "请关闭一些窗口或程序后再试"};
        return DiskReason(Code, SysErrno, FileName);
    case SQLITE_NOLFS:
        return {TDbFailure::DiskError, file + " 太大，系统不能处理这样大的文件", "请把数据库放到支持大文件的磁盘上"};
    case SQLITE_CORRUPT:
        if (Code == SQLITE_CORRUPT_INDEX) return {TDbFailure::Damaged, file + " 中的索引已损坏", "请从备份恢复数据"};
        return {TDbFailure::Damaged, file + " 已损坏", "请从备份恢复数据"};
    case SQLITE_NOTADB:
        return {TDbFailure::NotADatabase, OfFile("这个文件", FileName) + " 不是数据库文件，或者已经损坏得无法识别",
                "请确认所选的文件，或从备份恢复数据"};
    case SQLITE_CONSTRAINT: return ConstraintReason(Code, Technical);
    case SQLITE_TOOBIG:
        return {TDbFailure::TooBig, "文字或数据太长，超出了数据库能保存的大小", "请缩短后再试"};
    case SQLITE_NOMEM: return {TDbFailure::NoMemory, "内存不足，数据库操作没有完成", "请关闭一些窗口或程序后再试"};
    case SQLITE_INTERRUPT: return {TDbFailure::Interrupted, "数据库操作被中断，没有完成", "请重新操作一次"};
    case SQLITE_ABORT: return {TDbFailure::Interrupted, "数据库操作被中止，修改已撤回", "请重新操作一次"};
    case SQLITE_PERM: return {TDbFailure::Refused, "数据库拒绝了这个操作（没有所需的权限）", "请让管理员检查数据库文件的权限"};
    case SQLITE_AUTH: return {TDbFailure::Refused, "数据库不允许执行这条语句", "本程序禁止这种语句，请改用其他写法"};
    case SQLITE_SCHEMA:
        return {TDbFailure::SchemaChanged, "执行期间数据库的结构被改变了，语句没有完成", "请重新操作一次"};
    case SQLITE_MISMATCH:
        return {TDbFailure::Mismatch, "数据类型不匹配（编号字段只能保存整数）", "请检查要保存的值"};
    case SQLITE_RANGE: return {TDbFailure::Internal, "语句的参数或列的序号超出了范围", kTellMaintainer};
    case SQLITE_MISUSE: return {TDbFailure::Internal, "程序对数据库的使用方式有误", kTellMaintainer};
    case SQLITE_INTERNAL: return {TDbFailure::Internal, "数据库内部出错", kTellMaintainer};
    default: break;
    }
    // A primary code that no case names ends here, with the full extended code shown.
    return {TDbFailure::Internal, "数据库出错（错误代码 " + std::to_string(Code) + "）", kTellMaintainer};
}
