// The object serializer.
#include "report/Serializer.h"
#include "platform/classes/ClassTexts.h"
#include "platform/rtl/ConvertErrors.h"
#include "report/TemplateCheck.h"

#include "platform/classes/Collection.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Streaming.h"
#include "platform/rtl/ErrorTexts.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"
#include "report/Component.h"
#include "report/Report.h"
#include "report/Resources.h"
#include "report/Utils.h"
#include "report/XMLDocument.h"
#include "script/Script.h"

#include <cmath>
#include <cstdint>

namespace {

// Appends one ` prefixname="value"` pair to s, with the value used as given, so it must already be
// escaped. The reserve adds an eighth plus 256 bytes: with s at 8000 bytes, an empty prefix and
// name, and a 1000-byte value, needed is 9004 and the reserve is 10385.
void Attr(std::string& s, const std::string& prefix, const std::string& name, const std::string& value) {
    // The pair goes in at once: after a long value, the closing quote alone would make
    // the text grow to twice its size. The room left over takes the attributes after it
    // (a string asked for less than twice its room takes twice its room).
    const size_t needed = s.size() + prefix.size() + name.size() + value.size() + 4;
    if (s.capacity() < needed) s.reserve(needed + needed / 8 + 256);
    s += ' ';
    s += prefix;
    s += name;
    s += "=\"";
    s += value;
    s += '"';
}

// One name="value" pair at the front of an attribute text (the reader's rule: the name
// is the text before the first quote less its "=", trimmed).
// A string list's text as Attr writes it (the lines joined by CR LF, escaped), escaped
// line by line into the attribute text: a memo of 100 MB is not joined and escaped into
// copies of its own first.
void LinesAttr(std::string& s, const std::string& prefix, const std::string& name, const TStringList& lines) {
    const int count = lines.Count();
    size_t size = s.size() + prefix.size() + name.size() + 4;
    // Each line counts 10 extra bytes for the escaped CR LF (`&#13;&#10;`, ten characters) that
    // goes between lines. Characters that escape to something longer are left to the string's own
    // growth.
    for (int i = 0; i < count; ++i) size += lines[i].size() + 10;
    if (s.capacity() < size) s.reserve(size + size / 8 + 256);
    s += ' ';
    s += prefix;
    s += name;
    s += "=\"";
    for (int i = 0; i < count; ++i) {
        // Lines are separated, not terminated, so the lines "a" and "b" are written as
        // a&#13;&#10;b with no break at the end. This matches the trailing CR LF that ObjToXML
        // trims from the text of other lists.
        if (i > 0) s += "&#13;&#10;";
        frxAddStrToXML(s, lines[i]);
    }
    s += '"';
}

// A string list's text from its escaped attribute value. A huge one (a memo of 100 MB) is
// decoded a piece at a time, each piece ending after an escaped line break, so that the
// decoded whole is never held besides the lines; the pieces make the lines of the whole.
void SetListText(TStrings& List, std::string_view Value) {
    // Values of at most 1 MiB, and lists that are not a TStringList, are decoded whole in one
    // call.
    constexpr size_t kPiece = size_t{1} << 20;
    auto* lines = dynamic_cast<TStringList*>(&List);
    if (!lines || Value.size() <= kPiece) {
        List.SetText(frxXMLToStr(Value));
        return;
    }
    static constexpr std::string_view kBreak = "&#13;&#10;";
    auto pieces = [&](auto&& Take) {
        for (size_t pos = 0; pos < Value.size();) {
            size_t end = Value.size();
            // The search for a break starts kPiece past pos, so each piece is at least 1 MiB and
            // ends just after an escaped break, never inside an escape. If no later break exists,
            // the rest is one piece. A 3.5 MiB value with short lines gives three pieces just over
            // 1 MiB and a last one of about 0.5 MiB.
            if (Value.size() - pos > kPiece) {
                const size_t at = Value.find(kBreak, pos + kPiece);
                if (at != std::string_view::npos) end = at + kBreak.size();
            }
            Take(frxXMLToStr(Value.substr(pos, end - pos)));
            pos = end;
        }
    };
    // The lines are counted first, so that the list takes their room at once (grown
    // piece by piece, the old room and the new would be held together each time).
    size_t count = 0;
    // Every piece is decoded twice, once to count and once to add. That is the price of a single
    // allocation of the list's room.
    pieces([&](const std::string& Piece) { count += TStringList::CountLines(Piece); });
    // EndUpdate runs on both the normal and the exception path, so a piece that fails to decode or
    // add does not leave the list in update state.
    lines->BeginUpdate();
    try {
        lines->Clear();
        lines->SetCapacity(count);
        pieces([&](const std::string& Piece) { lines->AddText(Piece); });
    } catch (...) {
        lines->EndUpdate();
        throw;
    }
    lines->EndUpdate();
}

// Reads the pair that starts at pos. For ` Name="Memo1" Left="8"` the first call gives name "name"
// and value "Memo1" and moves pos past the closing quote; the next call gives "left" and "8". It
// returns false when no quote is left, when there is no '=' before the quote, when the name is
// empty, or when the closing quote is missing. Callers loop while it returns true, so one bad pair
// ends the walk. The value is a view into text and is still escaped.
bool NextAttribute(std::string_view text, size_t& pos, std::string& name, std::string_view& value) {
    const size_t q = text.find('"', pos);
    if (q == std::string_view::npos) return false;
    std::string_view left = text.substr(pos, q - pos);
    const size_t eq = left.rfind('=');
    if (eq == std::string_view::npos) return false;
    // The name trimmed and lower-cased into the caller's string, which keeps its buffer
    // from one attribute to the next.
    std::string_view raw = left.substr(0, eq);
    while (!raw.empty() && static_cast<unsigned char>(raw.front()) <= ' ') raw.remove_prefix(1);
    while (!raw.empty() && static_cast<unsigned char>(raw.back()) <= ' ') raw.remove_suffix(1);
    if (raw.empty()) return false;
    name.assign(raw);
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    const size_t q2 = text.find('"', q + 1);
    if (q2 == std::string_view::npos) return false;
    value = text.substr(q + 1, q2 - q - 1);
    pos = q2 + 1;
    return true;
}

// Converts an ordinal attribute. An enumeration takes either a number or a value name, and an
// unknown name raises EConvertError naming the value and the property.
int64_t ParseOrd(const TPropInfo* prop, std::string_view value) {
    const TTypeInfo* type = prop->Type;
    if (type->Kind == tkEnumeration) {
        int64_t n;
        if (TryStrToInt64(Trim(value), n)) return n;
        const int v = GetEnumValue(type, Trim(value));
        if (v < 0) throw EConvertError(ConvertText::ValueOf(value, prop->Name));
        return v;
    }
    // ObjToXML writes sets as their ordinal number, so only a text starting with '[' goes through
    // StringToSet. Any other set text, like chars and plain integers, is read as an integer, and
    // 64-bit properties use StrToInt64.
    if (type->Kind == tkSet && !value.empty() && value[0] == '[') return StringToSet(type, value);
    if (type->Kind == tkInt64) return StrToInt64(value);
    return StrToInt(value);
}

}  // namespace

// The kept copy shares the list's lines instead of copying them. The returned index counts from 0
// in the order lists were kept; ObjToXML writes it as the .Aside value and Get takes it back.
int TfrxLinesAside::Keep(const TStringList& Lines) {
    auto kept = std::make_unique<TStringList>();
    kept->ShareLines(Lines);
    FLines.push_back(std::move(kept));
    return static_cast<int>(FLines.size()) - 1;
}

const TStringList* TfrxLinesAside::Get(std::string_view Number) const {
    int n = -1;
    // Text that is not a number, is negative, or is past the last kept list gives nullptr.
    // ApplyAttribute then leaves the target list as it is.
    if (!TryStrToInt(Number, n) || n < 0 || static_cast<size_t>(n) >= FLines.size()) return nullptr;
    return FLines[static_cast<size_t>(n)].get();
}

// FBinaryFixups collects the references met in PropData until FixupReferences resolves them.
TfrxXMLSerializer::TfrxXMLSerializer(TStream* Stream)
    : FStream(Stream), FBinaryFixups(std::make_unique<TFixupList>()) {
    // With a sorted list and dupIgnore, a message repeated for many objects is listed only once.
    FErrors.SetSorted(true);
    FErrors.SetDuplicates(dupIgnore);
}

TfrxXMLSerializer::~TfrxXMLSerializer() = default;

void TfrxXMLSerializer::AddError(const std::string& Message) { FErrors.Add(Message); }

// --- Writing -------------------------------------------------------------------------------

std::string TfrxXMLSerializer::ObjToXML(TPersistent* Obj, const std::string& Prefix) {
    // Walks the class's stored properties. Ordinals and enumerations skip default values unless
    // FSerializeDefaultValues is set. Floats are always written. Strings are written when
    // non-empty or when defaults are on, variants only when non-empty. Method properties are never
    // written.
    std::string s;
    for (const TPropInfo* p : Obj->ClassType()->Properties()) {
        if (!IsStoredProp(Obj, p)) continue;
        switch (p->Kind()) {
            case tkInteger:
            case tkInt64:
            case tkChar:
            case tkSet:
                if (FSerializeDefaultValues || !IsDefaultPropValue(Obj, p))
                    Attr(s, Prefix, p->Name, IntToStr(GetOrdProp(Obj, p)));
                break;
            case tkEnumeration:
                if (FSerializeDefaultValues || !IsDefaultPropValue(Obj, p))
                    Attr(s, Prefix, p->Name, GetEnumProp(Obj, p));
                break;
            case tkFloat:
                Attr(s, Prefix, p->Name, FloatToStr(GetFloatProp(Obj, p)));
                break;
            case tkString: {
                const std::string v = GetStrProp(Obj, p);
                if (!v.empty() || FSerializeDefaultValues) Attr(s, Prefix, p->Name, frxStrToXML(v));
                break;
            }
            case tkVariant: {
                const std::string v = VarToStr(GetVariantProp(Obj, p));
                if (!v.empty()) Attr(s, Prefix, p->Name, frxStrToXML(v));
                break;
            }
            case tkClass: {
                if (p->Type->IsStringList()) {
                    TStrings* list = GetStringsProp(Obj, p);
                    if (const auto* lines = dynamic_cast<const TStringList*>(list)) {
                        // A list larger than ShareFromBytes, when FLinesAside is set, is not
                        // written out: only its index goes in, as Name.Aside="n".
                        if (FLinesAside && lines->TextLargerThan(TStringList::ShareFromBytes))
                            Attr(s, Prefix, p->Name + ".Aside", IntToStr(FLinesAside->Keep(*lines)));
                        else
                            LinesAttr(s, Prefix, p->Name + ".Text", *lines);
                        break;
                    }
                    std::string text = list ? list->Text() : std::string();
                    // Only one trailing CR LF is trimmed: the text "a\r\nb\r\n" becomes "a\r\nb".
                    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) text.resize(text.size() - 2);
                    Attr(s, Prefix, p->Name + ".Text", frxStrToXML(text));
                    break;
                }
                TObject* sub = GetObjectProp(Obj, p);
                if (!sub) break;
                // A reference is written as the object's name relative to FOwner. When that name
                // comes out empty, nothing is written.
                if (p->IsComponentReference()) {
                    const std::string name = frxGetFullName(FOwner, static_cast<TComponent*>(sub));
                    if (!name.empty()) Attr(s, Prefix, p->Name, frxStrToXML(name));
                    break;
                }
                // Nested persistent objects are flattened into the same element with a dotted
                // prefix, so a Font property's Size goes out as Font.Size. Collections are left
                // out of the attribute text.
                if (!sub->Is<TPersistent>() || sub->Is<TCollection>()) break;
                auto* persistent = static_cast<TPersistent*>(sub);
                s += ObjToXML(persistent, Prefix + p->Name + ".");
                break;
            }
            case tkMethod:
            case tkUnknown:
                break;
        }
    }
    // Whatever WritePropData produces is stored as hexadecimal under PropData, and ReadPropData
    // turns it back into bytes.
    const std::string data = WritePropData(Obj, FOwner);
    if (!data.empty()) Attr(s, Prefix, "PropData", BytesToHex(data));
    return s;
}

// FillItem, ReadItem and ReadRootComponent call AnswerStep once per object; this restarts the
// count those calls work down from.
void TfrxXMLSerializer::Answer() {
    FAnswerCountdown = kAnswerObjects;
    TfsRunWatchScope::WatchNow();
}

// The Name pair always comes first, then the properties with no prefix. Children follow
// depth-first in ObjectList order, each as a new child item.
void TfrxXMLSerializer::FillItem(TfrxXMLItem* Item, TfrxComponent* Obj, bool SaveChildren) {
    AnswerStep();
    Item->SetName(Obj->ClassName());
    Item->SetText("Name=\"" + frxStrToXML(Obj->Name()) + "\"" + ObjToXML(Obj));
    if (!SaveChildren) return;
    for (TfrxComponent* c : Obj->ObjectList()) FillItem(Item->Add(), c, true);
}

// FOwner is set only if no earlier call set it; written reference names are made relative to it.
// When an Item is given, the tree goes into the caller's item and nothing is written to the
// stream.
void TfrxXMLSerializer::WriteRootComponent(TfrxComponent* Obj, bool SaveChildren, TfrxXMLItem* Item) {
    if (!FOwner) FOwner = Obj;
    if (Item) {
        FillItem(Item, Obj, SaveChildren);
        return;
    }
    TfrxXMLDocument doc;
    doc.SetAutoIndent(true);
    FillItem(doc.Root(), Obj, SaveChildren);
    doc.SaveToStream(*FStream);
}

void TfrxXMLSerializer::WriteComponent(TfrxComponent* Obj) {
    if (!FOwner) FOwner = Obj;
    // A single self-closing element without children. Unlike FillItem, no Name pair is put in
    // front of the properties.
    const std::string text = "<" + Obj->ClassName() + ObjToXML(Obj) + "/>";
    FStream->WriteBuffer(text);
}

// --- Reading -------------------------------------------------------------------------------

TComponent* TfrxXMLSerializer::Lookup(std::string_view Name) const {
    // The root report's own FindObject is tried first, then frxFindComponent on FOwner.
    if (auto* root = dynamic_cast<TfrxComponent*>(FOwner))
        if (TfrxComponent* c = root->FindObject(Name)) return c;
    return frxFindComponent(FOwner, Name);
}

void TfrxXMLSerializer::ReadPropData(TPersistent* Obj, std::string_view Hex) {
    ::ReadPropData(Obj, HexToBytes(Hex), FOwner, *FBinaryFixups);
}

namespace {
// The negated comparison also rejects NaN, since NaN <= x is false. A value of 1e30 fails whenever
// it exceeds frxMaxLength. The message names the object (empty when it is not a component), the
// property and the text.
double LengthValue(std::string_view Value, const char* Name, const TfrxComponent* Obj) {
    const double v = frxStrToFloat(Value);
    if (!(std::fabs(v) <= frxMaxLength))
        throw EConvertError(frxLengthRangeText(Obj ? Obj->Name() : std::string(), Name, Value));
    return v;
}
}  // namespace

const TPropInfo* TfrxXMLSerializer::FindProp(TPersistent* Obj, std::string_view Name) {
    // The plain lookup is used before ReadRootComponent has allocated the table, and for a null
    // object or an empty name, where Name.front() could not be read.
    if (!FPropSeen || !Obj || Name.empty()) return GetPropInfo(Obj, Name);
    const TClass cls = Obj->ClassType();
    // The slot mixes the class pointer with the name's length and its first, last and middle
    // characters, modulo the table size. Two keys can share a slot; the later one replaces the
    // earlier. Comparing the full class and name keeps a shared slot from returning the wrong
    // property, and a null result is cached like any other.
    const size_t slot = ((reinterpret_cast<uintptr_t>(cls) >> 4) ^ (Name.size() * 31) ^
                         (static_cast<unsigned char>(Name.front()) * 7) ^ static_cast<unsigned char>(Name.back()) ^
                         (static_cast<unsigned char>(Name[Name.size() / 2]) << 3)) %
                        FPropSeen->size();
    TPropSeen& seen = (*FPropSeen)[slot];
    if (seen.Class == cls && seen.Name == Name) return seen.Prop;
    const TPropInfo* p = GetPropInfo(Obj, Name);
    seen.Class = cls;
    seen.Name.assign(Name);
    seen.Prop = p;
    return p;
}

void TfrxXMLSerializer::ApplyAttribute(TPersistent* Obj, const std::string& Name, std::string_view Value) {
    // Names arrive lower-cased from NextAttribute, so the one-letter shorthands are l, t, w, h and
    // x, and they apply only to report components. A one-letter name on any other object is looked
    // up as a property.
    auto* component = Name.size() == 1 ? frxAs<TfrxComponent>(Obj) : nullptr;
    if (component) {
        switch (Name[0]) {
            case 'l': component->SetLeft(LengthValue(Value, "Left", component)); return;
            case 't': component->SetTop(LengthValue(Value, "Top", component)); return;
            case 'w': component->SetWidth(LengthValue(Value, "Width", component)); return;
            case 'h': component->SetHeight(LengthValue(Value, "Height", component)); return;
            case 'x':
                if (const TPropInfo* memo = FindProp(Obj, "Memo"); memo && memo->Type->IsStringList())
                    if (TStrings* list = GetStringsProp(Obj, memo)) SetListText(*list, Value);
                return;
            default: break;
        }
    }
    TPersistent* target = Obj;
    std::string_view path = Name;
    // A dotted name such as "font.size" walks each class property down to the last part. A part
    // that is missing or is not a class property drops the whole attribute without an error.
    for (size_t dot; (dot = path.find('.')) != std::string_view::npos;) {
        const std::string_view part = path.substr(0, dot);
        const std::string_view rest = path.substr(dot + 1);
        const TPropInfo* p = FindProp(target, part);
        if (!p || p->Kind() != tkClass) return;
        if (p->Type->IsStringList()) {
            // After a string list only "text" and "aside" are understood. Anything else after a
            // list is dropped, and "aside" is ignored when no FLinesAside is set.
            if (rest == "text") {
                if (TStrings* list = GetStringsProp(target, p)) SetListText(*list, Value);
            } else if (rest == "aside" && FLinesAside) {
                const TStringList* kept = FLinesAside->Get(Value);
                TStrings* list = GetStringsProp(target, p);
                if (!kept || !list) return;
                // A TStringList takes the kept lines by sharing them; other lists copy them with
                // Assign.
                if (auto* lines = dynamic_cast<TStringList*>(list)) lines->ShareLines(*kept);
                else list->Assign(*kept);
            }
            return;
        }
        // A reference property cannot be walked into, so a dotted name through it is dropped.
        if (p->IsComponentReference()) return;
        auto* sub = dynamic_cast<TPersistent*>(GetObjectProp(target, p));
        if (!sub) return;
        target = sub;
        path = rest;
    }
    if (path == "propdata") {
        ReadPropData(target, Value);
        return;
    }
    const TPropInfo* p = FindProp(target, path);
    // Unknown and read-only properties are skipped silently.
    if (!p || p->IsReadOnly()) return;
    switch (p->Kind()) {
        case tkInteger:
        case tkInt64:
        case tkChar:
        case tkSet:
        case tkEnumeration:
            SetOrdProp(target, p, ParseOrd(p, Value));
            break;
        case tkFloat:
            // Every number of a report object but a date is a length.
            SetFloatProp(target, p,
                         p->Type->FloatType == ftDateTimeFloat ? frxStrToFloat(Value) : LengthValue(Value, p->Name.c_str(), frxAs<TfrxComponent>(Obj)));
            break;
        case tkString:
            SetStrProp(target, p, frxXMLToStr(Value));
            break;
        case tkVariant:
            SetVariantProp(target, p, Variant(frxXMLToStr(Value)));
            break;
        case tkClass:
            // References are not resolved here. The object, the property and the name are queued
            // until FixupReferences, when every object of the read exists.
            if (p->IsComponentReference()) FFixups.push_back({target, p, frxXMLToStr(Value)});
            break;
        case tkMethod:
        case tkUnknown:
            break;
    }
}

// --- Compiled attribute texts ---------------------------------------------------------------

// One attribute resolved: the sub-objects to walk from the object (each a class property
// of the one before), the property it sets there and its value converted. The class the
// property was found on is kept: an object whose sub-object turns out to be of another
// class takes the attribute's text the ordinary way.
struct TfrxXMLSerializer::TCompiledStep {
    // aError with empty Text means a missing sub-object; aError with a message means a value that
    // failed to convert.
    enum TAction : uint8_t { aNone, aLeft, aTop, aWidth, aHeight, aStrings, aPropData, aOrd, aFloat, aString, aVariant, aFixup, aError };
    TAction Action = aNone;
    std::vector<const TPropInfo*> Path;
    TClass TargetClass = nullptr;
    const TPropInfo* Prop = nullptr;
    int64_t Ord = 0;
    double Float = 0;
    std::string Text;    // string, list text, hexadecimal data, reference name or error message
    std::string Name;    // the attribute as written, for the ordinary way
    std::string Value;
};

TfrxCompiledAttributes::TfrxCompiledAttributes() = default;
TfrxCompiledAttributes::~TfrxCompiledAttributes() = default;

// Does the lookups and conversions of ApplyAttribute once but sets nothing, so the step can be
// replayed on other objects. It uses GetPropInfo directly, not the FindProp cache.
TfrxXMLSerializer::TCompiledStep TfrxXMLSerializer::CompileAttribute(TPersistent* Obj, const std::string& Name,
                                                                     std::string_view Value) {
    TCompiledStep step;
    step.Name = Name;
    step.Value = std::string(Value);
    // The conversion message is stored so that every object the step is applied to raises the same
    // error.
    auto fail = [&](const std::exception& e) {
        step.Action = TCompiledStep::aError;
        step.Text = RtlText::FailureText(e);
        return step;
    };
    auto* component = Name.size() == 1 ? frxAs<TfrxComponent>(Obj) : nullptr;
    if (component) {
        try {
            switch (Name[0]) {
                case 'l': step.Action = TCompiledStep::aLeft; step.Float = LengthValue(Value, "Left", component); return step;
                case 't': step.Action = TCompiledStep::aTop; step.Float = LengthValue(Value, "Top", component); return step;
                case 'w': step.Action = TCompiledStep::aWidth; step.Float = LengthValue(Value, "Width", component); return step;
                case 'h': step.Action = TCompiledStep::aHeight; step.Float = LengthValue(Value, "Height", component); return step;
                case 'x':
                    // The class is recorded even when no Memo list exists; the action then stays
                    // aNone and the step does nothing.
                    step.TargetClass = Obj->ClassType();
                    if (const TPropInfo* memo = GetPropInfo(Obj, "Memo"); memo && memo->Type->IsStringList()) {
                        step.Action = TCompiledStep::aStrings;
                        step.Prop = memo;
                        step.Text = frxXMLToStr(Value);
                    }
                    return step;
                default: break;
            }
        } catch (const std::exception& e) {
            return fail(e);
        }
    }
    TPersistent* target = Obj;
    std::string_view path = Name;
    for (size_t dot; (dot = path.find('.')) != std::string_view::npos;) {
        const std::string_view part = path.substr(0, dot);
        const std::string_view rest = path.substr(dot + 1);
        const TPropInfo* p = GetPropInfo(target, part);
        // The class of the object where the walk stopped is recorded, even though the action stays
        // aNone.
        step.TargetClass = target->ClassType();
        if (!p || p->Kind() != tkClass) return step;
        if (p->Type->IsStringList()) {
            if (rest == "text") {
                step.Action = TCompiledStep::aStrings;
                step.Prop = p;
                step.Text = frxXMLToStr(Value);
            }
            return step;
        }
        if (p->IsComponentReference()) return step;
        auto* sub = dynamic_cast<TPersistent*>(GetObjectProp(target, p));
        if (!sub) {
            // Nothing to set on this object; another may have the sub-object.
            step.Action = TCompiledStep::aError;
            step.Text.clear();
            step.TargetClass = nullptr;
            return step;
        }
        // The step records the property, not the sub-object, so ApplyStep walks each object's own
        // sub-objects.
        step.Path.push_back(p);
        target = sub;
        path = rest;
    }
    step.TargetClass = target->ClassType();
    if (path == "propdata") {
        step.Action = TCompiledStep::aPropData;
        // The hexadecimal text is kept as it is and decoded on each apply.
        step.Text = std::string(Value);
        return step;
    }
    const TPropInfo* p = GetPropInfo(target, path);
    if (!p || p->IsReadOnly()) return step;
    step.Prop = p;
    try {
        switch (p->Kind()) {
            case tkInteger:
            case tkInt64:
            case tkChar:
            case tkSet:
            case tkEnumeration:
                step.Action = TCompiledStep::aOrd;
                step.Ord = ParseOrd(p, Value);
                break;
            case tkFloat:
                step.Action = TCompiledStep::aFloat;
                step.Float = p->Type->FloatType == ftDateTimeFloat ? frxStrToFloat(Value)
                                                                   : LengthValue(Value, p->Name.c_str(), frxAs<TfrxComponent>(Obj));
                break;
            case tkString:
                step.Action = TCompiledStep::aString;
                step.Text = frxXMLToStr(Value);
                break;
            case tkVariant:
                step.Action = TCompiledStep::aVariant;
                step.Text = frxXMLToStr(Value);
                break;
            case tkClass:
                if (p->IsComponentReference()) {
                    step.Action = TCompiledStep::aFixup;
                    step.Text = frxXMLToStr(Value);
                }
                break;
            case tkMethod:
            case tkUnknown:
                break;
        }
    } catch (const std::exception& e) {
        return fail(e);
    }
    return step;
}

void TfrxXMLSerializer::ApplyStep(const TCompiledStep& Step, TPersistent* Obj) {
    switch (Step.Action) {
        case TCompiledStep::aNone: return;
        case TCompiledStep::aLeft: static_cast<TfrxComponent*>(Obj)->SetLeft(Step.Float); return;
        case TCompiledStep::aTop: static_cast<TfrxComponent*>(Obj)->SetTop(Step.Float); return;
        case TCompiledStep::aWidth: static_cast<TfrxComponent*>(Obj)->SetWidth(Step.Float); return;
        case TCompiledStep::aHeight: static_cast<TfrxComponent*>(Obj)->SetHeight(Step.Float); return;
        case TCompiledStep::aError:
            // A value that did not convert fails on every object alike; a missing
            // sub-object (no message) is looked for again on this one.
            if (!Step.Text.empty()) throw EConvertError(Step.Text);
            ApplyAttribute(Obj, Step.Name, Step.Value);
            return;
        default: break;
    }
    TPersistent* target = Obj;
    for (const TPropInfo* p : Step.Path) {
        target = dynamic_cast<TPersistent*>(GetObjectProp(target, p));
        // If this object lacks a sub-object on the path, the attribute is dropped for it.
        if (!target) return;
    }
    // When the final sub-object is of another class than at compile time, the attribute's original
    // text is applied the ordinary way.
    if (target->ClassType() != Step.TargetClass) {
        ApplyAttribute(Obj, Step.Name, Step.Value);
        return;
    }
    switch (Step.Action) {
        case TCompiledStep::aStrings:
            // The whole decoded text is set at once, not piecewise as SetListText does.
            if (TStrings* list = GetStringsProp(target, Step.Prop)) list->SetText(Step.Text);
            break;
        case TCompiledStep::aPropData: ReadPropData(target, Step.Text); break;
        case TCompiledStep::aOrd: SetOrdProp(target, Step.Prop, Step.Ord); break;
        case TCompiledStep::aFloat: SetFloatProp(target, Step.Prop, Step.Float); break;
        case TCompiledStep::aString: SetStrProp(target, Step.Prop, Step.Text); break;
        case TCompiledStep::aVariant: SetVariantProp(target, Step.Prop, Variant(Step.Text)); break;
        case TCompiledStep::aFixup: FFixups.push_back({target, Step.Prop, Step.Text}); break;
        default: break;
    }
}

// Compiles each attribute and applies it to Obj in the same pass. Every step is kept, failed ones
// too, so Steps follows the attribute order. The shared, const result can be handed to
// ApplyCompiled for other objects with the same text.
std::shared_ptr<const TfrxCompiledAttributes> TfrxXMLSerializer::CompileToObj(std::string_view Text, TPersistent* Obj) {
    auto compiled = std::make_shared<TfrxCompiledAttributes>();
    size_t pos = 0;
    std::string name;
    std::string_view value;
    while (NextAttribute(Text, pos, name, value)) {
        // Each attribute is resolved on the object as the ones before it left it.
        TCompiledStep step = CompileAttribute(Obj, name, value);
        try {
            ApplyStep(step, Obj);
        } catch (const std::exception& e) {
            // A failing attribute is logged and the walk goes on to the next one.
            AddError(RtlText::FailureText(e));
        }
        compiled->Steps.push_back(std::move(step));
    }
    return compiled;
}

// Replays the steps in order without parsing any text. Each failure is logged and does not stop
// the rest.
void TfrxXMLSerializer::ApplyCompiled(const TfrxCompiledAttributes& Compiled, TPersistent* Obj) {
    for (const TCompiledStep& step : Compiled.Steps) {
        try {
            ApplyStep(step, Obj);
        } catch (const std::exception& e) {
            AddError(RtlText::FailureText(e));
        }
    }
}

// The uncompiled path: each attribute is parsed and applied in turn. One that fails is logged, and
// the others are still applied.
void TfrxXMLSerializer::XMLToObj(std::string_view Text, TPersistent* Obj) {
    size_t pos = 0;
    std::string name;
    std::string_view value;
    while (NextAttribute(Text, pos, name, value)) {
        try {
            ApplyAttribute(Obj, name, value);
        } catch (const std::exception& e) {
            AddError(RtlText::FailureText(e));
        }
    }
}

// Only names are looked at, lower-cased, so "X" or "Memo.Text" in any case counts. Values are not
// checked.
bool TfrxXMLSerializer::SetsMemoText(std::string_view Text) {
    size_t pos = 0;
    std::string name;
    std::string_view value;
    while (NextAttribute(Text, pos, name, value))
        if (name == "x" || name == "memo.text") return true;
    return false;
}

void TfrxXMLSerializer::ReadItem(TfrxXMLItem* Item, TfrxComponent* Obj, std::vector<TfrxComponent*>& Read) {
    AnswerStep();
    // csLoading is set before the attributes and stays set until ReadRootComponent has resolved
    // references and called Loaded.
    Obj->SetComponentStateFlag(csLoading, true);
    // Objects are recorded before their children, so Read lists parents first, depth-first.
    Read.push_back(Obj);
    XMLToObj(Item->Text(), Obj);
    for (int i = 0; i < Item->Count(); ++i) {
        TfrxXMLItem* child = Item->Items(i);
        TClass cls = GetClass(child->Name());
        // A child whose class is unknown, not a report component, or not creatable is logged and
        // skipped together with its whole subtree; its siblings are still read.
        if (!cls || !cls->InheritsFrom(TfrxComponent::StaticClass()) || !cls->CanCreate()) {
            AddError(frxResources().Get("xrCantFindClass") + " " + child->Name());
            continue;
        }
        TfrxComponent* obj = nullptr;
        try {
            obj = static_cast<TfrxComponent*>(cls->CreateInstance(Obj));
        } catch (const std::exception& e) {
            AddError(RtlText::FailureText(e));
            continue;
        }
        ReadItem(child, obj, Read);
    }
}

// Names that find no object are skipped without an error. The list is cleared so that a later read
// does not apply them again. PropData references are then resolved with urIgnore through the same
// Lookup.
void TfrxXMLSerializer::FixupReferences() {
    for (const TFixup& f : FFixups) {
        TComponent* c = Lookup(f.Name);
        if (!c) continue;
        try {
            SetObjectProp(f.Obj, f.Prop, c);
        } catch (const std::exception& e) {
            AddError(RtlText::FailureText(e));
        }
    }
    FFixups.clear();
    try {
        FBinaryFixups->Resolve(FOwner, TFixupList::urIgnore,
                               [this](std::string_view name) { return Lookup(name); });
    } catch (const std::exception& e) {
        AddError(RtlText::FailureText(e));
    }
}

void TfrxXMLSerializer::ReadRootComponent(TfrxComponent* Obj, TfrxXMLItem* Item) {
    if (!FOwner) FOwner = Obj;
    // When the tree is loaded from the stream, doc owns it and Item points into it, so doc must
    // live until the read ends.
    std::unique_ptr<TfrxXMLDocument> doc;
    if (!Item) {
        doc = std::make_unique<TfrxXMLDocument>();
        doc->LoadFromStream(*FStream);
        Item = doc->Root();
    }
    std::vector<TfrxComponent*> read;
    // The 128-slot cache is allocated on the first read and kept for later reads by this
    // serializer.
    if (!FPropSeen) FPropSeen = std::make_unique<std::array<TPropSeen, 128>>();
    ReadItem(Item, Obj, read);
    FixupReferences();
    // Loaded runs in read order, only after all references are set. Report objects skip Loaded but
    // still have csLoading cleared. A failing Loaded is logged, and the flag is still cleared.
    for (TfrxComponent* c : read) {
        AnswerStep();
        if (c->Is<TfrxReport>()) {
            c->SetComponentStateFlag(csLoading, false);
            continue;
        }
        try {
            c->Loaded();
        } catch (const std::exception& e) {
            AddError(RtlText::FailureText(e));
        }
        c->SetComponentStateFlag(csLoading, false);
    }
}

TfrxComponent* TfrxXMLSerializer::ReadComponent(TComponent* AOwner) {
    std::string name, text;
    {
        TfrxXMLReader reader(*FStream);
        if (!reader.ReadHeader(name, text)) return nullptr;
    }
    // A trailing '/' of a self-closing tag is stripped from whichever of text or name it ends.
    if (!text.empty() && text.back() == '/') text.pop_back();
    if (!name.empty() && name.back() == '/') name.pop_back();
    if (name.empty()) return nullptr;
    TClass cls = FindClass(name);
    // A class that is not a report component raises EClassNotFound with the name.
    if (!cls->InheritsFrom(TfrxComponent::StaticClass())) throw EClassNotFound(ClassText::ClassNotFound(name));
    auto* obj = static_cast<TfrxComponent*>(cls->CreateInstance(AOwner));
    // FOwner is replaced by AOwner here, unlike in root reads, so references resolve among
    // AOwner's objects. No csLoading flag is set on this object.
    FOwner = AOwner;
    XMLToObj(text, obj);
    FixupReferences();
    if (!obj->Is<TfrxReport>()) obj->Loaded();
    return obj;
}

// --- Collections of the report -------------------------------------------------------------

void frxWriteCollection(TWriter& Writer, TCollection* Collection) {
    // Strings are packed only for the write and unpacked again on both the normal and the
    // exception path.
    PackCollectionStrings(Collection, true);
    try {
        Writer.WriteCollection(Collection);
    } catch (...) {
        PackCollectionStrings(Collection, false);
        throw;
    }
    PackCollectionStrings(Collection, false);
}

void frxReadCollection(TReader& Reader, TCollection* Collection, TStrings* Errors) {
    // A value that is no collection is refused before the collection is touched.
    if (Reader.NextValue() != vaCollection) {
        Reader.ReadCollection(Collection);
        return;
    }
    // Unpacking failures are collected here and passed on to Errors when Errors is given.
    std::vector<std::string> failed;
    try {
        Reader.ReadCollection(Collection);
    } catch (...) {
        // The items read before the bad one stay in the collection: they are unpacked too,
        // or their packed strings would make every later save of the report fail.
        PackCollectionStrings(Collection, false, &failed);
        if (Errors)
            for (const std::string& e : failed) Errors->Add(e);
        throw;
    }
    // After a good read all items are unpacked. Failures are gathered only when Errors is given,
    // so the loop below finds an empty list otherwise.
    PackCollectionStrings(Collection, false, Errors ? &failed : nullptr);
    for (const std::string& e : failed) Errors->Add(e);
}
