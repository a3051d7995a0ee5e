/*
 * Checks how scene types work with the type registry: naming, conversion of references held in an
 * Any, cloning, update order and creation by type. The small components at the top each stand for
 * one way of declaring or registering a type, and static assertions check at compile time which
 * copy kind each gets. The tests then use the same types at run time, mostly by instantiating a
 * detached template and comparing the copy with its original. Execution orders set by hand are
 * shared between tests, so the test that sets one clears it again.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "SceneTestSupport.h"
#include "engine/core/base/Exceptions.h"
#include "engine/core/meta/TypeRegistry.h"

using namespace scenetest;
using engine::Any;
using engine::AnyCast;
using engine::InvalidCastException;
using engine::ObjectPtr;
using engine::TypeOf;
using engine::TypeRegistry;
using engine::testing::World;

// Objects and components have identity: a plain copy or assignment would have to fail to compile.
// Copy construction of Component isn't ruled out here, because components such as ByConstructor
// are cloned through it.
static_assert(!std::is_copy_constructible_v<SceneObject> && !std::is_copy_assignable_v<SceneObject>);
static_assert(!std::is_copy_assignable_v<Component> && !std::is_copy_assignable_v<Transform>);

namespace registrytest {

struct ITarget {
    virtual ~ITarget() = default;
};
// ITarget is a second base, so a reference to it may hold a different address from the Target
// itself; the conversion must adjust the pointer.
struct Target : Cloneable<Target>, ITarget {};

// Ref fields set in code, remapped through the registry on Instantiate.
struct Linker : Cloneable<Linker> {
    Ref<Target> target;
    std::vector<Ref<Transform>> points;
    // Passes the remapping on to the registered fields, so a new Ref member has to be registered
    // below as well to follow the copy.
    void RemapReferences(Remapper& r) override { RemapRegisteredFields(*this, r); }
};
ENGINE_DECLARE_TYPE(Linker);
ENGINE_REGISTER_TYPE(Linker) {
    r.Name("Tests.Scene.Linker").Base<Component>().Field("target", &Linker::target).Field("points", &Linker::points);
}

// Update order: one type ordered only in the registry, one not registered at all.
struct Registered : Component {
    void OnUpdate() override { Calls().Add("Registered"); }
};
ENGINE_DECLARE_TYPE(Registered);
ENGINE_REGISTER_TYPE(Registered) {
    // Lower numbers update first, so -10 puts it ahead of components with the default order 0.
    r.Name("Tests.Scene.Registered").Base<Component>().ExecutionOrder(-10);
}
struct Unregistered : Component {
    void OnUpdate() override { Calls().Add("Unregistered"); }
};

// Copy kinds as the factory reads them from the declarations.
struct OwnCopy : Cloneable<OwnCopy> {};
// Inherits the clone function of OwnCopy, which makes an OwnCopy and not an InheritsCopy. The copy
// kind has to tell this apart from a type that clones as itself.
struct InheritsCopy : OwnCopy {};
// Has no clone function of its own but can be copied, so its copy constructor is used.
struct ByConstructor : Component {};
struct Uncopyable : Component {
    Uncopyable() = default;
    // With neither a clone function nor a copy constructor, nothing is left to clone it with.
    Uncopyable(const Uncopyable&) = delete;
};
// Writes its own clone function without Cloneable and still counts as cloning as itself.
struct HandWritten : Component {
    std::unique_ptr<Component> CloneComponent() const override { return std::make_unique<HandWritten>(); }
};
struct NeedsArgument : Cloneable<NeedsArgument> {
    // Declaring this constructor removes the default one, so the type is registered but can't be
    // made from its type alone.
    explicit NeedsArgument(int) {}
};
ENGINE_DECLARE_TYPE(OwnCopy);
ENGINE_DECLARE_TYPE(InheritsCopy);
ENGINE_DECLARE_TYPE(NeedsArgument);
ENGINE_REGISTER_TYPE(OwnCopy) {
    r.Name("Tests.Scene.OwnCopy").Base<Component>();
}
ENGINE_REGISTER_TYPE(InheritsCopy) {
    r.Name("Tests.Scene.InheritsCopy").Base<OwnCopy>();
}
ENGINE_REGISTER_TYPE(NeedsArgument) {
    r.Name("Tests.Scene.NeedsArgument").Base<Component>();
}

// Cloned from its registered fields: the base's and its own; a member left out of the registration
// starts afresh in the clone.
struct FieldsBase : Cloneable<FieldsBase> {
    int authored = 0;
};
// The second argument names the base, so the class derives from FieldsBase and is still cloned as
// FieldsClone.
struct FieldsClone : Cloneable<FieldsClone, FieldsBase> {
    FieldsClone() = default;
    // Rules out copy construction, which leaves the registered fields as the source of the clone.
    FieldsClone(const FieldsClone&) = delete;
    std::string label;
    std::vector<int> steps;
    Ref<Target> target;
    // Deliberately not registered: a clone gets the initial 0 and not the original's value.
    int runState = 0;
    void RemapReferences(Remapper& r) override { RemapRegisteredFields(*this, r); }
};
ENGINE_DECLARE_TYPE(FieldsBase);
ENGINE_DECLARE_TYPE(FieldsClone);
ENGINE_REGISTER_TYPE(FieldsBase) {
    r.Name("Tests.Scene.FieldsBase").Base<Component>().Field("authored", &FieldsBase::authored);
}
ENGINE_REGISTER_TYPE(FieldsClone) {
    // Names FieldsBase as the base, which is where authored is registered; only the three fields
    // added here are the type's own.
    r.Name("Tests.Scene.FieldsClone").Base<FieldsBase>();
    r.Field("label", &FieldsClone::label).Field("steps", &FieldsClone::steps).Field("target", &FieldsClone::target);
}

using engine::scene::ComponentCopy;
using engine::scene::detail::CopyKindOf;
// Still clones as itself despite the deleted copy constructor, unlike Uncopyable, because it
// derives from Cloneable.
static_assert(CopyKindOf<FieldsClone>() == ComponentCopy::AsItself);
static_assert(CopyKindOf<OwnCopy>() == ComponentCopy::AsItself);
static_assert(CopyKindOf<InheritsCopy>() == ComponentCopy::AsAnotherType);
static_assert(CopyKindOf<ByConstructor>() == ComponentCopy::ByCopyConstructor);
static_assert(CopyKindOf<Uncopyable>() == ComponentCopy::NotAtAll);
static_assert(CopyKindOf<HandWritten>() == ComponentCopy::AsItself);
static_assert(CopyKindOf<Transform>() == ComponentCopy::AsItself);

}  // namespace registrytest

using namespace registrytest;

TEST(SceneRegistry, ObjectsAndRefsNameTheirTargetType) {
    const auto object = TypeOf<SceneObject>();
    EXPECT_EQ(object.FullName(), "engine.scene.SceneObject");
    EXPECT_EQ(TypeRegistry::FindByName("engine.scene.SceneObject"), object);
    // A shared pointer or a Ref takes the type id of what it points to, and const on the target
    // makes no difference.
    EXPECT_EQ(TypeOf<std::shared_ptr<SceneObject>>(), object);
    EXPECT_EQ(TypeOf<Ref<SceneObject>>(), object);
    EXPECT_EQ(TypeOf<Ref<const Transform>>(), TypeOf<Transform>());
    EXPECT_EQ(TypeOf<Ref<ITarget>>(), TypeOf<ITarget>());
    // The registry knows the type by name but can't create one.
    EXPECT_FALSE(object.Info().CanCreate());
}

TEST(SceneRegistry, RefValuesResolveToWhatTheObjectGives) {
    World world;
    auto& holder = SceneObject::Create("holder");
    auto& target = holder.AddComponent<Target>();
    // Held as a plain Object, so each conversion below must find the wanted type from the object
    // at run time.
    const Ref<Object> asObject(&holder);

    EXPECT_EQ(AnyCast<Ref<Target>>(Any(asObject)).Get(), &target);
    EXPECT_EQ(AnyCast<Ref<ITarget>>(Any(asObject)).Get(), static_cast<ITarget*>(&target));
    EXPECT_EQ(AnyCast<Ref<Transform>>(Any(asObject)).Get(), &holder.GetTransform());
    // Works in one direction only: an object gives its components, but a component doesn't give
    // its object.
    EXPECT_THROW(AnyCast<Ref<SceneObject>>(Any(Ref<Object>(&target))), InvalidCastException);
    // No value and a null pointer both become an empty Ref without throwing, while a value that
    // isn't an object, such as the 3 at the end, throws.
    EXPECT_EQ(AnyCast<Ref<Target>>(Any()).Get(), nullptr);
    EXPECT_EQ(AnyCast<Ref<Target>>(Any(ObjectPtr())).Get(), nullptr);

    auto detached = std::shared_ptr<SceneObject>(SceneObject::CreateDetached("template"));
    auto& inside = detached->AddComponent<Target>();
    EXPECT_EQ(AnyCast<Ref<Target>>(Any(detached)).Get(), &inside);

    auto& bare = SceneObject::Create("bare");
    // Catches the exception by hand because the message is checked too: it must name the object
    // that lacks the component.
    try {
        AnyCast<Ref<Target>>(Any(Ref<Object>(&bare)));
        FAIL() << "a bare object gives no Target";
    } catch (const InvalidCastException& e) {
        EXPECT_NE(std::string(e.what()).find("object 'bare' does not give a"), std::string::npos) << e.what();
    }
    EXPECT_THROW(AnyCast<Ref<Target>>(Any(3)), InvalidCastException);
}

TEST(SceneRegistry, RefFieldsSetInCodeFollowTheCopy) {
    World world;
    auto& outside = SceneObject::Create("outside");
    auto& outsideTarget = outside.AddComponent<Target>();
    auto tmpl = SceneObject::CreateDetached("rig");
    auto& child = tmpl->CreateChild("child");
    auto& childTarget = child.AddComponent<Target>();
    auto& linker = tmpl->AddComponent<Linker>();
    linker.target = &childTarget;
    // One point inside the template and one outside it: in the copy the first must move to the
    // copied child and the second must stay as it is.
    linker.points = {&child.GetTransform(), &outside.GetTransform()};
    auto& other = child.AddComponent<Linker>();
    other.target = &outsideTarget;

    auto& copy = Instantiate(tmpl.get());
    auto* copyChild = copy.Find("child");
    ASSERT_NE(copyChild, nullptr);
    auto* l = copy.GetComponent<Linker>();
    EXPECT_EQ(l->target.Get(), copyChild->GetComponent<Target>());
    ASSERT_EQ(l->points.size(), 2u);
    EXPECT_EQ(l->points[0].Get(), &copyChild->GetTransform());
    EXPECT_EQ(l->points[1].Get(), &outside.GetTransform());
    EXPECT_EQ(copyChild->GetComponent<Linker>()->target.Get(), &outsideTarget);
    // Remapping must change only the copy; the template still points at its own child.
    EXPECT_EQ(linker.target.Get(), &childTarget);
}

TEST(SceneRegistry, ATypeWithoutACopyConstructorIsClonedFromItsRegisteredFields) {
    World world;
    auto tmpl = SceneObject::CreateDetached("rig");
    auto& child = tmpl->CreateChild("child");
    child.AddComponent<Target>();
    auto& original = tmpl->AddComponent<FieldsClone>();
    original.authored = 7;
    original.label = "seven";
    original.steps = {1, 2};
    original.target = child.GetComponent<Target>();
    original.runState = 3;
    // The enabled state isn't among the fields registered here for either class, yet the clone
    // must take it over.
    original.SetEnabled(false);

    auto& copy = Instantiate(tmpl.get());
    auto* clone = copy.GetComponent<FieldsClone>();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->authored, 7);
    EXPECT_EQ(clone->label, "seven");
    EXPECT_EQ(clone->steps, (std::vector<int>{1, 2}));
    // Remapped after the field was copied, so it points at the copied child's Target and not at
    // the template's.
    EXPECT_EQ(clone->target.Get(), copy.Find("child")->GetComponent<Target>());
    EXPECT_EQ(clone->runState, 0);
    EXPECT_FALSE(clone->IsEnabled());
    EXPECT_EQ(original.target.Get(), child.GetComponent<Target>());
}

TEST(SceneRegistry, ExecutionOrderComesFromSetThenTheRegistry) {
    World world;
    using engine::scene::ExecutionOrder;
    // A new object with an unregistered component added first; the update order of one frame.
    const auto addBothAndStep = [&](const char* name) {
        auto& o = SceneObject::Create(name);
        // Added first, so running after Registered can't be explained by the order of adding.
        o.AddComponent<Unregistered>();
        o.AddComponent<Registered>();
        // Drops whatever was logged before the frame, so the result holds the updates of one Step
        // only.
        Take();
        world.Step();
        return Take();
    };
    EXPECT_EQ(ExecutionOrder::Get<Registered>(), -10);
    EXPECT_EQ(ExecutionOrder::Get<Unregistered>(), 0);
    EXPECT_EQ(addBothAndStep("o"), (std::vector<std::string>{"Registered", "Unregistered"}));

    // Set overrides the registry for components made afterwards; Clear goes back to it.
    ExecutionOrder::Set<Registered>(5);
    EXPECT_EQ(ExecutionOrder::Get<Registered>(), 5);
    // The object from the first call is still in the scene, which gives four lines. Its Registered
    // keeps -10 and runs first, the two Unregistered follow at 0, and the new Registered runs last
    // at 5: an order is fixed when the component is made.
    EXPECT_EQ(addBothAndStep("p"),
              (std::vector<std::string>{"Registered", "Unregistered", "Unregistered", "Registered"}));
    // The override isn't tied to the World, so without this it would carry over into later tests.
    ExecutionOrder::Clear();
    EXPECT_EQ(ExecutionOrder::Get<Registered>(), -10);
}

TEST(SceneRegistry, FactoriesMakeTheRegisteredComponentItself) {
    using engine::scene::ComponentFactory;
    World world;
    auto made = ComponentFactory::Create(TypeOf<OwnCopy>());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(typeid(*made), typeid(OwnCopy));
    // The factory only builds the component; waking happens when it is attached to an active
    // object below.
    EXPECT_FALSE(made->HasWoken());
    EXPECT_EQ(ComponentFactory::Find(TypeOf<OwnCopy>())->copy, ComponentCopy::AsItself);
    EXPECT_EQ(ComponentFactory::Find(TypeOf<InheritsCopy>())->copy, ComponentCopy::AsAnotherType);

    // A plain component keeps its copy constructor, as AddComponent<T> does.
    auto registered = ComponentFactory::Create(TypeOf<Registered>());
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(ComponentFactory::Find(TypeOf<Registered>())->copy, ComponentCopy::ByCopyConstructor);
    // Registered has no clone function of its own, yet the copy must have exactly its type and not
    // the base's.
    auto copy = registered->CloneComponent();
    EXPECT_EQ(typeid(*copy), typeid(Registered));

    auto& holder = SceneObject::Create("holder");
    // Ownership moves to the object here, so made is empty afterwards and only the returned
    // reference may be used.
    auto& attached = holder.AddComponent(std::move(made));
    EXPECT_TRUE(attached.HasWoken());

    // Nothing to make: no parameterless constructor, a type that never registered, no type.
    EXPECT_FALSE(ComponentFactory::Find(TypeOf<NeedsArgument>()));
    EXPECT_EQ(ComponentFactory::Create(TypeOf<Unregistered>()), nullptr);
    EXPECT_EQ(ComponentFactory::Create(engine::TypeId()), nullptr);
}
