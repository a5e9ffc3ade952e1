// The database engine's failures reach the user in the program's words: each failure met
// on a real file says what went wrong (naming the file, the table or the column) and what
// to do, carries its kind for the code above, and keeps the engine's own code and text for
// tests and logs; every result code has words, never the engine's English.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/db/DbTexts.h"
#include "platform/db/SqliteDatabase.h"
#include "platform/rtl/ErrorTexts.h"
#include "tests/db/DbFixture.h"

namespace {

namespace fs = std::filesystem;

// Returns true as soon as any byte of the text falls in the lead-byte range named on the next
// line, so a single such character is enough for the whole string to count; an empty string gives
// false, and continuation bytes are never looked at.
bool HasChinese(const std::string& Text) {
    for (unsigned char c : Text)
        if (c >= 0xE4 && c <= 0xE9) return true;   // the lead bytes of the CJK block in UTF-8
    return false;
}

// One failure to bring about: Fail runs against the fixture's open database and must throw
// EDatabaseError, whose message, kind, extended code and (when pinned) engine text are then
// compared with the fields below.
struct TFailureCase {
    const char* Name;
    std::function<void(TSqliteDatabase& Db)> Fail;
    TDbFailure Failure;
    int Code;                 // the extended result code
    const char* Technical;    // the engine's own text (nullptr: not pinned)
    std::string Text;         // what the user reads
};

// Gives each test a new database file in a temporary folder. Table t carries the unique, not-null
// and named check rules that the constraint cases break. Table u shares the column 名称 with t, so
// an unqualified 名称 over both tables is ambiguous. The one row (1, '甲') is what the duplicate
// cases collide with.
class EngineFailures : public ::testing::Test {
protected:
    void SetUp() override {
        File = Dir.File("test.mdb");
        // Opened with the create mode, so the file is made on first use and ExecScript can build
        // the tables in it.
        Db.Open(File, TSqliteDatabase::omReadWriteCreate);
        Db.ExecScript(
            "create table t (id integer primary key, 名称 text not null unique, "
            "数量 int constraint \"t.数量 必须是数字\" check (typeof(数量) in ('integer', 'null')));"
            "create table u (id integer primary key, 名称 text);"
            "insert into t values (1, '甲', 1);");
    }
    // Runs the cases in order against the one Db, so what a case leaves behind (the table w, a
    // lowered max_page_count) is still there for the cases after it. A Fail that returns normally
    // is recorded as a failure. An exception of any type other than EDatabaseError is not caught
    // here and ends the test.
    void Check(const std::vector<TFailureCase>& Cases) {
        for (const TFailureCase& c : Cases) {
            SCOPED_TRACE(c.Name);
            try {
                c.Fail(Db);
                ADD_FAILURE() << "no failure";
            } catch (const EDatabaseError& e) {
                EXPECT_EQ(e.Message(), c.Text);
                EXPECT_EQ(e.Failure(), c.Failure);
                EXPECT_EQ(e.Code(), c.Code);
                // Cases put nullptr here where the engine's text is not fixed by the test, such as
                // a damaged file or a parameter out of range.
                if (c.Technical) {
                    EXPECT_EQ(e.Technical(), c.Technical);
                }
            }
        }
    }
    TempDir Dir;
    std::string File;
    // Declared after Dir, so it is destroyed first: members are destroyed in reverse order, which
    // closes the database before the folder object goes.
    TSqliteDatabase Db;
};

// Statements the database cannot run say what they name, with what to check.
TEST_F(EngineFailures, StatementsSayWhatTheyName) {
    // Shared ending for the three "no such name" cases below, so each expected text is its
    // specific part plus this advice.
    const std::string names = "：请检查语句中的数据表名和字段名";
    // Two cases get their kind from more than the code. The 60000-character LIKE pattern has the
    // plain SQLITE_ERROR code but is expected as TooComplex. round('x', 'y') expects the program's
    // own DbText::TypeMismatch as both engine text and user text, and no advice is appended to it.
    Check({
        {"no table", [](TSqliteDatabase& d) { d.QueryValue("select * from tb_sf"); }, TDbFailure::SqlError, SQLITE_ERROR,
         "no such table: tb_sf", "数据库中没有数据表 tb_sf" + names},
        {"no column", [](TSqliteDatabase& d) { d.QueryValue("select 金额 from t"); }, TDbFailure::SqlError, SQLITE_ERROR,
         "no such column: 金额", "数据库中没有字段 金额" + names},
        {"no column to insert", [](TSqliteDatabase& d) { d.ExecScript("insert into t (金额) values (1)"); },
         TDbFailure::SqlError, SQLITE_ERROR, "table t has no column named 金额", "数据表 t 中没有字段 金额" + names},
        {"ambiguous", [](TSqliteDatabase& d) { d.QueryValue("select 名称 from t, u"); }, TDbFailure::SqlError,
         SQLITE_ERROR, "ambiguous column name: 名称", "字段名 名称 不明确，几个数据表都有这个字段：请在字段名前加上数据表名"},
        {"syntax", [](TSqliteDatabase& d) { d.QueryValue("selec 1"); }, TDbFailure::SqlError, SQLITE_ERROR,
         "near \"selec\": syntax error", "SQL 语句在“selec”处有语法错误：请检查语句的写法"},
        {"incomplete", [](TSqliteDatabase& d) { d.QueryValue("select * from t where"); }, TDbFailure::SqlError,
         SQLITE_ERROR, "incomplete input", "SQL 语句不完整：请检查语句的写法"},
        {"values", [](TSqliteDatabase& d) { d.ExecScript("insert into t (id, 名称) values (1)"); }, TDbFailure::SqlError,
         SQLITE_ERROR, "1 values for 2 columns", "给出的值的个数（1）与字段的个数（2）不符：请让每个字段都有一个值"},
        {"function", [](TSqliteDatabase& d) { d.QueryValue("select nosuch(1)"); }, TDbFailure::SqlError, SQLITE_ERROR,
         "no such function: nosuch", "数据库没有函数 nosuch：请检查语句中的函数名"},
        {"arguments", [](TSqliteDatabase& d) { d.QueryValue("select substr()"); }, TDbFailure::SqlError, SQLITE_ERROR,
         "wrong number of arguments to function substr()", "函数 substr 的参数个数不对：请检查这个函数的参数"},
        {"pattern too long",
         [](TSqliteDatabase& d) { d.QueryValue("select count(*) from t where 名称 like '" + std::string(60000, 'A') + "'"); },
         TDbFailure::TooComplex, SQLITE_ERROR, "LIKE or GLOB pattern too complex",
         "查询条件中的匹配内容太长或太复杂：请缩短查询内容或简化语句后再试"},
        {"own function", [](TSqliteDatabase& d) { d.QueryValue("select round('x', 'y')"); }, TDbFailure::SqlError,
         SQLITE_ERROR, DbText::TypeMismatch, DbText::TypeMismatch},
        {"no transaction", [](TSqliteDatabase& d) { d.ExecScript("commit"); }, TDbFailure::Internal, SQLITE_ERROR,
         "cannot commit - no transaction is active", "没有正在进行的事务，无法提交：请先开始事务"},
        {"parameter number",
         [](TSqliteDatabase& d) {
             // The statement itself is valid, so Prepare succeeds. Binding index 5 when the
             // statement has only ?1 is what fails with SQLITE_RANGE, and its engine text is not
             // pinned.
             TSqliteStatement s = d.Prepare("select ?1");
             s.BindInt64(5, 1);
         },
         TDbFailure::Internal, SQLITE_RANGE, nullptr,
         "语句的参数或列的序号超出了范围：请重新操作一次；如果再次出现，请告诉维护人员当时的操作"},
    });
}

// The table's rules name the table and the columns.
TEST_F(EngineFailures, BrokenRulesNameTheTableAndTheColumn) {
    // The expected texts take the table and columns from the part of the engine's text after the
    // colon. "w.a, w.b" becomes table w with columns a、b. The primary key case reports the UNIQUE
    // text but carries the PRIMARYKEY extended code. Inserting only 数量 leaves 名称 null. 'x' fails
    // the typeof check, whose quoted name is shown in full. 'x' into u's integer id is a datatype
    // mismatch.
    Check({
        {"unique", [](TSqliteDatabase& d) { d.ExecScript("insert into t (名称) values ('甲')"); }, TDbFailure::Constraint,
         SQLITE_CONSTRAINT_UNIQUE, "UNIQUE constraint failed: t.名称",
         "数据表 t 中已有字段 名称 与此相同的记录，不能重复：请改用其他的值"},
        {"primary key", [](TSqliteDatabase& d) { d.ExecScript("insert into t (id, 名称) values (1, '乙')"); },
         TDbFailure::Constraint, SQLITE_CONSTRAINT_PRIMARYKEY, "UNIQUE constraint failed: t.id",
         "数据表 t 中已有字段 id 与此相同的记录，不能重复：请改用其他的值"},
        {"two columns",
         [](TSqliteDatabase& d) {
             // Creates w and inserts the first (1, 2) inside the case, so only the second insert
             // fails; w stays in Db for the cases that follow.
             d.ExecScript("create table w (a, b, unique (a, b)); insert into w values (1, 2)");
             d.ExecScript("insert into w values (1, 2)");
         },
         TDbFailure::Constraint, SQLITE_CONSTRAINT_UNIQUE, "UNIQUE constraint failed: w.a, w.b",
         "数据表 w 中已有字段 a、b 与此相同的记录，不能重复：请改用其他的值"},
        {"not null", [](TSqliteDatabase& d) { d.ExecScript("insert into t (数量) values (1)"); }, TDbFailure::Constraint,
         SQLITE_CONSTRAINT_NOTNULL, "NOT NULL constraint failed: t.名称", "数据表 t 的字段 名称 不能为空：请填写这个值后再保存"},
        {"check", [](TSqliteDatabase& d) { d.ExecScript("insert into t (名称, 数量) values ('乙', 'x')"); },
         TDbFailure::Constraint, SQLITE_CONSTRAINT_CHECK, "CHECK constraint failed: t.数量 必须是数字",
         "数据不符合数据表的要求（t.数量 必须是数字）：请改正这个值后再保存"},
        {"mismatch", [](TSqliteDatabase& d) { d.ExecScript("insert into u (id) values ('x')"); }, TDbFailure::Mismatch,
         SQLITE_MISMATCH, "datatype mismatch", "数据类型不匹配（编号字段只能保存整数）：请检查要保存的值"},
        {"too big", [](TSqliteDatabase& d) { d.QueryValue("select zeroblob(2000000000)"); }, TDbFailure::TooBig,
         SQLITE_TOOBIG, "string or blob too big", "文字或数据太长，超出了数据库能保存的大小：请缩短后再试"},
    });
}

// The file's failures name the file; the system's reason behind a file that cannot be
// opened is its errno's, in the user's words.
TEST_F(EngineFailures, FileFailuresNameTheFile) {
    const std::string junk = Dir.File("junk.mdb");
    // The temporary stream is flushed and closed at the end of this statement, so the 4096 bytes
    // of 'x' are on disk before any case opens the file.
    std::ofstream(junk) << std::string(4096, 'x');
    // The folder "no" does not exist, so opening fails with ENOENT, whose reason the expected text
    // appends.
    const std::string missing = Dir.File("no/such.mdb");
    TSqliteDatabase holder;
    // A second connection to the same file, kept open across the cases, for the locked case to
    // take an exclusive lock against Db.
    holder.Open(File, TSqliteDatabase::omReadWrite);
    Check({
        {"not a database",
         [&](TSqliteDatabase&) {
             TSqliteDatabase db;
             db.Open(junk, TSqliteDatabase::omReadOnly);
             // The query makes the engine read the file's content, so the failure appears here
             // even if Open alone does not read the file.
             db.QueryValue("select count(*) from sqlite_master");
         },
         TDbFailure::NotADatabase, SQLITE_NOTADB, "file is not a database",
         "这个文件 '" + junk + "' 不是数据库文件，或者已经损坏得无法识别：请确认所选的文件，或从备份恢复数据"},
        {"cannot open",
         [&](TSqliteDatabase&) {
             TSqliteDatabase db;
             // Read-write without create on a path whose folder does not exist, so the file can be
             // neither opened nor made.
             db.Open(missing, TSqliteDatabase::omReadWrite);
         },
         TDbFailure::CannotOpen, SQLITE_CANTOPEN, "unable to open database file",
         "无法打开或建立数据库文件 '" + missing + "'（或它的日志文件）：" + RtlText::ErrnoReason(ENOENT)},
        {"read only",
         [&](TSqliteDatabase&) {
             TSqliteDatabase db;
             db.Open(File, TSqliteDatabase::omReadOnly);
             // The file itself is writable and Db has it open read-write; only this connection's
             // read-only mode refuses the insert.
             db.ExecScript("insert into u values (5, 'x')");
         },
         TDbFailure::CannotWrite, SQLITE_READONLY, "attempt to write a readonly database",
         "数据库文件 '" + File +
             "' 只能读取，不能写入（文件或它所在的文件夹没有写入权限，或是以只读方式打开的）：请让管理员给该文件及其所在文件夹写入权限"},
        {"locked",
         [&](TSqliteDatabase& d) {
             // While holder has the exclusive lock, Db's read of t cannot get its lock.
             holder.ExecScript("begin exclusive");
             try {
                 d.QueryValue("select count(*) from t");
             } catch (...) {
                 // Releases holder's lock before the exception goes on to Check, so the full case
                 // after this one can write to the file.
                 holder.ExecScript("rollback");
                 throw;
             }
         },
         TDbFailure::Busy, SQLITE_BUSY, "database is locked", "数据库正被其他程序使用，等待后仍未能完成：请稍后再试"},
        {"full",
         [&](TSqliteDatabase& d) {
             // Caps the page count at the file's current size. For example, if page_count is 5,
             // max_page_count becomes 5 and no page can be added.
             d.ExecScript("pragma max_page_count = " + d.QueryValue("pragma page_count").AsString());
             // A 100000-byte blob needs pages beyond the cap, so the insert fails with SQLITE_FULL
             // while the disk still has room.
             d.ExecScript("insert into u values (9, randomblob(100000))");
         },
         TDbFailure::Full, SQLITE_FULL, "database or disk is full",
         "磁盘已满（或数据库文件已达到允许的最大大小），数据没有写入：请清理磁盘空间后再试"},
    });
}

// A file cut off in the middle of a page reads as damaged, naming it; a backup that is not
// sound is refused before anything is replaced, and a copy that cannot be put in place says
// why.
TEST_F(EngineFailures, DamagedFilesAndCopies) {
    // 2000 rows of 200 random bytes each make a file of many pages, so cutting it in half loses
    // data that the count query reads.
    Db.ExecScript("create table big (x); with recursive n(i) as (select 1 union all select i + 1 from n where i < 2000) "
                  "insert into big select randomblob(200) from n");
    // Closed so that the whole file is on disk before it is copied.
    Db.Close();
    const std::string cut = Dir.File("cut.mdb");
    fs::copy_file(File, cut);
    // Page sizes are powers of two of at least 512, so half the size plus 100 is never a whole
    // number of pages. For example, 100 pages of 4096 bytes become 204900 bytes: 50 pages and 100
    // bytes.
    fs::resize_file(cut, fs::file_size(cut) / 2 + 100);
    // Reopened for the restore and backup cases and for the final check that the database in use
    // is unchanged.
    Db.Open(File, TSqliteDatabase::omReadWrite);
    Check({
        {"cut", [&](TSqliteDatabase&) {
             TSqliteDatabase db;
             db.Open(cut, TSqliteDatabase::omReadOnly);
             // Reading every row's length makes the engine reach the pages that were cut off.
             db.QueryValue("select count(*) from big where length(x) = 200");
         },
         TDbFailure::Damaged, SQLITE_CORRUPT, nullptr, "数据库文件 '" + cut + "' 已损坏：请从备份恢复数据"},
        {"restore from a cut file", [&](TSqliteDatabase& d) { d.RestoreFrom(cut); }, TDbFailure::Damaged, SQLITE_CORRUPT,
         nullptr, "数据库文件 '" + cut + "' 没有通过完整性检查，已经损坏：请换一个完好的文件，或从其他备份恢复"},
        {"copy where a folder stands",
         [&](TSqliteDatabase& d) {
             // A folder takes the name the copy would have, so the write fails with EISDIR. The
             // expected code is 0 and the engine text empty, because the system refuses it and the
             // engine does not.
             fs::create_directory(Dir.File("0307bf.mdb"));
             d.BackupTo(Dir.File("0307bf.mdb"));
         },
         TDbFailure::CannotWrite, 0, "",
         "无法写入数据库的副本 '" + Dir.File("0307bf.mdb") + "'：" + RtlText::ErrnoReason(EISDIR)},
    });
    // 2000 rows after the failed restore and the failed backup show that neither replaced or
    // changed the database in use.
    EXPECT_EQ(Db.QueryValue("select count(*) from big").AsInt64(), 2000) << "the database in use is as it was";
}

// The codes a test cannot bring about on a real file have their words too: the extended
// codes that say more than their primary code, and the system's errno behind a disk error.
TEST(EngineReason, CodesThatSayMore) {
    // A code is given together with the errno that goes with it, and neither has to be brought
    // about on a file.
    struct TCase {
        int Code;
        int SysErrno;
        TDbFailure Failure;
        std::string Text;
    };
    // The prefix that the texts naming the file begin with, built from the same path passed to
    // EngineReason below.
    const std::string file = "数据库文件 '/srv/Rove.mdb'";
    const std::vector<TCase> cases = {
        {SQLITE_BUSY_SNAPSHOT, 0, TDbFailure::Busy, "读取期间数据库已被其他程序修改，这次修改没有完成：请重新操作一次"},
        {SQLITE_LOCKED, 0, TDbFailure::Busy, "数据表正被另一项操作使用，这次操作没有完成：请等那项操作结束后再试"},
        {SQLITE_READONLY_DBMOVED, 0, TDbFailure::CannotWrite,
         file + " 在使用期间被移动、改名或删除了，不能再写入：请关闭本程序，确认文件的位置后重新启动"},
        {SQLITE_READONLY_DIRECTORY, 0, TDbFailure::CannotWrite,
         file + " 所在的文件夹不能写入，无法建立日志文件：请让管理员给该文件夹写入权限"},
        {SQLITE_READONLY_ROLLBACK, 0, TDbFailure::CannotWrite,
         file + " 上次有没有完成的修改需要撤回，但现在只能读取，不能写入：请让有写入权限的用户启动本程序一次，或让管理员给该文件及其所在文件夹写入权限"},
        {SQLITE_CANTOPEN_ISDIR, 0, TDbFailure::CannotOpen,
         "无法打开数据库文件 '/srv/Rove.mdb'：这是一个文件夹，不是文件：请选择数据库文件"},
        {SQLITE_IOERR_WRITE, EIO, TDbFailure::DiskError, "写入数据库文件时出错（'/srv/Rove.mdb'）：" + RtlText::ErrnoReason(EIO)},
        {SQLITE_IOERR_FSYNC, 0, TDbFailure::DiskError, "把数据写到磁盘上时出错（'/srv/Rove.mdb'）：请检查磁盘后再试"},
        {SQLITE_IOERR_SHORT_READ, 0, TDbFailure::DiskError,
         "读取数据库文件时出错（文件比应有的短，可能被截断了）（'/srv/Rove.mdb'）：请检查磁盘后再试"},
        {SQLITE_IOERR_WRITE, ENOSPC, TDbFailure::Full,
         "磁盘已满，数据没有写入数据库文件 '/srv/Rove.mdb'：" + RtlText::ErrnoReason(ENOSPC)},
        {SQLITE_IOERR_NOMEM, 0, TDbFailure::NoMemory, "内存不足，数据库操作没有完成：请关闭一些窗口或程序后再试"},
        {SQLITE_NOMEM, 0, TDbFailure::NoMemory, "内存不足，数据库操作没有完成：请关闭一些窗口或程序后再试"},
        {SQLITE_CORRUPT_INDEX, 0, TDbFailure::Damaged, file + " 中的索引已损坏：请从备份恢复数据"},
        {SQLITE_INTERRUPT, 0, TDbFailure::Interrupted, "数据库操作被中断，没有完成：请重新操作一次"},
        {SQLITE_PERM, 0, TDbFailure::Refused, "数据库拒绝了这个操作（没有所需的权限）：请让管理员检查数据库文件的权限"},
        {SQLITE_AUTH, 0, TDbFailure::Refused, "数据库不允许执行这条语句：本程序禁止这种语句，请改用其他写法"},
        {SQLITE_SCHEMA, 0, TDbFailure::SchemaChanged, "执行期间数据库的结构被改变了，语句没有完成：请重新操作一次"},
        {SQLITE_MISUSE, 0, TDbFailure::Internal,
         "程序对数据库的使用方式有误：请重新操作一次；如果再次出现，请告诉维护人员当时的操作"},
        {4000, 0, TDbFailure::Internal, "数据库出错（错误代码 4000）：请重新操作一次；如果再次出现，请告诉维护人员当时的操作"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Code);
        // Calls EngineReason directly with the code, the engine's text for it, an errno (0 for
        // none) and a path. The cases show the errno choosing the kind: SQLITE_IOERR_WRITE is
        // DiskError with EIO but Full with ENOSPC. The unlisted code 4000 gets a general text
        // carrying its number.
        const DbText::TEngineReason reason = DbText::EngineReason(c.Code, sqlite3_errstr(c.Code), c.SysErrno, "/srv/Rove.mdb");
        EXPECT_EQ(reason.Text(), c.Text);
        EXPECT_EQ(reason.Failure, c.Failure);
    }
}

// Every primary and extended result code is told in Chinese with what to do, and never in
// the engine's own words.
TEST(EngineReason, EveryCodeIsChineseWithWhatToDo) {
    // Primary codes run from 1 up to SQLITE_NOTADB, and extended numbers go in the second byte.
    // For example, primary 10 (SQLITE_IOERR) with extended 3 gives 10 | 3 << 8 = 778,
    // SQLITE_IOERR_WRITE. The loop also makes combinations the engine does not define, which must
    // still get Chinese words.
    for (int primary = 1; primary <= SQLITE_NOTADB; ++primary) {
        for (int extended = 0; extended < 48; ++extended) {
            const int code = primary | (extended << 8);
            const std::string english = sqlite3_errstr(code);
            // Called without errno or file, so What and Advice must carry Chinese without a path
            // or system reason to lean on.
            const DbText::TEngineReason reason = DbText::EngineReason(code, english);
            SCOPED_TRACE(std::to_string(code) + ": " + reason.Text());
            // Each part is tested on its own, so an empty or English-only advice fails even when
            // What is Chinese.
            EXPECT_TRUE(HasChinese(reason.What));
            EXPECT_TRUE(HasChinese(reason.Advice));
            // A trigger's refusal quotes the trigger's own text, which the file's author wrote.
            if (code != SQLITE_CONSTRAINT_TRIGGER) {
                // The whole English text must not appear anywhere in the joined user text.
                EXPECT_EQ(reason.Text().find(english), std::string::npos);
            }
        }
    }
}

}  // namespace
