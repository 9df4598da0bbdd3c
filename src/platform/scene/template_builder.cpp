/*
 * Builds a tree of objects from a JSON description in two passes. Build creates the objects, sets
 * their own fields and adds components, calling itself for "prefab" and "children", and queues
 * each component's JSON in pending_. ReadAllFields then fills the components, when the objects
 * their fields may refer to exist. BuildTemplate puts both passes between the world's
 * BeginConstruction and EndConstruction for the Instantiate functions. The queue points into the
 * JSON, so the descriptions must stay in place until the second pass is over.
 */
#include "platform/scene/template_builder.h"

#include "platform/scene/field_codec.h"
#include "platform/scene/project_settings.h"
#include "platform/scene/world.h"

#include <fmt/format.h>

#include <set>

namespace engine {

// A name that is missing or not a string gives the fallback, so an unnamed entry can still be
// shown as "?" in error paths.
std::string DescribedName(const Json& description, std::string_view fallback) {
    auto it = description.find("name");
    return it != description.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

// `templateRoot` is the root of the template the entry is written in, or null in a scene file. A
// null result means this entry was dropped; its siblings are still built.
GameObject* TemplateBuilder::Build(const Json& d, Transform* parent, const std::string& file,
                                   GameObject* templateRoot, const std::string& where, int depth,
                                   bool isTemplateRoot) {
    LoadContext ctx(file, templateRoot);
    auto scope = ctx.Enter(where);
    // Children and nested templates both add one, so depth 32 is still built and 33 is refused.
    // Without the limit a template that contains itself would recurse until the stack ran out.
    if (depth > 32) {
        ctx.Fail("templates nest too deeply (a template that contains itself?)");
        return nullptr;
    }
    if (!d.is_object()) {
        ctx.Fail("expected an object description");
        return nullptr;
    }

    GameObject* go = nullptr;
    GameObject* ownRoot = templateRoot;
    // The fields its template's build leaves pending: an instance's components may override them.
    const size_t templateBegin = pending_.size();
    // Without "prefab" the range stays empty and every component is a new one. If 4 entries are
    // pending and the template queues 3, the range becomes 4 to 7, end excluded.
    size_t templateEnd = templateBegin;
    if (auto it = d.find("prefab"); it != d.end()) {
        // An instance of another template; its own references stay relative to it.
        if (!it->is_string()) {
            ctx.Fail("\"prefab\" must be a resource path");
            return nullptr;
        }
        Ref<Prefab> p = Resources::Load(it->get<std::string>());
        if (!p) {
            ctx.Fail("no template at resource path '" + it->get<std::string>() + "'");
            return nullptr;
        }
        // The template is built with its own file and as its own root, so its references do not
        // reach into the file that uses it. The parent is passed on, so the object is created in
        // its final place.
        go = Build(p->description(), parent, p->file(), nullptr, p->name(), depth + 1, true);
        if (!go) return nullptr;
        templateEnd = pending_.size();
    } else {
        go = World::Current().CreateObject(DescribedName(d), parent);
    }
    // What this entry adds (its own components and children) belongs to the file it is written in.
    if (isTemplateRoot) ownRoot = go;
    // A top-level instance passes here twice, at depth 1 inside the nested Build and at depth 0 in
    // this one; the depth test records it once.
    if (!parent && sceneRoots_ && depth == 0) sceneRoots_->push_back(go);
    ctx.SetRoot(ownRoot);

    // For an instance this runs after the template's own fields were applied, so values given here
    // replace them and the rest are kept.
    ApplyObjectFields(*go, d, ctx);

    if (auto it = d.find("components"); it != d.end()) {
        if (!it->is_array()) {
            ctx.Fail("\"components\" must be a list");
        } else {
            for (size_t i = 0; i < it->size(); ++i) AddComponent(*go, (*it)[i], ctx, ownRoot, i, {templateBegin, templateEnd});
        }
    }
    if (auto it = d.find("children"); it != d.end()) {
        if (!it->is_array()) {
            ctx.Fail("\"children\" must be a list");
        } else {
            // Children get the root chosen above, so those an instance adds belong to the file
            // that lists them, not to the template.
            for (auto& child : *it) {
                Build(child, &go->transform(), file, ownRoot, ctx.Where() + "/" + DescribedName(child, "?"), depth + 1,
                      false);
            }
        }
    }
    return go;
}

// Goes through the queue in the order it was filled. A template's entries stand before those of
// its instance, so the instance's values are written last and win.
void TemplateBuilder::ReadAllFields() {
    for (auto& p : pending_) {
        Component* c = p.component.get();
        if (!c) continue;
        LoadContext ctx(p.file, p.root.get());
        // An entry without a root comes from a scene file, so its references are looked up among
        // the scene's roots instead.
        if (sceneRoots_ && !p.root) ctx.SetSceneRoots(*sceneRoots_);
        auto scope = ctx.Enter(p.where);
        for (auto it = p.description->begin(); it != p.description->end(); ++it) {
            // AddComponent has already used these two keys; the component itself would not know
            // them as fields.
            if (it.key() == "type" || it.key() == "enabled") continue;
            auto field = ctx.Enter("." + it.key());
            if (!p.type->readField(*c, it.key(), it.value(), ctx)) {
                ctx.Fail("component " + p.type->name + " has no field '" + it.key() + "'");
            }
        }
    }
}

namespace {

// Reads the member `key` of `d` into `value` when it is there; errors name it.
template <class T>
bool ReadMember(const Json& d, const char* key, T& value, LoadContext& ctx) {
    // True means that the key is present, not that its value was good. Callers pass in the current
    // value, so a codec that leaves it untouched changes nothing.
    auto it = d.find(key);
    if (it == d.end()) return false;
    auto scope = ctx.Enter(std::string(".") + key);
    FieldCodec<T>::Read(value, *it, ctx);
    return true;
}

}  // namespace

void TemplateBuilder::ApplyObjectFields(GameObject& go, const Json& d, LoadContext& ctx) {
    // Also lists keys that Build handles itself, such as "children", so they are not reported. A
    // new object field has to be added here as well as read below.
    static const std::set<std::string> known{"name", "tag", "layer", "active", "static", "position",
                                             "rotation", "scale", "components", "children", "prefab"};
    for (auto it = d.begin(); it != d.end(); ++it) {
        if (!known.count(it.key())) ctx.Fail("unknown object field '" + it.key() + "'");
    }
    if (std::string name = go.name(); ReadMember(d, "name", name, ctx)) go.SetName(name);
    if (std::string tag = go.tag(); ReadMember(d, "tag", tag, ctx)) go.SetTag(tag);
    if (auto it = d.find("layer"); it != d.end()) {
        auto scope = ctx.Enter(".layer");
        // Takes a number or a name. Other types, and integers that do not fit an int, become -1
        // and fail the range check, as 40 does; the object then keeps its layer.
        int layer = it->is_number_integer() ? NumberAs<int>(*it).value_or(-1)
                    : it->is_string()       ? Layers::NameToLayer(it->get<std::string>())
                                            : -1;
        if (layer < 0 || layer > 31) ctx.Fail("unknown layer " + it->dump());
        else go.SetLayer(layer);
    }
    if (bool s = go.isStatic(); ReadMember(d, "static", s, ctx)) go.SetStatic(s);
    Transform& t = go.transform();
    if (Vec3 p = t.localPosition(); ReadMember(d, "position", p, ctx)) t.SetLocalPosition(p);
    if (Quat q = t.localRotation(); ReadMember(d, "rotation", q, ctx)) t.SetLocalRotation(q);
    if (Vec3 s = t.localScale(); ReadMember(d, "scale", s, ctx)) t.SetLocalScale(s);
    if (bool a = go.activeSelf(); ReadMember(d, "active", a, ctx)) go.SetActive(a);
}

void TemplateBuilder::AddComponent(GameObject& go, const Json& c, LoadContext& ctx, GameObject* root, size_t index,
                                   std::pair<size_t, size_t> fromTemplate) {
    auto scope = ctx.Enter(fmt::format("components[{}]", index));
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
        ctx.Fail("a component needs a \"type\" name");
        return;
    }
    std::string typeName = c["type"].get<std::string>();
    const TypeRegistry::Type* type = TypeRegistry::Find(typeName);
    if (!type) {
        ctx.Fail("unknown component type '" + typeName + "'");
        return;
    }
    // An instance's entry for a type its template already gave the root
    // changes that component: its fields are read after the template's.
    Component* comp = nullptr;
    // The template's children queue their components in the same range, so the object is compared
    // as well as the type. The first match is taken: if the template's root has two components of
    // one type, an entry for that type changes the first.
    for (size_t i = fromTemplate.first; i < fromTemplate.second && !comp; ++i) {
        Component* made = pending_[i].component.get();
        if (pending_[i].type == type && made && &made->gameObject() == &go) comp = made;
    }
    if (!comp) comp = type->add(go);
    if (auto it = c.find("enabled"); it != c.end()) {
        bool e = true;
        FieldCodec<bool>::Read(e, *it, ctx);
        comp->SetEnabled(e);
    }
    // Only queued here; the fields are read in ReadAllFields. The path text is stored because the
    // scope ends with this call, while errors in the fields are reported later.
    pending_.push_back({comp, type, &c, ctx.file(), ctx.Where() + "(" + typeName + ")", root});
}

namespace {

// A null position or rotation keeps what the description gives. A null result means the root could
// not be built.
GameObject* BuildTemplate(const Json& d, const std::string& file, const std::string& name, Transform* parent,
                          const Vec3* position, const Quat* rotation, bool awake = true) {
    World& w = World::Current();
    w.BeginConstruction();
    TemplateBuilder b(nullptr);
    GameObject* root = b.Build(d, parent, file, nullptr, name, 0, true);
    if (root) {
        // Placed before the fields are read and before construction ends, so callbacks run by
        // EndConstruction find the object where the caller wants it.
        if (position) root->transform().SetPosition(*position);
        if (rotation) root->transform().SetRotation(*rotation);
        b.ReadAllFields();
        // Before the tree is finished, so none of its callbacks run.
        if (!awake) root->SetActive(false);
    }
    // Reached with a null root too, so each BeginConstruction gets its matching end.
    w.EndConstruction(root);
    return root;
}

}  // namespace

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    return BuildTemplate(prefab.description(), prefab.file(), prefab.name(), parent, nullptr, nullptr);
}

// The given pose replaces the one in the file. It goes through SetPosition and SetRotation, while
// the file's own pose is set as local to the parent.
GameObject* Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Transform* parent) {
    return BuildTemplate(prefab.description(), prefab.file(), prefab.name(), parent, &position, &rotation);
}

GameObject* InstantiateInactive(const Prefab& prefab, Transform* parent) {
    return BuildTemplate(prefab.description(), prefab.file(), prefab.name(), parent, nullptr, nullptr, false);
}

// `sourceName` stands where a file name would, to say in errors where the description came from.
// The description is needed only during this call, as its fields are read before it returns.
GameObject* InstantiateDescription(const Json& description, const std::string& sourceName, Transform* parent) {
    return BuildTemplate(description, sourceName, DescribedName(description), parent, nullptr, nullptr);
}

}  // namespace engine
