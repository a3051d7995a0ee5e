/*
 * Rebuilds queued layout roots in four passes: widths calculated, widths set, heights calculated,
 * heights set. A mark climbs to its root and queues it without duplicates, and the canvas event
 * drains the queue. Forced and queued rebuilds share one flag; while it is up, new marks are
 * dropped and a second drain returns at once.
 */
#include "engine/ui/layout/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/core/base/FrameHooks.h"
#include "engine/core/base/Lifetime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/layout/LayoutInterfaces.h"

namespace engine::ui {

namespace {

// The canvas hook is added in the constructor, so it comes into being with the first mark or
// forced rebuild.
struct RebuildQueue {
    std::vector<Ref<RectTransform>> pending;
    bool rebuilding = false;
    LifetimeAnchor anchor;
    RebuildQueue() {
        Canvas::WillRenderCanvases().Add(anchor.GetOwner(), [] { LayoutRebuilder::RebuildPending(); });
    }
};

// T is an interface that Component does not derive from, so dynamic_cast looks across the whole
// object.
template <class T>
std::vector<T*> Live(const scene::SceneObject& o) {
    std::vector<T*> out;
    for (scene::Component* c : o.Components())
        if (c->IsActiveAndEnabled())
            if (T* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
}

RectTransform* AsRect(scene::SceneObject* o) {
    return o ? dynamic_cast<RectTransform*>(&o->GetTransform()) : nullptr;
}

bool HasGroup(const scene::SceneObject& o) {
    return !Live<ILayoutGroup>(o).empty();
}

// Children first, then the object's own elements.
template <class F>
void Calculate(RectTransform& rect, F&& calc) {
    scene::SceneObject& o = rect.GetSceneObject();
    if (!o.ActiveInHierarchy()) return;
    const auto elements = Live<ILayoutElement>(o);
    // Children are measured only under a live group, since it is the group's own totals that are
    // built from their sizes.
    if (HasGroup(o))
        for (scene::SceneObject* child : o.Children())
            if (RectTransform* r = AsRect(child)) Calculate(*r, calc);
    for (ILayoutElement* e : elements) calc(*e);
}

// Self controllers first, then the groups, then the children.
template <class F>
void Control(RectTransform& rect, F&& set) {
    scene::SceneObject& o = rect.GetSceneObject();
    if (!o.ActiveInHierarchy()) return;
    const auto controllers = Live<ILayoutController>(o);
    // An object without a live controller ends the descent. Groups deeper down have roots of their
    // own, because marking does not climb past a parent without a group.
    if (controllers.empty()) return;
    // The object's own size has to settle before its groups divide it among the children.
    for (ILayoutController* c : controllers)
        if (dynamic_cast<ILayoutSelfController*>(c)) set(*c);
    for (ILayoutController* c : controllers)
        if (!dynamic_cast<ILayoutSelfController*>(c)) set(*c);
    for (scene::SceneObject* child : o.Children())
        if (RectTransform* r = AsRect(child)) Control(*r, set);
}

void Rebuild(RectTransform& root) {
    // Callbacks may destroy the root, so the reference is tested again between passes.
    Ref<RectTransform> keep(&root);
    Calculate(root, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
    if (!keep) return;
    Control(root, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
    if (!keep) return;
    // Heights come after widths are set because wrapped text needs its final width to know its
    // height.
    Calculate(root, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
    if (!keep) return;
    Control(root, [](ILayoutController& c) { c.SetLayoutVertical(); });
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    RebuildQueue& q = Systems::Get<RebuildQueue>();
    // Setting a child's size makes nested groups call SetDirty; queueing those marks would bring
    // the layout back every frame.
    if (q.rebuilding) return;
    // The topmost ancestor reached through layout groups lays out everything under it.
    RectTransform* root = &rect;
    for (RectTransform* parent = AsRect(rect.GetSceneObject().Parent()); parent && HasGroup(parent->GetSceneObject());
         parent = AsRect(parent->GetSceneObject().Parent()))
        root = parent;
    const Ref<RectTransform> ref(root);
    if (std::find(q.pending.begin(), q.pending.end(), ref) == q.pending.end()) q.pending.push_back(ref);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& layoutRoot) {
    RebuildQueue& q = Systems::Get<RebuildQueue>();
    // A forced rebuild nested in another leaves the flag for the outer one to lower.
    const bool outer = !q.rebuilding;
    q.rebuilding = true;
    Rebuild(layoutRoot);
    if (outer) q.rebuilding = false;
    std::erase_if(q.pending, [&](const Ref<RectTransform>& r) { return !r || r.Get() == &layoutRoot; });
}

void LayoutRebuilder::RebuildPending() {
    RebuildQueue* q = Systems::TryGet<RebuildQueue>();
    if (!q || q->rebuilding || q->pending.empty()) return;
    std::vector<Ref<RectTransform>> work;
    work.swap(q->pending);
    // Parents before children: a nested root is laid out inside its parent's result.
    auto depth = [](const Ref<RectTransform>& r) {
        // A root whose object is gone gets depth 0 and is skipped in the loop below.
        int d = 0;
        for (scene::SceneObject* o = r.Get() ? r->GetSceneObject().Parent() : nullptr; o; o = o->Parent()) ++d;
        return d;
    };
    std::stable_sort(work.begin(), work.end(), [&](const auto& a, const auto& b) { return depth(a) < depth(b); });
    q->rebuilding = true;
    for (const auto& r : work)
        if (RectTransform* rect = r.Get()) Rebuild(*rect);
    q->rebuilding = false;
}

std::size_t LayoutRebuilder::PendingCount() {
    RebuildQueue* q = Systems::TryGet<RebuildQueue>();
    return q ? q->pending.size() : 0;
}

bool LayoutRebuilder::IsRebuilding() {
    RebuildQueue* q = Systems::TryGet<RebuildQueue>();
    return q && q->rebuilding;
}

}  // namespace engine::ui
