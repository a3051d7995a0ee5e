/*
 * Moves units between an idle and a working list and keeps the pool's count and address marks in
 * step. Taking a unit reuses the oldest idle one or adds a new one, then StartWork marks it and
 * moves its object; RestoreUnit reverses this. Each unit is owned by one list at a time, and units
 * leave for good through DestroyUnit, which undoes what AddUnit registered.
 */
#include "util/Pool/UnitGroup.h"

#include <algorithm>

#include "engine/core/base/Log.h"
#include "util/Pool/Pool.h"
#include "util/Pool/PoolManager.h"

namespace Modules::General::Pool {

void UnitGroup::SetTemplateNode(const engine::scene::SceneObject* node) {
    // The flag, not the node, records the first call, so a null template also counts as set.
    if (isTemplateSet) {
        engine::Log::Error("You can't reset the template!");
        return;
    }
    isTemplateSet = true;
    templateNode = node;
}

PoolUnit* UnitGroup::TakeIdle() {
    while (!idleList.empty()) {
        std::unique_ptr<PoolUnit> unit = std::move(idleList.front());
        idleList.erase(idleList.begin());
        // An idle object destroyed elsewhere is dropped, never handed out.
        if (unit->IsGone()) {
            DestroyUnit(std::move(unit));
            continue;
        }
        workList.push_back(std::move(unit));
        return workList.back().get();
    }
    return nullptr;
}

PoolUnit* UnitGroup::AddUnit(engine::Ref<engine::scene::Object> sceneTarget, std::shared_ptr<void> plain, void* address,
                             ObjectKey key) {
    auto unit = std::make_unique<PoolUnit>(std::move(sceneTarget), std::move(plain), address, key, *this);
    pool->CountCreated(1);
    pool->Mark(key, *unit);
    // The unit joins the working list still marked Idle; StartWork must follow, or RestoreUnit
    // would ignore it.
    workList.push_back(std::move(unit));
    return workList.back().get();
}

void UnitGroup::StartWork(PoolUnit& unit) {
    unit.State = PoolUnitStateType::Work;
    if (engine::scene::SceneObject* node = unit.SceneNode())
        node->GetTransform().SetParent(&pool->Manager().WorkAnchor());
}

void UnitGroup::RestoreUnit(PoolUnit& unit) {
    // A second restore of the same unit stops here, so it cannot enter the idle list twice.
    if (unit.State != PoolUnitStateType::Work) return;
    auto it = std::find_if(workList.begin(), workList.end(), [&](const auto& u) { return u.get() == &unit; });
    if (it == workList.end()) return;
    // Only ownership moves, so the unit reference stays valid; the emptied slot is erased next.
    idleList.push_back(std::move(*it));
    workList.erase(it);
    // The state changes before the components reset, so a reset that restores this unit again has
    // no effect.
    unit.State = PoolUnitStateType::Idle;
    engine::scene::SceneObject* node = unit.SceneNode();
    // Plain objects have no node: they are neither reset nor moved, and the next taker gets them
    // with their old contents.
    if (!node) return;
    if (restoreComponents)
        for (IPoolRestorable* restorable : node->GetComponents<IPoolRestorable>()) restorable->Restore();
    node->GetTransform().SetParent(&pool->Manager().IdleAnchor());
}

void UnitGroup::DestroyUnit(std::unique_ptr<PoolUnit> unit) {
    // The mark holds a raw pointer to the unit, so it must go before the unit is freed at the end
    // of this call.
    pool->Unmark(unit->Key(), *unit);
    // For a component target this destroys the whole copy, not just the component.
    if (engine::scene::SceneObject* node = unit->SceneNode()) engine::scene::Destroy(node);
    pool->CountCreated(-1);
}

void UnitGroup::PruneDead() {
    for (auto* list : {&idleList, &workList}) {
        for (auto it = list->begin(); it != list->end();) {
            if (!(*it)->IsGone()) {
                ++it;
                continue;
            }
            std::unique_ptr<PoolUnit> dead = std::move(*it);
            // The emptied slot is erased before the unit is destroyed, and erase gives the next
            // position to check.
            it = list->erase(it);
            DestroyUnit(std::move(dead));
        }
    }
}

bool UnitGroup::Clear(bool clearWorkList) {
    auto clearList = [this](std::vector<std::unique_ptr<PoolUnit>>& list) {
        while (!list.empty()) {
            std::unique_ptr<PoolUnit> unit = std::move(list.back());
            list.pop_back();
            DestroyUnit(std::move(unit));
        }
    };
    clearList(idleList);
    if (clearWorkList) clearList(workList);
    // With 3 idle and 2 working units and clearWorkList false, the idle ones go, 2 remain and the
    // result is false.
    return workList.empty();
}

}  // namespace Modules::General::Pool
