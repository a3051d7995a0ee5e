#pragma once
// The root of the game's authored configuration: a data asset ("Data/Data_Hub") naming the resource
// path of every other data asset. Each asset is loaded on its first request and kept. A missing hub or
// asset is reported once with an error naming the path and gives the class's defaults, so readers
// never see null for a class this folder knows.
//   auto levels = DataHub::Instance()->Levels();
//   auto themes = DataHub::Instance()->ThemesData<ThemesData>();  // classes above this folder
#include <array>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/content/ContentManager.h"
#include "engine/core/meta/ObjectPtr.h"
#include "engine/core/meta/TypeRegistry.h"

namespace Sprocklet::Pipes {
class PipesData;
class LiquidData;
class ConnectorsData;
}  // namespace Sprocklet::Pipes

namespace Sprocklet::Data {

class CameraData;
class DungeonData;
class DestroyableObjectData;
class LevelsData;
class SandLevelsData;
class HoseData;
class CharactersData;
class PetsData;
namespace Roulette {
class RouletteData;
}

class DataHub {
public:
    static constexpr const char* ResourcePath = "Data/Data_Hub";

    // The hub of this run: loaded on first use (again after it was unloaded); a missing hub gives one
    // with the default paths.
    static std::shared_ptr<DataHub> Instance();

    DataHub() = default;
    // Content names the asset classes by string: makes them known before anything loads by name.
    static void RegisterAssetTypes();

    std::shared_ptr<Sprocklet::Data::CameraData> Camera();
    std::shared_ptr<Sprocklet::Data::DungeonData> DungeonData();
    std::shared_ptr<Sprocklet::Data::DestroyableObjectData> DestroyableObject();
    std::shared_ptr<Sprocklet::Pipes::PipesData> PipesData();
    std::shared_ptr<Sprocklet::Pipes::LiquidData> LiquidData();
    std::shared_ptr<Sprocklet::Data::LevelsData> Levels();
    std::shared_ptr<Sprocklet::Data::SandLevelsData> SandLevelsData();
    std::shared_ptr<Sprocklet::Data::HoseData> HoseData();
    std::shared_ptr<Sprocklet::Data::CharactersData> Characters();
    std::shared_ptr<Sprocklet::Pipes::ConnectorsData> Connectors();
    std::shared_ptr<Sprocklet::Data::Roulette::RouletteData> Roulette();
    std::shared_ptr<Sprocklet::Data::PetsData> Pets();

    // Assets whose classes live above this folder, asked for by the class (or interface) the caller
    // knows: DataHub::Instance()->AdvertisingData<IInGameAdvertisingAbTestData>().
    template <class T>
    std::shared_ptr<T> ThemesData() {
        return Get<T>(themes, themesSlot);
    }
    template <class T>
    std::shared_ptr<T> Shop() {
        return Get<T>(shop, shopSlot);
    }
    template <class T>
    std::shared_ptr<T> AdvertisingData() {
        return Get<T>(advertising, advertisingSlot);
    }
    template <class T>
    std::shared_ptr<T> RewardedVideoData() {
        return Get<T>(rewardedVideo, rewardedVideoSlot);
    }
    template <class T>
    std::shared_ptr<T> Gui() {
        return Get<T>(gui, guiSlot);
    }
    template <class T>
    std::shared_ptr<T> Chests() {
        return Get<T>(chests, chestsSlot);
    }
    template <class T>
    std::shared_ptr<T> MetaShop() {
        return Get<T>(metaShop, metaShopSlot);
    }
    template <class T>
    std::shared_ptr<T> PowerMeter() {
        return Get<T>(powerMeter, powerMeterSlot);
    }

    // The resource paths, in declaration order (the authored hub overlays them).
    std::string camera = "Data/Camera/Data_Camera";
    std::string dungeon = "Data/Dungeon/Data_Dungeon";
    std::string destroyableObject = "Data/DestroyableObject/Data_DestroyableObject";
    std::string pipes = "Data/Pipes/Data_Pipes";
    std::string liquids = "Data/Pipes/Data_Liquids";
    std::string levels = "Data/Levels/Data_Levels";
    std::string sandLevels = "Data/Levels/Data_Sand_Levels";
    std::string themes = "Data/Themes/Data_Themes";
    std::string hose = "Data/Hose/Data_Hose";
    std::string characters = "Data/Characters/Data_Characters";
    std::string shop = "Data/Shop/Data_Shop";
    std::string connectors = "Data/Connectors/Data_Connectors";
    std::string advertising = "Data/Advertising/Data_Advertising";
    std::string rewardedVideo = "Data/RewardedVideo/Data_RewardedVideo";
    std::string gui = "Data/Gui/Data_Gui";
    std::string chests = "Data/Chests/Data_Chests";
    std::string metaShop = "Data/MetaShop/Data_MetaShop";
    std::string roulette = "Data/Roulette/Data_Roulette";
    std::string powerMeter = "Data/PowerMeter/Data_PowerMeter";
    std::string pets = "Data/Pets/Data_Pets";

private:
    // One loaded asset, or the defaults standing in for a missing one (looked up again on each request).
    struct Slot {
        engine::ObjectPtr asset;
        bool isDefault = false;
    };

    template <class T>
    std::shared_ptr<T> Get(const std::string& path, Slot& slot) {
        if (slot.asset && !slot.isDefault) return slot.asset.As<T>();
        if (auto loaded = engine::content::ContentManager::Load<T>(path)) {
            slot = {engine::ObjectPtr::From(loaded), false};
            return loaded;
        }
        if (!slot.asset) {
            ReportMissing(path, engine::TypeOf<T>());
            if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
                slot = {engine::ObjectPtr::From(std::make_shared<T>()), true};
        }
        return slot.asset ? slot.asset.As<T>() : nullptr;
    }
    static void ReportMissing(const std::string& path, engine::TypeId type);

    Slot cameraSlot, dungeonSlot, destroyableObjectSlot, pipesSlot, liquidsSlot, levelsSlot, sandLevelsSlot, themesSlot,
        hoseSlot, charactersSlot, shopSlot, connectorsSlot, advertisingSlot, rewardedVideoSlot, guiSlot, chestsSlot,
        metaShopSlot, rouletteSlot, powerMeterSlot, petsSlot;
};
ENGINE_DECLARE_TYPE(DataHub);

}  // namespace Sprocklet::Data
