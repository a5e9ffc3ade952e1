// Reading and writing component trees through the value tree, form resources by class
// name, the roots loaded by name and the reference fix-ups between them.
#include <algorithm>
#include <map>

#include "platform/classes/ClassTexts.h"
#include "platform/classes/FilerInternal.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"

// --- Fix-ups -----------------------------------------------------------------------------
struct TFixupList::TEntry {
    // Instance and Handle are stored together so that Alive can compare TryFromHandle(Handle) with
    // Instance. An entry whose object was destroyed before resolution is then skipped instead of
    // being written through a dangling pointer.
    TObject* Instance = nullptr;
    TObjectHandle Handle = NilHandle;
    // The two Add overloads fill exactly one of Prop and Setter. ApplyFixup writes through
    // SetObjectProp when Prop is set and calls Setter otherwise.
    const TPropInfo* Prop = nullptr;
    std::function<void(TComponent*)> Setter;
    // Name is the reference path, dotted when it leads through a root (for example
    // "Form2.Button1"). Place is the location text that error messages are prefixed with.
    std::string Name;
    std::string Place;
};

namespace {
struct TGlobals {
    // These are the loaded roots that FindGlobalComponent searches. AddGlobalComponent keeps the
    // list free of duplicates.
    std::vector<TComponent*> Roots;
    // Entries reach this list only from Resolve in urDefer mode. They are retried when a root
    // whose name equals the first part of their path is added.
    std::vector<TFixupList::TEntry> Pending;   // references to roots not loaded yet
    struct TResource {
        std::string Text;
        std::string Source;
    };
    // Both RegisterFormResource and FindFormResource lower-case the key, so lookups by class name
    // ignore case.
    std::map<std::string, TResource> Resources;   // lower-case class name
};
// Never destroyed: components that live until the process ends (the report resources' image
// lists, made on first use) leave this list from their destructors at exit, which may come
// after a static list would have been destroyed.
TGlobals& Globals() {
    static TGlobals& g = *new TGlobals;
    return g;
}

bool Alive(const TFixupList::TEntry& e) { return TObject::TryFromHandle(e.Handle) == e.Instance; }

// An EReadError passes through unchanged so that its place is not prefixed twice. Any other
// Exception thrown by the setter is rethrown as an EReadError carrying this entry's place.
void ApplyFixup(const TFixupList::TEntry& e, TComponent* target) {
    try {
        if (e.Prop) SetObjectProp(e.Instance, e.Prop, target);
        else e.Setter(target);
    } catch (const EReadError&) {
        throw;
    } catch (const Exception& ex) {
        throw EReadError(ClassText::AtPlace(e.Place, ex.Message()));
    }
}

[[noreturn]] void NotFound(const TFixupList::TEntry& e) {
    throw EReadError(ClassText::AtPlace(e.Place, ClassText::ComponentNotFound(e.Name)));
}

// For "Form2.Panel1.Button1" this gives "Form2". A name without a dot is returned whole.
std::string FirstPart(std::string_view name) { return std::string(name.substr(0, name.find('.'))); }

// The first pass drops dead entries and moves the matching ones out of Pending. No setter runs
// while Pending is being iterated, and entries deferred again by those setters land in Pending
// without disturbing this pass.
void ResolvePending(TComponent* root) {
    TGlobals& g = Globals();
    std::vector<TFixupList::TEntry> ready;
    auto it = g.Pending.begin();
    while (it != g.Pending.end()) {
        if (!Alive(*it)) {
            it = g.Pending.erase(it);
        } else if (SameText(FirstPart(it->Name), root->Name())) {
            ready.push_back(std::move(*it));
            it = g.Pending.erase(it);
        } else {
            ++it;
        }
    }
    for (const TFixupList::TEntry& e : ready) {
        // Checked again because a setter applied earlier in this loop may have destroyed a later
        // entry's object.
        if (!Alive(e)) continue;
        // With a null root only the global roots are searched for the first part. The root added
        // just now is among them.
        TComponent* target = FindNestedComponent(nullptr, e.Name);
        // The root is now loaded, so a path still not found under it is an error rather than being
        // deferred again.
        if (!target) NotFound(e);
        ApplyFixup(e, target);
    }
}
}  // namespace

TFixupList::TFixupList() = default;
TFixupList::~TFixupList() = default;
bool TFixupList::Empty() const { return FEntries.empty(); }
size_t TFixupList::Count() const { return FEntries.size(); }

void TFixupList::Add(TObject* Instance, const TPropInfo* Prop, std::string Name, std::string Place) {
    TEntry e;
    e.Instance = Instance;
    // The handle is taken at registration, so Alive later detects an object destroyed between
    // reading and resolution.
    e.Handle = Instance->Handle();
    e.Prop = Prop;
    e.Name = std::move(Name);
    e.Place = std::move(Place);
    FEntries.push_back(std::move(e));
}

void TFixupList::Add(TObject* Instance, std::function<void(TComponent*)> Setter, std::string Name,
                     std::string Place) {
    TEntry e;
    e.Instance = Instance;
    e.Handle = Instance->Handle();
    e.Setter = std::move(Setter);
    e.Name = std::move(Name);
    e.Place = std::move(Place);
    FEntries.push_back(std::move(e));
}

void TFixupList::Resolve(TComponent* Root, TUnresolved Mode,
                         const std::function<TComponent*(std::string_view)>& Lookup) {
    // FEntries is emptied before any fixup runs. The list can be reused, and entries added while
    // resolving wait for a later Resolve instead of extending this loop.
    std::vector<TEntry> entries = std::move(FEntries);
    FEntries.clear();
    for (TEntry& e : entries) {
        if (!Alive(e)) continue;
        // A caller-supplied Lookup is tried first. Only when it gives nothing is the tree under
        // Root and then the global roots searched.
        TComponent* target = Lookup ? Lookup(e.Name) : nullptr;
        if (!target) target = FindNestedComponent(Root, e.Name);
        if (target) {
            ApplyFixup(e, target);
            continue;
        }
        switch (Mode) {
        case urIgnore: break;
        // NotFound never returns, so this case cannot fall through into urDefer.
        case urRaise: NotFound(e);
        case urDefer: {
            // Only a dotted name whose first part names no loaded root, no Root and no component
            // of Root is deferred. With no Form2 loaded, "Form2.Button1" waits in Pending.
            // "Button9", or "Form1.Missing" while Form1 is loaded, throws at once.
            bool dotted = e.Name.find('.') != std::string::npos;
            std::string first = FirstPart(e.Name);
            bool known = FindGlobalComponent(first) || (Root && SameText(Root->Name(), first)) ||
                         (Root && Root->FindComponent(first));
            if (!dotted || known) NotFound(e);
            Globals().Pending.push_back(std::move(e));
            break;
        }
        }
    }
}

// --- Roots and names -----------------------------------------------------------------------
void AddGlobalComponent(TComponent* Root) {
    if (!Root) return;
    TGlobals& g = Globals();
    // A root added twice keeps one list entry, but pending references are still retried on each
    // call.
    if (std::find(g.Roots.begin(), g.Roots.end(), Root) == g.Roots.end()) g.Roots.push_back(Root);
    // An unnamed root cannot match the first part of any pending name.
    if (!Root->Name().empty()) ResolvePending(Root);
}

void RemoveGlobalComponent(TComponent* Root) { std::erase(Globals().Roots, Root); }

TComponent* FindGlobalComponent(std::string_view Name) {
    // An empty name matches nothing, not even an unnamed root.
    if (Name.empty()) return nullptr;
    for (TComponent* c : Globals().Roots)
        if (SameText(c->Name(), Name)) return c;
    return nullptr;
}

std::vector<TComponent*> GlobalComponents() { return Globals().Roots; }

// The first segment is looked up among Root's owned components, then as Root's own name, then
// among the global roots. Each later segment is looked up with FindComponent on the previous
// match. For "Form2.Panel1.Edit1" with Form2 loaded, this resolves Form2, then its Panel1, then
// that component's Edit1. Any miss gives null.
TComponent* FindNestedComponent(TComponent* Root, std::string_view NamePath) {
    if (NamePath.empty()) return nullptr;
    size_t dot = NamePath.find('.');
    std::string_view first = NamePath.substr(0, dot);
    TComponent* c = Root ? Root->FindComponent(first) : nullptr;
    if (!c && Root && SameText(Root->Name(), first)) c = Root;
    if (!c) c = FindGlobalComponent(first);
    while (c && dot != std::string_view::npos) {
        NamePath = NamePath.substr(dot + 1);
        dot = NamePath.find('.');
        c = c->FindComponent(NamePath.substr(0, dot));
    }
    return c;
}

// Builds the name that finds Target again from Root. A component owned directly by Root gives its
// bare name. Button1 owned by Frame1, which Root owns, gives "Frame1.Button1" once the walk
// reaches Root. Button1 on a loaded root Form2 gives "Form2.Button1".
std::string GetComponentReferenceName(TComponent* Root, TComponent* Target) {
    if (!Target || Target->Name().empty()) return {};
    if (Target == Root || !Target->Owner() || Target->Owner() == Root) return Target->Name();
    const std::vector<TComponent*>& roots = Globals().Roots;
    std::string path = Target->Name();
    for (TComponent* o = Target->Owner(); o; o = o->Owner()) {
        if (o == Root) return path;                 // a component inside a frame of the root
        // An unnamed owner between Target and the top cannot be written in a path, so no reference
        // name exists.
        if (o->Name().empty()) return {};
        path = o->Name() + "." + path;
        // The path ends at a loaded root, or below an owner that names nothing (the
        // application owning the forms).
        if (std::find(roots.begin(), roots.end(), o) != roots.end()) return path;
        if (!o->Owner() || o->Owner()->Name().empty()) return path;
    }
    return path;
}

// --- Reading trees -------------------------------------------------------------------------
namespace {
// The comparison ignores case and walks the whole parent chain. A node naming the class itself or
// any ancestor is accepted.
bool ClassChainHasName(TClass cls, std::string_view name) {
    for (TClass c = cls; c; c = c->ClassParent())
        if (SameText(c->ClassName(), name)) return true;
    return false;
}

// Loaded holds each component once, so Loaded() is called once per component even when several
// ancestor resources touch the same component.
void MarkLoading(TReadContext& ctx, TComponent* c) {
    c->SetComponentStateFlag(csLoading, true);
    c->SetComponentStateFlag(csReading, true);
    if (std::find(ctx.Loaded.begin(), ctx.Loaded.end(), c) == ctx.Loaded.end()) ctx.Loaded.push_back(c);
}

void ReadNodeContents(TReadContext& ctx, TComponent* comp, const TFilerObject& node,
                      const std::string& place, int depth);

void ReadChildNode(TReadContext& ctx, TComponent* parent, const TFilerObject& node,
                   const std::string& parentPlace, int depth) {
    // Each nesting level adds one to depth. Text nested more than 200 levels is refused before
    // recursion goes deeper.
    if (depth > 200) RaiseReadError(ctx, node.Line, parentPlace, ClassText::NestedTooDeeply);
    // A parent may hand its children another owner through GetChildOwner. Otherwise the root being
    // read owns them.
    TComponent* owner = parent->GetChildOwner();
    if (!owner) owner = ctx.Root;
    std::string label = node.Name.empty() ? node.ClassName : node.Name;
    // Builds the place shown in errors, such as "Form1.Panel1.Button1". An unnamed node
    // contributes its class name instead.
    std::string place = parentPlace.empty() ? label : parentPlace + "." + label;
    TComponent* comp = nullptr;
    // An inherited node describes a component that an ancestor's resource already created. It must
    // exist under the owner with the node's class or a descendant class, and only its properties
    // are read again.
    if (node.Kind == TFilerObject::okInherited) {
        comp = owner->FindComponent(node.Name);
        if (!comp) RaiseReadError(ctx, node.Line, place, ClassText::AncestorNotFound(node.Name));
        if (!ClassChainHasName(comp->ClassType(), node.ClassName))
            RaiseReadError(ctx, node.Line, place,
                           ClassText::IsOtherClass(node.Name, comp->ClassName(), node.ClassName));
        MarkLoading(ctx, comp);
    } else {
        TClass cls = GetClass(node.ClassName);
        if (!cls) RaiseReadError(ctx, node.Line, place, ClassText::ClassNotFound(node.ClassName));
        // The class must be registered, descend from TComponent and be creatable. Any failure is
        // reported with the node's line and place.
        if (!cls->InheritsFrom(TComponent::StaticClass()) || !cls->CanCreate())
            RaiseReadError(ctx, node.Line, place,
                           ClassText::NotAComponentClass(node.ClassName));
        try {
            comp = static_cast<TComponent*>(cls->CreateInstance(owner));
        } catch (const Exception& e) {
            RaiseReadError(ctx, node.Line, place, e.Message());
        }
        MarkLoading(ctx, comp);
        // The inline flag is set before the name and the properties are applied, so that both see
        // it.
        if (node.Kind == TFilerObject::okInline) comp->SetComponentStateFlag(csInline, true);
        try {
            comp->SetName(node.Name);
        } catch (const Exception& e) {
            RaiseReadError(ctx, node.Line, place, e.Message());
        }
    }
    // The parent component is attached before the contents are read, so the properties and the
    // grandchildren see it.
    if (TComponent* p = parent->GetChildParent()) {
        try {
            comp->SetParentComponent(p);
        } catch (const Exception& e) {
            RaiseReadError(ctx, node.Line, place, e.Message());
        }
    }
    ReadNodeContents(ctx, comp, node, place, depth);
}

void ReadNodeContents(TReadContext& ctx, TComponent* comp, const TFilerObject& node,
                      const std::string& place, int depth) {
    // All properties of a node are applied before any of its children are read.
    for (const TFilerProperty& p : node.Properties) ApplyFilerProperty(ctx, comp, p, place);
    for (const TFilerObject& child : node.Children) ReadChildNode(ctx, comp, child, place, depth + 1);
}

// Reads the nodes (a class's resource and its ancestors', base first) into root, then
// fixes up references and calls Loaded on everything read.
void ReadRootNodes(const std::vector<const TFilerObject*>& nodes, TComponent* root,
                   const std::vector<std::string>& sources) {
    TReadContext ctx;
    TFixupList fixups;
    ctx.Root = root;
    ctx.Fixups = &fixups;
    // When reading throws, this guard clears both flags on every component marked so far. On
    // success Loaded has already been moved out at the end, so the guard has nothing to clear.
    struct TGuard {
        TReadContext& Ctx;
        ~TGuard() {
            for (TComponent* c : Ctx.Loaded) {
                c->SetComponentStateFlag(csReading, false);
                c->SetComponentStateFlag(csLoading, false);
            }
        }
    } guard{ctx};
    for (size_t i = 0; i < nodes.size(); ++i) {
        const TFilerObject& node = *nodes[i];
        // sources must have one entry per node. Errors and property reads for each node use its
        // own source name.
        ctx.SourceName = sources[i];
        // Each node must describe the root's class or an ancestor of it, with the base-most
        // resource read first.
        if (!ClassChainHasName(root->ClassType(), node.ClassName))
            RaiseReadError(ctx, node.Line, {},
                           ClassText::TextDescribesOtherClass(node.ClassName, root->ClassName()));
        MarkLoading(ctx, root);
        // The name is taken from the text only while the root is still unnamed, so the first named
        // node gives it.
        if (root->Name().empty() && !node.Name.empty()) {
            try {
                root->SetName(node.Name);
            } catch (const Exception& e) {
                RaiseReadError(ctx, node.Line, node.Name, e.Message());
            }
        }
        ReadNodeContents(ctx, root, node, root->Name().empty() ? root->ClassName() : root->Name(), 0);
    }
    // The root is registered before fixups. References into its own tree through its name then
    // resolve, and references from other roots that waited for it are applied.
    AddGlobalComponent(root);
    fixups.Resolve(root, TFixupList::urDefer);
    // csReading is cleared before any Loaded call, but csLoading stays on until all of them
    // finish.
    for (TComponent* c : ctx.Loaded) c->SetComponentStateFlag(csReading, false);
    std::vector<TComponent*> loaded = std::move(ctx.Loaded);
    ctx.Loaded.clear();
    struct TLoadedGuard {
        std::vector<TComponent*>& List;
        ~TLoadedGuard() {
            for (TComponent* c : List) c->SetComponentStateFlag(csLoading, false);
        }
    } loadedGuard{loaded};
    for (TComponent* c : loaded) c->Loaded();
}
}  // namespace

void ReadComponentFromText(std::string_view Text, TComponent* Root, std::string_view SourceName) {
    // Reading into an existing object needs a root. Use CreateComponentFromText to create one from
    // the text's class.
    if (!Root) throw EReadError(ClassText::NoComponentToReadInto);
    TFilerObject node = ParseFormText(Text, SourceName);
    ReadRootNodes({&node}, Root, {std::string(SourceName)});
}

TComponent* CreateComponentFromText(std::string_view Text, TComponent* Owner, std::string_view SourceName) {
    TFilerObject node = ParseFormText(Text, SourceName);
    TReadContext ctx;
    ctx.SourceName = std::string(SourceName);
    TClass cls = GetClass(node.ClassName);
    if (!cls) RaiseReadError(ctx, node.Line, node.Name, ClassText::ClassNotFound(node.ClassName));
    if (!cls->InheritsFrom(TComponent::StaticClass()) || !cls->CanCreate())
        RaiseReadError(ctx, node.Line, node.Name, ClassText::NotAComponentClass(node.ClassName));
    // The root's class comes from the text's outer node. The instance is deleted when reading
    // fails, so a failed read returns nothing.
    auto* root = static_cast<TComponent*>(cls->CreateInstance(Owner));
    try {
        ReadRootNodes({&node}, root, {std::string(SourceName)});
    } catch (...) {
        delete root;
        throw;
    }
    return root;
}

// --- Writing trees ---------------------------------------------------------------------------
namespace {
TFilerObject WriteNode(TWriteContext& ctx, TComponent* comp, int depth) {
    // Writing recurses once per nesting level and refuses trees deeper than 200 levels, matching
    // the reader's limit.
    if (depth > 200) throw EWriteError(ClassText::NestedTooDeeply);
    TFilerObject node;
    node.Name = comp->Name();
    node.ClassName = comp->ClassName();
    comp->SetComponentStateFlag(csWriting, true);
    struct TGuard {
        TComponent* C;
        // csWriting is cleared when the node is done, including when collecting properties or
        // children throws.
        ~TGuard() { C->SetComponentStateFlag(csWriting, false); }
    } guard{comp};
    CollectFilerProperties(ctx, comp, "", node.Properties);
    // Children are written recursively in the order GetChildren reports them. The root of the
    // write is passed so that a component can choose which children belong in this tree.
    comp->GetChildren([&](TComponent* child) { node.Children.push_back(WriteNode(ctx, child, depth + 1)); },
                      ctx.Root);
    return node;
}
}  // namespace

TFilerObject ComponentToFilerObject(TComponent* Root) {
    TWriteContext ctx;
    ctx.Root = Root;
    return WriteNode(ctx, Root, 0);
}

std::string WriteComponentToText(TComponent* Root) { return FormatFormText(ComponentToFilerObject(Root)); }

// --- Resources ---------------------------------------------------------------------------------
void RegisterFormResource(std::string_view ClassName, std::string Text, std::string SourceName) {
    // Registering empty text removes any resource for the class.
    if (Text.empty()) {
        Globals().Resources.erase(LowerCase(ClassName));
        return;
    }
    // Without a source name, errors in this resource are reported under the class name.
    if (SourceName.empty()) SourceName = std::string(ClassName);
    Globals().Resources[LowerCase(ClassName)] = {std::move(Text), std::move(SourceName)};
}

const std::string* FindFormResource(std::string_view ClassName) {
    auto& res = Globals().Resources;
    auto it = res.find(LowerCase(ClassName));
    // The pointer refers to the text held in the map. It stays valid until that class's resource
    // is unregistered.
    return it == res.end() ? nullptr : &it->second.Text;
}

bool InitInheritedComponent(TComponent* Root) {
    std::vector<TClass> chain;
    // Builds the chain base-first and stops below TComponent. For TForm2 derived from TForm1,
    // TForm1's resource is read before TForm2's. Classes without a resource are skipped.
    for (TClass c = Root->ClassType(); c && c != TComponent::StaticClass(); c = c->ClassParent())
        chain.insert(chain.begin(), c);
    std::vector<TFilerObject> nodes;
    std::vector<std::string> sources;
    auto& res = Globals().Resources;
    for (TClass c : chain) {
        auto it = res.find(LowerCase(c->ClassName()));
        if (it == res.end()) continue;
        // All nodes are parsed into the vector before any pointer is taken at the next step,
        // because push_back may move the elements.
        nodes.push_back(ParseFormText(it->second.Text, it->second.Source));
        sources.push_back(it->second.Source);
    }
    // Returns false without touching Root when no class in the chain has a resource.
    if (nodes.empty()) return false;
    std::vector<const TFilerObject*> ptrs;
    for (const TFilerObject& n : nodes) ptrs.push_back(&n);
    ReadRootNodes(ptrs, Root, sources);
    return true;
}
