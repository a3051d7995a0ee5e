/*
 * Checks how components and objects are found, how reparenting changes activation and sibling
 * order, and how layer names map to numbers and masks. Most tests share a fixture that builds a
 * tree with one inactive branch and a second root, so a result shows both the search order and
 * whether inactive objects were skipped. Markers carry a string id, which lets a list of found
 * components be compared as plain text.
 */
#include <gtest/gtest.h>

#include "SceneTestSupport.h"

using namespace scenetest;
using engine::testing::World;

namespace {

// Not a Component itself, so a query for it has to match on the interface a component implements
// rather than on its component base.
struct IMarker {
    virtual ~IMarker() = default;
    virtual std::string Id() const = 0;
};
struct Marker : Component, IMarker {
    explicit Marker(std::string id = "") : id(std::move(id)) {}
    std::string id;
    std::string Id() const override { return id; }
};
struct Other : Component {};

// Works for lists of Marker and of IMarker alike, since both have Id().
template <class T>
std::vector<std::string> Ids(const std::vector<T*>& list) {
    std::vector<std::string> out;
    for (auto* m : list) out.push_back(m->Id());
    return out;
}

// root(r) ── a(a1, a2) ── a/x(ax)      b (inactive, b) ── b/y(by)      c(c)
struct Tree : ::testing::Test {
    World world;
    SceneObject* root = nullptr;
    void SetUp() override {
        root = &SceneObject::Create("root");
        root->AddComponent<Marker>("r");
        auto& a = root->CreateChild("a");
        a.AddComponent<Marker>("a1");
        a.AddComponent<Other>();
        a.AddComponent<Marker>("a2");
        a.CreateChild("x").AddComponent<Marker>("ax");
        auto& b = root->CreateChild("b");
        b.AddComponent<Marker>("b");
        b.CreateChild("y").AddComponent<Marker>("by");
        // Only b is switched off; y keeps its own flag and is inactive through its parent.
        b.SetActive(false);
        root->CreateChild("c").AddComponent<Marker>("c");
        // A second root separates searches of the whole world, which must return "s", from
        // searches below root, which must not.
        SceneObject::Create("second").AddComponent<Marker>("s");
    }
};

TEST_F(Tree, SearchOrders) {
    SceneObject& a = *root->Find("a");
    EXPECT_EQ(a.GetComponent<Marker>()->id, "a1");
    EXPECT_EQ(Ids(a.GetComponents<IMarker>()), (std::vector<std::string>{"a1", "a2"}));
    EXPECT_EQ(root->GetComponentInChildren<Marker>()->id, "r");
    // Depth first, with an object's own components in the order they were added: ax, below a,
    // comes before c. Without the true argument the inactive branch is left out, so b and by are
    // missing.
    EXPECT_EQ(Ids(root->GetComponentsInChildren<Marker>()), (std::vector<std::string>{"r", "a1", "a2", "ax", "c"}));
    EXPECT_EQ(Ids(root->GetComponentsInChildren<IMarker>(true)),
              (std::vector<std::string>{"r", "a1", "a2", "ax", "b", "by", "c"}));
    // The inactive rule covers the starting object too: y has a marker of its own, yet it is found
    // only when inactive objects are asked for.
    EXPECT_EQ(root->Find("b/y")->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root->Find("b/y")->GetComponentInChildren<Marker>(true)->id, "by");
    // The search upwards begins at the object itself. x has no Other, so the one on a is found,
    // while the next line stops at x's own marker before reaching a1.
    EXPECT_EQ(root->Find("a/x")->GetComponentInParent<Other>(), a.GetComponent<Other>());
    EXPECT_EQ(root->Find("a/x")->GetComponentInParent<Marker>()->id, "ax");
    EXPECT_EQ(root->Find("b/y")->GetComponentInParent<Marker>(true)->id, "by");
    EXPECT_EQ(Ids(world.Runtime().FindObjectsOfType<Marker>()),
              (std::vector<std::string>{"r", "a1", "a2", "ax", "c", "s"}));
    EXPECT_EQ(FindObjectOfType<Other>(), a.GetComponent<Other>());
    // Lookup by name skips inactive objects as well, although y exists under b.
    EXPECT_EQ(world.Runtime().FindByName("y"), nullptr);
    EXPECT_EQ(world.Runtime().FindByName("x"), root->Find("a/x"));
    EXPECT_EQ(world.Runtime().Find("root/a/x"), root->Find("a/x"));
    EXPECT_EQ(world.Runtime().Find("root/missing"), nullptr);
}

// Answers are remembered per (component type, asked type): one pair's answer must not leak into another's.
TEST(ComponentLookup, EachTypePairAnswersForItself) {
    // Derives from Other, so a query for Other must accept it while a query for Special must
    // refuse a plain Other.
    struct Special : Other {};
    World world;
    auto& plain = SceneObject::Create("plain");
    auto& other = plain.AddComponent<Other>();
    auto& special = SceneObject::Create("special");
    special.AddComponent<Marker>("m");
    auto& derived = special.AddComponent<Special>();
    for (int pass = 0; pass < 2; ++pass) {  // the second pass answers from what the first remembered
        EXPECT_EQ(special.GetComponent<Other>(), &derived);
        EXPECT_EQ(plain.GetComponent<Special>(), nullptr);
        EXPECT_EQ(plain.GetComponent<Other>(), &other);
        EXPECT_EQ(plain.GetComponent<IMarker>(), nullptr);
        EXPECT_EQ(special.GetComponent<IMarker>()->Id(), "m");
        // Every component matches here, and the transform is the first one found, ahead of the
        // marker and Special.
        EXPECT_EQ(special.GetComponent<Component>(), &special.GetTransform());
    }
}

TEST_F(Tree, ReparentingMovesActivationAndSiblingOrder) {
    SceneObject& c = *root->Find("c");
    SceneObject& b = *root->Find("b");
    Take();
    // c becomes inactive through its new parent only. Its own flag stays set, which is why moving
    // it out to the roots makes it active again.
    c.GetTransform().SetParent(&b.GetTransform());
    EXPECT_FALSE(c.ActiveInHierarchy());
    EXPECT_FALSE(c.GetComponent<Marker>()->IsActiveAndEnabled());
    c.GetTransform().SetParent(nullptr);
    EXPECT_TRUE(c.ActiveInHierarchy());
    // An object without a parent joins the end of the root list, here after "root" and "second".
    EXPECT_EQ(world.Runtime().Roots().back(), &c);
    SceneObject& a = *root->Find("a");
    a.GetTransform().SetAsLastSibling();
    // With c gone, root has two children, a and b, so the last index is 1.
    EXPECT_EQ(root->Child(1).Name(), "a");
    EXPECT_EQ(a.GetTransform().SiblingIndex(), 1u);
    a.GetTransform().SetAsFirstSibling();
    EXPECT_EQ(root->Child(0).Name(), "a");
}

TEST(Layers, ProjectTableNamesAndMasks) {
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("UI"), 5);
    EXPECT_EQ(Layers::NameToLayer("Water"), 4);
    for (const char* name : {"LateGeometry", "HoseMovement", "ValveMovement", "PinMovement", "HoseCollider",
                             "Physics_Mud", "MudBorder", "Sand", "TransparentFX", "Ignore Raycast"}) {
        const int layer = Layers::NameToLayer(name);
        // Ends the test at an unknown name, so that -1 isn't passed on to LayerToName.
        ASSERT_GE(layer, 0) << name;
        EXPECT_EQ(Layers::LayerToName(layer), name);
    }
    EXPECT_EQ(Layers::NameToLayer("Nope"), -1);
    EXPECT_EQ(Layers::LayerToName(31), "");
    // Each name sets the bit of its layer number: layers 0 and 5 give 1 | 32 = 33. An unknown name
    // adds no bit, so a mask of unknown names is 0.
    EXPECT_EQ(Layers::GetMask({"Default", "UI"}), (1 << 0) | (1 << 5));
    EXPECT_EQ(Layers::GetMask({"Nope"}), 0);
}

}  // namespace
