/*
 * Checks what a copy of an object tree contains and where its references lead. Instantiate clones
 * a detached template or a live object, and each copied component then passes its references
 * through a Remapper. References to something inside the copied tree are turned to its
 * counterpart, and those to anything outside stay. Other tests cover poses, components that cannot
 * be copied, destroy calls on templates, and hooks that remap from outside the component.
 */
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "engine/core/base/Log.h"

using namespace scenetest;
using engine::Quaternion;
using engine::Vector3;
using engine::testing::World;

namespace {

// Holds each kind of reference the Remapper is given here: Refs to an object, a transform and a
// component, a raw pointer and a list.
struct Link : Component {
    Ref<SceneObject> object;
    Ref<Transform> transform;
    Ref<Link> peer;
    Link* rawPeer = nullptr;
    std::vector<Ref<Link>> list;
    int value = 0;
    // Runs on the copy, whose fields still point into the original tree. A field left out here
    // would keep pointing there.
    void RemapReferences(Remapper& r) override {
        r.Remap(object);
        r.Remap(transform);
        r.Remap(peer);
        r.Remap(rawPeer);
        r.Remap(list);
    }
};

// With the copy constructor deleted, Instantiate has no way to clone this component and must leave
// it out.
struct NotCopyable : Component {
    NotCopyable() = default;
    NotCopyable(const NotCopyable&) = delete;
};

TEST(Instantiate, RemapsReferencesInsideTheSubtreeAndKeepsOutsideOnes) {
    World world;
    auto& outside = SceneObject::Create("outside");
    auto tmpl = SceneObject::CreateDetached("Pump_Red_2");
    auto& child = tmpl->CreateChild("child");
    child.SetActive(false);
    auto& rootLink = tmpl->AddComponent<Link>();
    auto& childLink = child.AddComponent<Link>();
    rootLink.object = &child;
    rootLink.transform = &child.GetTransform();
    rootLink.peer = &childLink;
    rootLink.rawPeer = &childLink;
    // Points to the child and back to its own component, so the remap has to handle a
    // self-reference and keep the list's order.
    rootLink.list = {&childLink, &rootLink};
    rootLink.value = 7;
    // The target is not part of the template, so the copy must keep this very object.
    childLink.object = &outside;

    auto& copy = Instantiate(tmpl.get());
    EXPECT_EQ(copy.Name(), "Pump_Red_2(Clone)");
    auto* copyChild = copy.Find("child");
    ASSERT_NE(copyChild, nullptr);
    // The child's inactive state is copied along with it.
    EXPECT_FALSE(copyChild->ActiveSelf());
    auto* l = copy.GetComponent<Link>();
    auto* cl = copyChild->GetComponent<Link>();
    EXPECT_EQ(l->value, 7);
    EXPECT_EQ(l->object.Get(), copyChild);
    EXPECT_EQ(l->transform.Get(), &copyChild->GetTransform());
    EXPECT_EQ(l->peer.Get(), cl);
    EXPECT_EQ(l->rawPeer, cl);
    EXPECT_EQ(l->list[0].Get(), cl);
    EXPECT_EQ(l->list[1].Get(), l);
    EXPECT_EQ(cl->object.Get(), &outside);
    // The template itself is untouched and never woke.
    EXPECT_EQ(rootLink.peer.Get(), &childLink);
    EXPECT_FALSE(rootLink.HasWoken());
}

TEST(Instantiate, PosesParentsAndComponentCopies) {
    World world;
    auto& parent = SceneObject::Create("parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    auto tmpl = SceneObject::CreateDetached("t");
    tmpl->GetTransform().SetLocalPosition({1, 2, 3});
    auto& link = tmpl->AddComponent<Link>();

    // With only a parent given, the template's local position is kept, so the world position is
    // (10 + 1, 2, 3).
    auto& local = Instantiate(tmpl.get(), &parent.GetTransform());
    EXPECT_EQ(local.GetTransform().LocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(local.GetTransform().Position(), Vector3(11, 2, 3));

    // A position passed in is a world position: the copy stands at (5, 5, 5) even though its
    // parent is at x = 10.
    auto& world1 = Instantiate(tmpl.get(), Vector3(5, 5, 5), Quaternion::Identity(), &parent.GetTransform());
    EXPECT_EQ(world1.GetTransform().Position(), Vector3(5, 5, 5));
    EXPECT_EQ(world1.GetTransform().Parent(), &parent.GetTransform());

    // Copying a component copies its whole object and returns the matching component of the copy.
    Link& copy = Instantiate(&link);
    EXPECT_NE(&copy, &link);
    EXPECT_EQ(copy.GetSceneObject().Name(), "t(Clone)");

    // A live object can be copied as well.
    auto& again = Instantiate(&local);
    // The suffix is added once per copy, so a copy of a copy carries it twice.
    EXPECT_EQ(again.Name(), "t(Clone)(Clone)");
    EXPECT_TRUE(again.GetComponent<Link>()->HasWoken());
}

TEST(Instantiate, MissingOriginalIsAnArgumentErrorAndUncopyableComponentsAreSkipped) {
    World world;
    engine::CaptureLog log;
    EXPECT_THROW(Instantiate(static_cast<SceneObject*>(nullptr)), engine::ArgumentException);
    auto tmpl = SceneObject::CreateDetached("t");
    tmpl->AddComponent<NotCopyable>();
    tmpl->AddComponent<Link>();
    auto& copy = Instantiate(tmpl.get());
    EXPECT_EQ(copy.GetComponent<NotCopyable>(), nullptr);
    EXPECT_NE(copy.GetComponent<Link>(), nullptr);
    // The skipped component leaves a warning, and the rest of the object is still copied.
    EXPECT_TRUE(log->Contains("Instantiate skipped a component of 't'"));
    // A template belongs to its loader: the scene refuses to destroy it.
    DestroyImmediate(tmpl.get());
    // Destroying a single component of a template is refused just as destroying the template is.
    Destroy(tmpl->GetComponent<Link>());
    world.Step();
    EXPECT_TRUE(tmpl->IsAlive());
    EXPECT_NE(tmpl->GetComponent<Link>(), nullptr);
    EXPECT_TRUE(log->Contains("Destroying assets is not permitted"));
}

TEST(Instantiate, RemapHookSeesEveryCopy) {
    World world;
    auto tmpl = SceneObject::CreateDetached("t");
    auto& a = tmpl->AddComponent<Link>();
    auto& b = tmpl->CreateChild("c").AddComponent<Link>();
    b.peer = &a;
    int seen = 0;
    Instantiator::AddRemapHook([&](Component& copy, Remapper& r) {
        ++seen;
        // Link remaps this same field itself, so it goes through the Remapper twice. A reference
        // that already leads into the copy must come out unchanged.
        if (auto* l = dynamic_cast<Link*>(&copy)) r.Remap(l->object);
    });
    a.object = tmpl.get();
    auto& copy = Instantiate(tmpl.get());
    // Hooks are static, so this one is removed before the checks. It captures the local counter
    // and must not outlive the test.
    Instantiator::ClearRemapHooks();
    // One call for each of the two copied Links; the transforms of the two objects are not
    // counted.
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(copy.GetComponent<Link>()->object.Get(), &copy);
    EXPECT_EQ(copy.Find("c")->GetComponent<Link>()->peer.Get(), copy.GetComponent<Link>());
}

}  // namespace
