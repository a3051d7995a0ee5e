/*
 * Finds the hub, then serves each data asset from a path and a cache slot held in it. Instance
 * registers the asset types, tries to load the hub and falls back to one with default paths; each
 * getter then passes its own path and slot to Get, which loads, caches or substitutes defaults.
 * The getters live here because Get needs the complete asset classes, which the header only
 * forward-declares.
 */
#include "services/DataHub/DataHub.h"

#include "engine/core/base/FrameHooks.h"
#include "engine/core/base/Log.h"
#include "services/Chests/ChestsData.h"
#include "services/Data/Characters/CharactersData.h"
#include "services/Data/Dungeon/DungeonData.h"
#include "services/Data/Gameplay/TuningData.h"
#include "services/Data/Hose/HoseData.h"
#include "services/Data/Levels/LevelsData.h"
#include "services/Data/Levels/SandLevelsData.h"
#include "services/Data/Pets/PetsData.h"
#include "services/Data/Pipes/LiquidData.h"
#include "services/Data/Pipes/PipesData.h"
#include "services/Data/Roulette/RouletteData.h"
#include "services/Legacy/MetaShopData.h"
#include "services/Legacy/PowerMeterData.h"
#include "services/Shop/ShopData.h"
#include "services/Themes/ThemesData.h"

namespace Sprocklet::Data {
namespace {

// The hub of this run, loaded on first use and kept (with the assets it caches) for the whole run, so
// unloading unused content never drops it. The stand-in for a missing hub is kept, so its error is
// reported once.
struct HubSlot {
    // Null until a load succeeds; from then on Instance returns it without asking the content
    // manager again.
    std::shared_ptr<DataHub> loaded;
    // Set only while no hub has loaded, and cleared once one has.
    std::shared_ptr<DataHub> fallback;
};

}  // namespace

void DataHub::RegisterAssetTypes() {
    // Data:: is spelled out for DungeonData, SandLevelsData and HoseData because inside this class
    // those bare names mean the getters.
    engine::TypeRegistry::EnsureRegistered<
        DataHub, CameraData, Data::DungeonData, DestroyableObjectData, Pipes::PipesData, Pipes::PipeWaveSettings,
        Pipes::LiquidData, LevelsData, Data::SandLevelsData, Data::HoseData, CharactersData, Pipes::ConnectorsData,
        Roulette::RouletteData, PetsData, ScaleData, Vexo::Services::ShopData, Vexo::Services::ChestsData,
        Vexo::Services::MetaShopData, Vexo::Services::PowerMeterData, Vexo::Services::ThemesData,
        Vexo::Services::ThemeInfo>();
}

std::shared_ptr<DataHub> DataHub::Instance() {
    // A function-local static runs its initialiser once, on the first call, and the comma
    // expression turns the void call into a bool. It has to stand before the load below, which
    // needs the types known.
    static const bool registered = (RegisterAssetTypes(), true);
    (void)registered;
    // Taken by reference, since the assignments below must persist for later calls.
    HubSlot& slot = engine::Systems::Get<HubSlot>();
    if (slot.loaded) return slot.loaded;
    // While no hub is loaded, every call tries again, so a hub that becomes available later is
    // still picked up.
    if (auto hub = engine::content::ContentManager::Load<DataHub>(ResourcePath)) {
        slot.loaded = hub;
        // Callers still holding the fallback keep it alive through their pointer, but its filled
        // slots are not carried over to the loaded hub.
        slot.fallback.reset();
        return hub;
    }
    if (!slot.fallback) {
        engine::Log::Error(std::string("DataHub: no data hub at '") + ResourcePath +
                           "'; using the default asset paths");
        // One shared fallback keeps its asset slots between calls; a fresh one each time would
        // lose them and repeat the error.
        slot.fallback = std::make_shared<DataHub>();
    }
    return slot.fallback;
}

// Get calls this only while the slot is empty. Once defaults are stored there, later failed loads
// of that asset are silent.
void DataHub::ReportMissing(const std::string& path, engine::TypeId type) {
    engine::Log::Error("DataHub: no " + type.FullName() + " at '" + path + "'; using its defaults");
}

// Path and slot must belong to the same asset, as the slot remembers what was loaded from that
// path. If defaults were handed out first, a later call may return a different, loaded object, so
// long-lived copies of the pointer can fall behind.
std::shared_ptr<CameraData> DataHub::Camera() {
    return Get<CameraData>(camera, cameraSlot);
}
std::shared_ptr<DungeonData> DataHub::DungeonData() {
    return Get<Data::DungeonData>(dungeon, dungeonSlot);
}
std::shared_ptr<DestroyableObjectData> DataHub::DestroyableObject() {
    return Get<DestroyableObjectData>(destroyableObject, destroyableObjectSlot);
}
std::shared_ptr<Pipes::PipesData> DataHub::PipesData() {
    return Get<Pipes::PipesData>(pipes, pipesSlot);
}
std::shared_ptr<Pipes::LiquidData> DataHub::LiquidData() {
    return Get<Pipes::LiquidData>(liquids, liquidsSlot);
}
std::shared_ptr<LevelsData> DataHub::Levels() {
    return Get<LevelsData>(levels, levelsSlot);
}
std::shared_ptr<SandLevelsData> DataHub::SandLevelsData() {
    return Get<Data::SandLevelsData>(sandLevels, sandLevelsSlot);
}
std::shared_ptr<HoseData> DataHub::HoseData() {
    return Get<Data::HoseData>(hose, hoseSlot);
}
std::shared_ptr<CharactersData> DataHub::Characters() {
    return Get<CharactersData>(characters, charactersSlot);
}
std::shared_ptr<Pipes::ConnectorsData> DataHub::Connectors() {
    return Get<Pipes::ConnectorsData>(connectors, connectorsSlot);
}
std::shared_ptr<Roulette::RouletteData> DataHub::Roulette() {
    return Get<Roulette::RouletteData>(roulette, rouletteSlot);
}
std::shared_ptr<PetsData> DataHub::Pets() {
    return Get<PetsData>(pets, petsSlot);
}

// Only the path strings are registered. The slots are left out because they hold what this run has
// loaded, not authored data. Paths read by the header's template getters, such as themes and shop,
// are bound here too.
ENGINE_REGISTER_TYPE(DataHub) {
    using H = DataHub;
    r.Name("Sprocklet.Data.DataHub");
    r.Field("camera", &H::camera).Field("dungeon", &H::dungeon).Field("destroyableObject", &H::destroyableObject);
    r.Field("pipes", &H::pipes).Field("liquids", &H::liquids).Field("levels", &H::levels);
    r.Field("sandLevels", &H::sandLevels).Field("themes", &H::themes).Field("hose", &H::hose);
    r.Field("characters", &H::characters).Field("shop", &H::shop).Field("connectors", &H::connectors);
    r.Field("advertising", &H::advertising).Field("rewardedVideo", &H::rewardedVideo).Field("gui", &H::gui);
    r.Field("chests", &H::chests).Field("metaShop", &H::metaShop).Field("roulette", &H::roulette);
    r.Field("powerMeter", &H::powerMeter).Field("pets", &H::pets);
}

}  // namespace Sprocklet::Data
