// Filers and the mapping between objects and the value tree: applying read properties
// to objects, collecting the properties an object writes, TReader and TWriter.
#include <climits>

#include "platform/classes/ClassTexts.h"
#include "platform/classes/FilerInternal.h"
#include "platform/rtl/ConvertErrors.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"

// Gives the display name of a value type for messages. The table is indexed by the TValueType
// ordinal, so several types share one name, and any type past vaDouble falls back to the
// unknown-value text.
const char* ValueTypeName(TValueType type) {
    static const char* const names[] = {
        "列表结尾", "列表", "整数", "整数", "整数", "浮点数", "字符串", "标识符",
        "False", "True", "二进制数据", "集合", "字符串", "nil", "集合项列表", "浮点数",
        "货币值", "日期", "字符串", "整数", "字符串", "浮点数"};
    // Adding a value type after vaDouble without adding its name here fails the build instead of
    // indexing past the end of the table.
    static_assert(sizeof(names) / sizeof(names[0]) == vaDouble + 1, "ORDER VALUETYPE");
    return type <= vaDouble ? names[type] : "未知的值";
}

// Binary streams report a byte offset and text reports a line, so position carries whichever unit
// the context uses. The source name, when known, goes in front.
std::string ReadPosition(const TReadContext& ctx, int position) {
    const std::string where = ctx.Binary ? ClassText::ReadByte(position) : ClassText::ReadLine(position);
    return ctx.SourceName.empty() ? where : ctx.SourceName + " " + where;
}

void RaiseReadError(const TReadContext& ctx, int position, std::string_view place,
                    std::string_view message) {
    // The thrown EReadError already carries the position text, so callers rethrow EReadError
    // untouched and the position is never added twice.
    throw EReadError(ClassText::ReadError(ReadPosition(ctx, position), place, message));
}

// Prefers a component's own name for messages. Unnamed components and other objects fall back to
// their class name, and a null object gives "nil".
std::string ObjectPlaceName(const TObject* obj) {
    if (auto* c = dynamic_cast<const TComponent*>(obj); c && !c->Name().empty()) return c->Name();
    return obj ? obj->ClassName() : std::string("nil");
}

namespace {
// An empty place means the name stands alone, so a top-level property reads as "Caption" rather
// than ".Caption".
std::string Join(const std::string& place, std::string_view name) {
    return place.empty() ? std::string(name) : place + "." + std::string(name);
}

// Where a property is read ("Form1.Label1" and "Font.Name"), joined only when a message or
// a fix-up needs the text: most properties read without either.
struct TPlace {
    // Held by reference, so the owning string must outlive the TPlace; ApplyFilerProperty's place
    // argument does.
    const std::string& Path;
    std::string_view Name;
    std::string Text() const { return Join(Path, Name); }
};

// Called only after the value type failed to match the property kind; the message names both the
// value type and the property's type.
[[noreturn]] void BadValue(const TReadContext& ctx, const TFilerValue& v, const std::string& place,
                           const TPropInfo* prop) {
    RaiseReadError(ctx, v.Line, place,
                   ClassText::BadValueFor(ValueTypeName(v.Type), prop->Type->Name));
}

// These are the value types that ReadFloat and tkFloat properties accept. Integers and currency
// count as numbers and are converted by FloatOf.
bool IsFloatValue(TValueType t) {
    return t == vaExtended || t == vaSingle || t == vaDate || t == vaDouble || t == vaInt64 ||
           t == vaCurrency;
}

double FloatOf(const TFilerValue& v) {
    if (v.Type == vaInt64) return static_cast<double>(v.Int);
    // Currency keeps a scaled integer with four decimals, so Int 15000 gives 1.5.
    if (v.Type == vaCurrency) return static_cast<double>(v.Int) / 10000.0;
    return v.Float;
}

// Sets one property from a value; exceptions of setters come back with the place.
void SetFilerValue(TReadContext& ctx, TPersistent* obj, const TPropInfo* p, const TFilerValue& v,
                   const TPlace& at) {
    // The place text is built only on the error and fix-up paths, so a successful set never joins
    // it.
    auto place = [&at] { return at.Text(); };
    // Object properties are exempt because string lists and collections are filled in place
    // through the getter. Component references check read-only on their own below.
    if (p->IsReadOnly() && p->Kind() != tkClass)
        RaiseReadError(ctx, v.Line, place(), ClassText::PropertyReadOnly(p->Name));
    try {
        switch (p->Kind()) {
        case tkInteger:
        case tkInt64: {
            int64_t n = 0;
            // An integer property accepts a plain integer or an identifier that IdentToInt maps
            // for the property's type; anything else fails.
            if (v.Type == vaInt64) n = v.Int;
            else if (v.Type == vaIdent && IdentToInt(p->Type, v.Str, n)) {
            } else BadValue(ctx, v, place(), p);
            SetOrdProp(obj, p, n);
            return;
        }
        case tkChar: {
            if (v.Type == vaInt64) {
                SetOrdProp(obj, p, v.Int);
                return;
            }
            if (v.Type != vaString) BadValue(ctx, v, place(), p);
            size_t pos = 0;
            // An empty string gives code 0. Otherwise exactly one UTF-8 code point must fill the
            // string, so "ab" stops at pos 1 of 2 and fails.
            char32_t c = v.Str.empty() ? 0 : NextCodePoint(v.Str, pos);
            if (pos != v.Str.size())
                RaiseReadError(ctx, v.Line, place(), ClassText::OneCharacterNeeded);
            SetOrdProp(obj, p, c);
            return;
        }
        case tkEnumeration: {
            // Boolean types also take True and False, stored as 1 and 0; other enumerations need
            // an identifier or an ordinal.
            if (p->Type->IsBoolean() && (v.Type == vaTrue || v.Type == vaFalse)) {
                SetOrdProp(obj, p, v.Type == vaTrue ? 1 : 0);
                return;
            }
            if (v.Type == vaInt64) {
                SetOrdProp(obj, p, v.Int);
                return;
            }
            if (v.Type != vaIdent) BadValue(ctx, v, place(), p);
            // A negative ordinal means the identifier is not a member of the enumeration.
            int ord = GetEnumValue(p->Type, v.Str);
            if (ord < 0)
                RaiseReadError(ctx, v.Line, place(),
                               ConvertText::ValueOf(v.Str, p->Type->Name));
            SetOrdProp(obj, p, ord);
            return;
        }
        case tkSet: {
            if (v.Type == vaInt64) {
                SetOrdProp(obj, p, v.Int);
                return;
            }
            if (v.Type != vaSet) BadValue(ctx, v, place(), p);
            // Each named element sets the bit of its ordinal, so elements with ordinals 0 and 2
            // give mask 5. Ordinals of 32 and above do not fit the 32-bit mask and are rejected.
            uint32_t mask = 0;
            for (const std::string& name : v.Names) {
                int ord = GetEnumValue(p->Type->CompType, name);
                if (ord < 0 || ord >= 32)
                    RaiseReadError(ctx, v.Line, place(),
                                   ConvertText::ElementOf(name, p->Type->Name));
                mask |= uint32_t(1) << ord;
            }
            SetOrdProp(obj, p, mask);
            return;
        }
        case tkFloat:
            if (!IsFloatValue(v.Type)) BadValue(ctx, v, place(), p);
            SetFloatProp(obj, p, FloatOf(v));
            return;
        case tkString:
            if (v.Type != vaString) BadValue(ctx, v, place(), p);
            SetStrProp(obj, p, v.Str);
            return;
        case tkVariant:
            SetVariantProp(obj, p, FilerValueToVariant(ctx, v, place()));
            return;
        case tkClass: {
            // The list is cleared and refilled from the vaList value, and every element must be a
            // string.
            if (p->Type->IsStringList()) {
                TStrings* list = GetStringsProp(obj, p);
                if (!list || v.Type != vaList) BadValue(ctx, v, place(), p);
                // EndUpdate runs on both the error path and the normal path, so a failed read
                // never leaves the list in update mode.
                list->BeginUpdate();
                try {
                    list->Clear();
                    for (const TFilerValue& line : v.List) {
                        if (line.Type != vaString)
                            RaiseReadError(ctx, line.Line, place(), ClassText::StringListHoldsStrings);
                        list->Add(line.Str);
                    }
                } catch (...) {
                    list->EndUpdate();
                    throw;
                }
                list->EndUpdate();
                return;
            }
            if (p->IsComponentReference()) {
                if (p->IsReadOnly()) RaiseReadError(ctx, v.Line, place(), ClassText::PropertyReadOnly(p->Name));
                if (v.Type == vaNil) {
                    SetObjectProp(obj, p, nullptr);
                    return;
                }
                // A named component may not exist yet, so the reference is queued with the fix-ups
                // together with its read place and resolved later. Without a fix-up list only nil
                // can be read.
                if (v.Type != vaIdent || !ctx.Fixups) BadValue(ctx, v, place(), p);
                ctx.Fixups->Add(obj, p, v.Str, ClassText::ReadPlace(ReadPosition(ctx, v.Line), place()));
                return;
            }
            TObject* sub = GetObjectProp(obj, p);
            // A collection is replaced item by item from a vaCollection. Other owned objects can
            // only be cleared with nil, and only when the property is writable.
            if (auto* coll = dynamic_cast<TCollection*>(sub); coll && v.Type == vaCollection) {
                ReadCollectionValue(ctx, coll, v, place());
                return;
            }
            if (v.Type == vaNil && !p->IsReadOnly()) {
                SetObjectProp(obj, p, nullptr);
                return;
            }
            BadValue(ctx, v, place(), p);
        }
        case tkMethod: {
            // nil clears the handler. A name is bound through the root object, so reading a
            // handler needs ctx.Root.
            TEventBase* ev = GetEventProp(obj, p);
            if (v.Type == vaNil) {
                ev->Clear();
                return;
            }
            if (v.Type != vaIdent) BadValue(ctx, v, place(), p);
            if (!ctx.Root)
                RaiseReadError(ctx, v.Line, place(), ClassText::NoFormForHandler(v.Str));
            BindEventByName(obj, p, ctx.Root, v.Str);
            return;
        }
        case tkUnknown: break;
        }
        RaiseReadError(ctx, v.Line, place(), ClassText::PropertyOfUnknownType);
    } catch (const EReadError&) {
        throw;
    } catch (const Exception& e) {
        RaiseReadError(ctx, v.Line, place(), e.Message());
    }
}

// Helpers for building leaf values of the tree; any payload field not set stays as a
// default-constructed TFilerValue has it.
TFilerValue Scalar(TValueType type) {
    TFilerValue v;
    v.Type = type;
    return v;
}

TFilerValue IntValue(int64_t n) {
    TFilerValue v = Scalar(vaInt64);
    v.Int = n;
    return v;
}

TFilerValue StrValue(TValueType type, std::string s) {
    TFilerValue v = Scalar(type);
    v.Str = std::move(s);
    return v;
}
}  // namespace

// Applies one parsed property, whose name may be a dotted path, to obj or to an object reached
// through it. Published properties are set through SetFilerValue. A name that is no published
// property is offered to the object's DefineProperties through a TReader, and the read fails only
// when that finds nothing.
void ApplyFilerProperty(TReadContext& ctx, TPersistent* obj, const TFilerProperty& prop,
                        const std::string& place) {
    TPersistent* target = obj;
    const std::string_view full = prop.Name;
    // The place of the name up to end ("Form1.Label1" and "Font"), for messages.
    auto at = [&](size_t end) { return TPlace{place, full.substr(0, end)}; };
    size_t start = 0;   // where the part of the name still to walk begins
    // Walk "Font.Name" and "Lines.Strings" down to the object that owns the last part.
    for (int depth = 0;; ++depth) {
        // Trace of "Font.Name": dot is 4, head is "Font" and rest is "Name". Target becomes the
        // Font object and start becomes 5, so the next pass finds no dot and the last part is
        // "Name".
        size_t dot = full.find('.', start);
        if (dot == std::string_view::npos) break;
        std::string_view head = full.substr(start, dot - start);
        std::string_view rest = full.substr(dot + 1);
        const TPropInfo* p = GetPropInfo(target, head);
        if (!p)
            RaiseReadError(ctx, prop.Line, at(dot).Text(),
                           ClassText::PropertyNotIn(head, target->ClassName()));
        if (p->Kind() != tkClass)
            RaiseReadError(ctx, prop.Line, at(dot).Text(),
                           ClassText::PropertyIsNoObject(head, rest));
        // CollectFilerProperties writes a string list under the name "Lines.Strings", so the whole
        // vaList value goes to the list property itself instead of descending into it.
        if (p->Type->IsStringList() && SameText(rest, "Strings")) {
            SetFilerValue(ctx, target, p, prop.Value, at(full.size()));
            return;
        }
        if (p->IsComponentReference())
            RaiseReadError(ctx, prop.Line, at(dot).Text(),
                           ClassText::ReferencedComponentProperty);
        // Any string-list path other than ".Strings" gets a null sub and so fails as holding no
        // object.
        TObject* sub = p->Type->IsStringList() ? nullptr : GetObjectProp(target, p);
        auto* persistent = dynamic_cast<TPersistent*>(sub);
        if (!persistent)
            RaiseReadError(ctx, prop.Line, at(dot).Text(), ClassText::PropertyHoldsNoObject(head));
        target = persistent;
        start = dot + 1;
        // Checked after each descent; depth starts at 0, so the 34th descent is rejected.
        if (depth > 32) RaiseReadError(ctx, prop.Line, at(dot).Text(), ClassText::PropertyPathTooDeep);
    }
    std::string_view name = full.substr(start);
    // A published property wins over a defined property with the same name.
    if (const TPropInfo* p = GetPropInfo(target, name)) {
        SetFilerValue(ctx, target, p, prop.Value, at(full.size()));
        return;
    }
    std::string where = at(full.size()).Text();
    // The reader sees only this property's value, with the joined path as the place for its
    // messages.
    TReader reader(ctx, prop.Value, target, where);
    bool found = false;
    try {
        found = reader.ReadDefinedProperty(std::string(name));
    } catch (const EReadError&) {
        throw;
    } catch (const Exception& e) {
        // Exceptions thrown by the object's own read code get the property's line and place.
        RaiseReadError(ctx, prop.Line, where, e.Message());
    }
    if (!found)
        RaiseReadError(ctx, prop.Line, where,
                       ClassText::PropertyNotIn(name, target->ClassName()));
}

// Replaces the collection's items with the items of a vaCollection value, in their order. Each
// item's index comes from its position, not from any order number in the text. Each item's
// properties go through ApplyFilerProperty, so items can carry dotted names, string lists and
// nested collections.
void ReadCollectionValue(TReadContext& ctx, TCollection* coll, const TFilerValue& value,
                         const std::string& place) {
    if (value.Type != vaCollection)
        RaiseReadError(ctx, value.Line, place,
                       ClassText::BadValueForCollection(ValueTypeName(value.Type)));
    // BeginUpdate is paired with EndUpdate on every exit, including a failing item.
    coll->BeginUpdate();
    try {
        coll->Clear();
        for (size_t i = 0; i < value.Items.size(); ++i) {
            const TFilerItem& item = value.Items[i];
            TCollectionItem* it = nullptr;
            try {
                // Add is wrapped so that a failure there reports the item's line.
                it = coll->Add();
            } catch (const Exception& e) {
                RaiseReadError(ctx, item.Line, place, e.Message());
            }
            // Places read as "Form1.Columns[2]" for the third item, counted from 0 in value order.
            std::string itemPlace = Format("%s[%d]", {place, static_cast<int>(i)});
            for (const TFilerProperty& p : item.Properties) ApplyFilerProperty(ctx, it, p, itemPlace);
        }
    } catch (...) {
        coll->EndUpdate();
        throw;
    }
    coll->EndUpdate();
}

// Maps a variant into a tree value for writing. Doubles become vaExtended, dates and singles keep
// their own types, currency keeps its scaled integer, and integer variants become vaInt64. Variant
// types with no form here raise EWriteError.
TFilerValue VariantToFilerValue(const Variant& v) {
    switch (v.Type()) {
    case varEmpty: return Scalar(vaNil);
    case varNull: return Scalar(vaNull);
    case varBoolean: return Scalar(v.BoolValue() ? vaTrue : vaFalse);
    case varSingle: {
        TFilerValue f = Scalar(vaSingle);
        f.Float = v.SingleValue();
        return f;
    }
    case varDouble: {
        TFilerValue f = Scalar(vaExtended);
        f.Float = v.DoubleValue();
        return f;
    }
    case varDate: {
        TFilerValue f = Scalar(vaDate);
        f.Float = v.DoubleValue();
        return f;
    }
    case varCurrency: {
        TFilerValue f = Scalar(vaCurrency);
        f.Int = v.CurrencyValue();
        return f;
    }
    case varString: return StrValue(vaString, v.StrValue());
    default:
        if (v.IsInteger()) return IntValue(v.IntValue());
        break;
    }
    throw EWriteError(ClassText::CannotStoreVariant(VarTypeAsText(v.Type())));
}

// The inverse mapping, used for reading variant properties. Identifiers, sets, lists, collections
// and binary data have no variant form and raise a read error at the value's line.
Variant FilerValueToVariant(const TReadContext& ctx, const TFilerValue& v, std::string_view place) {
    switch (v.Type) {
    case vaNil: return Variant();
    case vaNull: return Variant::Null();
    case vaTrue: return Variant(true);
    case vaFalse: return Variant(false);
    case vaInt64: return Variant::FromInt(v.Int);
    case vaExtended:
    case vaDouble: return Variant(v.Float);
    case vaSingle: return Variant::FromSingle(static_cast<float>(v.Float));
    case vaDate: return Variant::FromDate(v.Float);
    case vaCurrency: return Variant::FromCurrency(v.Int);
    case vaString: return Variant(v.Str);
    default: break;
    }
    RaiseReadError(ctx, v.Line, place,
                   ClassText::BadValueForVariant(ValueTypeName(v.Type)));
}

// Appends to out one entry for each stored property of obj that differs from its default, named
// with prefix. Owned persistent objects are flattened into the same list with "Name." added to the
// prefix, so a Font's Name comes out as "Font.Name". Collections become nested vaCollection values
// whose item properties start with an empty prefix. Defined properties of obj follow its published
// ones.
void CollectFilerProperties(TWriteContext& ctx, TPersistent* obj, const std::string& prefix,
                            std::vector<TFilerProperty>& out, int depth) {
    // Depth counts both flattened subobjects and collection levels. Past 16 it stops with an
    // error, so even a chain of objects leading back to itself ends.
    if (depth > 16) throw EWriteError(ClassText::ObjectsNestedTooDeeplyAt(prefix));
    auto add = [&](const TPropInfo* p, TFilerValue v, const char* suffix = "") {
        TFilerProperty prop;
        prop.Name = prefix + p->Name + suffix;
        prop.Value = std::move(v);
        out.push_back(std::move(prop));
    };
    for (const TPropInfo* p : obj->ClassType()->Properties()) {
        // Properties that are not stored are left out entirely, whatever their value.
        if (!IsStoredProp(obj, p)) continue;
        switch (p->Kind()) {
        case tkInteger:
        case tkInt64: {
            if (p->IsReadOnly() || IsDefaultPropValue(obj, p)) break;
            int64_t n = GetOrdProp(obj, p);
            std::string ident;
            // An integer with a name known to IntToIdent goes out as that identifier, which
            // IdentToInt turns back into the number on reading.
            if (IntToIdent(p->Type, n, ident)) add(p, StrValue(vaIdent, ident));
            else add(p, IntValue(n));
            break;
        }
        case tkChar:
            if (p->IsReadOnly() || IsDefaultPropValue(obj, p)) break;
            add(p, StrValue(vaString, CodePointToUtf8(static_cast<char32_t>(GetOrdProp(obj, p)))));
            break;
        case tkEnumeration: {
            if (p->IsReadOnly() || IsDefaultPropValue(obj, p)) break;
            int64_t n = GetOrdProp(obj, p);
            if (p->Type->IsBoolean()) add(p, Scalar(n ? vaTrue : vaFalse));
            else add(p, StrValue(vaIdent, GetEnumName(p->Type, n)));
            break;
        }
        case tkSet: {
            if (p->IsReadOnly() || IsDefaultPropValue(obj, p)) break;
            TFilerValue v = Scalar(vaSet);
            // Each set bit becomes an element name, lowest ordinal first, so mask 5 writes the
            // elements with ordinals 0 and 2.
            auto mask = static_cast<uint32_t>(GetOrdProp(obj, p));
            for (unsigned bit = 0; bit < 32; ++bit)
                if (mask & (uint32_t(1) << bit)) v.Names.push_back(GetEnumName(p->Type->CompType, bit));
            add(p, std::move(v));
            break;
        }
        case tkFloat: {
            if (p->IsReadOnly() || IsDefaultPropValue(obj, p)) break;
            double f = GetFloatProp(obj, p);
            TFilerValue v;
            switch (p->Type->FloatType) {
            case ftSingle: v = Scalar(vaSingle); v.Float = f; break;
            case ftDateTimeFloat: v = Scalar(vaDate); v.Float = f; break;
            // Currency goes out scaled by 10000 and rounded, so 1.5 is stored as 15000.
            case ftCurr: v = Scalar(vaCurrency); v.Int = Round(f * 10000.0); break;
            case ftDouble:
            case ftExtended: v = Scalar(vaExtended); v.Float = f; break;
            }
            add(p, std::move(v));
            break;
        }
        case tkString:
            if (p->IsReadOnly() || IsDefaultPropValue(obj, p)) break;
            add(p, StrValue(vaString, GetStrProp(obj, p)));
            break;
        case tkVariant:
            if (p->IsReadOnly() || IsDefaultPropValue(obj, p)) break;
            add(p, VariantToFilerValue(GetVariantProp(obj, p)));
            break;
        case tkClass: {
            if (p->Type->IsStringList()) {
                TStrings* list = GetStringsProp(obj, p);
                // An empty or missing list writes nothing. A filled one gets the ".Strings" suffix
                // that ApplyFilerProperty recognizes.
                if (!list || list->Count() == 0) break;
                TFilerValue v = Scalar(vaList);
                for (int i = 0; i < list->Count(); ++i) v.List.push_back(StrValue(vaString, list->Strings(i)));
                add(p, std::move(v), ".Strings");
                break;
            }
            TObject* sub = GetObjectProp(obj, p);
            if (!sub) break;
            if (p->IsComponentReference()) {
                if (p->IsReadOnly()) break;
                // A reference is written under the name GetComponentReferenceName gives relative
                // to the root; an empty name writes nothing.
                std::string name = GetComponentReferenceName(ctx.Root, static_cast<TComponent*>(sub));
                if (!name.empty()) add(p, StrValue(vaIdent, name));
                break;
            }
            if (auto* coll = dynamic_cast<TCollection*>(sub)) {
                // An empty collection writes nothing, like an empty string list.
                if (coll->Count() == 0) break;
                TFilerValue v = Scalar(vaCollection);
                for (int i = 0; i < coll->Count(); ++i) {
                    TFilerItem item;
                    // Item properties start a new name space, so the prefix is empty and the depth
                    // grows by one.
                    CollectFilerProperties(ctx, coll->Items(i), "", item.Properties, depth + 1);
                    v.Items.push_back(std::move(item));
                }
                add(p, std::move(v));
                break;
            }
            if (auto* persistent = dynamic_cast<TPersistent*>(sub))
                CollectFilerProperties(ctx, persistent, prefix + p->Name + ".", out, depth + 1);
            break;
        }
        case tkMethod: {
            TEventBase* ev = GetEventProp(obj, p);
            // A handler is written only when it is both assigned and named, since reading binds it
            // by name.
            if (ev->Assigned() && !ev->HandlerName().empty()) add(p, StrValue(vaIdent, ev->HandlerName()));
            break;
        }
        case tkUnknown: break;
        }
    }
    // Defined properties are collected with the same prefix, so a subobject's custom data lands
    // under names such as "Font.Data".
    TWriter writer(ctx, out);
    writer.WriteDefinedProperties(obj, prefix);
}

// --- TReader ---------------------------------------------------------------------------------
TReader::TReader(TReadContext& context, const TFilerValue& value, TPersistent* instance,
                 std::string placePath)
    : FContext(context), FInstance(instance), FPlacePath(std::move(placePath)) {
    // The reader starts with one cursor over the single property value. ReadListBegin pushes a
    // cursor over a list's elements, and ReadListEnd pops it.
    FRoot = context.Root;
    FStack.push_back({&value, 1, 0});
}

void TReader::DefineProperty(const std::string& Name, const std::function<void(TReader&)>& ReadData,
                             const std::function<void(TWriter&)>&, bool) {
    // Only the first matching definition with a read callback runs; once FFound is set, later ones
    // with the same name are ignored.
    if (FFound || !ReadData || !SameText(Name, FSought)) return;
    FFound = true;
    ReadData(*this);
}

void TReader::DefineBinaryProperty(const std::string& Name,
                                   const std::function<void(const std::string&)>& ReadData,
                                   const std::function<void(std::string&)>&, bool) {
    if (FFound || !ReadData || !SameText(Name, FSought)) return;
    FFound = true;
    ReadData(ReadBinary());
}

// Asks the instance to define its properties against this reader. DefineProperty and
// DefineBinaryProperty run the reader of the one called Name, and the result tells whether any of
// them did.
bool TReader::ReadDefinedProperty(const std::string& Name) {
    FSought = Name;
    FFound = false;
    FInstance->DefineProperties(*this);
    return FFound;
}

const TFilerValue& TReader::Current() const {
    const TCursor& c = FStack.back();
    // Reading past the end of the current list reports the line of its last value, or 0 for an
    // empty list.
    if (c.Pos >= c.Count) {
        int line = c.Count ? c.Values[c.Count - 1].Line : 0;
        RaiseReadError(FContext, line, FPlacePath, ClassText::UnexpectedEndOfList);
    }
    return c.Values[c.Pos];
}

// Returns a reference into the value tree, which stays valid after the position moves on.
const TFilerValue& TReader::Take() {
    const TFilerValue& v = Current();
    ++FStack.back().Pos;
    return v;
}

void TReader::Error(const std::string& Message) const {
    const TCursor& c = FStack.back();
    // Points at the value about to be read, or at the last value once the list is used up.
    int line = c.Pos < c.Count ? c.Values[c.Pos].Line : (c.Count ? c.Values[c.Count - 1].Line : 0);
    RaiseReadError(FContext, line, FPlacePath, Message);
}

TValueType TReader::NextValue() const {
    const TCursor& c = FStack.back();
    // vaNull doubles as the end marker here. That is why EndOfList also checks the position: a
    // real Null value in the list is not its end.
    return c.Pos < c.Count ? c.Values[c.Pos].Type : vaNull;
}

bool TReader::EndOfList() const { return NextValue() == vaNull && FStack.back().Pos >= FStack.back().Count; }

void TReader::ReadListBegin() {
    const TFilerValue& v = Current();
    if (v.Type != vaList) Error(ClassText::ExpectedValue("列表", ValueTypeName(v.Type)));
    Take();
    // v still refers to the list value in the tree after Take, so its elements can be walked in
    // place.
    FStack.push_back({v.List.data(), v.List.size(), 0});
}

void TReader::ReadListEnd() {
    // The bottom cursor holds the property value itself and is never popped, and the list must be
    // fully read before it closes.
    if (FStack.size() < 2) Error(ClassText::NoListToEnd);
    if (!EndOfList()) Error(ClassText::ListHoldsMore);
    FStack.pop_back();
}

int32_t TReader::ReadInteger() {
    int64_t n = ReadInt64();
    // Values outside the 32-bit range fail instead of being cut; 3000000000 is one example.
    if (n < INT32_MIN || n > INT32_MAX) Error(ClassText::IntegerOutOfRange(n));
    return static_cast<int32_t>(n);
}

int64_t TReader::ReadInt64() {
    const TFilerValue& v = Current();
    if (v.Type != vaInt64) Error(ClassText::ExpectedValue("整数", ValueTypeName(v.Type)));
    return Take().Int;
}

double TReader::ReadFloat() {
    const TFilerValue& v = Current();
    if (!IsFloatValue(v.Type)) Error(ClassText::ExpectedValue("数值", ValueTypeName(v.Type)));
    return FloatOf(Take());
}

std::string TReader::ReadString() {
    const TFilerValue& v = Current();
    if (v.Type != vaString) Error(ClassText::ExpectedValue("字符串", ValueTypeName(v.Type)));
    return Take().Str;
}

bool TReader::ReadBoolean() {
    const TFilerValue& v = Current();
    if (v.Type == vaTrue || v.Type == vaFalse) return Take().Type == vaTrue;
    Error(ClassText::ExpectedValue(" True 或 False ", ValueTypeName(v.Type)));
}

std::string TReader::ReadIdent() {
    const TFilerValue& v = Current();
    // The parser turns True, False, nil and Null into their own value types, so they are turned
    // back into their words here.
    switch (v.Type) {
    case vaIdent: return Take().Str;
    case vaTrue: Take(); return "True";
    case vaFalse: Take(); return "False";
    case vaNil: Take(); return "nil";
    case vaNull: Take(); return "Null";
    default: break;
    }
    Error(ClassText::ExpectedValue("标识符", ValueTypeName(v.Type)));
}

char32_t TReader::ReadChar() {
    std::string s = ReadString();
    size_t pos = 0;
    char32_t c = s.empty() ? 0 : NextCodePoint(s, pos);
    // Unlike a char property, this read needs exactly one code point and rejects an empty string.
    if (s.empty() || pos != s.size()) Error(ClassText::OneCharacterExpected);
    return c;
}

std::string TReader::ReadBinary() {
    const TFilerValue& v = Current();
    if (v.Type != vaBinary) Error(ClassText::ExpectedValue("二进制数据", ValueTypeName(v.Type)));
    return Take().Str;
}

Variant TReader::ReadVariant() {
    const TFilerValue& v = Current();
    // Converted before Take, so a failure leaves the position on the bad value.
    Variant result = FilerValueToVariant(FContext, v, FPlacePath);
    Take();
    return result;
}

void TReader::SkipValue() { Take(); }

void TReader::ReadCollection(TCollection* Collection) {
    const TFilerValue& v = Current();
    if (v.Type != vaCollection) Error(ClassText::ExpectedValue("集合项列表", ValueTypeName(v.Type)));
    // Take returns the collection value itself, which ReadCollectionValue then reads under this
    // reader's place.
    ReadCollectionValue(FContext, Collection, Take(), FPlacePath);
}

void TReader::ReadReference(std::function<void(TComponent*)> Setter) {
    const TFilerValue& v = Current();
    if (v.Type == vaNil) {
        Take();
        Setter(nullptr);
        return;
    }
    if (v.Type != vaIdent) Error(ClassText::ExpectedValue("组件名", ValueTypeName(v.Type)));
    // The setter is stored with the fix-ups and runs once the name can be resolved; only nil is
    // set at once.
    if (!FContext.Fixups) Error(ClassText::ReferencesNotResolvable);
    FContext.Fixups->Add(FInstance, std::move(Setter), v.Str,
                         ClassText::ReadPlace(ReadPosition(FContext, v.Line), FPlacePath));
    Take();
}

// --- TWriter ---------------------------------------------------------------------------------
TWriter::TWriter(TWriteContext& context, std::vector<TFilerProperty>& out)
    : FContext(context), FOut(out) {
    FRoot = context.Root;
}

void TWriter::DefineProperty(const std::string& Name, const std::function<void(TReader&)>&,
                             const std::function<void(TWriter&)>& WriteData, bool HasData) {
    // A property whose HasData is false writes nothing, so it is absent on reading.
    if (!HasData || !WriteData) return;
    FValues.clear();
    // FValues is the root list while WriteData runs, and each write appends to the innermost open
    // list. Afterwards only the root level may be open and exactly one value must have been
    // written. For example, WriteListBegin, three WriteString calls and WriteListEnd leave one
    // vaList holding three strings.
    FStack.assign(1, &FValues);
    WriteData(*this);
    if (FStack.size() != 1) throw EWriteError(ClassText::ListLeftOpen(Name));
    // Clearing the stack makes any write outside a DefineProperty fail in Put.
    FStack.clear();
    if (FValues.size() != 1)
        throw EWriteError(ClassText::NotOneValue(Name, static_cast<int>(FValues.size())));
    TFilerProperty prop;
    // Names carry the prefix of the object being written, such as "Font." for a flattened
    // subobject.
    prop.Name = FPrefix + Name;
    prop.Value = std::move(FValues.front());
    FOut.push_back(std::move(prop));
    FValues.clear();
}

void TWriter::DefineBinaryProperty(const std::string& Name, const std::function<void(const std::string&)>&,
                                   const std::function<void(std::string&)>& WriteData, bool HasData) {
    if (!HasData || !WriteData) return;
    std::string bytes;
    WriteData(bytes);
    TFilerProperty prop;
    prop.Name = FPrefix + Name;
    // Binary data comes from WriteData in one piece and is stored as one vaBinary value, without
    // the list stack.
    prop.Value = StrValue(vaBinary, std::move(bytes));
    FOut.push_back(std::move(prop));
}

// Sets the prefix used by both kinds of DefineProperty before the instance defines its properties.
void TWriter::WriteDefinedProperties(TPersistent* Instance, const std::string& Prefix) {
    FPrefix = Prefix;
    Instance->DefineProperties(*this);
}

void TWriter::Put(TFilerValue value) {
    if (FStack.empty()) throw EWriteError(ClassText::ValueOutsideProperty);
    FStack.back()->push_back(std::move(value));
}

void TWriter::WriteInteger(int64_t Value) { Put(IntValue(Value)); }
void TWriter::WriteFloat(double Value) {
    // Floats are written as vaExtended whatever precision the caller had.
    TFilerValue v = Scalar(vaExtended);
    v.Float = Value;
    Put(std::move(v));
}
void TWriter::WriteString(std::string_view Value) { Put(StrValue(vaString, std::string(Value))); }
void TWriter::WriteBoolean(bool Value) { Put(Scalar(Value ? vaTrue : vaFalse)); }
void TWriter::WriteIdent(std::string_view Ident) {
    // The four reserved words become their own value types, matching what the parser makes of
    // them.
    if (SameText(Ident, "True")) Put(Scalar(vaTrue));
    else if (SameText(Ident, "False")) Put(Scalar(vaFalse));
    else if (SameText(Ident, "nil")) Put(Scalar(vaNil));
    else if (SameText(Ident, "Null")) Put(Scalar(vaNull));
    else {
        // Only the part before the first dot is checked, so "Form2.Button1" passes when "Form2" is
        // an identifier. With no dot, the whole text is checked.
        if (!IsValidIdent(Ident.substr(0, Ident.find('.'))))
            throw EWriteError(ClassText::NoIdentifier(Ident));
        Put(StrValue(vaIdent, std::string(Ident)));
    }
}
void TWriter::WriteChar(char32_t Value) { Put(StrValue(vaString, CodePointToUtf8(Value))); }
void TWriter::WriteBinary(std::string_view Bytes) { Put(StrValue(vaBinary, std::string(Bytes))); }
void TWriter::WriteVariant(const Variant& Value) { Put(VariantToFilerValue(Value)); }

void TWriter::WriteListBegin() {
    Put(Scalar(vaList));
    std::vector<TFilerValue>* top = FStack.back();
    // The new list's element vector becomes the innermost target. The parent receives no value
    // while the list is open, so the pointer into it stays valid until WriteListEnd.
    FStack.push_back(&top->back().List);
}

void TWriter::WriteListEnd() {
    // The root level opened by DefineProperty cannot be closed here.
    if (FStack.size() < 2) throw EWriteError(ClassText::NoListToEnd);
    FStack.pop_back();
}

void TWriter::WriteCollection(TCollection* Collection) {
    TFilerValue v = Scalar(vaCollection);
    // A null collection writes an empty collection value. Items are collected at depth 1, as for
    // an item inside a top-level property.
    if (Collection)
        for (int i = 0; i < Collection->Count(); ++i) {
            TFilerItem item;
            CollectFilerProperties(FContext, Collection->Items(i), "", item.Properties, 1);
            v.Items.push_back(std::move(item));
        }
    Put(std::move(v));
}

void TWriter::WriteReference(TComponent* Component) {
    std::string name = Component ? GetComponentReferenceName(FContext.Root, Component) : std::string();
    // A component with no name relative to the root is written as nil.
    if (name.empty()) Put(Scalar(vaNil));
    else Put(StrValue(vaIdent, std::move(name)));
}
