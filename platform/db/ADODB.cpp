// The SQLite-backed connection, parameters, queries and tables.
#include "platform/db/ADODB.h"
#include "platform/db/DbTexts.h"
#include "platform/rtl/ConvertErrors.h"

#include <algorithm>
#include <filesystem>

#include "platform/db/JetFunctions.h"
#include "platform/rtl/StrUtils.h"

ROVE_IMPLEMENT_CLASS(TADOConnection)
ROVE_IMPLEMENT_CLASS(TParameter)
ROVE_IMPLEMENT_CLASS(TParameters)
ROVE_IMPLEMENT_CLASS(TCustomADODataSet)
ROVE_IMPLEMENT_CLASS(TADOQuery)
ROVE_IMPLEMENT_CLASS(TADOTable)

namespace {

// Used for the date-column set, so that insertion and lookup use the same case-insensitive key.
std::string AsciiLower(std::string_view s) { return LowerCase(s); }

// The text must already be upper-case. Callers pass UpperCase results.
bool Contains(const std::string& upper, const char* word) { return upper.find(word) != std::string::npos; }

// The field type of a declared column type, and the size it gives: the text width, or
// for a number with decimals ("DOUBLE(18,2)", "DECIMAL(10,3)") an ftBCD of those decimals.
TFieldType MapDeclaredType(const std::string& declared, int& size) {
    std::string upper = UpperCase(declared);
    size = 0;
    int scale = -1;
    size_t open = upper.find('(');
    if (open != std::string::npos) {
        // Reads one decimal number after optional spaces and stops adding digits once the value
        // reaches 100000. "VARCHAR(50)" gives 50, and "DECIMAL(10, 3)" gives 10 and then 3 after
        // the comma.
        auto number = [&](size_t& i) {
            while (i < upper.size() && upper[i] == ' ') ++i;
            int n = 0;
            while (i < upper.size() && upper[i] >= '0' && upper[i] <= '9' && n < 100000)
                n = n * 10 + (upper[i++] - '0');
            return n;
        };
        size_t i = open + 1;
        size = number(i);
        while (i < upper.size() && upper[i] == ' ') ++i;
        if (i < upper.size() && upper[i] == ',') {
            ++i;
            scale = number(i);
        }
    }
    // The search is by substring, so the longer integer names are tested before INT, which they
    // contain.
    if (Contains(upper, "BIGINT")) return ftLargeint;
    if (Contains(upper, "SMALLINT") || Contains(upper, "TINYINT")) return ftSmallint;
    if (Contains(upper, "INT") || Contains(upper, "COUNTER") || Contains(upper, "LONG")) return ftInteger;
    if (Contains(upper, "BOOL") || Contains(upper, "BIT") || Contains(upper, "YESNO")) return ftBoolean;
    if (Contains(upper, "DATE") || Contains(upper, "TIME")) return ftDateTime;
    if (Contains(upper, "MEMO") || Contains(upper, "CLOB") || Contains(upper, "LONGTEXT")) return ftMemo;
    if (Contains(upper, "CHAR") || Contains(upper, "TEXT") || Contains(upper, "STRING")) {
        // A text type with no width, such as plain "TEXT", is given 255.
        if (size <= 0) size = 255;
        return ftWideString;
    }
    if (Contains(upper, "BLOB") || Contains(upper, "BINARY") || Contains(upper, "IMAGE") ||
        Contains(upper, "OLE"))
        return ftBlob;
    if (Contains(upper, "CURRENCY") || Contains(upper, "MONEY")) return ftCurrency;
    // Only a number type with a scale becomes ftBCD, and its size is the scale capped at 4.
    // "DOUBLE(18,2)" gives ftBCD of size 2, "DECIMAL(20,6)" gives size 4, and "DOUBLE" without
    // parentheses falls to ftFloat with size 0.
    if (scale >= 0 && (Contains(upper, "DOUB") || Contains(upper, "REAL") || Contains(upper, "FLOA") ||
                       Contains(upper, "DEC") || Contains(upper, "NUMERIC"))) {
        size = std::min(scale, 4);
        return ftBCD;
    }
    return ftFloat;
}

}  // namespace

// Wraps the name in double quotes and doubles any quote inside it. The name a"b becomes "a""b".
std::string QuoteIdentifier(std::string_view Name) {
    std::string s = "\"";
    for (char c : Name) {
        if (c == '"') s += '"';
        s += c;
    }
    s += '"';
    return s;
}

// Splits "key=value" pairs separated by semicolons. Keys and unquoted values are trimmed, and a
// value in single or double quotes may hold semicolons, with a doubled quote standing for one.
// Provider=SQLite;Data Source='x;y.db' gives ("Provider","SQLite") and ("Data Source","x;y.db").
std::vector<std::pair<std::string, std::string>> ParseConnectionString(std::string_view Text) {
    std::vector<std::pair<std::string, std::string>> result;
    size_t i = 0;
    while (i < Text.size()) {
        size_t eq = Text.find('=', i);
        size_t semi = Text.find(';', i);
        // A segment without '=' before its semicolon is skipped. Text after the last semicolon
        // that has no '=' ends parsing.
        if (eq == std::string_view::npos || (semi != std::string_view::npos && semi < eq)) {
            if (semi == std::string_view::npos) break;
            i = semi + 1;
            continue;
        }
        std::string key = Trim(Text.substr(i, eq - i));
        size_t v = eq + 1;
        while (v < Text.size() && Text[v] == ' ') ++v;
        std::string value;
        if (v < Text.size() && (Text[v] == '"' || Text[v] == '\'')) {
            char quote = Text[v++];
            while (v < Text.size()) {
                if (Text[v] == quote) {
                    if (v + 1 < Text.size() && Text[v + 1] == quote) {
                        value += quote;
                        v += 2;
                        continue;
                    }
                    ++v;
                    break;
                }
                value += Text[v++];
            }
            // Anything after the closing quote up to the next semicolon is ignored. An
            // unterminated quote takes the rest of the text.
            size_t next = Text.find(';', v);
            i = next == std::string_view::npos ? Text.size() : next + 1;
        } else {
            size_t end = Text.find(';', v);
            if (end == std::string_view::npos) end = Text.size();
            value = Trim(Text.substr(v, end - v));
            i = end + 1;
        }
        // Pairs with an empty key are dropped. Repeated keys are all kept in order.
        if (!key.empty()) result.emplace_back(std::move(key), std::move(value));
    }
    return result;
}

// --- TStatementLease -------------------------------------------------------------------------

TStatementLease::TStatementLease(TADOConnection* Owner, std::string Sql, TSqliteStatement Statement,
                                 uint64_t Generation)
    : FOwner(Owner), FSql(std::move(Sql)), FStatement(std::move(Statement)), FGeneration(Generation) {}

// The statement this lease holds is given back first. Other's owner is then cleared, so other's
// Release and destructor give nothing back.
TStatementLease& TStatementLease::operator=(TStatementLease&& other) noexcept {
    if (this != &other) {
        Release();
        FOwner = other.FOwner;
        FSql = std::move(other.FSql);
        FStatement = std::move(other.FStatement);
        FGeneration = other.FGeneration;
        other.FOwner = nullptr;
    }
    return *this;
}

TStatementLease::~TStatementLease() { Release(); }

void TStatementLease::Release() {
    // The statement goes back tagged with the generation it was leased under. Clearing FOwner
    // makes a second Release do nothing.
    if (FOwner && FStatement.Valid()) FOwner->GiveBack(std::move(FSql), std::move(FStatement), FGeneration);
    FOwner = nullptr;
}

// --- TADOConnection --------------------------------------------------------------------------

TADOConnection::TADOConnection(TComponent* AOwner) : TComponent(AOwner) {}

// Disconnect errors are swallowed in the destructor. Datasets still attached then lose their
// pointer to this connection.
TADOConnection::~TADOConnection() {
    try {
        DoDisconnect();
    } catch (...) {
    }
    for (TCustomADODataSet* ds : std::vector<TCustomADODataSet*>(FDataSets)) ds->FConnection = nullptr;
    FDataSets.clear();
}

void TADOConnection::SetConnectionString(const std::string& Value) {
    // A new string closes an open connection and leaves it closed. The new settings apply at the
    // next connect.
    if (Connected()) Close();
    FConnectionString = Value;
}

void TADOConnection::SetConnected(bool Value) {
    // While the component is loading, the value is only remembered. Loaded opens the connection
    // after every property, including ConnectionString, has been read, whatever their order in the
    // text.
    if (ComponentState().Contains(csLoading)) {
        FStreamedConnected = Value;
        return;
    }
    if (Value == Connected()) return;
    if (Value) DoConnect();
    else DoDisconnect();
}

void TADOConnection::EnsureConnected() {
    if (Connected()) return;
    // The remembered flag is cleared so that Loaded does not open the connection a second time.
    FStreamedConnected = false;
    DoConnect();
}

void TADOConnection::Loaded() {
    TComponent::Loaded();
    if (FStreamedConnected) {
        FStreamedConnected = false;
        Open();
    }
}

// Provider and data source come from the connection string; the file must exist.
void TADOConnection::DoConnect() {
    BeforeConnect(this);
    std::string provider = FProvider, source;
    TConnectMode mode = FMode;
    // Provider and Data Source in the string override the properties. Mode becomes read-only only
    // for a value starting with "Read" and not containing "Write", so "Read" counts and
    // "ReadWrite" does not.
    for (const auto& [key, value] : ParseConnectionString(FConnectionString)) {
        if (SameText(key, "Provider")) provider = value;
        else if (SameText(key, "Data Source")) source = value;
        else if (SameText(key, "Mode") && StartsText("Read", value) && !ContainsText(value, "Write"))
            mode = cmRead;
    }
    // The Jet and ACE provider names are accepted alongside "SQLite", and all of them open the
    // Data Source file through SQLite.
    if (!(StartsText("Microsoft.Jet.OLEDB", provider) || StartsText("Microsoft.ACE.OLEDB", provider) ||
          SameText(provider, "SQLite")))
        DatabaseError(DbText::UnknownProvider);
    // ":memory:" skips the file check. Any other source must name an existing regular file, and
    // the error shows its absolute path, or the empty name when none was given.
    if (source != ":memory:") {
        std::error_code ec;
        if (source.empty() || !std::filesystem::is_regular_file(source, ec))
            DatabaseError(DbText::DatabaseFileMissing(source.empty() ? source : std::filesystem::absolute(source, ec).string()));
    }
    FDatabase.Open(source, mode == cmRead ? TSqliteDatabase::omReadOnly : TSqliteDatabase::omReadWrite);
    try {
        FDatabase.SetBusyTimeout(FBusyTimeout);
        FDatabase.OnBusyWait = [this](int Waited) {
            if (OnBusyWait) OnBusyWait(Waited);
        };
        // The generation is bumped for each connect, so statements leased in an earlier session
        // are dropped instead of being cached when they come back.
        ++FGeneration;
        LoadSchema();   // also proves the file is a database
    } catch (const EDatabaseError&) {
        // The failure names the file where it is about the file (not a database, damaged).
        FDatabase.Close();
        throw;
    }
    FTransLevel = 0;
    AfterConnect(this);
}

void TADOConnection::DoDisconnect() {
    // Datasets are closed before the database. An open transaction is rolled back with errors
    // ignored, and the cache is cleared with a new generation so leases still out are discarded on
    // return.
    for (TCustomADODataSet* ds : std::vector<TCustomADODataSet*>(FDataSets)) ds->Close();
    if (FDatabase.IsOpen() && FDatabase.InTransaction()) {
        try {
            FDatabase.ExecScript("ROLLBACK");
        } catch (...) {
        }
    }
    FTransLevel = 0;
    FCache.clear();
    ++FGeneration;
    FDateColumns.clear();
    FDatabase.Close();
}

void TADOConnection::SetBusyTimeout(int Milliseconds) {
    // Negative values become 0. When closed, the value is applied at the next connect.
    FBusyTimeout = std::max(0, Milliseconds);
    if (FDatabase.IsOpen()) FDatabase.SetBusyTimeout(FBusyTimeout);
}

TSqliteDatabase& TADOConnection::Database() {
    // Prepare, RunControl and the other callers use this as their check that the connection is
    // open.
    if (!FDatabase.IsOpen()) DatabaseError(DbText::ConnectionClosed);
    return FDatabase;
}

TStatementLease TADOConnection::Prepare(const std::string& Sql) {
    TSqliteDatabase& db = Database();
    // OnStatement is reported for every prepare, including one served from the cache.
    if (OnStatement) OnStatement(Sql);
    auto it = FCache.find(Sql);
    if (it != FCache.end()) {
        db.StartStatementWait();
        // A cached statement leaves the cache while leased, so two leases never share one
        // statement. A second lease of the same SQL gets a freshly prepared statement.
        TSqliteStatement stmt = std::move(it->second);
        FCache.erase(it);
        return TStatementLease(this, Sql, std::move(stmt), FGeneration);
    }
    return TStatementLease(this, Sql, db.Prepare(Sql), FGeneration);
}

void TADOConnection::GiveBack(std::string Sql, TSqliteStatement Statement, uint64_t Generation) {
    // A statement from an older generation, or one returned after the database closed, is simply
    // destroyed.
    if (Generation != FGeneration || !FDatabase.IsOpen()) return;
    // Reset and cleared bindings let the next lease of the same SQL start from a clean statement.
    Statement.Reset();
    Statement.ClearBindings();
    // When the cache holds 64 statements it is emptied whole. If the same SQL is already cached,
    // emplace keeps the existing one and this statement is destroyed.
    if (FCache.size() >= 64) FCache.clear();
    FCache.emplace(std::move(Sql), std::move(Statement));
}

void TADOConnection::RunControl(const std::string& Sql) {
    TSqliteDatabase& db = Database();
    if (OnStatement) OnStatement(Sql);
    db.ExecScript(Sql);
}

int TADOConnection::BeginTrans() {
    // Only the outermost level starts a real transaction. Deeper levels are savepoints named after
    // the new level: the second call runs "SAVEPOINT rove_2" and returns 2.
    if (FTransLevel == 0) RunControl("BEGIN IMMEDIATE");
    else RunControl("SAVEPOINT rove_" + std::to_string(FTransLevel + 1));
    return ++FTransLevel;
}

void TADOConnection::CommitTrans() {
    if (FTransLevel == 0) DatabaseError(DbText::NoTransaction);
    if (FTransLevel == 1) {
        RunControl("COMMIT");
        FTransLevel = 0;
        return;
    }
    // At level 3 this runs "RELEASE rove_3" and leaves level 2.
    RunControl("RELEASE rove_" + std::to_string(FTransLevel));
    --FTransLevel;
}

void TADOConnection::RollbackTrans() {
    if (FTransLevel == 0) DatabaseError(DbText::NoTransaction);
    if (FTransLevel == 1) {
        // The level is zeroed before checking or rolling back, so it reads 0 even when the
        // ROLLBACK fails.
        FTransLevel = 0;
        // SQLite may have ended the transaction itself after an error; nothing is left then.
        if (!Database().InTransaction()) return;
        RunControl("ROLLBACK");
        return;
    }
    std::string name = "rove_" + std::to_string(FTransLevel);
    // At level 2 this runs "ROLLBACK TO rove_2; RELEASE rove_2" and leaves level 1. The level
    // drops before the statement runs.
    --FTransLevel;
    RunControl("ROLLBACK TO " + name + "; RELEASE " + name);
}

void TADOConnection::RestoreFrom(const std::string& FileName) {
    TSqliteDatabase& db = Database();
    // Datasets are closed and cached statements invalidated before the file contents are replaced.
    // The date columns are then reread from the restored schema.
    for (TCustomADODataSet* ds : std::vector<TCustomADODataSet*>(FDataSets)) ds->Close();
    FCache.clear();
    ++FGeneration;
    db.RestoreFrom(FileName);
    LoadSchema();
}

void TADOConnection::LoadSchema() {
    FDateColumns.clear();
    // Lists every column of every table and view. Names of columns whose declared type mentions
    // DATE or TIME are stored in lower case, keyed by column name alone, so such a name counts as
    // a date column in any table.
    TSqliteStatement stmt = FDatabase.Prepare(
        "SELECT p.name, p.type FROM sqlite_master AS m JOIN pragma_table_info(m.name) AS p "
        "WHERE m.type IN ('table', 'view')");
    while (stmt.Step()) {
        std::string type = UpperCase(stmt.ColumnText(1));
        if (Contains(type, "DATE") || Contains(type, "TIME"))
            FDateColumns.insert(AsciiLower(stmt.ColumnText(0)));
    }
}

void TADOConnection::SchemaChanged() {
    // Does nothing while closed. DoConnect loads the schema on the next connect.
    if (!FDatabase.IsOpen()) return;
    FCache.clear();
    ++FGeneration;
    LoadSchema();
}

bool TADOConnection::IsDateColumn(std::string_view Column) const {
    return FDateColumns.count(AsciiLower(Column)) != 0;
}

void TADOConnection::DeclareProperties(TPropertyDecl<TADOConnection>& d) {
    d.Property("Connected", &TADOConnection::Connected, &TADOConnection::SetConnected).Default(false);
    d.Property("ConnectionString", &TADOConnection::ConnectionString,
               &TADOConnection::SetConnectionString);
    d.Property("LoginPrompt", &TADOConnection::LoginPrompt, &TADOConnection::SetLoginPrompt)
        .Default(true);
    d.Property("Mode", &TADOConnection::Mode, &TADOConnection::SetMode).Default(cmUnknown);
    d.Property("Provider", &TADOConnection::Provider, &TADOConnection::SetProvider);
    d.Event("BeforeConnect", &TADOConnection::BeforeConnect);
    d.Event("AfterConnect", &TADOConnection::AfterConnect);
}

// --- Parameters ------------------------------------------------------------------------------

TParameter::TParameter(TCollection* Collection) : TCollectionItem(Collection) {}

namespace {
TFieldType FieldTypeOfValue(const Variant& v) {
    switch (v.Kind()) {
    case varString: return ftWideString;
    case varBoolean: return ftBoolean;
    case varDate: return ftDateTime;
    case varCurrency: return ftCurrency;
    case varSingle:
    case varDouble: return ftFloat;
    case varInt64: return ftLargeint;
    case varSmallint:
    case varShortInt:
    case varByte: return ftSmallint;
    case varWord: return ftWord;
    // Integer kinds not listed above map to ftInteger. Anything else, such as NULL, stays
    // ftUnknown.
    default: return v.IsInteger() ? ftInteger : ftUnknown;
    }
}
}  // namespace

void TParameter::SetValue(const Variant& Value) {
    FValue = Value;
    // The type is inferred only while it is still unknown. SetValue("abc") fixes ftWideString, and
    // a later SetValue(5) keeps it.
    if (FDataType == ftUnknown) FDataType = FieldTypeOfValue(Value);
}

void TParameter::DeclareProperties(TPropertyDecl<TParameter>& d) {
    d.Property("Name", &TParameter::Name, &TParameter::SetName);
    d.Property("DataType", &TParameter::DataType, &TParameter::SetDataType).Default(ftUnknown);
    d.Property("Size", &TParameter::Size, &TParameter::SetSize).Default(-1);
    d.Property("Value", &TParameter::GetValue, &TParameter::SetValue);
}

TParameters::TParameters(TPersistent* Owner) : TCollection(TParameter::StaticClass(), Owner) {
    SetPropName("Parameters");
}

TParameter* TParameters::FindParam(std::string_view Name) const {
    // The match ignores case, and the first parameter with that name wins.
    for (int i = 0; i < Count(); ++i)
        if (SameText(Items(i)->Name(), Name)) return Items(i);
    return nullptr;
}

TParameter* TParameters::ParamByName(std::string_view Name) const {
    TParameter* p = FindParam(Name);
    if (!p) DatabaseError(DbText::ParameterNotFound(Name));
    return p;
}

// Rebuilds the parameters in the order of Names. A parameter whose name matched an old one,
// ignoring case, keeps its data type, size and value. New names start with defaults.
void TParameters::SetNames(const std::vector<std::string>& Names) {
    struct Kept {
        std::string Name;
        TFieldType DataType;
        int Size;
        Variant Value;
    };
    std::vector<Kept> kept;
    for (int i = 0; i < Count(); ++i)
        kept.push_back({Items(i)->Name(), Items(i)->DataType(), Items(i)->Size(), Items(i)->Value()});
    BeginUpdate();
    Clear();
    for (const std::string& name : Names) {
        TParameter* p = AddParameter();
        p->SetName(name);
        for (const Kept& k : kept)
            if (SameText(k.Name, name)) {
                // The type is set before the value, so that SetValue's inference does not replace
                // the kept type.
                p->SetDataType(k.DataType);
                p->SetSize(k.Size);
                p->SetValue(k.Value);
                break;
            }
    }
    EndUpdate();
}

// --- TCustomADODataSet -----------------------------------------------------------------------

TCustomADODataSet::TCustomADODataSet(TComponent* AOwner) : TDataSet(AOwner) {}

TCustomADODataSet::~TCustomADODataSet() {
    try {
        // Errors while closing are swallowed. Detaching afterwards removes this dataset from its
        // connection's list.
        Close();
    } catch (...) {
    }
    SetConnection(nullptr);
}

void TCustomADODataSet::SetConnection(TADOConnection* Value) {
    if (Value == FConnection) return;
    // An active dataset is closed before it changes connection.
    if (Active()) Close();
    if (FConnection) {
        // Registration in the connection's list lets the connection close this dataset when it
        // disconnects. The free notification lets Notification clear the pointer when the
        // connection is destroyed.
        auto& list = FConnection->FDataSets;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        FConnection->RemoveFreeNotification(this);
    }
    FConnection = Value;
    if (Value) {
        Value->FDataSets.push_back(this);
        Value->FreeNotification(this);
    }
}

void TCustomADODataSet::Notification(TComponent* AComponent, TOperation Operation) {
    TDataSet::Notification(AComponent, Operation);
    // The connection is being destroyed, so the dataset closes while the connection can still
    // serve it and then forgets it.
    if (Operation == opRemove && AComponent == FConnection) {
        if (Active()) Close();
        FConnection = nullptr;
    }
}

TADOConnection* TCustomADODataSet::CheckConnection() const {
    if (!FConnection) Error(DbText::NoConnection);
    // Opens the connection on demand, so a dataset can open before the connection has been opened
    // explicitly.
    FConnection->EnsureConnected();
    return FConnection;
}

void TCustomADODataSet::Requery() {
    Close();
    Open();
}

bool TCustomADODataSet::DataMayHaveChanged() {
    if (!Active() || !FConnection || !FConnection->Connected()) return false;
    // Compares the database's data stamp with the one taken at open. Inactive or disconnected
    // datasets report no change.
    return !(FConnection->Database().DataStamp() == FOpenStamp);
}

// A parameter that meets a date column, or is typed as a date, goes to the database as ISO
// text; ill-formed text is refused here rather than compared as text.
void TCustomADODataSet::BindParameters(TSqliteStatement& Statement, const TParsedSql& Parsed,
                                       const TParameters& Params) const {
    // Parameters are bound by their position in the parsed SQL (index i+1) and fetched by name. A
    // parameter counts as a date when its type is a date type or any column it meets is a date
    // column.
    for (size_t i = 0; i < Parsed.Parameters.size(); ++i) {
        const TSqlParameterInfo& info = Parsed.Parameters[i];
        TParameter* param = Params.FindParam(info.Name);
        if (!param) Error(DbText::ParameterNotFound(info.Name));
        bool dateContext = IsDateFieldType(param->DataType());
        for (const std::string& column : info.Columns)
            dateContext = dateContext || FConnection->IsDateColumn(column);
        Variant value = param->Value();
        int index = static_cast<int>(i) + 1;
        // Outside a date context, and for NULL or empty values, the value is bound unchanged.
        if (!dateContext || value.IsNull() || value.IsEmpty()) {
            Statement.BindVariant(index, value);
            continue;
        }
        if (value.IsString()) {
            std::string text = Trim(value.StrValue());
            TDateTime dt;
            // Blank text binds NULL. Text that parses as a date binds ISO text, and other text
            // raises an error naming the parameter.
            if (text.empty()) {
                Statement.BindNull(index);
            } else if (TryJetTextToDate(text, dt)) {
                Statement.BindText(index, DateTimeToIso(dt));
            } else {
                Error(ConvertText::Date(text) + " (参数 " + info.Name + ")");
            }
            continue;
        }
        if (value.IsNumeric()) {
            // A number is taken as a date-time value and bound as ISO text.
            Statement.BindText(index, DateTimeToIso(value.AsDateTime()));
            continue;
        }
        Error(DbText::ParameterNotADate(info.Name));
    }
}

// Rebuilds FieldDefs and the parallel FColumns from the columns starting at First. The table query
// passes 1 to skip its leading rowid. Columns without a declared type start as ftFloat until
// SettleColumnTypes has seen the rows.
void TCustomADODataSet::DescribeColumns(TSqliteStatement& Statement, int First) {
    FieldDefs().Clear();
    FColumns.clear();
    TSqliteDatabase& db = FConnection->Database();
    for (int i = First; i < Statement.ColumnCount(); ++i) {
        TFieldDef def;
        def.Name = Statement.ColumnName(i);
        def.TableName = Statement.ColumnTableName(i);
        def.OriginName = Statement.ColumnOriginName(i);
        std::string declared = Statement.ColumnDeclType(i);
        TColumnInfo info;
        if (!declared.empty()) {
            info.Declared = true;
            def.DataType = MapDeclaredType(declared, def.Size);
            // An integer column that the database reports as autoincrement becomes ftAutoInc.
            if (def.DataType == ftInteger && db.ColumnIsAutoIncrement(def.TableName, def.OriginName))
                def.DataType = ftAutoInc;
        } else {
            def.DataType = ftFloat;
        }
        FieldDefs().Add(std::move(def));
        FColumns.push_back(info);
    }
}

void TCustomADODataSet::ReadRow(TSqliteStatement& Statement, int First, std::string& Data) {
    Data.clear();
    int count = Statement.ColumnCount();
    for (int i = First; i < count; ++i) {
        // info is null for a column beyond those described, and such a column is encoded without
        // being tracked.
        TColumnInfo* info = static_cast<size_t>(i - First) < FColumns.size()
                                ? &FColumns[static_cast<size_t>(i - First)]
                                : nullptr;
        const TSqliteStatement::TColumn column = Statement.Column(i);
        switch (column.Storage) {
        case TSqlStorage::Null:
            RecordCodec::AppendNull(Data);
            break;
        case TSqlStorage::Integer:
            RecordCodec::AppendInt(Data, column.Int);
            if (info) info->SawInteger = true;
            break;
        case TSqlStorage::Real:
            RecordCodec::AppendReal(Data, column.Real);
            if (info) info->SawReal = true;
            break;
        case TSqlStorage::Text:
            RecordCodec::AppendText(Data, column.Bytes);
            if (info) {
                info->SawText = true;
                // The longest text is tracked only for columns without a declared type.
                // SettleColumnTypes uses it as their width.
                if (!info->Declared) info->MaxLength = std::max(info->MaxLength, Length(column.Bytes));
            }
            break;
        case TSqlStorage::Blob:
            RecordCodec::AppendBlob(Data, column.Bytes);
            if (info) info->SawBlob = true;
            break;
        }
    }
}

// The field type rule: a declared column keeps its declared type, widened when the values
// say otherwise (a REAL in an integer column makes it ftFloat, text in a numeric column
// ftWideString); an expression column is ftWideString when any row holds text, ftBlob for
// bytes, and ftFloat otherwise (numbers and NULL, also when there are no rows).
void TCustomADODataSet::SettleColumnTypes() {
    for (size_t i = 0; i < FColumns.size(); ++i) {
        const TColumnInfo& info = FColumns[i];
        const TFieldDef& def = FieldDefs()[static_cast<int>(i)];
        TFieldType type = def.DataType;
        int size = def.Size;
        if (!info.Declared) {
            if (info.SawBlob) type = ftBlob, size = 0;
            else if (info.SawText) type = ftWideString, size = std::max(info.MaxLength, 1);
            else type = ftFloat, size = 0;
        } else if (IsIntegerFieldType(type) || IsFloatFieldType(type) || type == ftBoolean) {
            // A declared integer column holding 1.5 in some row becomes ftFloat. One holding "abc"
            // becomes ftWideString of width 255, and text wins over a real.
            if (info.SawText) type = ftWideString, size = 255;
            else if (IsIntegerFieldType(type) && info.SawReal) type = ftFloat, size = 0;
        }
        FieldDefs().SetType(static_cast<int>(i), type, size);
    }
}

void TCustomADODataSet::FindUpdateTable() {
    // Finds the single table the result comes from. When columns come from two tables, no update
    // table is set and InternalCanModify reports false.
    FUpdateTable.clear();
    FKeyColumn.clear();
    std::string table;
    for (int i = 0; i < FieldDefs().Count(); ++i) {
        const std::string& t = FieldDefs()[i].TableName;
        if (t.empty()) continue;
        if (table.empty()) table = t;
        else if (!SameText(table, t)) return;
    }
    if (table.empty()) return;
    // The table is set even when no key column is found. LocateRow can then still find rows by
    // their values.
    FUpdateTable = table;
    TStatementLease info = FConnection->Prepare("SELECT name, type, pk FROM pragma_table_info(?1)");
    info->BindText(1, table);
    std::string key;
    int keys = 0;
    while (info->Step()) {
        if (info->ColumnInt64(2) == 0) continue;
        ++keys;
        if (SameText(info->ColumnText(1), "INTEGER")) key = std::string(info->ColumnText(0));
    }
    // A key column is used only when the table has exactly one primary key column declared INTEGER
    // and that column appears in the result. FKeyColumn is its name in the result.
    if (keys != 1 || key.empty()) return;
    for (int i = 0; i < FieldDefs().Count(); ++i)
        if (SameText(FieldDefs()[i].OriginName, key) && SameText(FieldDefs()[i].TableName, table))
            FKeyColumn = FieldDefs()[i].Name;
}

bool TCustomADODataSet::InternalCanModify() const { return !FUpdateTable.empty(); }

// The rowid of a record: known from the table read, the key column, or looked up by the
// record's values (exact comparison, one row).
int64_t TCustomADODataSet::LocateRow(const TRecord& Record) {
    // A RowId of 0 means the rowid is unknown for this record.
    if (Record.RowId != 0) return Record.RowId;
    int columns = FieldDefs().Count();
    std::vector<Variant> values = RecordCodec::GetAll(Record.Data, columns);
    if (!FKeyColumn.empty()) {
        const Variant& key = values[static_cast<size_t>(FieldDefs().IndexOf(FKeyColumn))];
        // A key value that is not an integer, such as NULL, falls through to matching by values.
        if (key.IsInteger()) return key.AsInt64();
    }
    std::string sql = "SELECT rowid FROM " + QuoteIdentifier(FUpdateTable) + " WHERE ";
    std::vector<Variant> binds;
    for (int i = 0; i < columns; ++i) {
        const TFieldDef& def = FieldDefs()[i];
        // Each table column outside blobs is compared with IS, which also matches NULL, under
        // binary collation. Columns Name and Qty give SELECT rowid FROM "T" WHERE "Name" IS ?1
        // COLLATE BINARY AND "Qty" IS ?2 COLLATE BINARY LIMIT 1.
        if (def.OriginName.empty() || IsBlobFieldType(def.DataType)) continue;
        if (!binds.empty()) sql += " AND ";
        binds.push_back(values[static_cast<size_t>(i)]);
        sql += QuoteIdentifier(def.OriginName);
        sql += " IS ?";
        sql += std::to_string(binds.size());
        sql += " COLLATE BINARY";
    }
    // With no comparable column, the row cannot be identified.
    if (binds.empty()) Error(DbText::RowNotLocated);
    sql += " LIMIT 1";
    TStatementLease stmt = FConnection->Prepare(sql);
    for (size_t i = 0; i < binds.size(); ++i) stmt->BindVariant(static_cast<int>(i) + 1, binds[i]);
    if (!stmt->Step()) Error(DbText::RowNotLocated);
    return stmt->ColumnInt64(0);
}

// Reads the stored row back (defaults, the assigned number, conversions by the column);
// expression columns keep the values of the edit buffer.
void TCustomADODataSet::ReloadRecord(TRecord& Record, int64_t RowId, const std::vector<Variant>& Values) {
    int columns = FieldDefs().Count();
    std::string sql = "SELECT ";
    // origin maps each field to its position in the SELECT, or -1. Fields [Id, Name, Total] with
    // Total an expression give SELECT "Id", "Name" and origin [0, 1, -1].
    std::vector<int> origin(static_cast<size_t>(columns), -1);
    int selected = 0;
    for (int i = 0; i < columns; ++i) {
        const TFieldDef& def = FieldDefs()[i];
        if (def.OriginName.empty()) continue;
        if (selected) sql += ", ";
        sql += QuoteIdentifier(def.OriginName);
        origin[static_cast<size_t>(i)] = selected++;
    }
    std::vector<Variant> stored = Values;
    if (selected > 0) {
        sql += " FROM " + QuoteIdentifier(FUpdateTable) + " WHERE rowid = ?1";
        TStatementLease stmt = FConnection->Prepare(sql);
        stmt->BindInt64(1, RowId);
        // When the row is not found, the record keeps the edit-buffer values.
        if (stmt->Step())
            for (int i = 0; i < columns; ++i)
                if (origin[static_cast<size_t>(i)] >= 0)
                    stored[static_cast<size_t>(i)] = stmt->ColumnValue(origin[static_cast<size_t>(i)]);
    }
    Record.Data = RecordCodec::Encode(stored);
    Record.RowId = RowId;
}

// The write and the reading back of the stored row are one transaction (a savepoint inside
// the caller's): when either is refused, nothing is stored, so a refused post never leaves
// a row the dataset does not know of.
void TCustomADODataSet::InternalPost(TRecord& Record, const std::vector<Variant>& Values,
                                     const std::vector<bool>& Changed, bool Inserting) {
    // A dataset without an update table is refused before any transaction starts.
    if (FUpdateTable.empty()) Error(DbText::NoKeyColumns);
    TADOConnection* conn = CheckConnection();
    conn->BeginTrans();
    try {
        WriteRecord(*conn, Record, Values, Changed, Inserting);
        conn->CommitTrans();
    } catch (...) {
        try {
            // Rollback errors are swallowed so that the original error reaches the caller.
            conn->RollbackTrans();
        } catch (...) {
        }
        throw;
    }
}

void TCustomADODataSet::WriteRecord(TADOConnection& Connection, TRecord& Record, const std::vector<Variant>& Values,
                                    const std::vector<bool>& Changed, bool Inserting) {
    TADOConnection* conn = &Connection;
    std::vector<int> columns;
    for (int i = 0; i < FieldDefs().Count(); ++i) {
        // Changed needs one entry per field. Only changed fields are written, and a changed
        // expression field is refused.
        if (!Changed[static_cast<size_t>(i)]) continue;
        if (FieldDefs()[i].OriginName.empty())
            Error(DbText::FieldReadOnly(FieldDefs()[i].Name));
        columns.push_back(i);
    }
    const std::string table = QuoteIdentifier(FUpdateTable);
    int64_t rowid;
    if (Inserting) {
        std::string sql = "INSERT INTO " + table;
        if (columns.empty()) {
            // An insert with nothing changed stores a row of column defaults.
            sql += " DEFAULT VALUES";
        } else {
            std::string names, marks;
            for (size_t k = 0; k < columns.size(); ++k) {
                if (k) names += ", ", marks += ", ";
                names += QuoteIdentifier(FieldDefs()[columns[k]].OriginName);
                marks += '?';
                marks += std::to_string(k + 1);
            }
            // With Name and Qty changed this gives INSERT INTO "T" ("Name", "Qty") VALUES (?1,
            // ?2).
            sql += " (" + names + ") VALUES (" + marks + ")";
        }
        TStatementLease stmt = conn->Prepare(sql);
        for (size_t k = 0; k < columns.size(); ++k)
            stmt->BindVariant(static_cast<int>(k) + 1, Values[static_cast<size_t>(columns[k])]);
        stmt->Execute();
        rowid = conn->Database().LastInsertRowid();
    } else {
        // The row is located before the check for changes, so an update with nothing changed still
        // fails when the row is gone. It then returns without reloading.
        rowid = LocateRow(Record);
        if (columns.empty()) return;
        std::string sql = "UPDATE " + table + " SET ";
        for (size_t k = 0; k < columns.size(); ++k) {
            if (k) sql += ", ";
            sql += QuoteIdentifier(FieldDefs()[columns[k]].OriginName);
            sql += " = ?";
            sql += std::to_string(k + 1);
        }
        sql += " WHERE rowid = ?";
        sql += std::to_string(columns.size() + 1);
        TStatementLease stmt = conn->Prepare(sql);
        for (size_t k = 0; k < columns.size(); ++k)
            stmt->BindVariant(static_cast<int>(k) + 1, Values[static_cast<size_t>(columns[k])]);
        stmt->BindInt64(static_cast<int>(columns.size()) + 1, rowid);
        stmt->Execute();
        // No changed row means the located row disappeared before the update.
        if (conn->Database().Changes() == 0) Error(DbText::RowNotLocated);
    }
    ReloadRecord(Record, rowid, Values);
}

void TCustomADODataSet::InternalDelete(TRecord& Record) {
    if (FUpdateTable.empty()) Error(DbText::NoKeyColumns);
    TADOConnection* conn = CheckConnection();
    // The delete runs without its own transaction. Zero changes means the row was already gone.
    int64_t rowid = LocateRow(Record);
    TStatementLease stmt = conn->Prepare("DELETE FROM " + QuoteIdentifier(FUpdateTable) + " WHERE rowid = ?1");
    stmt->BindInt64(1, rowid);
    stmt->Execute();
    if (conn->Database().Changes() == 0) Error(DbText::RowNotLocated);
}

void TCustomADODataSet::DeclareProperties(TPropertyDecl<TCustomADODataSet>& d) {
    d.Property("Connection", &TCustomADODataSet::Connection, &TCustomADODataSet::SetConnection);
    d.Property("CursorType", &TCustomADODataSet::CursorType, &TCustomADODataSet::SetCursorType)
        .Default(ctKeyset);
}

// --- TADOQuery -------------------------------------------------------------------------------

TADOQuery::TADOQuery(TComponent* AOwner)
    : TCustomADODataSet(AOwner), FSQL(std::make_unique<TStringList>()),
      FParameters(std::make_unique<TParameters>(this)) {
    // Any edit of the SQL text closes the query and refreshes the parameter list.
    FSQL->SetOnChange([this](TStringList&) { SQLChanged(); });
}

TADOQuery::~TADOQuery() {
    try {
        Close();
    } catch (...) {
    }
    // The handler is cleared so that no change of the list from here on reaches SQLChanged.
    FSQL->SetOnChange(nullptr);
}

void TADOQuery::SQLChanged() {
    Close();
    // The next Parsed call parses the new text. With ParamCheck on, the parameter list is rebuilt
    // from the names found, keeping the values of names already present.
    FParsedValid = false;
    if (!FParamCheck) return;
    std::vector<std::string> names;
    for (const TSqlParameterInfo& p : Parsed().Parameters) names.push_back(p.Name);
    FParameters->SetNames(names);
}

const TParsedSql& TADOQuery::Parsed() {
    if (!FParsedValid) {
        FParsed = ParseSqlParameters(FSQL->Text());
        FParsedValid = true;
    }
    return FParsed;
}

void TADOQuery::InternalOpen() {
    TADOConnection* conn = CheckConnection();
    // The stamp is taken before rows are read, so DataMayHaveChanged later compares against the
    // state at open.
    FOpenStamp = conn->Database().DataStamp();
    const TParsedSql& parsed = Parsed();
    TStatementLease stmt = conn->Prepare(parsed.Text);
    // A statement that yields no columns, such as an UPDATE, cannot be opened. Use ExecSQL for
    // those.
    if (stmt->ColumnCount() == 0) Error(DbText::NoResultSet);
    BindParameters(*stmt, parsed, *FParameters);
    DescribeColumns(*stmt, 0);
    // Each row is put together in one buffer and copied into the record store.
    std::string row;
    while (stmt->Step()) {
        ReadRow(*stmt, 0, row);
        // All rows are read at open, so column types are settled only once every value has been
        // seen.
        AddRecord(row, 0);
    }
    SettleColumnTypes();
    // The update table is found last because it needs the settled field definitions.
    FindUpdateTable();
}

void TADOQuery::InternalClose() {}

// The statement is only prepared, never stepped, so expression columns keep ftFloat here. No
// parameters are bound.
void TADOQuery::InternalInitFieldDefs() {
    TADOConnection* conn = CheckConnection();
    TStatementLease stmt = conn->Prepare(Parsed().Text);
    DescribeColumns(*stmt, 0);
    SettleColumnTypes();
}

int TADOQuery::ExecSQL() {
    TADOConnection* conn = CheckConnection();
    const TParsedSql& parsed = Parsed();
    {
        // The lease ends at the block's close, before Changes is read and before SchemaChanged
        // clears the cache.
        TStatementLease stmt = conn->Prepare(parsed.Text);
        BindParameters(*stmt, parsed, *FParameters);
        stmt->Execute();
    }
    FRowsAffected = conn->Database().Changes();
    // A schema statement clears cached statements and reloads the date columns.
    if (IsSchemaStatement(parsed.Text)) conn->SchemaChanged();
    return FRowsAffected;
}

void TADOQuery::DeclareProperties(TPropertyDecl<TADOQuery>& d) {
    d.Property("ParamCheck", &TADOQuery::ParamCheck, &TADOQuery::SetParamCheck).Default(true);
    d.Property("Parameters", &TADOQuery::Parameters);
    d.Property("SQL", &TADOQuery::SQL);
}

// --- TADOTable -------------------------------------------------------------------------------

TADOTable::TADOTable(TComponent* AOwner) : TCustomADODataSet(AOwner) {}

TADOTable::~TADOTable() {
    try {
        Close();
    } catch (...) {
    }
}

void TADOTable::SetTableName(const std::string& Value) {
    if (Value == FTableName) return;
    // The table cannot change while the dataset is open.
    if (Active()) Error(DbText::OpenDataSet);
    FTableName = Value;
}

namespace {
std::string PageSql(const std::string& table) {
    // Pages by rowid: ?1 is the last rowid read and ?2 the page size. The rowid is added as column
    // 0, which is why the table passes First=1 elsewhere.
    return "SELECT rowid, * FROM " + QuoteIdentifier(table) +
           " WHERE rowid > ?1 ORDER BY rowid LIMIT ?2";
}
}  // namespace

void TADOTable::InternalOpen() {
    TADOConnection* conn = CheckConnection();
    FOpenStamp = conn->Database().DataStamp();
    if (FTableName.empty()) Error(DbText::NoTableName);
    // Starting from rowid 0 makes the first page begin at the table's start.
    FLastRowId = 0;
    TStatementLease stmt = conn->Prepare(PageSql(FTableName));
    DescribeColumns(*stmt, 1);
    SetMoreToFetch(true);
    // A first page shorter than requested means the whole table is already read.
    if (!FetchPage(*stmt, FirstPage)) SetMoreToFetch(false);
    SettleColumnTypes();
    // The update table is set directly, and every fetched record carries its rowid, so LocateRow
    // never needs to match by values here.
    FUpdateTable = FTableName;
}

// Reads the next Count rows after the last one read, skipping rows this dataset appended
// meanwhile (they are in the buffer already); true when more may follow.
bool TADOTable::FetchPage(TSqliteStatement& Statement, int Count) {
    Statement.BindInt64(1, FLastRowId);
    Statement.BindInt64(2, Count);
    int read = 0;
    std::string row;
    while (Statement.Step()) {
        ++read;
        // FLastRowId also advances past skipped rows, so the next page starts after them.
        int64_t rowid = Statement.ColumnInt64(0);
        FLastRowId = rowid;
        // Rows this dataset appended itself are already buffered and are skipped. They still count
        // in read, so a page of skipped rows still reports more to come.
        if (InFetchedTail(rowid)) continue;
        ReadRow(Statement, 1, row);
        AddFetchedRecord(row, rowid);
    }
    // Reset leaves the statement ready for the cache or for the next binding.
    Statement.Reset();
    // With a page size of 100, reading 100 rows reports that more may follow, and reading 37
    // reports the end.
    return read == Count;
}

bool TADOTable::InternalFetch() {
    // Each later page leases the paging statement again, normally from the connection's cache.
    TStatementLease stmt = Connection()->Prepare(PageSql(FTableName));
    return FetchPage(*stmt, LaterPage);
}

int64_t TADOTable::InternalPendingCount() {
    TStatementLease stmt =
        Connection()->Prepare("SELECT count(*) FROM " + QuoteIdentifier(FTableName) + " WHERE rowid > ?1");
    stmt->BindInt64(1, FLastRowId);
    // Counts the rows beyond the last one fetched, less the rows this dataset appended beyond it.
    // With 10 such rows, 2 of them appended here, the result is 8.
    int64_t count = stmt->Step() ? stmt->ColumnInt64(0) : 0;
    for (int64_t rowid : TailRowIds())
        if (rowid > FLastRowId) --count;
    return count;
}

// Describes the columns from the paging query without stepping it.
void TADOTable::InternalInitFieldDefs() {
    TADOConnection* conn = CheckConnection();
    TStatementLease stmt = conn->Prepare(PageSql(FTableName));
    DescribeColumns(*stmt, 1);
    SettleColumnTypes();
}

void TADOTable::DeclareProperties(TPropertyDecl<TADOTable>& d) {
    d.Property("TableName", &TADOTable::TableName, &TADOTable::SetTableName);
}

// --- Registration ----------------------------------------------------------------------------

void RegisterDBClasses() {
    // Registration makes these classes available to GetClass, so form text naming them can be
    // read.
    RegisterClasses({TField::StaticClass(), TStringField::StaticClass(),
                     TWideStringField::StaticClass(), TSmallintField::StaticClass(),
                     TIntegerField::StaticClass(), TWordField::StaticClass(),
                     TAutoIncField::StaticClass(), TLargeintField::StaticClass(),
                     TFloatField::StaticClass(), TCurrencyField::StaticClass(),
                     TBCDField::StaticClass(), TBooleanField::StaticClass(),
                     TDateField::StaticClass(), TTimeField::StaticClass(),
                     TDateTimeField::StaticClass(), TMemoField::StaticClass(),
                     TBlobField::StaticClass(), TGraphicField::StaticClass(),
                     TDataSource::StaticClass(), TADOConnection::StaticClass(),
                     TADOQuery::StaticClass(), TADOTable::StaticClass()});
}
