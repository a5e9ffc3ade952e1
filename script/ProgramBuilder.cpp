// The program builder: intermediate document to statements, designators and expressions.
#include "script/ProgramBuilder.h"

#include "platform/rtl/ErrorTexts.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Handles.h"
#include "platform/rtl/StrUtils.h"
#include "script/ClassVariables.h"
#include "script/XMLDocument.h"

#include <utility>

namespace {

// Null-safe, case-insensitive test of an element's name.
bool Is(const TfsXMLItem* x, std::string_view name) { return x && SameText(x->Name(), name); }

// The element's "text" property, or an empty string for a null element.
std::string TextOf(const TfsXMLItem* x) { return x ? x->Prop("text") : std::string(); }

// The default value of a fresh variable of a type code.
Variant DefaultValue(uint8_t typ) {
    // Integer and class variables start at 0, Extended at 0.0, Boolean at false, and Char and
    // String at an empty string. Every other type code, Variant included, starts as an unassigned
    // Variant.
    switch (typ) {
    case tcInteger:
    case tcClass: return Variant(0);
    case tcExtended: return Variant(0.0);
    case tcBoolean: return Variant(false);
    case tcChar:
    case tcString: return Variant(std::string());
    default: return Variant();
    }
}

// Thrown inside BuildDesignator when a Variant's compile-time value decides nothing: the
// designator is then bound when it first runs.
struct NeedLateBinding {};

}  // namespace

// One element of a designator while it is being resolved.
struct TfsProgramBuilder::Step {
    // Ref is the item this step resolved to. Owned holds an item built here (the automation
    // helper) and is also what Ref then points at. Args and ArgPos run in parallel, so each
    // argument keeps its source position for error messages. ArgsGiven tells "no brackets" apart
    // from "empty brackets", which index methods need.
    TfsCustomVariable* Ref = nullptr;
    std::unique_ptr<TfsCustomVariable> Owned;
    std::vector<std::unique_ptr<TfsExpression>> Args;
    std::vector<std::string> ArgPos;
    bool ArgsGiven = false;
    bool IsOle = false;
    std::string OleName;
    std::string Pos;
    // A step with no Ref, such as an automation member, counts as a Variant.
    uint8_t Typ() const { return Ref ? Ref->Typ : uint8_t(tcVariant); }
};

// Building starts in the script's own program. The root's "types" child, when present, is the
// language's table for translating type names.
TfsProgramBuilder::TfsProgramBuilder(TfsScript& script, bool needDeclareVars, TfsXMLItem* root)
    : FScript(script), FProgram(&script), FRoot(root), FNeedDeclareVars(needDeclareVars) {
    if (root) {
        const int t = root->Find("types");
        if (t >= 0) FTypes = root->Items(t);
    }
}

TfsProgramBuilder::~TfsProgramBuilder() = default;

// Every build error is a throw; BuildProgram turns it into the script's error at FErrorPos.
void TfsProgramBuilder::Error(const std::string& message) { throw EScriptError(message); }

// Only items that carry a position move FErrorPos, so an item without one reports at the nearest
// enclosing item that had one.
void TfsProgramBuilder::Enter(const TfsXMLItem* x) {
    std::string pos = x->Prop("pos");
    if (!pos.empty()) FErrorPos = std::move(pos);
}

// With state and unit name are reset, so a second build starts clean. On success FErrorPos is
// cleared. Exception and std::exception are turned into the script's error with the last entered
// position and unit, instead of propagating.
void TfsProgramBuilder::BuildProgram() {
    FWithList.clear();
    FUnitName.clear();
    try {
        if (FRoot) BuildProgramElement(FRoot, FScript.Program());
        FErrorPos.clear();
    } catch (const Exception& e) {
        FScript.SetError(e.Message(), FErrorPos, FUnitName);
    } catch (const std::exception& e) {
        FScript.SetError(RtlText::FailureText(e), FErrorPos, FUnitName);
    }
}

// A program element: procedures and functions are declared first (so calls may come before
// their text), then every child is built as a statement.
void TfsProgramBuilder::BuildProgramElement(TfsXMLItem* x, TfsStatement* into) {
    // Declaring first lets a call placed above a procedure's text find it when the call is built.
    PreDeclare(x);
    BuildChildren(x, into);
}

// Only compound statements are searched. A procedure nested in another statement (an If block) is
// declared later, where it stands, by BuildProcBody.
void TfsProgramBuilder::PreDeclare(TfsXMLItem* x) {
    for (int i = 0; i < x->Count(); ++i) {
        TfsXMLItem* c = x->Items(i);
        if (Is(c, "procedure") || Is(c, "function")) DeclareProc(c);
        else if (Is(c, "compoundstmt")) PreDeclare(c);
    }
}

// from lets a loop skip the leading children already used as its header (variable, bounds,
// conditions).
void TfsProgramBuilder::BuildChildren(TfsXMLItem* x, TfsStatement* into, int from) {
    for (int i = from; i < x->Count(); ++i) BuildStatement(x->Items(i), into);
}

// The caller's name is replaced by its translated form, and that form is what gets stored as the
// declared type name. A name that maps to the class type code but has no script class, even
// through an ancestor, is rejected as UnknownType.
uint8_t TfsProgramBuilder::FindTypeByName(std::string& typeName) {
    typeName = TranslateTypeName(FTypes, typeName);
    const uint8_t typ = FProgram->TypeByName(typeName);
    if (typ == tcClass && !ClassForType(typeName)) Error(fsmsg::UnknownType + QuotedName(typeName));
    return typ;
}

// First the script class of that exact name. Otherwise the name is looked up as a runtime class,
// and its parent chain is walked to the first class the scripts registered.
TfsClassVariable* TfsProgramBuilder::ClassForType(const std::string& typeName) const {
    if (TfsClassVariable* c = FProgram->FindClass(typeName)) return c;
    // An object of a class the scripts do not know: its nearest registered ancestor.
    for (TClass k = GetClass(typeName); k; k = k->ClassParent())
        if (TfsClassVariable* c = FProgram->FindClass(k->ClassName())) return c;
    return nullptr;
}

// The nearest registered class of the object a value currently holds. Non-object values and
// handles that no longer resolve give null.
TfsClassVariable* TfsProgramBuilder::ClassOfObject(const Variant& value) const {
    const TObject* obj = value.IsObject() ? TObject::TryFromHandle(value.ObjectValue()) : nullptr;
    if (!obj) return nullptr;
    for (TClass k = obj->ClassType(); k; k = k->ClassParent())
        if (TfsClassVariable* c = FProgram->FindClass(k->ClassName())) return c;
    return nullptr;
}

// Null, Empty and the integer 0 all count as a nil object. Any other non-object value passes
// unchecked. An object value must be neither NilHandle nor a stale handle, and the stale-handle
// error shows the handle's number.
void TfsProgramBuilder::RequireSomeObject(const Variant& value) {
    if (value.IsNull() || value.IsEmpty() || (value.IsInteger() && value.IntValue() == 0))
        throw EInvalidHandle(RtlText::NilObject);
    if (!value.IsObject()) return;
    if (value.ObjectValue() == NilHandle) throw EInvalidHandle(RtlText::NilObject);
    if (!TObject::TryFromHandle(value.ObjectValue()))
        throw EInvalidHandle(RtlText::StaleHandle(static_cast<int64_t>(value.ObjectValue())));
}

// Type records decide, and class-to-class questions go to the current program's ClassInherits.
bool TfsProgramBuilder::Compatible(const TfsCustomVariable& target, const TfsCustomVariable& source) const {
    TfsScript* prog = FProgram;
    return AssignCompatible(target.TypeRec(), source.TypeRec(),
                            [prog](std::string_view a, std::string_view d) { return prog->ClassInherits(a, d); });
}

// `Memo1.Lines := 'a'#13#10'b'`: a text assigned to a published string list sets its lines.
bool TfsProgramBuilder::AssignsTextToStringList(const TfsDesignator& target, const TfsCustomVariable& source) const {
    // True only when the target's last element is a property helper marked IsStringList and the
    // source is a String or Char. BuildAssign then skips the type check for that assignment.
    const TfsCustomVariable* ref = target.LastRef();
    if (!ref || ref->Kind() != TfsItemKind::Helper) return false;
    const auto* helper = static_cast<const TfsCustomHelper*>(ref);
    if (helper->HelperKind() != TfsCustomHelper::hkProperty || !static_cast<const TfsPropertyHelper*>(helper)->IsStringList)
        return false;
    return source.Typ == tcString || source.Typ == tcChar;
}

// The message names the target type first, then the source, e.g. IncompatibleTypes + ": 'Integer',
// 'String'".
void TfsProgramBuilder::CheckAssign(const TfsCustomVariable& target, const TfsCustomVariable& source) {
    if (!Compatible(target, source))
        Error(std::string(fsmsg::IncompatibleTypes) + ": " + QuotedName(target.GetFullTypeName()) + ", " +
              QuotedName(source.GetFullTypeName()));
}

// A name found by Find is used as is. Otherwise, when declarations are required, it is an
// Undeclared error; if not, an implicit Variant variable is added to the current program.
TfsCustomVariable* TfsProgramBuilder::FindOrDeclare(const std::string& name) {
    if (TfsCustomVariable* item = FProgram->Find(name)) return item;
    if (FNeedDeclareVars) Error(fsmsg::Undeclared + QuotedName(name));
    auto* v = new TfsVariable(name, tcVariant, "Variant");
    FProgram->Add(v);
    return v;
}

// Every statement records its program, unit and position, and a statement that has a position is
// also registered with the script as a code line of that unit.
template <class T>
std::unique_ptr<T> TfsProgramBuilder::NewStatement(TfsXMLItem* x) {
    const std::string pos = x->Prop("pos");
    auto s = std::make_unique<T>(FProgram, FUnitName, pos);
    if (!pos.empty()) FScript.AddCodeLine(FUnitName, pos);
    return s;
}

// --- Declarations --------------------------------------------------------------------------

void TfsProgramBuilder::DeclareProc(TfsXMLItem* x) {
    // The procedure's name is its "name" child or, failing that, its first child. With neither,
    // the error names an empty identifier.
    Enter(x);
    const bool isFunction = Is(x, "function");
    const int nameAt = x->Find("name");
    TfsXMLItem* nameItem = nameAt >= 0 ? x->Items(nameAt) : (x->Count() > 0 ? x->Items(0) : nullptr);
    if (!nameItem) Error(fsmsg::Undeclared + QuotedName(""));
    Enter(nameItem);
    const std::string name = TextOf(nameItem);
    // The redeclaration check uses FindLocal, the current program only, whereas other lookups use
    // Find.
    if (FProgram->FindLocal(name)) Error(fsmsg::Redeclared + QuotedName(name));
    bool isFunc = isFunction;
    uint8_t typ = tcVariant;
    std::string typeName;
    if (isFunction) {
        const int t = x->Find("type");
        if (t >= 0) {
            Enter(x->Items(t));
            typeName = TextOf(x->Items(t));
            // "void" as written makes a procedure, also where the language's types map it.
            if (SameText(typeName, "void") || SameText(TranslateTypeName(FTypes, typeName), "void")) {
                isFunc = false;
                typeName.clear();
            } else {
                typ = FindTypeByName(typeName);
            }
        } else {
            // A function without a result type returns a Variant.
            typeName = "Variant";
        }
    }
    // The procedure's body, locals and parameters live in its own program (proc->Prog()), which
    // BuildParameters and BuildProcBody fill.
    auto* proc = new TfsProcVariable(name, typ, typeName, FProgram, isFunc);
    proc->SourcePos = x->Prop("pos");
    FProgram->Add(proc);
    const int p = x->Find("parameters");
    if (p >= 0) BuildParameters(x->Items(p), proc);
}

// A varparams marker makes only the var group right after it by-reference; the flag is cleared
// after each var group.
void TfsProgramBuilder::BuildParameters(TfsXMLItem* x, TfsProcVariable* proc) {
    bool varNext = false;
    for (int i = 0; i < x->Count(); ++i) {
        TfsXMLItem* c = x->Items(i);
        if (Is(c, "varparams")) {
            varNext = true;
        } else if (Is(c, "var")) {
            DeclareVars(c, nullptr, proc, varNext);
            varNext = false;
        }
    }
}

// A var element: each ident declares a variable (or a parameter of paramsOf); the array, init
// and type children behind a name belong to it.
void TfsProgramBuilder::DeclareVars(TfsXMLItem* x, TfsStatement* into, TfsProcVariable* paramsOf, bool varParams) {
    // typeFirst is true for C-style "int a, b" (type before the names). There, each name's array
    // and init search stops at the next name. In Pascal style "a, b: array[...]" no stop applies,
    // so every name takes the first array and init found after it.
    Enter(x);
    const int typeAt = x->Find("type");
    const int firstIdent = x->Find("ident");
    const bool typeFirst = typeAt >= 0 && firstIdent >= 0 && typeAt < firstIdent;
    bool isVar = varParams;
    for (int i = 0; i < x->Count(); ++i) {
        TfsXMLItem* c = x->Items(i);
        // A varparam marker makes this and every later name in the element a var parameter.
        if (Is(c, "varparam")) {
            isVar = true;
            continue;
        }
        if (!Is(c, "ident")) continue;
        const std::string name = TextOf(c);
        TfsXMLItem* arrayItem = nullptr;
        TfsXMLItem* initItem = nullptr;
        TfsXMLItem* typeItem = typeAt >= 0 ? x->Items(typeAt) : nullptr;
        for (int j = i + 1; j < x->Count(); ++j) {
            TfsXMLItem* d = x->Items(j);
            if (typeFirst && Is(d, "ident")) break;
            if (Is(d, "array") && !arrayItem) arrayItem = d;
            if (Is(d, "init") && !initItem) initItem = d;
        }
        Enter(c);
        // Parameters are declared in the procedure's program, variables in the current one.
        TfsScript* scope = paramsOf ? paramsOf->Prog() : FProgram;
        if (scope->FindLocal(name)) Error(fsmsg::Redeclared + QuotedName(name));
        std::string typeName = typeItem ? TextOf(typeItem) : std::string("Variant");
        if (typeItem) Enter(typeItem);
        uint8_t typ = FindTypeByName(typeName);
        // Array bounds are evaluated now, at build time, through GetValue, so they must be
        // computable before the program runs.
        Variant value = DefaultValue(typ);
        int dims = 0;
        if (arrayItem) {
            Enter(arrayItem);
            std::vector<int32_t> bounds;
            for (int k = 0; k < arrayItem->Count(); ++k) {
                TfsXMLItem* dim = arrayItem->Items(k);
                if (!Is(dim, "dim")) continue;
                Enter(dim);
                std::vector<int32_t> b;
                for (int m = 0; m < dim->Count(); ++m)
                    if (Is(dim->Items(m), "expr")) b.push_back(BuildExpression(dim->Items(m))->GetValue().AsInteger());
                // Two expressions give low and high. One expression n gives 0..n-1, so [5] makes
                // 0..4. A dim with no expression adds nothing.
                if (b.size() >= 2) {
                    bounds.push_back(b[0]);
                    bounds.push_back(b[1]);
                } else if (b.size() == 1) {
                    bounds.push_back(0);
                    bounds.push_back(b[0] - 1);
                }
            }
            // An array with no usable dims gets one dimension, 0..0. dims counts bound pairs.
            if (bounds.empty()) bounds = {0, 0};
            dims = static_cast<int>(bounds.size() / 2);
            typ = tcArray;
            // Parameters get no array value of their own; only variables are created with one.
            if (!paramsOf) value = VarArrayCreate(bounds, varVariant);
        }
        if (paramsOf) {
            // Held here until the procedure's program owns it: a default value that does not
            // build (an unknown name, a type that does not fit) throws before that.
            auto param = std::make_unique<TfsParamItem>(name, typ, typeName, initItem != nullptr, isVar);
            // A default value is built, type-checked against the parameter and evaluated once
            // here. Each call that omits it gets this stored value, through CheckArgs.
            if (initItem) {
                const int e = initItem->Find("expr");
                if (e >= 0) {
                    std::unique_ptr<TfsExpression> expr = BuildExpression(initItem->Items(e));
                    Enter(initItem);
                    CheckAssign(*param, *expr);
                    param->DefValue = expr->GetValue();
                }
            }
            // The parameter is added to the procedure's list first and its program second; release
            // happens only after both, so an exception before that frees it.
            paramsOf->AddParam(param.get(), false);
            paramsOf->Prog()->Add(param.release());
            continue;
        }
        TfsVariable* var = (typ == tcString || typ == tcChar) ? new TfsStringVariable(name, typ, typeName)
                                                               : new TfsVariable(name, typ, typeName);
        var->Value = value;
        FProgram->Add(var);
        if (arrayItem) {
            // The array's own helper carries its dims and is attached as RefItem. ApplyIndex and
            // the array fast path in BuildDesignator pick it up from there.
            auto* helper = new TfsArrayHelper(std::string(), dims, dims);
            FProgram->Add(helper);
            var->RefItem = helper;
        }
        // An initialiser becomes an assignment statement at the declaration's place in the block.
        // With no block to add to (into is null), it builds nothing.
        if (initItem && into) {
            const int e = initItem->Find("expr");
            if (e < 0) continue;
            std::unique_ptr<TfsExpression> expr = BuildExpression(initItem->Items(e));
            Enter(initItem);
            CheckAssign(*var, *expr);
            auto designator = std::make_unique<TfsVariableDesignator>(FProgram, var);
            std::unique_ptr<TfsAssignmentStmt> stmt;
            // The character Optimize returns picks a specialised assignment statement; any other
            // result gives the plain one.
            switch (expr->Optimize(var)) {
            case '+': stmt = NewStatement<TfsAssignPlusStmt>(initItem); break;
            case '-': stmt = NewStatement<TfsAssignMinusStmt>(initItem); break;
            case '*': stmt = NewStatement<TfsAssignMulStmt>(initItem); break;
            case '/': stmt = NewStatement<TfsAssignDivStmt>(initItem); break;
            default: stmt = NewStatement<TfsAssignmentStmt>(initItem); break;
            }
            stmt->SetTarget(std::move(designator), std::move(expr));
            into->Add(std::move(stmt));
        }
    }
}

// A const element without a name or an expression declares nothing. The value is computed once
// now, and the constant takes the expression's type and is read-only.
void TfsProgramBuilder::BuildConst(TfsXMLItem* x) {
    Enter(x);
    TfsXMLItem* ident = x->Count() > 0 ? x->Items(0) : nullptr;
    const int e = x->Find("expr");
    if (!ident || e < 0) return;
    Enter(ident);
    const std::string name = TextOf(ident);
    if (FProgram->FindLocal(name)) Error(fsmsg::Redeclared + QuotedName(name));
    std::unique_ptr<TfsExpression> expr = BuildExpression(x->Items(e));
    auto* c = new TfsVariable(name, expr->Typ, expr->TypeName);
    c->Value = expr->GetValue();
    c->IsReadOnly = true;
    FProgram->Add(c);
}

// If the name is found but is not a procedure, no body is built. While the body builds, FProgram
// is the procedure's program so its locals and parameters resolve; it is put back on both the
// normal and the throwing path.
void TfsProgramBuilder::BuildProcBody(TfsXMLItem* x) {
    const int nameAt = x->Find("name");
    TfsXMLItem* nameItem = nameAt >= 0 ? x->Items(nameAt) : (x->Count() > 0 ? x->Items(0) : nullptr);
    TfsCustomVariable* item = FProgram->FindLocal(TextOf(nameItem));
    // A procedure inside a statement (a Sub in an If block) was not seen by the pre-declaration
    // pass: it is declared where it stands, not dropped.
    if (!item) {
        DeclareProc(x);
        item = FProgram->FindLocal(TextOf(nameItem));
    }
    if (!item || item->Kind() != TfsItemKind::Proc) return;
    auto* proc = static_cast<TfsProcVariable*>(item);
    TfsScript* saved = FProgram;
    FProgram = proc->Prog();
    try {
        BuildProgramElement(x, proc->Prog()->Program());
    } catch (...) {
        FProgram = saved;
        throw;
    }
    FProgram = saved;
}

// --- Statements ----------------------------------------------------------------------------

void TfsProgramBuilder::BuildStatement(TfsXMLItem* x, TfsStatement* into) {
    // Dispatch is by case-insensitive element name; unknown elements fall through and build
    // nothing.
    const std::string& n = x->Name();
    if (SameText(n, "assignstmt")) BuildAssign(x, into);
    else if (SameText(n, "callstmt")) BuildCall(x, into, TMode::Normal);
    else if (SameText(n, "ifstmt")) BuildIf(x, into);
    else if (SameText(n, "casestmt")) BuildCase(x, into);
    else if (SameText(n, "forstmt")) BuildFor(x, into);
    else if (SameText(n, "vbforstmt")) BuildVbFor(x, into);
    else if (SameText(n, "cppforstmt")) BuildCppFor(x, into);
    else if (SameText(n, "whilestmt")) BuildWhile(x, into);
    else if (SameText(n, "repeatstmt")) BuildRepeat(x, into);
    else if (SameText(n, "trystmt")) BuildTry(x, into);
    else if (SameText(n, "break")) into->Add(NewStatement<TfsBreakStmt>(x));
    else if (SameText(n, "continue")) into->Add(NewStatement<TfsContinueStmt>(x));
    else if (SameText(n, "exit")) into->Add(NewStatement<TfsExitStmt>(x));
    else if (SameText(n, "return")) BuildReturn(x, into);
    else if (SameText(n, "with")) BuildWith(x, into);
    else if (SameText(n, "delete")) BuildCall(x, into, TMode::Delete);
    else if (SameText(n, "compoundstmt")) BuildChildren(x, into);
    else if (SameText(n, "uses")) BuildUses(x, into);
    else if (SameText(n, "var")) DeclareVars(x, into, nullptr, false);
    else if (SameText(n, "const")) BuildConst(x);
    else if (SameText(n, "procedure") || SameText(n, "function")) BuildProcBody(x);
    // Anything else (empty statements, the copied types, headers) builds nothing.
}

void TfsProgramBuilder::BuildAssign(TfsXMLItem* x, TfsStatement* into) {
    Enter(x);
    // An assignment with fewer than two children (target and value) builds nothing.
    if (x->Count() < 2) return;
    std::unique_ptr<TfsDesignator> target = BuildDesignator(x->Items(0));
    char op = 0;
    // The first character of the modificator picks the operator, so "+=" gives '+'.
    const int m = x->Find("modificator");
    if (m >= 0) {
        const std::string text = TextOf(x->Items(m));
        op = text.empty() ? 0 : text[0];
    }
    int e = -1;
    // Searched from the end and never at index 0, which is the target.
    for (int i = x->Count() - 1; i > 0 && e < 0; --i)
        if (Is(x->Items(i), "expr")) e = i;
    if (e < 0) return;
    std::unique_ptr<TfsExpression> expr = BuildExpression(x->Items(e));
    Enter(x);
    // Enter(x) puts the error position back on the statement after the expression moved it.
    if (target->IsReadOnly) Error(fsmsg::LeftSideReadOnly);
    if (!AssignsTextToStringList(*target, *expr)) CheckAssign(*target, *expr);
    // Only without an explicit modificator, and only for a plain variable target, may Optimize
    // choose the operator.
    if (!op && target->DesignatorKind() == TfsDesignator::dkVariable)
        op = expr->Optimize(static_cast<TfsVariableDesignator*>(target.get())->Variable());
    std::unique_ptr<TfsAssignmentStmt> stmt;
    switch (op) {
    case '+': stmt = NewStatement<TfsAssignPlusStmt>(x); break;
    case '-': stmt = NewStatement<TfsAssignMinusStmt>(x); break;
    case '*': stmt = NewStatement<TfsAssignMulStmt>(x); break;
    case '/': stmt = NewStatement<TfsAssignDivStmt>(x); break;
    default: stmt = NewStatement<TfsAssignmentStmt>(x); break;
    }
    stmt->SetTarget(std::move(target), std::move(expr));
    into->Add(std::move(stmt));
}

// Serves both call statements and delete, which differ only in the mode passed to BuildDesignator.
void TfsProgramBuilder::BuildCall(TfsXMLItem* x, TfsStatement* into, TMode mode) {
    Enter(x);
    const int d = x->Find("dsgn");
    if (d < 0) return;
    std::unique_ptr<TfsDesignator> designator = BuildDesignator(x->Items(d), mode);
    const int m = x->Find("modificator");
    std::unique_ptr<TfsCallStmt> stmt;
    // v++ and v-- on a plain variable count it in place.
    TfsCustomVariable* plain = nullptr;
    // A modificator (v++ / v--) on a writable variable or parameter becomes an increment
    // statement; anything else stays a general call.
    if (m >= 0 && designator->DesignatorKind() == TfsDesignator::dkVariable) {
        TfsCustomVariable* v = static_cast<TfsVariableDesignator*>(designator.get())->Variable();
        if ((v->Kind() == TfsItemKind::Variable || v->Kind() == TfsItemKind::Param) && !v->IsReadOnly) plain = v;
    }
    if (plain) {
        auto inc = NewStatement<TfsIncrementStmt>(x);
        inc->Variable = plain;
        // Any text other than exactly "-" counts up.
        inc->Down = TextOf(x->Items(m)) == "-";
        stmt = std::move(inc);
    } else {
        stmt = NewStatement<TfsCallStmt>(x);
    }
    stmt->Designator = std::move(designator);
    // The modificator is kept on both statement kinds, and either kind rejects a read-only target.
    if (m >= 0) {
        stmt->Modificator = TextOf(x->Items(m));
        Enter(x);
        if (stmt->Designator->IsReadOnly) Error(fsmsg::LeftSideReadOnly);
    }
    // A call used as a statement discards its result.
    stmt->Designator->NeedResult = false;
    into->Add(std::move(stmt));
}

void TfsProgramBuilder::BuildIf(TfsXMLItem* x, TfsStatement* into) {
    Enter(x);
    auto stmt = NewStatement<TfsIfStmt>(x);
    if (x->Count() < 1) return;
    stmt->Condition = BuildExpression(x->Items(0));
    for (int i = 1; i < x->Count(); ++i) {
        TfsXMLItem* c = x->Items(i);
        // Then-statements go straight into the If statement itself; else-statements go into its
        // ElseStmt block.
        if (Is(c, "thenstmt")) BuildChildren(c, stmt.get());
        else if (Is(c, "elsestmt")) BuildChildren(c, stmt->ElseStmt.get());
    }
    into->Add(std::move(stmt));
}

void TfsProgramBuilder::BuildCase(TfsXMLItem* x, TfsStatement* into) {
    Enter(x);
    if (x->Count() < 1) return;
    auto stmt = NewStatement<TfsCaseStmt>(x);
    stmt->Condition = BuildExpression(x->Items(0));
    for (int i = 1; i < x->Count(); ++i) {
        TfsXMLItem* c = x->Items(i);
        // A non-selector child counts as the else branch only when it is the last child; in any
        // other place it is ignored.
        if (!Is(c, "caseselector")) {
            if (i == x->Count() - 1) BuildStatement(c, stmt->ElseStmt.get());
            continue;
        }
        Enter(c);
        auto selector = std::make_unique<TfsCaseSelector>(FProgram, FUnitName, c->Prop("pos"));
        const int s = c->Find("set");
        // A selector without a set is dropped with its statements.
        if (s < 0) continue;
        selector->SetExpression = BuildSet(c->Items(s));
        // A branch without a statement ("1: ;") still owns its labels.
        for (int k = s + 1; k < c->Count(); ++k) BuildStatement(c->Items(k), selector.get());
        stmt->Add(std::move(selector));
    }
    into->Add(std::move(stmt));
}

TfsCustomVariable* TfsProgramBuilder::LoopVariable(TfsXMLItem* ident) {
    Enter(ident);
    // The variable is declared implicitly when the script allows it. It must be a plain Integer,
    // Extended or Variant variable and writable.
    TfsCustomVariable* v = FindOrDeclare(TextOf(ident));
    if (!v->IsPlainVariable() || (v->Typ != tcInteger && v->Typ != tcExtended && v->Typ != tcVariant))
        Error(fsmsg::ForLoopVariable);
    if (v->IsReadOnly) Error(fsmsg::LeftSideReadOnly);
    return v;
}

void TfsProgramBuilder::BuildFor(TfsXMLItem* x, TfsStatement* into) {
    Enter(x);
    // Needs at least variable, start and end; any part missing leaves the loop out.
    if (x->Count() < 3) return;
    auto stmt = NewStatement<TfsForStmt>(x);
    stmt->Variable = LoopVariable(x->Items(0));
    int i = 1;
    stmt->BeginValue = BuildExpression(x->Items(i++));
    // Points errors from the start value's check at that expression, not at the loop.
    Enter(x->Items(1));
    CheckAssign(*stmt->Variable, *stmt->BeginValue);
    if (i < x->Count() && Is(x->Items(i), "downto")) {
        stmt->Down = true;
        ++i;
    }
    if (i >= x->Count()) return;
    TfsXMLItem* endItem = x->Items(i++);
    stmt->EndValue = BuildExpression(endItem);
    Enter(endItem);
    CheckAssign(*stmt->Variable, *stmt->EndValue);
    // Children after the end value are the body. Finish runs only once every part is set.
    BuildChildren(x, stmt.get(), i);
    stmt->Finish();
    into->Add(std::move(stmt));
}

void TfsProgramBuilder::BuildVbFor(TfsXMLItem* x, TfsStatement* into) {
    Enter(x);
    if (x->Count() < 3) return;
    auto stmt = NewStatement<TfsVbForStmt>(x);
    stmt->Variable = LoopVariable(x->Items(0));
    std::vector<TfsXMLItem*> exprs;
    int i = 1;
    while (i < x->Count() && Is(x->Items(i), "expr") && exprs.size() < 3) exprs.push_back(x->Items(i++));
    if (exprs.size() < 2) return;
    stmt->BeginValue = BuildExpression(exprs[0]);
    Enter(exprs[0]);
    CheckAssign(*stmt->Variable, *stmt->BeginValue);
    stmt->EndValue = BuildExpression(exprs[1]);
    Enter(exprs[1]);
    CheckAssign(*stmt->Variable, *stmt->EndValue);
    if (exprs.size() == 3) stmt->Step = BuildExpression(exprs[2]);
    BuildChildren(x, stmt.get(), i);
    into->Add(std::move(stmt));
}

// for (init; condition; step) body: the body is the last child and the step the one before
// it, so any number of initialisers may come first.
void TfsProgramBuilder::BuildCppFor(TfsXMLItem* x, TfsStatement* into) {
    Enter(x);
    const int n = x->Count();
    if (n < 1) return;
    auto stmt = NewStatement<TfsCppForStmt>(x);
    int cond = -1;
    for (int i = 0; i < n - 1; ++i)
        if (Is(x->Items(i), "expr")) cond = i;
    // cond is the last expression before the body, and the step follows it. Children [decl, expr,
    // assign, body] give init 0, cond 1, step 2, body 3. Without an expression, [a, b, body] gives
    // init 0 and step 1, and [a, body] gives init 0 and no step.
    const int stepAt = cond >= 0 ? cond + 1 : (n >= 3 ? n - 2 : -1);
    const int initEnd = cond >= 0 ? cond : (stepAt >= 0 ? stepAt : n - 1);
    for (int i = 0; i < initEnd; ++i) BuildStatement(x->Items(i), stmt->FirstStmt.get());
    if (cond >= 0) stmt->Expression = BuildExpression(x->Items(cond));
    for (int i = stepAt; i >= 0 && i < n - 1; ++i) BuildStatement(x->Items(i), stmt->SecondStmt.get());
    if (n >= 2 || cond < 0) BuildStatement(x->Items(n - 1), stmt.get());
    // Called after init, condition, step and body are all in place.
    stmt->FindCounter();
    into->Add(std::move(stmt));
}

void TfsProgramBuilder::BuildWhile(TfsXMLItem* x, TfsStatement* into) {
    Enter(x);
    if (x->Count() < 1) return;
    auto stmt = NewStatement<TfsWhileStmt>(x);
    // The first child is the condition; every later child is the body.
    stmt->Condition = BuildExpression(x->Items(0));
    BuildChildren(x, stmt.get(), 1);
    into->Add(std::move(stmt));
}

void TfsProgramBuilder::BuildRepeat(TfsXMLItem* x, TfsStatement* into) {
    Enter(x);
    int last = x->Count() - 1;
    if (last < 0) return;
    auto stmt = NewStatement<TfsRepeatStmt>(x);
    // A trailing inverse marker is consumed before the condition, which is then the last remaining
    // child.
    if (Is(x->Items(last), "inverse")) {
        stmt->InverseCondition = true;
        --last;
    }
    if (last < 0) return;
    for (int i = 0; i < last; ++i) BuildStatement(x->Items(i), stmt.get());
    stmt->Condition = BuildExpression(x->Items(last));
    into->Add(std::move(stmt));
}

void TfsProgramBuilder::BuildTry(TfsXMLItem* x, TfsStatement* into) {
    Enter(x);
    auto stmt = NewStatement<TfsTryStmt>(x);
    for (int i = 0; i < x->Count(); ++i) {
        TfsXMLItem* c = x->Items(i);
        // Except and finally children both go into ExceptStmt; only IsExcept tells the two kinds
        // apart. All other children form the protected block.
        if (Is(c, "exceptstmt")) {
            stmt->IsExcept = true;
            BuildChildren(c, stmt->ExceptStmt.get());
        } else if (Is(c, "finallystmt")) {
            BuildChildren(c, stmt->ExceptStmt.get());
        } else {
            BuildStatement(c, stmt.get());
        }
    }
    into->Add(std::move(stmt));
}

void TfsProgramBuilder::BuildReturn(TfsXMLItem* x, TfsStatement* into) {
    Enter(x);
    const int e = x->Find("expr");
    if (e >= 0) {
        // A return with a value assigns it to Result, implicitly declared where allowed. Result
        // must be a plain writable variable. A bare return becomes an exit statement.
        TfsCustomVariable* result = FindOrDeclare("Result");
        std::unique_ptr<TfsExpression> expr = BuildExpression(x->Items(e));
        Enter(x);
        if (result->IsReadOnly || !result->IsPlainVariable()) Error(fsmsg::LeftSideReadOnly);
        CheckAssign(*result, *expr);
        auto stmt = NewStatement<TfsReturnStmt>(x);
        stmt->SetTarget(std::make_unique<TfsVariableDesignator>(FProgram, result), std::move(expr));
        into->Add(std::move(stmt));
        return;
    }
    into->Add(NewStatement<TfsExitStmt>(x));
}

// with d1, d2 do body: each designator's value goes into a hidden variable named by the
// smallest free number; names in the body are looked up as members of those first.
void TfsProgramBuilder::BuildWith(TfsXMLItem* x, TfsStatement* into) {
    Enter(x);
    const size_t saved = FWithList.size();
    // Every child but the last is a candidate with object; the last child is the body.
    for (int i = 0; i + 1 < x->Count(); ++i) {
        TfsXMLItem* c = x->Items(i);
        if (!Is(c, "dsgn")) continue;
        std::unique_ptr<TfsDesignator> d = BuildDesignator(c);
        Enter(c);
        // Only class or Variant values can open a with.
        if (d->Typ != tcClass && d->Typ != tcVariant) Error(fsmsg::TypeRequired);
        std::string name;
        // Hidden variables are named "0", "1" and so on, taking the smallest name not local and
        // not used by an enclosing with. Inside a with that already holds "0", the next gets "1".
        for (int k = 0;; ++k) {
            name = IntToStr(k);
            bool used = FProgram->FindLocal(name) != nullptr;
            for (const WithEntry& w : FWithList) used = used || w.Name == name;
            if (!used) break;
        }
        auto* var = new TfsVariable(name, d->Typ, d->TypeName);
        FProgram->Add(var);
        auto stmt = NewStatement<TfsWithStmt>(x);
        stmt->Designator = std::move(d);
        stmt->Variable = var;
        // Each with object is evaluated by its own statement, in order, before the body's
        // statement.
        into->Add(std::move(stmt));
        FWithList.push_back({name, var});
    }
    try {
        if (x->Count() > 0) BuildStatement(x->Items(x->Count() - 1), into);
    } catch (...) {
        // The list goes back to its outer length on both exits, so names after this with no longer
        // see its objects; the hidden variables stay declared.
        FWithList.resize(saved);
        throw;
    }
    FWithList.resize(saved);
}

void TfsProgramBuilder::BuildUses(TfsXMLItem* x, TfsStatement* into) {
    const std::string saved = FUnitName;
    TfsXMLItem* savedTypes = FTypes;
    // A host handler, when set, may supply the unit's intermediate text, which is loaded as one
    // program. Otherwise the element's own children are the unit's programs.
    FUnitName = x->Prop("unit");
    std::string ilText;
    if (FScript.OnGetILUnit) FScript.OnGetILUnit(&FScript, FUnitName, ilText);
    TfsXMLDocument doc;
    std::vector<TfsXMLItem*> programs;
    if (!ilText.empty()) {
        doc.LoadFromString(ilText);
        programs.push_back(doc.Root());
    } else {
        for (int i = 0; i < x->Count(); ++i) programs.push_back(x->Items(i));
    }
    for (TfsXMLItem* p : programs) {
        const int t = p->Find("types");
        // Each program uses its own types table when it has one, else the one in force outside.
        FTypes = t >= 0 ? p->Items(t) : savedTypes;
        BuildProgramElement(p, into);
    }
    FTypes = savedTypes;
    FUnitName = saved;
}

// --- Expressions ---------------------------------------------------------------------------

std::unique_ptr<TfsExpression> TfsProgramBuilder::BuildExpression(TfsXMLItem* x) {
    Enter(x);
    auto e = std::make_unique<TfsExpression>(FProgram);
    e->SetSourcePos(x->Prop("pos"));
    AddExprItems(*e, x);
    // Finalize reports the position of a type clash, or an empty string when there is none; that
    // position becomes the error's.
    const std::string errorPos = e->Finalize();
    if (!errorPos.empty()) {
        FErrorPos = errorPos;
        Error(fsmsg::IncompatibleTypes);
    }
    return e;
}

void TfsProgramBuilder::AddExprItems(TfsExpression& e, TfsXMLItem* x) {
    for (int i = 0; i < x->Count(); ++i) {
        TfsXMLItem* c = x->Items(i);
        // Each child's position is set before it is added, so expression errors point at that
        // child.
        e.SetSourcePos(c->Prop("pos"));
        if (Is(c, "op")) {
            e.AddOperator(TextOf(c));
        } else if (Is(c, "number") || Is(c, "string")) {
            Enter(c);
            e.AddConst(ParseValue(TextOf(c)));
        } else if (Is(c, "dsgn")) {
            e.AddDesignator(BuildDesignator(c));
        } else if (Is(c, "set")) {
            e.AddSet(BuildSet(c));
        } else if (Is(c, "new")) {
            const int d = c->Find("dsgn");
            if (d >= 0) e.AddDesignator(BuildDesignator(c->Items(d), TMode::New));
        } else if (Is(c, "expr")) {
            // A nested expression's items are added to the same expression.
            AddExprItems(e, c);
        }
    }
}

std::unique_ptr<TfsSetExpression> TfsProgramBuilder::BuildSet(TfsXMLItem* x) {
    Enter(x);
    auto set = std::make_unique<TfsSetExpression>();
    for (int i = 0; i < x->Count(); ++i) {
        TfsXMLItem* c = x->Items(i);
        // A range marker adds a null item in its place among the expressions.
        if (Is(c, "expr")) set->AddItem(BuildExpression(c));
        else if (Is(c, "range")) set->AddItem(nullptr);
    }
    return set;
}

// A one-constant expression; CheckArgs uses it to supply parameter defaults.
std::unique_ptr<TfsExpression> TfsProgramBuilder::ConstExpression(const Variant& value) {
    auto e = std::make_unique<TfsExpression>(FProgram);
    e->AddConst(value);
    e->Finalize();
    return e;
}

// --- Designators ---------------------------------------------------------------------------

namespace {
// True when the with object's value has a member of that name: a registered class member of
// an object, or a name an automation object knows.
bool HasMember(TfsScript* prog, const Variant& value, const std::string& name) {
    // An automation object answers through GetIDsOfNames. For an object, the nearest registered
    // class in its chain answers, and the walk stops there, even when that class has no member of
    // the name.
    if (value.IsDispatch()) {
        int32_t id;
        return value.DispatchValue()->GetIDsOfNames(name, id) == S_OK;
    }
    const TObject* obj = value.IsObject() ? TObject::TryFromHandle(value.ObjectValue()) : nullptr;
    for (TClass k = obj ? obj->ClassType() : nullptr; k; k = k->ClassParent())
        if (TfsClassVariable* c = prog->FindClass(k->ClassName())) return c->Find(name) != nullptr;
    return false;
}
}  // namespace

// A copy of the element, bound when it first runs (inside a with over a Variant, to a member
// of the with object's value when it has one).
std::unique_ptr<TfsDesignator> TfsProgramBuilder::LateDesignator(TfsXMLItem* x) {
    // The element, types table, with names and unit are copied so the designator can be rebuilt
    // later (BindLate) without this builder or its document. Until then it is a writable Variant.
    auto late = std::make_unique<TfsLateSource>();
    late->Element = std::make_unique<TfsXMLItem>();
    late->Element->Assign(x);
    for (const WithEntry& w : FWithList) late->WithNames.push_back(w.Name);
    if (FTypes) {
        late->Types = std::make_unique<TfsXMLItem>();
        late->Types->Assign(FTypes);
    }
    late->UnitName = FUnitName;
    late->NeedDeclareVars = FNeedDeclareVars;
    auto d = std::make_unique<TfsDesignator>(FProgram);
    d->Typ = tcVariant;
    d->IsReadOnly = false;
    d->SetLateSource(std::move(late));
    return d;
}

// Argument counts and types of a step; missing trailing arguments take the defaults.
void TfsProgramBuilder::CheckArgs(Step& step) {
    // An automation step only records its argument count. Otherwise fewer than RequiredCount
    // arguments or more than Count are errors, and each given argument must fit its parameter; a
    // var parameter refuses read-only ones. Trailing gaps take defaults: Count 3 with 2 given adds
    // parameter 2's DefValue.
    if (step.IsOle) {
        step.Owned = std::make_unique<TfsOLEHelper>(step.OleName, static_cast<int>(step.Args.size()));
        step.Ref = step.Owned.get();
        return;
    }
    TfsCustomVariable* ref = step.Ref;
    const int count = ref->Count();
    const int given = static_cast<int>(step.Args.size());
    if (count == 0 && given == 0) return;
    if (!step.Pos.empty()) FErrorPos = step.Pos;
    if (given < ref->RequiredCount()) Error(fsmsg::NotEnoughParams);
    if (given > count) Error(fsmsg::TooManyParams);
    for (int i = 0; i < given; ++i) {
        TfsParamItem* p = ref->Params(i);
        if (!step.ArgPos[static_cast<size_t>(i)].empty()) FErrorPos = step.ArgPos[static_cast<size_t>(i)];
        CheckAssign(*p, *step.Args[static_cast<size_t>(i)]);
        if (p->IsVarParam && step.Args[static_cast<size_t>(i)]->IsReadOnly) Error(fsmsg::LeftSideReadOnly);
    }
    for (int i = given; i < count; ++i) step.Args.push_back(ConstExpression(ref->Params(i)->DefValue));
}

void TfsProgramBuilder::ApplyIndex(std::vector<Step>& steps, std::vector<std::unique_ptr<TfsExpression>> index,
                                   std::vector<std::string> positions, TfsXMLItem* x) {
    Step& last = steps.back();
    auto take = [&](Step& s) {
        for (size_t k = 0; k < index.size(); ++k) {
            s.ArgPos.push_back(positions[k]);
            s.Args.push_back(std::move(index[k]));
        }
        s.ArgsGiven = true;
    };
    // Indexing an automation step, or an index method still lacking arguments, supplies that
    // step's arguments; no new step is made.
    if (last.IsOle) {
        take(last);
        return;
    }
    TfsCustomVariable* ref = last.Ref;
    if (ref->Kind() == TfsItemKind::Helper && static_cast<TfsCustomHelper*>(ref)->HelperKind() == TfsCustomHelper::hkMethod &&
        static_cast<TfsMethodHelper*>(ref)->IndexMethod && !last.ArgsGiven) {
        take(last);
        return;
    }
    // Otherwise the last step's own arguments are final, and the index applies to its value,
    // resolved by type into a new step.
    CheckArgs(last);
    Step next;
    next.Pos = x->Prop("pos");
    switch (last.Typ()) {
    case tcVariant: {
        // A Variant's value is known at build time only for a plain variable. Arrays (and, when
        // binding late, anything neither string nor object) use __ArrayHelper, and strings use
        // __StringHelper. An object uses the first default property up its ancestors, and any
        // other value waits for late binding.
        const Variant v = ref->IsPlainVariable() ? ref->Value : Variant::Null();
        if (v.IsArray() || (FLateMode && !v.IsString() && !v.IsObject())) next.Ref = FProgram->Find("__ArrayHelper");
        else if (v.IsString()) next.Ref = FProgram->Find("__StringHelper");
        else if (TfsClassVariable* cls = ClassOfObject(v)) {
            TfsMethodHelper* def = nullptr;
            for (TfsClassVariable* c = cls; c && !def; c = c->Ancestor().empty() ? nullptr : FProgram->FindClass(c->Ancestor()))
                def = c->DefProperty();
            if (!def) Error(Format(fsmsg::NoDefaultProperty, {cls->Name}));
            next.Ref = def;
        } else {
            throw NeedLateBinding();
        }
        break;
    }
    case tcChar:
    case tcString: next.Ref = FProgram->Find("__StringHelper"); break;
    case tcClass: {
        TfsClassVariable* cls = ClassForType(ref->TypeName);
        TfsMethodHelper* def = nullptr;
        // The default property is looked for in the class and then each ancestor; the error names
        // the class, or the type name when no class is found.
        for (TfsClassVariable* c = cls; c && !def; c = c->Ancestor().empty() ? nullptr : FProgram->FindClass(c->Ancestor()))
            def = c->DefProperty();
        if (!def) Error(Format(fsmsg::NoDefaultProperty, {cls ? cls->Name : ref->TypeName}));
        next.Ref = def;
        break;
    }
    case tcArray:
        // An array declared with bounds uses its own helper; other arrays use the generic one.
        next.Ref = ref->RefItem ? ref->RefItem : FProgram->Find("__ArrayHelper");
        break;
    default: Error(fsmsg::ArrayRequired);
    }
    // Helpers found by name may be absent from the program, which also gives ArrayRequired.
    if (!next.Ref) Error(fsmsg::ArrayRequired);
    take(next);
    steps.push_back(std::move(next));
}

std::unique_ptr<TfsDesignator> TfsProgramBuilder::BuildDesignator(TfsXMLItem* x, TMode mode) {
    Enter(x);
    const int n = x->Count();
    int i = 0;
    // Address-of: exactly one name, which becomes the designator's text.
    if (n > 0 && Is(x->Items(0), "addr")) {
        if (n != 2 || !Is(x->Items(1), "node")) Error(fsmsg::VariableRequired);
        auto* text = new TfsStringVariable(std::string(), tcString, "String");
        text->Value = Variant(TextOf(x->Items(1)));
        text->IsReadOnly = true;
        auto d = std::make_unique<TfsVariableDesignator>(FProgram, text);
        d->FOwned.reset(text);
        return d;
    }
    // A designator must start with a name node.
    if (n == 0 || !Is(x->Items(0), "node")) Error(fsmsg::Undeclared + QuotedName(""));
    TfsXMLItem* first = x->Items(i++);
    Enter(first);
    const std::string firstName = TextOf(first);

    std::vector<Step> steps;
    // The with objects first, innermost first. A with over a Variant decides when it runs:
    // the name is the with object's member when its value has one.
    const bool skipWith = std::exchange(FSkipWithOnce, false);
    // The innermost with is tried first, and the search stops at the first with whose object has
    // the member.
    for (auto w = FWithList.rbegin(); w != FWithList.rend() && steps.empty() && !skipWith; ++w) {
        // A Variant with object is decided when the designator first runs. When binding late, a
        // member of its current value is rebuilt with the hidden variable's name node in front, so
        // for hidden variable "0", Caption is resolved as member Caption of "0".
        if (w->Variable->Typ == tcVariant) {
            if (!FLateMode) return LateDesignator(x);
            if (!HasMember(FProgram, w->Variable->Value, firstName)) continue;
            TfsXMLItem prefixed;
            prefixed.Assign(x);
            auto* node = new TfsXMLItem();
            node->SetName("node");
            node->SetText("text=\"" + StrToXML(w->Name) + "\" pos=\"" + first->Prop("pos") + "\"");
            prefixed.InsertItem(0, node);
            FSkipWithOnce = true;
            return BuildDesignator(&prefixed, mode);
        }
        // A class-typed with contributes two steps: the hidden variable and then the member.
        TfsClassVariable* cls = ClassForType(w->Variable->TypeName);
        TfsCustomHelper* member = cls ? cls->Find(firstName) : nullptr;
        if (!member) continue;
        Step with;
        with.Ref = w->Variable;
        steps.push_back(std::move(with));
        Step m;
        m.Ref = member;
        m.Pos = first->Prop("pos");
        steps.push_back(std::move(m));
    }
    // No with object claimed the name, so ordinary lookup (or implicit declaration) applies.
    if (steps.empty()) {
        Step s;
        s.Ref = FindOrDeclare(firstName);
        s.Pos = first->Prop("pos");
        steps.push_back(std::move(s));
    }
    if (mode == TMode::New) {
        // For new, the name must be a class and Create is appended. The arguments that follow
        // attach to Create, as they go to the last step.
        if (steps.back().Ref->Kind() != TfsItemKind::Class) Error(fsmsg::TypeRequired);
        CheckArgs(steps.back());
        TfsCustomHelper* create = static_cast<TfsClassVariable*>(steps.back().Ref)->Find("Create");
        if (!create) Error(fsmsg::Undeclared + QuotedName("Create"));
        Step c;
        c.Ref = create;
        steps.push_back(std::move(c));
    }

    try {
        while (i < n) {
            TfsXMLItem* c = x->Items(i);
            if (Is(c, "expr")) {
                Step& last = steps.back();
                // Expressions directly behind a step are its arguments.
                while (i < n && Is(x->Items(i), "expr")) {
                    last.ArgPos.push_back(x->Items(i)->Prop("pos"));
                    last.Args.push_back(BuildExpression(x->Items(i)));
                    ++i;
                }
                last.ArgsGiven = true;
                continue;
            }
            ++i;
            if (!Is(c, "node")) continue;
            Enter(c);
            const std::string text = TextOf(c);
            // "[" collects the expressions behind it as one index.
            if (text == "[") {
                std::vector<std::unique_ptr<TfsExpression>> index;
                std::vector<std::string> positions;
                while (i < n && Is(x->Items(i), "expr")) {
                    positions.push_back(x->Items(i)->Prop("pos"));
                    index.push_back(BuildExpression(x->Items(i)));
                    ++i;
                }
                Enter(c);
                ApplyIndex(steps, std::move(index), std::move(positions), c);
                continue;
            }
            Step& last = steps.back();
            TfsCustomVariable* ref = last.Ref;
            Step next;
            next.Pos = c->Prop("pos");
            // An index method cannot be followed by a member before it gets its index.
            if (!last.IsOle && ref->Kind() == TfsItemKind::Helper &&
                static_cast<TfsCustomHelper*>(ref)->HelperKind() == TfsCustomHelper::hkMethod &&
                static_cast<TfsMethodHelper*>(ref)->IndexMethod && !last.ArgsGiven)
                Error(fsmsg::IndexRequired);
            // Once a step is automation, every later member is resolved by name at run time.
            if (last.IsOle) {
                next.IsOle = true;
                next.OleName = text;
            } else {
                switch (last.Typ()) {
                case tcVariant: {
                    const Variant v = ref->IsPlainVariable() ? ref->Value : Variant::Null();
                    // Automation is used for a dispatch value, or, when binding late, for any
                    // value other than an array, a string or a registered object. A non-dispatch
                    // value must then be a live object. A registered object resolves the member
                    // through its class, and an unknown value defers binding.
                    if (v.IsDispatch() || (FLateMode && !v.IsArray() && !v.IsString() && !ClassOfObject(v))) {
                        if (!v.IsDispatch()) RequireSomeObject(v);
                        next.IsOle = true;
                        next.OleName = text;
                    } else if (v.IsArray()) {
                        Error(fsmsg::IndexRequired);
                    } else if (v.IsString()) {
                        Error(fsmsg::StringHasNoMembers);
                    } else if (TfsClassVariable* cls = ClassOfObject(v)) {
                        next.Ref = cls->Find(text);
                        if (!next.Ref) Error(fsmsg::Undeclared + QuotedName(text));
                    } else {
                        throw NeedLateBinding();
                    }
                    break;
                }
                case tcChar:
                // Error always throws, so this case never falls into tcClass.
                case tcString: Error(fsmsg::StringHasNoMembers);
                case tcClass: {
                    TfsClassVariable* cls = ClassForType(ref->TypeName);
                    next.Ref = cls ? cls->Find(text) : nullptr;
                    if (!next.Ref) Error(fsmsg::Undeclared + QuotedName(text));
                    break;
                }
                default: Error(fsmsg::Undeclared + QuotedName(text));
                }
            }
            // A step's arguments are checked once the next member has resolved.
            CheckArgs(last);
            steps.push_back(std::move(next));
        }
    } catch (const NeedLateBinding&) {
        return LateDesignator(x);
    }

    Step& last = steps.back();
    if (!last.IsOle && last.Ref->Kind() == TfsItemKind::Helper &&
        static_cast<TfsCustomHelper*>(last.Ref)->HelperKind() == TfsCustomHelper::hkMethod &&
        static_cast<TfsMethodHelper*>(last.Ref)->IndexMethod && !last.ArgsGiven)
        Error(fsmsg::IndexRequired);
    // The final step gets the same index-method and argument checks as every earlier step.
    CheckArgs(last);
    // delete needs a class or Variant target and appends TObject's Free with no arguments.
    if (mode == TMode::Delete) {
        if (last.Typ() != tcClass && last.Typ() != tcVariant) Error(fsmsg::TypeRequired);
        TfsClassVariable* root = FProgram->FindClass("TObject");
        TfsCustomHelper* free = root ? root->Find("Free") : nullptr;
        if (!free) Error(fsmsg::Undeclared + QuotedName("Free"));
        Step f;
        f.Ref = free;
        CheckArgs(f);
        steps.push_back(std::move(f));
    }

    // The fast paths: a plain variable, a character of a string variable, an element of an
    // array variable, one call of a script procedure, one call of a global host function.
    TfsCustomVariable* head = steps[0].Ref;
    // A lone plain variable without arguments reads and writes the variable directly.
    if (steps.size() == 1 && head->IsPlainVariable() && steps[0].Args.empty())
        return std::make_unique<TfsVariableDesignator>(FProgram, head);
    if (steps.size() == 2 && head->IsPlainVariable() && steps[0].Args.empty() && !steps[1].IsOle) {
        TfsCustomVariable* second = steps[1].Ref;
        // A string variable with one string-helper argument is character access, as in s[3].
        if ((head->Typ == tcString || head->Typ == tcChar) && second->Kind() == TfsItemKind::Helper &&
            static_cast<TfsCustomHelper*>(second)->HelperKind() == TfsCustomHelper::hkString && steps[1].Args.size() == 1)
            return std::make_unique<TfsStringDesignator>(FProgram, head, std::move(steps[1].Args[0]));
        // Only an array whose own helper was attached at declaration takes the array fast path;
        // its indexes go in whole.
        if (head->Typ == tcArray && second == head->RefItem && second)
            return std::make_unique<TfsArrayDesignator>(FProgram, head, std::move(steps[1].Args));
    }
    // A lone script procedure; its arguments were already checked and padded with defaults.
    if (steps.size() == 1 && head->Kind() == TfsItemKind::Proc)
        return std::make_unique<TfsProcCallDesignator>(FProgram, static_cast<TfsProcVariable*>(head),
                                                       std::move(steps[0].Args));
    if (steps.size() == 1 && !steps[0].IsOle && head->Kind() == TfsItemKind::Helper &&
        static_cast<TfsCustomHelper*>(head)->HelperKind() == TfsCustomHelper::hkMethod) {
        auto* method = static_cast<TfsMethodHelper*>(head);
        // Only a global host function qualifies: no class, not a constructor, not indexed, every
        // parameter filled and none by reference. Any other method goes through the general path.
        bool plain = !method->ClassRef && !method->IsConstructor && !method->IndexMethod &&
                     steps[0].Args.size() == static_cast<size_t>(method->Count());
        for (int i = 0; plain && i < method->Count(); ++i) plain = !method->Params(i)->IsVarParam;
        if (plain) return std::make_unique<TfsHostCallDesignator>(FProgram, method, std::move(steps[0].Args));
    }
    auto d = std::make_unique<TfsDesignator>(FProgram);
    // General case: each step becomes one element, handing over its arguments and any helper built
    // here.
    for (Step& s : steps) {
        TfsDesignatorItem item;
        item.Ref = s.Ref;
        item.OwnedRef = std::move(s.Owned);
        item.Args = std::move(s.Args);
        item.SourcePos = s.Pos;
        d->Elements().push_back(std::move(item));
    }
    d->Finish();
    return d;
}


void TfsProgramBuilder::BindLate(TfsDesignator& designator, TfsLateSource& late) {
    // Rebuilds in late mode over the designator's own program, with the recorded types, unit and
    // with names. A with name no longer in the program is dropped.
    TfsProgramBuilder builder(*designator.Prog(), late.NeedDeclareVars, nullptr);
    builder.FTypes = late.Types.get();
    builder.FUnitName = late.UnitName;
    builder.FLateMode = true;
    for (const std::string& name : late.WithNames)
        if (TfsCustomVariable* v = designator.Prog()->Find(name)) builder.FWithList.push_back({name, v});
    std::unique_ptr<TfsDesignator> built = builder.BuildDesignator(late.Element.get());
    auto& elements = designator.Elements();
    elements.clear();
    const TfsDesignator& plain = *built;
    // A plain general designator, neither late nor of a subclass, gives its elements directly. Any
    // other result becomes one element that owns it.
    if (built->DesignatorKind() == TfsDesignator::dkGeneral && !built->IsLate() &&
        typeid(plain) == typeid(TfsDesignator)) {
        elements = std::move(built->Elements());
        return;
    }
    TfsDesignatorItem item;
    item.Ref = built.get();
    item.OwnedRef = std::move(built);
    elements.push_back(std::move(item));
}
