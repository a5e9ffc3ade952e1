// Expression trees: building by operator priority, the type check, evaluation nodes.
#include "script/Expressions.h"

#include "platform/rtl/ErrorTexts.h"
#include "platform/rtl/StrUtils.h"
#include "script/ClassVariables.h"
#include "script/Statements.h"
#include "script/ValueBuffer.h"

#include <array>
#include <type_traits>
#include <typeinfo>

// --- Variant arithmetic with the integer path ----------------------------------------------

namespace {

// Both operands must hold integers before the 64-bit fast paths below are used; any other pairing
// goes to the Variant library's general operator.
inline bool BothIntegers(const Variant& a, const Variant& b) { return a.IsInteger() && b.IsInteger(); }

// This is [[noreturn]], so callers such as the div and mod nodes need no value after calling it.
// It raises EDivByZero with the runtime's division-by-zero text.
[[noreturn]] void DivisionByZero() { throw EDivByZero(RtlText::DivisionByZero); }

}  // namespace

// fsAdd, fsSub and fsMul share one scheme. The checked builtin returns true on overflow, so two
// integers are combined in 64 bits only when the result fits. Anything else, such as INT64_MAX + 1
// or a string operand, goes to the Variant library's operator.
Variant fsAdd(const Variant& a, const Variant& b) {
    int64_t r;
    if (BothIntegers(a, b) && !__builtin_add_overflow(a.IntValue(), b.IntValue(), &r)) return Variant::FromInt(r);
    return VarAdd(a, b);
}

Variant fsSub(const Variant& a, const Variant& b) {
    int64_t r;
    if (BothIntegers(a, b) && !__builtin_sub_overflow(a.IntValue(), b.IntValue(), &r)) return Variant::FromInt(r);
    return VarSub(a, b);
}

Variant fsMul(const Variant& a, const Variant& b) {
    int64_t r;
    if (BothIntegers(a, b) && !__builtin_mul_overflow(a.IntValue(), b.IntValue(), &r)) return Variant::FromInt(r);
    return VarMul(a, b);
}

// --- Operator table ------------------------------------------------------------------------

namespace {

// Priority orders the operators, and a lower number binds tighter. NOT and unary minus are 1, the
// multiplicative operators 2, the additive ones 3, and comparisons, IN and IS 4. The brackets get
// 5 and 6, so AddOperator can find an open bracket above every operator.
struct OperatorInfo {
    const char* Text;
    TfsOpCode Code;
    int Priority;
};
// ORDER OPCODE (texts are compared upper-cased).
constexpr OperatorInfo kOperators[] = {
    {">", opGreat, 4},     {"<", opLess, 4},       {"<=", opLessEq, 4},  {">=", opGreatEq, 4},
    {"<>", opNonEq, 4},    {"=", opEq, 4},         {"+", opPlus, 3},     {"STRCAT", opStrCat, 3},
    {"-", opMinus, 3},     {"OR", opOr, 3},        {"XOR", opXor, 3},    {"*", opMul, 2},
    {"/", opDivFloat, 2},  {"DIV", opDivInt, 2},   {"MOD", opMod, 2},    {"AND", opAnd, 2},
    {"SHL", opShl, 2},     {"SHR", opShr, 2},      {"(", opLeftBracket, 6}, {")", opRightBracket, 5},
    {"NOT", opNot, 1},     {"UNMINUS", opUnMinus, 1}, {"IN", opIn, 4},    {"IS", opIs, 4},
};

// opNone is the code of the root sentinel build node. It gets 7, above every entry, so no priority
// climb in AddOperator ever passes the root. A code missing from the table also gets 7.
int PriorityOf(TfsOpCode code) {
    if (code == opNone) return 7;
    for (const OperatorInfo& op : kOperators)
        if (op.Code == code) return op.Priority;
    return 7;
}

// This is a range test, so it depends on opGreat through opEq being consecutive TfsOpCode values.
// DirectComparison uses the same range.
bool IsComparison(TfsOpCode op) { return op >= opGreat && op <= opEq; }

// Operators a left operand of type Typ allows.
bool OperatorAllowed(TfsOpCode op, uint8_t typ) {
    // Only the left operand's type is consulted. A Boolean allows logic and (in)equality but not
    // +. A string or char allows comparisons, +, STRCAT and IN but not -. A class or array allows
    // only = and <>. Integer, Extended and Variant operands allow every operator.
    switch (typ) {
    case tcBoolean:
        return op == opNonEq || op == opEq || op == opOr || op == opXor || op == opAnd || op == opNot;
    case tcChar:
    case tcString: return IsComparison(op) || op == opPlus || op == opStrCat || op == opIn;
    case tcClass:
    case tcArray: return op == opNonEq || op == opEq;
    default: return true;
    }
}

}  // namespace

// The table is searched linearly with SameText, so "div", "Div" and "DIV" all give opDivInt. Text
// not in the table gives opNone.
TfsOpCode OperatorCode(std::string_view text) {
    for (const OperatorInfo& op : kOperators)
        if (SameText(text, op.Text)) return op.Code;
    return opNone;
}

// --- Evaluation nodes ----------------------------------------------------------------------

bool TfsExprNode::Test() { return VarIsTrue(Eval()); }

namespace {

// Direct points at the node's own Value. Parent nodes therefore read the constant in place, with
// no virtual call and no copy.
class ConstNode final : public TfsExprNode {
public:
    explicit ConstNode(Variant v) : Value(std::move(v)) { Direct = &Value; }
    Variant Eval() override { return Value; }
    Variant Value;
};

// A plain variable read straight from its Value.
class VarNode final : public TfsExprNode {
public:
    // Direct points at the variable's own storage, so every read sees the value it holds at that
    // moment. Owner keeps the designator alive so that Optimize can make it the expression's root
    // designator again.
    VarNode(TfsCustomVariable* var, std::unique_ptr<TfsDesignator> owner) : Var(var), Owner(std::move(owner)) {
        Direct = &Var->Value;
    }
    Variant Eval() override { return Var->Value; }
    // A condition on a bare variable tests the stored value without copying it through Eval.
    bool Test() override { return VarIsTrue(Var->Value); }
    TfsCustomVariable* Var;
    std::unique_ptr<TfsDesignator> Owner;
};

// This serves every designator that is neither a plain variable nor a call this file recognises,
// such as members and indexed elements. Direct stays null, so parents always evaluate it through
// GetValue.
class DesignatorNode : public TfsExprNode {
public:
    explicit DesignatorNode(std::unique_ptr<TfsDesignator> d) : Designator(std::move(d)) {}
    Variant Eval() override { return Designator->GetValue(); }
    std::unique_ptr<TfsDesignator> Designator;
};

// A call of a global host function: the argument values straight to the callback. A
// constant or a plain variable is copied from where it stands, in the order of the arguments
// (a later argument that changes the variable does not change this value).
[[gnu::noinline]] Variant CallHostWithBuffer(TfsMethodHelper* method, const std::vector<std::unique_ptr<TfsExpression>>& args) {
    // The buffer holds one value per argument, filled strictly in argument order.
    const size_t n = args.size();
    TfsValueBuffer values(n);
    for (size_t i = 0; i < n; ++i)
        if (const Variant* d = args[i]->Root()->Direct) values.Add(*d);
        else values.AddFrom([&] { return args[i]->Evaluate(); });
    // CallGlobal wraps the span as the parameters and passes the method's upper-cased call name.
    // Without a callback it returns 0.
    return method->CallGlobal(values.Span());
}

// The same; one argument (Get('Name'), the report's look-ups) needs no buffer.
inline Variant CallHost(TfsMethodHelper* method, const std::vector<std::unique_ptr<TfsExpression>>& args) {
    // Any count other than one, including zero, takes the buffered path. With exactly one
    // argument, the value lives on the stack and a one-element span is passed.
    if (args.size() != 1) return CallHostWithBuffer(method, args);
    const TfsExprNode* root = args[0]->Root();
    Variant value = root->Direct ? *root->Direct : args[0]->Evaluate();
    return method->CallGlobal({&value, 1});
}

// A call of a script procedure or of a host function, without the virtual dispatch.
template <class D>
class CallNode final : public DesignatorNode {
public:
    using DesignatorNode::DesignatorNode;
    // A host call skips TfsHostCallDesignator::GetValue and calls CallHost directly; the result is
    // the same, as that method shows. A script procedure is called through the qualified
    // D::GetValue, a non-virtual call.
    Variant Eval() override {
        auto* d = static_cast<D*>(Designator.get());
        if constexpr (std::is_same_v<D, TfsHostCallDesignator>) return CallHost(d->Method(), d->Args());
        else return d->D::GetValue();
    }
};

// The set constructor is evaluated as a value; see TfsSetExpression::GetValue for the array it
// yields.
class SetNode final : public TfsExprNode {
public:
    explicit SetNode(std::unique_ptr<TfsSetExpression> s) : Set(std::move(s)) {}
    Variant Eval() override { return Set->GetValue(); }
    std::unique_ptr<TfsSetExpression> Set;
};

// The value of an operand: read in place where the node keeps one, else evaluated into temp.
inline const Variant& ValueOf(TfsExprNode* n, Variant& temp) {
    // The returned reference points either into the node (a constant or a variable's storage) or
    // into temp. It is valid only while temp lives and the variable stays unchanged.
    if (n->Direct) return *n->Direct;
    temp = n->Eval();
    return temp;
}

class BinaryNode : public TfsExprNode {
public:
    BinaryNode(TfsOpCode op, std::unique_ptr<TfsExprNode> l, std::unique_ptr<TfsExprNode> r)
        : Op(op), L(std::move(l)), R(std::move(r)) {}
    TfsOpCode Op;
    std::unique_ptr<TfsExprNode> L, R;

protected:
    // Compute(a, b) with both operands, the left evaluated first. Constants and variables
    // are read in place, except a variable on the left when the right side is evaluated
    // code: that code may change the variable, and the value before it is the operand.
    template <class F> [[gnu::always_inline]] auto WithOperands(F Compute) {
        // When both operands are in place, no Variant is copied at all.
        if (L->Direct && R->Direct) return Compute(*L->Direct, *R->Direct);
        // The left value is copied here because R->Eval() below may run code that assigns the same
        // variable.
        const Variant a = L->Direct ? Variant(*L->Direct) : L->Eval();
        if (R->Direct) return Compute(a, *R->Direct);
        const Variant b = R->Eval();
        return Compute(a, b);
    }
};

// Comparisons give Boolean Variants; two integers compare directly.
template <TfsOpCode OP>
class CompareNode final : public BinaryNode {
public:
    using BinaryNode::BinaryNode;
    // Eval only wraps Test, so conditions call Test directly and never build a Boolean Variant.
    Variant Eval() override { return Variant(Test()); }
    bool Test() override { return WithOperands(Compare); }
    static bool Compare(const Variant& a, const Variant& b) {
        if (BothIntegers(a, b)) {
            const int64_t x = a.IntValue(), y = b.IntValue();
            if constexpr (OP == opGreat) return x > y;
            else if constexpr (OP == opLess) return x < y;
            else if constexpr (OP == opLessEq) return x <= y;
            else if constexpr (OP == opGreatEq) return x >= y;
            else if constexpr (OP == opNonEq) return x != y;
            else return x == y;
        }
        // = and <> go through VarEquals. The orderings use VarCompare and accept only -1, 0 and 1,
        // so any other result makes all four comparisons false.
        if constexpr (OP == opEq) return VarEquals(a, b);
        else if constexpr (OP == opNonEq) return !VarEquals(a, b);
        else {
            const int c = VarCompare(a, b);
            if constexpr (OP == opGreat) return c == 1;
            else if constexpr (OP == opLess) return c == -1;
            else if constexpr (OP == opLessEq) return c == -1 || c == 0;
            else return c == 1 || c == 0;
        }
    }
};

// + - * div mod with both operands typed Integer: 64-bit integers (values of other kinds are
// converted first, rounding halves to even); the result is an Integer when it fits 32 bits.
template <TfsOpCode OP>
class IntArithNode final : public BinaryNode {
public:
    using BinaryNode::BinaryNode;
    Variant Eval() override { return WithOperands(Compute); }
    [[gnu::always_inline]] static Variant Compute(const Variant& a, const Variant& b) {
        const int64_t x = a.IsInteger() ? a.IntValue() : a.AsInt64();
        const int64_t y = b.IsInteger() ? b.IntValue() : b.AsInt64();
        int64_t r;
        if constexpr (OP == opPlus) {
            // If the 64-bit sum overflows (for example x = INT64_MAX and y = 1), the converted
            // values are handed to VarAdd, which decides the result. Minus and times below do the
            // same.
            if (__builtin_add_overflow(x, y, &r)) return VarAdd(Variant::FromInt64(x), Variant::FromInt64(y));
        } else if constexpr (OP == opMinus) {
            if (__builtin_sub_overflow(x, y, &r)) return VarSub(Variant::FromInt64(x), Variant::FromInt64(y));
        } else if constexpr (OP == opMul) {
            if (__builtin_mul_overflow(x, y, &r)) return VarMul(Variant::FromInt64(x), Variant::FromInt64(y));
        } else if constexpr (OP == opDivInt) {
            // Zero is checked before dividing, so div and mod by 0 raise EDivByZero and never
            // reach the hardware division.
            if (y == 0) DivisionByZero();
            // INT64_MIN div -1 is the one quotient that does not fit in 64 bits, so it goes to
            // VarIntDiv.
            if (x == INT64_MIN && y == -1) return VarIntDiv(Variant::FromInt64(x), Variant::FromInt64(y));
            r = x / y;
        } else {
            if (y == 0) DivisionByZero();
            // x mod -1 is 0 for every x. Returning 0 directly avoids evaluating INT64_MIN % -1,
            // which overflows.
            r = y == -1 ? 0 : x % y;
        }
        return Variant::FromInt(r);
    }
};

// This node is used when the operands are not both typed Integer. Plus, minus and times still pass
// through fsAdd, fsSub and fsMul, so integer values met at run time keep the overflow-checked
// 64-bit path. The other operators go straight to the Variant library.
template <TfsOpCode OP>
class VarArithNode final : public BinaryNode {
public:
    using BinaryNode::BinaryNode;
    Variant Eval() override { return WithOperands(Compute); }
    static Variant Compute(const Variant& a, const Variant& b) {
        if constexpr (OP == opPlus) return fsAdd(a, b);
        else if constexpr (OP == opMinus) return fsSub(a, b);
        else if constexpr (OP == opMul) return fsMul(a, b);
        else if constexpr (OP == opDivFloat) return VarDivide(a, b);
        else if constexpr (OP == opDivInt) return VarIntDiv(a, b);
        else if constexpr (OP == opMod) return VarMod(a, b);
        else if constexpr (OP == opOr) return VarOr(a, b);
        else if constexpr (OP == opAnd) return VarAnd(a, b);
        else if constexpr (OP == opXor) return VarXor(a, b);
        else if constexpr (OP == opShl) return VarShl(a, b);
        else return VarShr(a, b);
    }
};

// An operator whose right operand is an integer constant: n < 2, n - 1, i * 2, F(x) * 2. The
// left operand is read in place (a variable or a constant) or, for any other expression,
// evaluated first as the general node does. An integer on the left is worked out here; every
// other value goes the general node's way, so the answers are the same.
template <TfsOpCode OP, bool LeftInPlace>
class CompareConstNode final : public BinaryNode {
public:
    // The base constructor moves l and r into L and R first, so A, B and K can read them. B points
    // at the constant node's own Value, and K caches its integer once. The builders guarantee that
    // R is an integer ConstNode, and that L->Direct is set when LeftInPlace is true.
    CompareConstNode(TfsOpCode op, std::unique_ptr<TfsExprNode> l, std::unique_ptr<TfsExprNode> r)
        : BinaryNode(op, std::move(l), std::move(r)), A(L->Direct), B(R->Direct), K(B->IntValue()) {}
    Variant Eval() override { return Variant(Test()); }
    bool Test() override {
        if constexpr (LeftInPlace) {
            // The left value is read through A at every Test, so a variable's current value is
            // used.
            return Compare(*A);
        } else {
            const Variant a = L->Eval();
            return Compare(a);
        }
    }

private:
    // For example, with n < 2 and n = 1 the integer branch gives 1 < 2, true. If n holds 1.5 or a
    // string, the comparison goes to CompareNode::Compare against the constant, so the answer
    // matches the general node.
    bool Compare(const Variant& a) const {
        if (a.IsInteger()) {
            const int64_t x = a.IntValue();
            if constexpr (OP == opGreat) return x > K;
            else if constexpr (OP == opLess) return x < K;
            else if constexpr (OP == opLessEq) return x <= K;
            else if constexpr (OP == opGreatEq) return x >= K;
            else if constexpr (OP == opNonEq) return x != K;
            else return x == K;
        }
        return Other(a, *B);
    }
    // Any other value on the left: the general node's comparison, out of the way.
    [[gnu::noinline, gnu::cold]] static bool Other(const Variant& a, const Variant& b) {
        return CompareNode<OP>::Compare(a, b);
    }
    const Variant* A;
    const Variant* B;
    int64_t K;
};

// General is IntArithNode or VarArithNode, chosen from the Check types. Its Compute supplies the
// result whenever the fast path cannot: on overflow, or when the left value is not an integer.
template <TfsOpCode OP, class General, bool LeftInPlace>
class ArithConstNode final : public BinaryNode {
public:
    ArithConstNode(TfsOpCode op, std::unique_ptr<TfsExprNode> l, std::unique_ptr<TfsExprNode> r)
        : BinaryNode(op, std::move(l), std::move(r)), A(L->Direct), B(R->Direct), K(B->IntValue()) {}
    Variant Eval() override {
        if constexpr (LeftInPlace) return Compute(*A);
        else return EvalLeft();
    }

private:
    // The left value becomes the result: an integer is worked out in its place.
    Variant EvalLeft() const {
        // The Variant returned by the left side becomes the result. For F(x) * 2 with F returning
        // 7, it is set to 14 in place, and no second Variant is built.
        Variant a = L->Eval();
        int64_t r;
        if (a.IsInteger() && !Apply(a.IntValue(), r)) [[likely]]
            a.SetInt(r);
        else
            Replace(a, *B);
        return a;
    }
    // x op K into r; true on overflow.
    bool Apply(int64_t x, int64_t& r) const {
        // The result goes to r, and the return is the overflow flag. For example, x = INT64_MAX
        // with K = 1 returns true, so the caller falls back to General.
        if constexpr (OP == opPlus) return __builtin_add_overflow(x, K, &r);
        else if constexpr (OP == opMinus) return __builtin_sub_overflow(x, K, &r);
        else return __builtin_mul_overflow(x, K, &r);
    }
    Variant Compute(const Variant& a) const {
        int64_t r;
        // For example, i * 2 with i = 5 yields 10 here. A double i, or an overflow, goes to Other
        // with the constant.
        if (a.IsInteger() && !Apply(a.IntValue(), r)) return Variant::FromInt(r);
        return Other(a, *B);
    }
    // Any other value on the left, or an overflow: the general node's arithmetic, out of the
    // way.
    [[gnu::noinline, gnu::cold]] static Variant Other(const Variant& a, const Variant& b) { return General::Compute(a, b); }
    // Replace overwrites the left value with the general result, keeping EvalLeft's single-Variant
    // scheme on the slow path.
    [[gnu::noinline, gnu::cold]] static void Replace(Variant& a, const Variant& b) { a = General::Compute(a, b); }
    const Variant* A;
    const Variant* B;
    int64_t K;
};

class StrCatNode final : public BinaryNode {
public:
    using BinaryNode::BinaryNode;
    Variant Eval() override { return WithOperands(Compute); }
    static Variant Compute(const Variant& a, const Variant& b) {
        // A string on the left gives text concatenation, with a non-string right side converted by
        // VarToStr; for example, 'n=' STRCAT 5 gives 'n=5'. A non-string left operand falls back
        // to numeric addition through fsAdd.
        if (a.IsString()) return Variant(a.StrValue() + (b.IsString() ? b.StrValue() : VarToStr(b)));
        return fsAdd(a, b);
    }
};

// AND/OR of two Boolean operands: the right side runs only when the left did not decide.
class ShortCircuitNode final : public BinaryNode {
public:
    using BinaryNode::BinaryNode;
    // OR stops on True and AND stops on False, returning that left value. Otherwise the result is
    // the right side's own value; for example, False and X returns False without evaluating X.
    Variant Eval() override {
        const bool left = L->Test();
        if (Op == opOr ? left : !left) return Variant(left);
        return R->Eval();
    }
    bool Test() override {
        const bool left = L->Test();
        if (Op == opOr ? left : !left) return left;
        return R->Test();
    }
};

class NotNode final : public BinaryNode {
public:
    using BinaryNode::BinaryNode;
    Variant Eval() override {
        Variant ta;
        const Variant& a = ValueOf(L.get(), ta);
        // A Boolean is flipped directly; every other kind goes to VarNot.
        if (a.IsBoolean()) return Variant(!a.BoolValue());
        return VarNot(a);
    }
};

class NegNode final : public BinaryNode {
public:
    using BinaryNode::BinaryNode;
    Variant Eval() override {
        Variant ta;
        const Variant& a = ValueOf(L.get(), ta);
        // INT64_MIN is excluded because its negation does not fit in 64 bits; VarNeg handles it.
        if (a.IsInteger() && a.IntValue() != INT64_MIN) return Variant::FromInt(-a.IntValue());
        return VarNeg(a);
    }
};

// v in [set]: the set's Check; against any other value, membership of an array or equality.
class InNode final : public BinaryNode {
public:
    InNode(std::unique_ptr<TfsExprNode> l, std::unique_ptr<TfsExprNode> r, TfsSetExpression* set)
        : BinaryNode(opIn, std::move(l), std::move(r)), Set(set) {}
    Variant Eval() override {
        // The left side is always evaluated first. A set literal is then tested with its Check
        // without building an array. Otherwise, for example, 3 in A with A = [1, 3] is found true
        // at the second element. An array with more than one dimension always gives False.
        const Variant v = L->Eval();
        if (Set) return Variant(Set->Check(v));
        const Variant s = R->Eval();
        if (!s.IsArray()) return Variant(VarEquals(v, s));
        if (VarArrayDimCount(s) != 1) return Variant(false);
        for (int32_t i = VarArrayLowBound(s, 1), hi = VarArrayHighBound(s, 1); i <= hi; ++i)
            if (VarEquals(v, s.GetElement({i}))) return Variant(true);
        return Variant(false);
    }
    TfsSetExpression* Set;
};

// obj is TClass: the live object's class is the class or descends from it; anything that is
// no live object (nil, a number, a freed object) is False.
class IsNode final : public BinaryNode {
public:
    IsNode(std::unique_ptr<TfsExprNode> l, std::unique_ptr<TfsExprNode> r, TClass cls)
        : BinaryNode(opIs, std::move(l), std::move(r)), Class(cls) {}
    Variant Eval() override {
        // The class is fixed at build time when the right side names a class. Otherwise the right
        // side is evaluated each time, and anything but a class reference gives False. An object
        // value, or a positive integer, is taken as a handle, and a stale handle gives no object.
        const Variant v = L->Eval();
        TClass cls = Class ? Class : fsClassOfRef(R->Eval());
        if (!cls) return Variant(false);
        uint64_t handle;
        if (v.IsObject()) handle = v.ObjectValue();
        else if (v.IsInteger() && v.IntValue() > 0) handle = static_cast<uint64_t>(v.IntValue());
        else return Variant(false);
        const TObject* obj = TObject::TryFromHandle(handle);
        return Variant(obj != nullptr && obj->InheritsFrom(cls));
    }
    TClass Class;
};

// One node type is instantiated per opcode. Operators other than + - * div mod give nullptr.
template <template <TfsOpCode> class N>
std::unique_ptr<TfsExprNode> MakeArith(TfsOpCode op, std::unique_ptr<TfsExprNode> l, std::unique_ptr<TfsExprNode> r) {
    switch (op) {
    case opPlus: return std::make_unique<N<opPlus>>(op, std::move(l), std::move(r));
    case opMinus: return std::make_unique<N<opMinus>>(op, std::move(l), std::move(r));
    case opMul: return std::make_unique<N<opMul>>(op, std::move(l), std::move(r));
    case opDivInt: return std::make_unique<N<opDivInt>>(op, std::move(l), std::move(r));
    case opMod: return std::make_unique<N<opMod>>(op, std::move(l), std::move(r));
    default: return nullptr;
    }
}

// An integer constant on the right.
bool IntConstOnRight(const std::unique_ptr<TfsExprNode>& l, const std::unique_ptr<TfsExprNode>& r) {
    // This requires a ConstNode, not just Direct: a VarNode also has Direct set, but its value can
    // change kind, while K is read only once.
    return l && r && r->Direct && dynamic_cast<const ConstNode*>(r.get()) && r->Direct->IsInteger();
}

// l and r are taken by reference and moved only when a node is built. For div and mod it returns
// nullptr and leaves them intact, so Generate's general fallback can still use them.
template <bool LeftInPlace>
std::unique_ptr<TfsExprNode> MakeArithConst(bool intFlag, TfsOpCode op, std::unique_ptr<TfsExprNode>& l,
                                            std::unique_ptr<TfsExprNode>& r) {
    switch (op) {
    case opPlus:
        if (intFlag)
            return std::make_unique<ArithConstNode<opPlus, IntArithNode<opPlus>, LeftInPlace>>(op, std::move(l), std::move(r));
        return std::make_unique<ArithConstNode<opPlus, VarArithNode<opPlus>, LeftInPlace>>(op, std::move(l), std::move(r));
    case opMinus:
        if (intFlag)
            return std::make_unique<ArithConstNode<opMinus, IntArithNode<opMinus>, LeftInPlace>>(op, std::move(l), std::move(r));
        return std::make_unique<ArithConstNode<opMinus, VarArithNode<opMinus>, LeftInPlace>>(op, std::move(l), std::move(r));
    case opMul:
        if (intFlag)
            return std::make_unique<ArithConstNode<opMul, IntArithNode<opMul>, LeftInPlace>>(op, std::move(l), std::move(r));
        return std::make_unique<ArithConstNode<opMul, VarArithNode<opMul>, LeftInPlace>>(op, std::move(l), std::move(r));
    default: return nullptr;
    }
}

// Callers pass only comparison codes, so the default case is opEq.
template <bool LeftInPlace>
std::unique_ptr<TfsExprNode> MakeCompareConst(TfsOpCode op, std::unique_ptr<TfsExprNode>& l, std::unique_ptr<TfsExprNode>& r) {
    switch (op) {
    case opGreat: return std::make_unique<CompareConstNode<opGreat, LeftInPlace>>(op, std::move(l), std::move(r));
    case opLess: return std::make_unique<CompareConstNode<opLess, LeftInPlace>>(op, std::move(l), std::move(r));
    case opLessEq: return std::make_unique<CompareConstNode<opLessEq, LeftInPlace>>(op, std::move(l), std::move(r));
    case opGreatEq: return std::make_unique<CompareConstNode<opGreatEq, LeftInPlace>>(op, std::move(l), std::move(r));
    case opNonEq: return std::make_unique<CompareConstNode<opNonEq, LeftInPlace>>(op, std::move(l), std::move(r));
    default: return std::make_unique<CompareConstNode<opEq, LeftInPlace>>(op, std::move(l), std::move(r));
    }
}

// The constant fast path applies when the right side is an integer constant. It reads the left
// operand in place when the left is a constant or a plain variable.
std::unique_ptr<TfsExprNode> MakeCompare(TfsOpCode op, std::unique_ptr<TfsExprNode> l, std::unique_ptr<TfsExprNode> r) {
    if (IntConstOnRight(l, r))
        return l->Direct ? MakeCompareConst<true>(op, l, r) : MakeCompareConst<false>(op, l, r);
    switch (op) {
    case opGreat: return std::make_unique<CompareNode<opGreat>>(op, std::move(l), std::move(r));
    case opLess: return std::make_unique<CompareNode<opLess>>(op, std::move(l), std::move(r));
    case opLessEq: return std::make_unique<CompareNode<opLessEq>>(op, std::move(l), std::move(r));
    case opGreatEq: return std::make_unique<CompareNode<opGreatEq>>(op, std::move(l), std::move(r));
    case opNonEq: return std::make_unique<CompareNode<opNonEq>>(op, std::move(l), std::move(r));
    default: return std::make_unique<CompareNode<opEq>>(op, std::move(l), std::move(r));
    }
}

}  // namespace

// This is the same path CallNode takes, so virtual and direct calls of a host function behave
// alike.
Variant TfsHostCallDesignator::GetValue() { return CallHost(FMethod, FArgs); }

// --- Building ------------------------------------------------------------------------------

struct TfsExpression::BuildNode {
    // Operands get priority 0, operators their table priority, and the root sentinel 7. The links
    // are raw pointers; FBuild owns every node until Finalize clears it.
    enum TOperand : uint8_t { boOperator, boConst, boDesignator, boSet };
    TOperand Operand = boOperator;
    TfsOpCode Op = opNone;
    int Priority = 7;
    BuildNode* Left = nullptr;
    BuildNode* Right = nullptr;
    BuildNode* Parent = nullptr;
    Variant Const;
    std::unique_ptr<TfsDesignator> Designator;
    std::unique_ptr<TfsSetExpression> Set;
    uint8_t Typ = tcVariant;
    std::string TypeName;
    bool IntFlag = false;
    bool BoolFlag = false;
    // This is the source position current when the node was added. Check reports it for the first
    // node that fails.
    std::string Pos;
};

// The expression starts as a lone opNone root. Everything parsed hangs below it as its Left child,
// and FCurrent marks where the next item attaches.
TfsExpression::TfsExpression(TfsScript* program)
    : TfsCustomVariable(std::string(), tcVariant, std::string(), TfsItemKind::Expression), FProgram(program) {
    IsReadOnly = true;
    FBuild.push_back(std::make_unique<BuildNode>());
    FBuildRoot = FCurrent = FBuild.back().get();
}

TfsExpression::~TfsExpression() = default;

// Appends node as the next free child of the current node; it becomes current.
void TfsExpression::Attach(BuildNode* node) {
    // Left is filled before Right. In "a + b", a becomes the root's Left, + takes a's place above
    // it, and b then becomes the Right of +.
    if (!FCurrent->Left) FCurrent->Left = node;
    else if (!FCurrent->Right) FCurrent->Right = node;
    else return;   // malformed input; the type check reports nothing better
    node->Parent = FCurrent;
    FCurrent = node;
}

void TfsExpression::AddOperator(std::string_view text) {
    const TfsOpCode op = OperatorCode(text);
    // A closing bracket climbs past operands and operators (priority 5 or less) to the nearest
    // open bracket, then splices it out, putting its child in its place. For "(a+b)*c", the climb
    // runs b → + → "(" and leaves + directly under the root.
    if (op == opRightBracket) {
        BuildNode* n = FCurrent;
        while (n && n->Priority <= 5) n = n->Parent;
        if (!n || n->Op != opLeftBracket) return;
        BuildNode* child = n->Left;
        BuildNode* parent = n->Parent;
        if (child) child->Parent = parent;
        if (parent->Left == n) parent->Left = child;
        else parent->Right = child;
        FCurrent = child ? child : parent;
        return;
    }
    auto owned = std::make_unique<BuildNode>();
    BuildNode* node = owned.get();
    node->Op = op;
    node->Priority = PriorityOf(op);
    node->Pos = FSourcePos;
    FBuild.push_back(std::move(owned));
    // An open bracket, NOT and unary minus are prefix items and hang below the current node. Any
    // operator right after the root or after "(" does the same, since there is no left operand to
    // take over.
    if (op == opLeftBracket || op == opNot || op == opUnMinus || FCurrent == FBuildRoot ||
        FCurrent->Op == opLeftBracket) {
        Attach(node);
        return;
    }
    BuildNode* c = FCurrent;
    BuildNode* p = c->Parent;
    // The climb passes parents of equal or tighter priority, so equal operators group left to
    // right. "a - b - c" becomes (a-b)-c. In "a + b * c", * stops below + (3 > 2) and takes b as
    // its left operand.
    while (p && p->Priority <= node->Priority) {
        c = p;
        p = p->Parent;
    }
    if (!p) return;
    if (p->Left == c) p->Left = node;
    else p->Right = node;
    node->Parent = p;
    node->Left = c;
    c->Parent = node;
    FCurrent = node;
}

void TfsExpression::AddConst(const Variant& value) {
    auto node = std::make_unique<BuildNode>();
    node->Operand = BuildNode::boConst;
    node->Priority = 0;
    node->Const = value;
    node->Pos = FSourcePos;
    // The constant's Variant kind fixes its static type: Boolean, Single, Double and Currency, or
    // String. Every other kind counts as Integer.
    switch (value.Kind()) {
    case varBoolean: node->Typ = tcBoolean; break;
    case varSingle:
    case varDouble:
    case varCurrency: node->Typ = tcExtended; break;
    case varString: node->Typ = tcString; break;
    default: node->Typ = tcInteger; break;
    }
    Attach(node.get());
    FBuild.push_back(std::move(node));
}

void TfsExpression::AddDesignator(std::unique_ptr<TfsDesignator> designator) {
    auto node = std::make_unique<BuildNode>();
    node->Operand = BuildNode::boDesignator;
    node->Priority = 0;
    node->Typ = designator->Typ;
    node->TypeName = designator->TypeName;
    node->Designator = std::move(designator);
    node->Pos = FSourcePos;
    Attach(node.get());
    FBuild.push_back(std::move(node));
}

void TfsExpression::AddSet(std::unique_ptr<TfsSetExpression> set) {
    auto node = std::make_unique<BuildNode>();
    node->Operand = BuildNode::boSet;
    node->Priority = 0;
    node->Typ = tcVariant;
    node->Set = std::move(set);
    node->Pos = FSourcePos;
    Attach(node.get());
    FBuild.push_back(std::move(node));
}

// Bottom-up type check; the first failing node's position goes to errorPos.
bool TfsExpression::Check(BuildNode* node, std::string& errorPos) {
    // Operand nodes already carry their type from when they were added, so only operator nodes are
    // checked.
    if (!node) return true;
    if (node->Operand != BuildNode::boOperator) return true;
    bool ok = Check(node->Left, errorPos);
    // The right subtree is checked even when the left failed, so every node gets its type.
    // errorPos keeps the first failure met: the left subtree, then the right, then the node.
    ok = Check(node->Right, errorPos) && ok;
    const uint8_t l = node->Left ? node->Left->Typ : uint8_t(tcVariant);
    const uint8_t r = node->Right ? node->Right->Typ : uint8_t(tcVariant);
    const TfsTypeRec left{l, node->Left ? node->Left->TypeName : std::string()};
    const TfsTypeRec right{r, node->Right ? node->Right->TypeName : std::string()};
    // IntFlag and BoolFlag record the static operand types. Generate uses them to pick
    // IntArithNode and the short-circuit AND/OR.
    node->IntFlag = l == tcInteger && r == tcInteger;
    node->BoolFlag = l == tcBoolean && r == tcBoolean;
    bool valid;
    // IS between two class-typed operands is accepted without the compatibility test.
    if (node->Op == opIs && l == tcClass && r == tcClass) {
        valid = true;
    } else {
        TfsScript* prog = FProgram;
        valid = TypesCompatible(left, right,
                                [prog](std::string_view a, std::string_view d) { return prog->ClassInherits(a, d); }) &&
                OperatorAllowed(node->Op, l);
    }
    // A node without a recorded position reports "1:1".
    if (!valid && errorPos.empty()) errorPos = node->Pos.empty() ? std::string("1:1") : node->Pos;
    // The result type is the left operand's type, widened to Extended when Integer meets Extended
    // (1 + 2.5 is Extended). Comparisons, IN and IS give Boolean.
    node->Typ = l;
    node->TypeName = left.TypeName;
    if ((l == tcInteger && r == tcExtended) || (l == tcExtended && r == tcInteger)) {
        node->Typ = tcExtended;
        node->TypeName.clear();
    }
    if (IsComparison(node->Op) || node->Op == opIn || node->Op == opIs) {
        node->Typ = tcBoolean;
        node->TypeName.clear();
    }
    return ok && valid;
}

std::unique_ptr<TfsExprNode> TfsExpression::Generate(BuildNode* n) {
    std::unique_ptr<TfsExprNode> result;
    // A missing subtree generates a Null constant.
    if (!n) return std::make_unique<ConstNode>(Variant::Null());
    switch (n->Operand) {
    case BuildNode::boConst: result = std::make_unique<ConstNode>(n->Const); break;
    case BuildNode::boSet: result = std::make_unique<SetNode>(std::move(n->Set)); break;
    case BuildNode::boDesignator: {
        TfsDesignator* d = n->Designator.get();
        // A plain variable becomes a VarNode read in place. Calls are matched by exact typeid, so
        // a subclass of either call designator takes the virtual DesignatorNode path.
        if (d->DesignatorKind() == TfsDesignator::dkVariable &&
            static_cast<TfsVariableDesignator*>(d)->Variable()->IsPlainVariable()) {
            TfsCustomVariable* var = static_cast<TfsVariableDesignator*>(d)->Variable();
            result = std::make_unique<VarNode>(var, std::move(n->Designator));
        } else {
            if (typeid(*d) == typeid(TfsProcCallDesignator))
                result = std::make_unique<CallNode<TfsProcCallDesignator>>(std::move(n->Designator));
            else if (typeid(*d) == typeid(TfsHostCallDesignator))
                result = std::make_unique<CallNode<TfsHostCallDesignator>>(std::move(n->Designator));
            else
                result = std::make_unique<DesignatorNode>(std::move(n->Designator));
        }
        break;
    }
    case BuildNode::boOperator: {
        const TfsOpCode op = n->Op;
        // The root sentinel, and an open bracket never closed, pass their left child through.
        if (op == opNone || op == opLeftBracket) {
            result = Generate(n->Left);
            break;
        }
        TfsSetExpression* set = nullptr;
        TClass isClass = nullptr;
        // The set pointer and the class are taken before the children are generated, because
        // Generate moves the Set and Designator out of the build nodes. The raw set pointer stays
        // valid inside the right child's SetNode.
        if (op == opIn && n->Right && n->Right->Operand == BuildNode::boSet) set = n->Right->Set.get();
        if (op == opIs && n->Right && n->Right->Operand == BuildNode::boDesignator) {
            const auto& elems = n->Right->Designator->Elements();
            if (elems.size() == 1 && elems[0].Ref && elems[0].Ref->Kind() == TfsItemKind::Class)
                isClass = static_cast<TfsClassVariable*>(elems[0].Ref)->ClassRef();
        }
        std::unique_ptr<TfsExprNode> l = Generate(n->Left);
        // NOT and unary minus have only a left child.
        std::unique_ptr<TfsExprNode> r = (op == opNot || op == opUnMinus) ? nullptr : Generate(n->Right);
        switch (op) {
        case opGreat:
        case opLess:
        case opLessEq:
        case opGreatEq:
        case opNonEq:
        case opEq: result = MakeCompare(op, std::move(l), std::move(r)); break;
        case opPlus:
        case opMinus:
        case opMul:
        case opDivInt:
        case opMod:
            if (IntConstOnRight(l, r))
                result = l->Direct ? MakeArithConst<true>(n->IntFlag, op, l, r) : MakeArithConst<false>(n->IntFlag, op, l, r);
            // If no constant-operand node was built, which is the case for div and mod, l and r
            // are still owned here.
            if (!result)
                result = n->IntFlag ? MakeArith<IntArithNode>(op, std::move(l), std::move(r))
                                    : MakeArith<VarArithNode>(op, std::move(l), std::move(r));
            break;
        // / always goes to VarDivide, even when both operands are typed Integer.
        case opDivFloat: result = std::make_unique<VarArithNode<opDivFloat>>(op, std::move(l), std::move(r)); break;
        case opStrCat: result = std::make_unique<StrCatNode>(op, std::move(l), std::move(r)); break;
        case opOr:
            // Only two Boolean-typed operands short-circuit. Otherwise OR and AND go to the
            // Variant library with both sides evaluated.
            if (n->BoolFlag) result = std::make_unique<ShortCircuitNode>(op, std::move(l), std::move(r));
            else result = std::make_unique<VarArithNode<opOr>>(op, std::move(l), std::move(r));
            break;
        case opAnd:
            if (n->BoolFlag) result = std::make_unique<ShortCircuitNode>(op, std::move(l), std::move(r));
            else result = std::make_unique<VarArithNode<opAnd>>(op, std::move(l), std::move(r));
            break;
        case opXor: result = std::make_unique<VarArithNode<opXor>>(op, std::move(l), std::move(r)); break;
        case opShl: result = std::make_unique<VarArithNode<opShl>>(op, std::move(l), std::move(r)); break;
        case opShr: result = std::make_unique<VarArithNode<opShr>>(op, std::move(l), std::move(r)); break;
        case opNot: result = std::make_unique<NotNode>(op, std::move(l), nullptr); break;
        case opUnMinus: result = std::make_unique<NegNode>(op, std::move(l), nullptr); break;
        case opIn: result = std::make_unique<InNode>(std::move(l), std::move(r), set); break;
        case opIs: result = std::make_unique<IsNode>(std::move(l), std::move(r), isClass); break;
        case opNone:
        case opLeftBracket:
        case opRightBracket: result = std::move(l); break;
        }
        break;
    }
    }
    if (result) {
        // The node takes the type that Check worked out for its build node.
        result->Typ = n->Typ;
        result->TypeName = n->TypeName;
    }
    return result;
}

std::string TfsExpression::Finalize() {
    // Check must run before Generate, because Generate reads IntFlag and BoolFlag. The result is
    // empty when the expression type-checks, else the first failing position.
    BuildNode* top = FBuildRoot->Left;
    std::string errorPos;
    if (top) Check(top, errorPos);
    Typ = top ? top->Typ : uint8_t(tcVariant);
    TypeName = top ? top->TypeName : std::string();
    IsReadOnly = true;
    if (top && top->Operand == BuildNode::boDesignator) {
        // The raw pointer is taken before Generate moves the designator into its node. The
        // expression is writable only when it is a single writable designator.
        FRootDesignator = top->Designator.get();
        IsReadOnly = FRootDesignator->IsReadOnly;
    }
    FRoot = Generate(top);
    // The build nodes are freed only after every Designator and Set has been moved into the
    // evaluation tree.
    FBuild.clear();
    FBuildRoot = FCurrent = nullptr;
    return errorPos;
}

void TfsExpression::SetValue(const Variant& value) {
    // Writes are ignored unless the root is a writable designator.
    if (!IsReadOnly && FRootDesignator) FRootDesignator->SetValue(value);
}

TfsCustomVariable* TfsExpression::GetVariable() const {
    if (!FRootDesignator || FRootDesignator->DesignatorKind() != TfsDesignator::dkVariable) return nullptr;
    return static_cast<TfsVariableDesignator*>(FRootDesignator)->Variable();
}

// True only when the root itself is a constant; 1 + 2 builds an arithmetic node, so it gives
// false.
bool TfsExpression::IsConstant() const { return dynamic_cast<ConstNode*>(FRoot.get()) != nullptr; }

bool TfsExpression::DirectComparison(TfsOpCode& op, const Variant*& left, const Variant*& right) const {
    auto* root = dynamic_cast<BinaryNode*>(FRoot.get());
    // The root must be a comparison with both operands in place (constants or plain variables).
    // The caller gets the operator and both storage pointers and can compare without evaluating
    // the tree.
    if (!root || root->Op < opGreat || root->Op > opEq || !root->L || !root->R) return false;
    if (!root->L->Direct || !root->R->Direct) return false;
    op = root->Op;
    left = root->L->Direct;
    right = root->R->Direct;
    return true;
}

// For target := target op rest, the tree is cut down to rest and the operator character returned,
// so the caller can apply rest to the target itself. For example, x := x - 1 leaves the constant 1
// and returns '-'. A result of 0 means the tree is unchanged.
char TfsExpression::Optimize(TfsCustomVariable* target) {
    auto* root = dynamic_cast<BinaryNode*>(FRoot.get());
    if (!root || !target) return 0;
    char op;
    switch (root->Op) {
    case opPlus: op = '+'; break;
    case opMinus: op = '-'; break;
    case opMul: op = '*'; break;
    case opDivFloat: op = '/'; break;
    default: return 0;
    }
    auto isTarget = [target](const TfsExprNode* n) {
        const auto* v = dynamic_cast<const VarNode*>(n);
        return v && v->Var == target;
    };
    std::unique_ptr<TfsExprNode> rest;
    if (isTarget(root->L.get())) {
        // Since + and * are commutative, 2 * x also qualifies, but only for a numeric target and a
        // constant or plain-variable left side. For - and / the target must stand on the left.
        rest = std::move(root->R);
    } else if ((op == '+' || op == '*') && isTarget(root->R.get()) &&
               (target->Typ == tcInteger || target->Typ == tcExtended) &&
               (dynamic_cast<ConstNode*>(root->L.get()) || dynamic_cast<VarNode*>(root->L.get()))) {
        rest = std::move(root->L);
    } else {
        return 0;
    }
    // rest was moved out of the old root before it is replaced and destroyed here. The root
    // designator is then reset from the new root, or left null for a constant.
    FRoot = std::move(rest);
    FRootDesignator = nullptr;
    if (auto* v = dynamic_cast<VarNode*>(FRoot.get())) FRootDesignator = v->Owner.get();
    else if (auto* d = dynamic_cast<DesignatorNode*>(FRoot.get())) FRootDesignator = d->Designator.get();
    return op;
}

// --- Set expressions -----------------------------------------------------------------------

TfsSetExpression::TfsSetExpression() : TfsCustomVariable(std::string(), tcVariant, std::string(), TfsItemKind::Expression) {}

TfsSetExpression::~TfsSetExpression() = default;

Variant TfsSetExpression::GetValue() {
    std::vector<Variant> values;
    values.reserve(FItems.size());
    // Each item gives one element in order, and a null item gives 0.
    for (const auto& item : FItems) values.push_back(item ? item->Evaluate() : Variant(0));
    return VarArrayOf(std::move(values));
}

bool TfsSetExpression::Check(const Variant& value) {
    const size_t n = FItems.size();
    for (size_t i = 0; i < n;) {
        // A null middle item marks a range: low, null, high. For example, items [1, 3, null, 5]
        // with value 4 fail 4 = 1, then match the range 3..5, since 4 compares 1 against 3 and -1
        // against 5.
        if (i + 2 < n && !FItems[i + 1]) {
            const int low = VarCompare(value, FItems[i]->Evaluate());
            if (low == 0 || low == 1) {
                const int high = VarCompare(value, FItems[i + 2]->Evaluate());
                if (high == 0 || high == -1) return true;
            }
            i += 3;
            continue;
        }
        // A lone null item, outside a full triple, matches nothing.
        if (FItems[i] && VarEquals(value, FItems[i]->Evaluate())) return true;
        ++i;
    }
    return false;
}
