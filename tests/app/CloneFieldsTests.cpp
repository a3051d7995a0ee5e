// Every component type the game links, cloned by Instantiate: the clone carries every registered
// field of the original and its `enabled`. Each field is first given a value unlike its default through the registry,
// so a copy constructor (or a registration) that forgets a field shows here.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/meta/TypeRegistry.h"
#include "engine/scene/ComponentFactory.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/RefRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/World.h"

namespace {

using engine::Any;
using engine::FieldInfo;
using engine::ObjectPtr;
using engine::TypeId;
using engine::TypeRegistry;
using engine::scene::Component;
using engine::scene::ComponentCopy;
using engine::scene::ComponentFactory;
using engine::scene::Object;
using engine::scene::SceneObject;

// Nesting limit for Print and Values::Different, so a class whose fields lead back to its own kind
// still ends. Print cuts both original and clone at the same depth, which keeps their texts
// comparable.
constexpr int kMaxDepth = 8;

// Registered fields a clone does not carry as they were, on purpose.
const std::set<std::string> kNotCompared = {
    // Its RemapReferences rebuilds the map from the pairs (kept), which leaves the authored lists empty.
    "LevelSegment.finalConnectorsList",
};

// Goes by the type the Any holds at run time, not by the field's declared type. An empty Any is no
// reference.
bool IsRefValue(const Any& value) {
    return value.has_value() && engine::scene::detail::FindRefRemapper(value.type()) != nullptr;
}

// Tries the types from left to right and stops at the first match. any_cast matches the exact type
// only, so int and long both have to be listed. On false nothing has been written, and the caller
// may go on to other forms.
template <class... T>
bool PrintAs(const Any& value, std::ostream& out) {
    return ([&] {
        if (const T* v = std::any_cast<T>(&value)) {
            // Unary plus promotes char and bool to int, so a char 'A' is written as 65 and not as
            // a raw character.
            out << +*v;
            return true;
        }
        return false;
    }() || ...);
}

// What a value reads as: plain values by value, shared objects by identity, classes held by value
// through their registered fields, collections element by element.
void Print(TypeId type, const Any& value, std::ostream& out, int depth) {
    if (!value.has_value()) {
        out << "none";
        return;
    }
    if (const auto* s = std::any_cast<std::string>(&value)) {
        out << '"' << *s << '"';
        return;
    }
    if (PrintAs<bool, char, signed char, unsigned char, short, unsigned short, int, unsigned, long, unsigned long,
                long long, unsigned long long, float, double>(value, out))
        return;
    // Written by address: the clone is expected to point at the same shared object, so one holding
    // a copy of its own would read differently.
    if (const auto* object = std::any_cast<ObjectPtr>(&value)) {
        out << "object@" << object->Get();
        return;
    }
    if (!type) {
        out << "?";
        return;
    }
    const engine::TypeInfo& info = type.Info();
    if (const auto* e = info.Enum()) {
        out << e->Unbox(value);
        return;
    }
    if (const auto* shape = info.Collection()) {
        out << '[';
        if (shape->IsMap() && shape->forEachPair)
            shape->forEachPair(value, [&](const Any& k, const Any& v) {
                Print(shape->key, k, out, depth + 1);
                out << ':';
                Print(shape->element, v, out, depth + 1);
                out << ',';
            });
        else if (shape->forEach)
            shape->forEach(value, [&](const Any& e) {
                Print(shape->element, e, out, depth + 1);
                out << ',';
            });
        out << ']';
        return;
    }
    // View gives the address of the class instance inside the Any. Without one, the type's name is
    // all that can be written.
    const void* inside = info.View(value);
    if (!inside) {
        out << "?" << info.FullName();
        return;
    }
    // The Any holds something other than the class itself, a handle to it, so the address is
    // written and the walk does not enter the shared object.
    if (value.type() != info.NativeType()) {
        out << "shared@" << inside;
        return;
    }
    // Checked after the plain values, so a number at depth 8 is still written and only the fields
    // of a class are cut.
    if (depth >= kMaxDepth) {
        out << "...";
        return;
    }
    out << '{';
    for (const FieldInfo* f : info.AllFields()) {
        if (f->isStatic) continue;
        // A field's getter expects a pointer to the class that declared it. With several bases
        // that address can differ from the start of the object, so each field gets its own Upcast.
        void* self = TypeRegistry::Upcast(const_cast<void*>(inside), type, f->declaringType);
        if (!self) continue;
        out << f->name << '=';
        Print(f->type, f->Get(self), out, depth + 1);
        out << ';';
    }
    out << '}';
}

// The registry's view of one field of one component, comparable between original and clone.
std::string Read(const FieldInfo& field, void* self) {
    const Any value = field.Get(self);
    std::ostringstream out;
    if (IsRefValue(value)) {
        // A Ref is compared by the handle it holds: its targets here lie outside the cloned tree.
        if (const auto* shape = field.type.Info().Collection(); shape && shape->count) {
            // For a collection of references only the count is compared, as in "refs:2", not where
            // each one points.
            out << "refs:" << shape->count(value);
        } else {
            // The stored bytes are copied and written as numbers, as in "7.0.1.", so the reference
            // is never resolved. This relies on a reference to any type having the size of
            // Ref<Object>.
            unsigned char bytes[sizeof(engine::scene::Ref<Object>)];
            std::memcpy(bytes, field.Address(self), sizeof bytes);
            for (unsigned char b : bytes) out << int(b) << '.';
        }
        return out.str();
    }
    Print(field.type, value, out, 0);
    return out.str();
}

// Makes the odd values and owns the objects that its references point to. It has to outlive the
// components that hold those references.
class Values {
public:
    // A value of `type` unlike `current`; empty when none can be made here.
    Any Different(TypeId type, const Any& current, int depth = 0) {
        // An empty result means "leave this field alone" to the callers, so reaching the limit is
        // no failure.
        if (depth > kMaxDepth) return {};
        if (const auto* s = std::any_cast<std::string>(&current)) return Any(*s + "~set");
        if (const auto* b = std::any_cast<bool>(&current)) return Any(!*b);
        if (Any n = Bumped<char, signed char, unsigned char, short, unsigned short, int, unsigned, long, unsigned long,
                           long long, unsigned long long>(current);
            n.has_value())
            return n;
        if (const auto* f = std::any_cast<float>(&current)) return Any(*f + 1.5f);
        if (const auto* d = std::any_cast<double>(&current)) return Any(*d + 2.5);
        if (!type) return {};
        const engine::TypeInfo& info = type.Info();
        if (const auto* e = info.Enum()) {
            // A missing value counts as 0. With entries 0, 1 and 2 and a current value of 0 the
            // loop returns 1; an enum with no second value gives an empty result.
            const std::int64_t now = current.has_value() ? e->Unbox(current) : 0;
            for (const auto& entry : e->Entries())
                if (entry.value != now) return e->Box(entry.value);
            return {};
        }
        if (IsRefValue(current)) return RefTo(type);
        if (const auto* shape = info.Collection()) return OneElement(*shape, current, depth);
        if (current.has_value() && current.type() == info.NativeType()) {
            // Copying an Any copies the object held in it, so the edits below reach the component
            // only when the caller passes the result to Set.
            Any copy = current;
            void* inside = const_cast<void*>(info.View(copy));
            if (!inside) return {};
            bool changed = false;
            for (const FieldInfo* f : info.AllFields()) {
                if (f->isStatic) continue;
                void* self = TypeRegistry::Upcast(inside, type, f->declaringType);
                if (!self) continue;
                // Each field is changed by the same rules one level deeper, and one that cannot be
                // changed keeps its value.
                Any d = Different(f->type, f->Get(self), depth + 1);
                if (!d.has_value()) continue;
                try {
                    // A setter may refuse the value by throwing. That field then stays as it was,
                    // and the remaining ones are still tried.
                    f->Set(self, std::move(d));
                    changed = true;
                } catch (const std::exception&) {
                }
            }
            // A copy equal to the original would test nothing, so it is not passed off as a
            // different value.
            if (!changed) return {};
            // As content leaves it: authored dictionaries rebuilt from their lists.
            if (const auto* hook = info.FindMethod("OnAfterLoad");
                hook && hook->argument == engine::MethodArgument::None)
                if (void* self = TypeRegistry::Upcast(inside, type, hook->declaringType)) hook->Invoke(self);
            return copy;
        }
        // Reached when the value is empty or holds a handle instead of the class itself: a newly
        // made object has another identity than the current one.
        return Shared(type);
    }

private:
    // The fold stops at the first type that matches and gives an empty Any when none does. The sum
    // is cast back to T because small types are promoted to int, and Set should get the field's
    // own type. An unsigned char of 254 wraps to 1, which still differs.
    template <class... T>
    static Any Bumped(const Any& current) {
        Any out;
        ((std::any_cast<T>(&current) ? (out = Any(static_cast<T>(*std::any_cast<T>(&current) + 3)), true) : false) ||
         ...);
        return out;
    }

    // A new shared object of the class, when it can be made without arguments.
    static Any Shared(TypeId type) {
        const engine::TypeInfo& info = type.Info();
        if (!info.IsClass() || info.IsAbstract() || info.IsInterface() || !info.CanCreate()) return {};
        try {
            return Any(TypeRegistry::Create(type));
        } catch (const std::exception&) {
            return {};
        }
    }

    // Builds a new collection with a single element and ignores what `current` holds. The result
    // is empty if no candidate can be made or the collection refuses them all.
    Any OneElement(const engine::CollectionShape& shape, const Any& current, int depth) {
        if (!shape.createEmpty) return {};
        Any list = shape.createEmpty();
        const bool refs = IsRefValue(list);
        // Lists the candidates for one key or element in the order they are tried. Types derived
        // from Object get a reference to an existing target; others get a changed default value
        // first, then a shared object. With a default of 0, an int element becomes 3.
        auto element = [&](TypeId t) -> std::vector<Any> {
            if (refs || (t && TypeRegistry::IsAssignable(t, engine::TypeOf<Object>()))) return {RefTo(t)};
            const Any base = t ? t.Info().DefaultValue() : Any();
            return {Different(t, base, depth + 1), Shared(t)};
        };
        try {
            if (shape.IsMap()) {
                // Pairs each key candidate with each element candidate, at most four tries, and
                // returns after the first pair the map accepts.
                for (Any& k : element(shape.key))
                    for (Any& v : element(shape.element)) {
                        if (!k.has_value() || !v.has_value()) continue;
                        try {
                            // Insert may throw when the boxed form does not suit the map, for
                            // example a plain value where a shared object is wanted. The next pair
                            // is then tried.
                            shape.insert(list, k, v);
                            return list;
                        } catch (const std::exception&) {
                        }
                    }
                return {};
            }
            for (Any& e : element(shape.element)) {
                if (!e.has_value()) continue;
                try {
                    shape.append(list, e);
                    return list;
                } catch (const std::exception&) {
                }
            }
        } catch (const std::exception&) {
        }
        (void)current;
        return {};
    }

    // A reference to an object outside the cloned tree that gives `type`.
    Any RefTo(TypeId type) {
        // Without a target the result is an empty Any, not a null reference, so the caller leaves
        // the field as it is.
        Object* target = Target(type);
        return target ? Any(engine::scene::Ref<Object>(target)) : Any();
    }

    // Finds or makes one object per type and remembers the answer, a null one included, so the
    // walk over all types runs once for each type asked.
    Object* Target(TypeId type) {
        if (auto it = targets_.find(type); it != targets_.end()) return it->second;
        Object* found = nullptr;
        auto holder = SceneObject::CreateDetached("target");
        if (type == engine::TypeOf<SceneObject>() || type == engine::TypeOf<Object>()) {
            found = holder.get();
        } else if (TypeRegistry::IsAssignable(engine::TypeOf<engine::scene::Transform>(), type)) {
            // Any type that Transform fits is served by the transform the holder already has, with
            // no component added.
            found = &holder->GetTransform();
        } else {
            // Takes the first component type in registry order that fits and that the factory can
            // make.
            for (TypeId candidate : TypeRegistry::AllTypes()) {
                if (!TypeRegistry::IsAssignable(candidate, type)) continue;
                auto made = ComponentFactory::Create(candidate);
                if (!made) continue;
                found = &holder->AddComponent(std::move(made));
                break;
            }
        }
        // Keeps the holder alive together with the target inside it. If nothing was found, the
        // holder is destroyed on return.
        if (found) holders_.push_back(std::move(holder));
        targets_[type] = found;
        return found;
    }

    std::map<TypeId, Object*> targets_;
    std::vector<std::unique_ptr<SceneObject>> holders_;
};

// For each type the steps are: make an original, disable it, change its fields, note how they
// read, clone it, then read the same fields from the clone.
TEST(CloneFields, EveryRegisteredComponentTypeClonesItsRegisteredFields) {
    engine::testing::World world;
    // Lives outside the loop, so targets are reused from type to type and stay alive for the
    // clones that refer to them.
    Values values;
    // Clones land under an inactive parent, so none of them wakes with the odd values set here.
    auto& shelf = SceneObject::Create("shelf");
    shelf.SetActive(false);

    size_t types = 0, fieldsChecked = 0;
    for (TypeId type : TypeRegistry::AllTypes()) {
        // Types without a factory, and those copied as another type or not at all, give no clone
        // of the same type to compare with.
        const auto factory = ComponentFactory::Find(type);
        if (!factory || factory->copy == ComponentCopy::AsAnotherType || factory->copy == ComponentCopy::NotAtAll)
            continue;
        std::unique_ptr<Component> made;
        try {
            // A throwing constructor is a failure of this type alone, and the loop goes on with
            // the next one.
            made = factory->make();
        } catch (const std::exception& e) {
            ADD_FAILURE() << type.FullName() << " could not be made: " << e.what();
            continue;
        }
        auto holder = SceneObject::CreateDetached("original");
        Component* placed = nullptr;
        if (auto* transform = dynamic_cast<engine::scene::Transform*>(made.get())) {
            // A transform kind is the object's transform, as content makes it.
            made.release();
            // `made` was released just before, so the new unique_ptr is the one owner. Otherwise
            // both would delete the transform.
            placed = &holder->UseTransform(std::unique_ptr<engine::scene::Transform>(transform));
        } else {
            placed = &holder->AddComponent(std::move(made));
        }
        Component& original = *placed;
        // Disabled, so a clone that drops `enabled` shows too.
        original.SetEnabled(false);
        // dynamic_cast to void* gives the start of the most derived object, which Upcast needs
        // when it is told that the pointer is of `type`.
        void* full = dynamic_cast<void*>(&original);

        // Holds texts taken before cloning, so nothing that happens to the original later can
        // change what is expected.
        std::vector<std::pair<const FieldInfo*, std::string>> expected;
        for (const FieldInfo* f : type.Info().AllFields()) {
            if (f->isStatic || kNotCompared.count(type.FullName() + "." + f->name)) continue;
            void* self = TypeRegistry::Upcast(full, type, f->declaringType);
            if (!self) continue;
            try {
                Any d = values.Different(f->type, f->Get(self));
                if (d.has_value()) f->Set(self, std::move(d));
            } catch (const std::exception&) {
                // Left at its default: still compared.
            }
            // Read back from the component instead of using the value passed to Set, since a
            // setter may adjust it. The clone has to match what the original holds.
            expected.emplace_back(f, Read(*f, self));
        }

        Component* clone = nullptr;
        try {
            clone = &engine::scene::Instantiator::Clone(&original, &shelf.GetTransform());
        } catch (const std::exception& e) {
            ADD_FAILURE() << type.FullName() << " could not be cloned: " << e.what();
            continue;
        }
        // ASSERT ends the whole test here: the reads below treat the clone as `type`, and an
        // object of another class would be read through wrong addresses.
        ASSERT_EQ(typeid(*clone), typeid(original)) << type.FullName();
        EXPECT_FALSE(clone->IsEnabled()) << type.FullName() << " is enabled in the clone";
        void* cloneFull = dynamic_cast<void*>(clone);
        for (const auto& [f, before] : expected) {
            // `expected` lists just the fields that could be reached on the original, and the
            // clone is now known to be of the same class.
            void* self = TypeRegistry::Upcast(cloneFull, type, f->declaringType);
            EXPECT_EQ(Read(*f, self), before) << type.FullName() << "." << f->name << " differs in the clone";
            ++fieldsChecked;
        }
        // Removed at once, so clones do not gather under the shelf and meet those of later types.
        engine::scene::DestroyImmediate(&clone->GetSceneObject());
        ++types;
    }
    // The game links a few hundred component types; far fewer means the walk went wrong.
    EXPECT_GT(types, 200u);
    // A second floor for the case where types are found but hardly any fields: the comparisons
    // above would then pass with little checked.
    EXPECT_GT(fieldsChecked, 1000u);
}

}  // namespace
