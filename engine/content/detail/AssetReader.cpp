/*
 * Turns parsed JSON into scene objects or data assets, reporting what does not fit as problems on
 * the ReadContext. ReadTemplate works in two passes: Build creates the objects, transforms and
 * components and records their ids, then FillAll writes the component fields, which can so refer
 * to an id anywhere in the tree. ReadDataAsset creates one registered object and fills it, or
 * hands over to ReadFormAsset when a form is filled first and the asset built from it. The context
 * is shared by all steps and carries the ids, the problem count and whether references are
 * allowed.
 */
#include "engine/content/detail/AssetReader.h"

#include <vector>

#include "engine/content/AssetForms.h"
#include "engine/content/detail/ValueReader.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentFactory.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"

namespace engine::content::detail {
namespace {

// A component whose fields are filled once the whole tree (and so every id) exists.
struct PendingFields {
    // Not owned: the scene object holds the component, so the tree must live until FillAll is
    // done.
    scene::Component* component;
    TypeId type;
    // Points into the caller's JSON document, which must stay alive and unchanged until FillAll
    // has run.
    const Json* fields;
    std::string where;
};

// Serves one template. The pending list is not cleared, so a second Build and FillAll on the same
// builder would fill the first tree's components again.
class TemplateBuilder {
public:
    explicit TemplateBuilder(ReadContext& ctx) : ctx_(ctx) {}

    // Applies one JSON object to an existing target and recurses depth first into its children.
    // The caller needs the name to create the target, so "name" is merely accepted as a known key
    // here. A problem in one part is reported and the other parts are still read.
    void Build(const Json& node, scene::SceneObject& target, const std::string& where) {
        static const char* kKeys[] = {"name", "id", "active", "layer", "transform", "components", "children"};
        for (const auto& [key, value] : node.items()) {
            bool known = false;
            for (const char* k : kKeys) known = known || key == k;
            if (!known) ctx_.Problem(where, "unknown key '" + key + "' on an object");
        }
        // The object's id is recorded before those of its components and children, so if they
        // share one, the object keeps it.
        if (auto it = node.find("id"); it != node.end()) AddId(*it, &target, where);
        if (auto it = node.find("active"); it != node.end()) {
            if (it->is_boolean())
                target.SetActive(it->get<bool>());
            else
                ctx_.Problem(where + ".active", "expected true or false");
        }
        if (auto it = node.find("layer"); it != node.end()) ReadLayer(*it, target, where + ".layer");
        if (auto it = node.find("transform"); it != node.end()) ReadTransform(*it, target, where + ".transform");
        if (auto it = node.find("components"); it != node.end()) {
            if (!it->is_array()) {
                ctx_.Problem(where + ".components", "expected a list");
            } else {
                for (size_t i = 0; i < it->size(); ++i)
                    AddComponent((*it)[i], target, where + ".components[" + std::to_string(i) + "]");
            }
        }
        if (auto it = node.find("children"); it != node.end()) {
            if (!it->is_array()) {
                ctx_.Problem(where + ".children", "expected a list");
                return;
            }
            for (size_t i = 0; i < it->size(); ++i) {
                const Json& child = (*it)[i];
                // Locations grow with the nesting: the second child of the root's first child is
                // root.children[0].children[1].
                const std::string at = where + ".children[" + std::to_string(i) + "]";
                if (!child.is_object()) {
                    ctx_.Problem(at, "an object is a JSON object");
                    continue;
                }
                Build(child, target.CreateChild(NameOf(child, "New Object", at)), at);
            }
        }
    }

    void FillAll() {
        for (const PendingFields& p : pending_) {
            // A Component pointer need not be the start of the whole object when a class has
            // several bases; the cast to void* gives the start of the most derived one.
            void* full = dynamic_cast<void*>(p.component);
            ValueReader::Fill(full, p.type, *p.fields, ctx_, p.where);
        }
    }

    // The fallback serves both a missing name and one that is not a string, but only the second is
    // a problem. An empty string is accepted as it is.
    std::string NameOf(const Json& node, const std::string& fallback, const std::string& where) {
        auto it = node.find("name");
        if (it == node.end()) return fallback;
        if (it->is_string()) return it->get<std::string>();
        ctx_.Problem(where + ".name", "a name is a string");
        return fallback;
    }

private:
    void AddId(const Json& id, scene::Object* object, const std::string& where) {
        if (!id.is_string() || id.get<std::string>().empty()) {
            ctx_.Problem(where + ".id", "an id is a non-empty string");
            return;
        }
        // emplace leaves an existing entry alone, so the first owner keeps the id and the later
        // one is reported.
        if (!ctx_.ids.emplace(id.get<std::string>(), object).second)
            ctx_.Problem(where + ".id", "the id '" + id.get<std::string>() + "' is used twice in this template");
    }

    void ReadLayer(const Json& layer, scene::SceneObject& target, const std::string& where) {
        // -1 stands for no layer: a value of another kind, such as true or 2.5, matches neither
        // branch and is reported by the range check.
        int number = -1;
        if (layer.is_number_integer())
            number = layer.get<int>();
        else if (layer.is_string())
            number = scene::Layers::NameToLayer(layer.get<std::string>());
        if (number < 0 || number >= scene::Layers::Count) {
            ctx_.Problem(where, "no layer " + Describe(layer));
            return;
        }
        target.SetLayer(number);
    }

    // {"type"?, "position", "rotation", "scale", ...}: "type" swaps in a derived transform kind (a rect
    // transform); the kind's registered fields (anchors, pivot, ...) follow the pose, then its after-load hook.
    void ReadTransform(const Json& t, scene::SceneObject& target, const std::string& where) {
        if (!t.is_object()) {
            ctx_.Problem(where, "expected {\"position\", \"rotation\", \"scale\"}");
            return;
        }
        // The swap comes before the reference below is taken, so the pose lands on the new
        // transform wherever "type" stands among the keys.
        if (auto it = t.find("type"); it != t.end()) UseTransformType(*it, target, where + ".type");
        scene::Transform& transform = target.GetTransform();
        // Collected first because Fill takes the fields as one JSON object.
        Json kindFields = Json::object();
        for (const auto& [key, value] : t.items()) {
            const std::string at = where + "." + key;
            Any v;
            if (key == "type") {
                continue;
            } else if (key == "position" || key == "scale") {
                // A value that does not read, or reads as empty, leaves the current pose alone;
                // any_cast would throw on an empty Any.
                if (!ValueReader::Read(value, TypeOf<Vector3>(), v, ctx_, at) || !v.has_value()) continue;
                key == "position" ? transform.SetLocalPosition(std::any_cast<Vector3>(v))
                                  : transform.SetLocalScale(std::any_cast<Vector3>(v));
            } else if (key == "rotation") {
                if (!ValueReader::Read(value, TypeOf<Quaternion>(), v, ctx_, at) || !v.has_value()) continue;
                transform.SetLocalRotation(std::any_cast<Quaternion>(v));
            } else if (const TypeId kind = TypeRegistry::FindByNative(typeid(transform));
                       kind && kind != TypeOf<scene::Transform>() && kind.Info().FindField(key)) {
                // Reached only when the transform's actual type is a registered kind other than
                // plain Transform and has this field. On a plain Transform the same key is
                // reported as unknown.
                kindFields[key] = value;
            } else {
                ctx_.Problem(at, "unknown key '" + key + "' on a transform");
            }
        }
        if (!kindFields.empty()) {
            const TypeId kind = TypeRegistry::FindByNative(typeid(transform));
            ValueReader::Fill(dynamic_cast<void*>(&transform), kind, kindFields, ctx_, where);
        }
    }

    // On failure the target keeps the transform it had, and ReadTransform goes on to apply the
    // pose to that one.
    void UseTransformType(const Json& name, scene::SceneObject& target, const std::string& where) {
        if (!name.is_string()) {
            ctx_.Problem(where, "a transform type is a type name");
            return;
        }
        const TypeId type = AssetReader::FindType(name.get<std::string>());
        if (!type || !TypeRegistry::IsAssignable(type, TypeOf<scene::Transform>())) {
            ctx_.Problem(where, "'" + name.get<std::string>() + "' is not a transform type");
            return;
        }
        if (type == TypeOf<scene::Transform>()) return;
        std::unique_ptr<scene::Component> made;
        try {
            made = CreateComponent(type);
        } catch (const std::exception& e) {
            ctx_.Problem(where, "cannot create '" + name.get<std::string>() + "': " + e.what());
            return;
        }
        // For a moment both pointers hold the same object. made gives it up only once the cast has
        // worked; after a failed cast it is still the owner and destroys the component on return.
        std::unique_ptr<scene::Transform> transform(dynamic_cast<scene::Transform*>(made.get()));
        if (!transform) {
            ctx_.Problem(where, "'" + name.get<std::string>() + "' is not a transform type");
            return;
        }
        made.release();
        target.UseTransform(std::move(transform));
    }

    // The component itself, made by the factory its type got when it registered.
    static std::unique_ptr<scene::Component> CreateComponent(TypeId type) {
        // The callers catch these exceptions and append the text to "cannot create '...': ", so
        // each message starts with "it".
        if (!type.Info().CanCreate()) throw InvalidOperationException("it has no parameterless constructor");
        const auto factory = scene::ComponentFactory::Find(type);
        if (!factory)
            throw NotSupportedException("it has no component factory (register it with ENGINE_REGISTER_TYPE)");
        // Tested apart from the next check to give a more exact message; only AsItself passes
        // both.
        if (factory->copy == scene::ComponentCopy::AsAnotherType)
            throw NotSupportedException("it copies itself as another type (derive it from SerializedComponent<T>)");
        // Instantiate copies template components through a CloneComponent of their own.
        if (factory->copy != scene::ComponentCopy::AsItself)
            throw NotSupportedException("it cannot be copied (derive it from SerializedComponent<T>)");
        return factory->make();
    }

    // Up to its creation, a bad type means no component at all. After that, a bad "enabled" or
    // "id" is reported but the component stays.
    void AddComponent(const Json& c, scene::SceneObject& target, const std::string& where) {
        if (!c.is_object()) {
            ctx_.Problem(where, "a component is {\"type\", \"id\", \"fields\"}");
            return;
        }
        for (const auto& [key, value] : c.items())
            if (key != "type" && key != "id" && key != "enabled" && key != "fields")
                ctx_.Problem(where, "unknown key '" + key + "' on a component");
        auto typeIt = c.find("type");
        if (typeIt == c.end() || !typeIt->is_string()) {
            ctx_.Problem(where, "a component needs a \"type\" name");
            return;
        }
        const std::string typeName = typeIt->get<std::string>();
        const TypeId type = AssetReader::FindType(typeName);
        if (!type) {
            ctx_.Problem(where, "unknown component type '" + typeName + "'");
            return;
        }
        // A transform is a component too, so without this test it would pass the next one and go
        // on to be added beside the object's own.
        if (type == TypeOf<scene::Transform>() || TypeRegistry::IsAssignable(type, TypeOf<scene::Transform>())) {
            ctx_.Problem(where, "an object has one transform: write its pose under \"transform\"");
            return;
        }
        if (!TypeRegistry::IsAssignable(type, TypeOf<scene::Component>())) {
            ctx_.Problem(where, "'" + typeName + "' is not a component (register Base<engine::scene::Component>())");
            return;
        }
        std::unique_ptr<scene::Component> component;
        try {
            component = CreateComponent(type);
        } catch (const std::exception& e) {
            ctx_.Problem(where, "cannot create '" + typeName + "': " + e.what());
            return;
        }
        // Set before the component is attached, so it joins the object already in its authored
        // state.
        if (auto it = c.find("enabled"); it != c.end()) {
            if (it->is_boolean())
                component->SetEnabled(it->get<bool>());
            else
                ctx_.Problem(where + ".enabled", "expected true or false");
        }
        // Ownership moves to the target here. From now on only the returned reference may be used;
        // the id and the pending entry both point to it.
        scene::Component& added = target.AddComponent(std::move(component));
        if (auto it = c.find("id"); it != c.end()) AddId(*it, &added, where);
        if (auto it = c.find("fields"); it != c.end())
            pending_.push_back(
                {&added, TypeRegistry::FindByNative(typeid(added)), &*it, where + " (" + typeName + ")"});
    }

    ReadContext& ctx_;
    std::vector<PendingFields> pending_;
};

}  // namespace

// Creates the form, fills it from "fields" and lets form.build make the asset from it. A failure
// at any of these steps is a problem on ctx and gives null.
ObjectPtr AssetReader::ReadFormAsset(const Json& json, TypeId type, const AssetForms::Entry& form, ReadContext& ctx) {
    ObjectPtr filled;
    try {
        filled = form.form.Info().Create();
    } catch (const std::exception& e) {
        ctx.Problem("type", "cannot create the form of '" + type.FullName() + "': " + e.what());
        return nullptr;
    }
    // ctx may already hold problems, such as an unknown key noted by ReadDataAsset, so only those
    // added by Fill count: 1 before and 1 after goes on to build, 1 before and 2 after gives null.
    const size_t before = static_cast<size_t>(ctx.problems);
    ctx.allowsReferences = false;
    if (auto it = json.find("fields"); it != json.end())
        ValueReader::Fill(filled.Get(), filled.Type(), *it, ctx, "fields");
    // A form with a field that did not read would build a different asset than the one authored.
    if (static_cast<size_t>(ctx.problems) != before) return nullptr;
    // The asset is named after its file: "items/sword.v2.json" gives "sword.v2". The dot > 0 test
    // keeps a name like ".json" whole instead of leaving it empty.
    std::string name = ctx.file;
    if (const size_t slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
    if (const size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name = name.substr(0, dot);
    try {
        ObjectPtr asset = form.build(filled.Get(), name);
        if (!asset) ctx.Problem("fields", "the " + type.FullName() + " could not be built");
        return asset;
    } catch (const std::exception& e) {
        ctx.Problem("fields", e.what());
    }
    return nullptr;
}

// A full registered name wins over a simple one; a null TypeId means that neither matched.
TypeId AssetReader::FindType(const std::string& name) {
    if (TypeId t = TypeRegistry::FindByName(name)) return t;
    return TypeRegistry::FindBySimpleName(name);
}

// Decides by the keys alone, template keys first: "type" with "components" is a template, "type"
// with "name" is a data asset, and "name" without "type" is a template again.
JsonAssetKind AssetReader::KindOf(const Json& json) {
    if (!json.is_object()) return JsonAssetKind::Unknown;
    if (json.contains("components") || json.contains("children") || json.contains("transform"))
        return JsonAssetKind::Template;
    if (json.contains("type")) return JsonAssetKind::DataAsset;
    if (json.contains("name")) return JsonAssetKind::Template;
    return JsonAssetKind::Unknown;
}

// Only JSON that is not an object gives null. With other problems the tree still comes back,
// without the parts that did not read, so the caller must look at ctx to know whether it is
// complete.
std::unique_ptr<scene::SceneObject> AssetReader::ReadTemplate(const Json& json, const std::string& defaultName,
                                                              ReadContext& ctx) {
    if (!json.is_object()) {
        ctx.Problem("", "a template is a JSON object");
        return nullptr;
    }
    ctx.allowsReferences = true;
    TemplateBuilder builder(ctx);
    auto root = scene::SceneObject::CreateDetached(builder.NameOf(json, defaultName, "root"));
    builder.Build(json, *root, "root");
    builder.FillAll();
    return root;
}

ObjectPtr AssetReader::ReadDataAsset(const Json& json, ReadContext& ctx) {
    for (const auto& [key, value] : json.items())
        if (key != "type" && key != "fields") ctx.Problem("", "unknown key '" + key + "' in a data asset");
    auto typeIt = json.find("type");
    if (typeIt == json.end() || !typeIt->is_string()) {
        ctx.Problem("type", "a data asset needs a \"type\" name");
        return nullptr;
    }
    const std::string typeName = typeIt->get<std::string>();
    const TypeId type = FindType(typeName);
    if (!type) {
        ctx.Problem("type", "unknown data asset type '" + typeName + "'");
        return nullptr;
    }
    if (ValueReader::IsSceneType(type)) {
        ctx.Problem("type", "'" + typeName + "' is a scene type; it belongs in a template");
        return nullptr;
    }
    // With a form, the asset type itself is not created here; form.build supplies the object.
    if (const auto form = AssetForms::Find(type)) return ReadFormAsset(json, type, *form, ctx);
    ObjectPtr asset;
    try {
        asset = type.Info().Create();
    } catch (const std::exception& e) {
        ctx.Problem("type", "cannot create '" + typeName + "': " + e.what());
        return nullptr;
    }
    ctx.allowsReferences = false;
    // Unlike an asset built from a form, this one is returned even when a field did not read, with
    // the problems on ctx as the sign. Without "fields" there is nothing to fill, but the
    // after-load step still has to run, so it is called by itself.
    if (auto it = json.find("fields"); it != json.end())
        ValueReader::Fill(asset.Get(), asset.Type(), *it, ctx, "fields");
    else
        ValueReader::AfterLoad(asset.Get(), asset.Type(), ctx, "fields");
    return asset;
}

}  // namespace engine::content::detail
