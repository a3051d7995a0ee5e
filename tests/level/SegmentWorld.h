#pragma once
// Pipe and dungeon segment templates for the level runtime: a tiny JSON template names the segment
// class, the route solver and a builder whose wake lays a real network in code (a source pipe whose
// joint touches an outlet pipe, the outlet's open joint the final connector), the character places
// and whatever a test adds. The level loads, instantiates and initializes it as it does any segment.
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LevelWorld.h"
#include "engine/physics3d/BoxCollider.h"
#include "foundation/Ioc/ServiceDescriptorExtensions.h"
#include "level/Characters/Character.h"
#include "level/Characters/CharacterSpawner.h"
#include "level/Characters/SegmentCharactersState.h"
#include "level/Segments/LevelSegment.h"
#include "level/Segments/LevelSegmentDungeon.h"
#include "puzzle/Network/WaterEffectController.h"
#include "puzzle/Pipes/PipeConnector.h"
#include "puzzle/Pipes/Pump.h"
#include "services/Data/Characters/CharactersData.h"
#include "tests/level/CollectFakes.h"

namespace LevelTest {

using Sprocklet::Pipes::BaseConnector;
using Sprocklet::Pipes::LiquidType;
using Sprocklet::Pipes::Pipe;

// What the next built segment gets: the source's liquid, what its final connector accepts, whether
// the outlet is a pump, and a hook for anything else.
struct RouteRecipe {
    LiquidType source = LiquidType::Water;
    std::vector<LiquidType> accepted{LiquidType::Water};
    bool outletIsPump = false;
    std::string outletParent = "Outlet";
    std::function<void(LevelSegmentBase&, SceneObject&)> extra;
};

class RouteBuilder : public engine::content::SerializedComponent<RouteBuilder> {
public:
    static inline RouteRecipe recipe;

protected:
    void OnWake() override {
        auto& segment = *GetComponent<LevelSegmentBase>();
        SceneObject& root = GetSceneObject();
        segment.plumberSpawnPoint.spawnPoint = &root.CreateChild("PlumberPlace").GetTransform();
        segment.girlSpawnPoint.spawnPoint = &root.CreateChild("GirlPlace").GetTransform();
        segment.thirdSpawnPoint.spawnPoint = &root.CreateChild("ThirdPlace").GetTransform();

        SceneObject& network = root.CreateChild("Network");
        network.SetActive(false);
        Pipe& source = AddPipe<Pipe>(network, "Source", 0.f);
        source.liquidConverter = recipe.source;
        SceneObject& outletParent = network.CreateChild(recipe.outletParent);
        Pipe& outlet = recipe.outletIsPump ? AddPipe<Sprocklet::Pipes::Pump>(outletParent, "Outlet", 1.2f)
                                           : AddPipe<Pipe>(outletParent, "Outlet", 1.2f);
        if (recipe.extra) recipe.extra(segment, root);
        network.SetActive(true);
        segment.firstConnector = source.Connectors.at(0).Get();
        if (auto* pipeSegment = dynamic_cast<LevelSegment*>(&segment))
            pipeSegment->finalConnectorsList.Add(outlet.Connectors.at(1).Get(), recipe.accepted);
    }

private:
    // Two rigid joints, 1 x 1 x 1 trigger boxes at -0.4 and 0.4.
    template <class P>
    static P& AddPipe(SceneObject& parent, const std::string& name, float x) {
        SceneObject& object = parent.CreateChild(name);
        object.GetTransform().SetLocalPosition({x, 0.f, 0.f});
        P& pipe = object.AddComponent<P>();
        for (float offset : {-0.4f, 0.4f}) {
            SceneObject& slot = object.CreateChild(name + "_slot");
            slot.GetTransform().SetLocalPosition({offset, 0.f, 0.f});
            SceneObject& joint = slot.CreateChild(name + "_joint");
            auto& box = joint.AddComponent<engine::physics3d::BoxCollider>();
            box.SetIsTrigger(true);
            box.SetSize({1.f, 1.f, 1.f});
            joint.AddComponent<Sprocklet::Pipes::PipeConnector>();
            pipe.conections.emplace_back(&slot.GetTransform());
        }
        return pipe;
    }
};
// Registered at start-up (SegmentWorld.cpp): templates name it.
ENGINE_DECLARE_TYPE(RouteBuilder);

class SegmentWorld : public LevelWorld {
protected:
    void SetUp() override {
        LevelWorld::SetUp();
        auto& container = Hub().Container();
        Modules::Trellon::Ioc::AddSingletonService<RecordingSounds, Vexo::Services::ISoundsService>(container, sounds);
        Modules::Trellon::Ioc::AddSingletonService<RecordingHaptics, Vexo::Services::IVibrationService>(container,
                                                                                                        haptics);
        RouteBuilder::recipe = {};
        // A bare plumber: enough for the characters' states to be recorded.
        std::shared_ptr<SceneObject> plumber = SceneObject::CreateDetached("Plumber");
        plumber->AddComponent<Sprocklet::Characters::Character>();
        using Sprocklet::Upgrade::PlumberSkinType;
        for (auto skin : {PlumberSkinType::Plumber, PlumberSkinType::PlumberGirl, PlumberSkinType::Robber})
            Sprocklet::Data::DataHub::Instance()->Characters()->_plumberCharacters.Set(skin, plumber);
    }
    void TearDown() override {
        RouteBuilder::recipe = {};
        LevelWorld::TearDown();
    }

    // A template of the segment class with the route solver and the builder; `fields` go to the segment.
    void WriteRouteSegment(const std::string& name, const std::string& type, const std::string& fields = "") {
        std::ofstream(root / "Tests" / "Level" / (name + ".json"))
            << R"({"name": ")" << name << R"(", "components": [{"type": ")" << type << R"(", "fields": {)" << fields
            << R"(}}, {"type": "Sprocklet.Pipes.WaterEffectController"}, {"type": "LevelTest.RouteBuilder"}]})";
    }
    void StartOne(const std::string& segment, LevelContentType kind,
                  SpecialMechanicsType mechanic = SpecialMechanicsType::None) {
        SetLevels({MakeLevel("Level_1", {segment}, kind, mechanic)});
        Service().Initialize();
        Service().StartLevel(0);
    }
    LevelSegment* PipeSegment() {
        Level* level = Running();
        return level ? dynamic_cast<LevelSegment*>(level->ActiveSegment()) : nullptr;
    }
    LevelSegmentDungeon* Dungeon() {
        Level* level = Running();
        return level ? dynamic_cast<LevelSegmentDungeon*>(level->ActiveSegment()) : nullptr;
    }
    // The last state of the active segment's first character of the role.
    std::optional<Sprocklet::Characters::CharactersState> StateOf(
        Sprocklet::Characters::RoleInLevel role = Sprocklet::Characters::RoleInLevel::Plumber) {
        LevelSegmentBase* segment = Running() ? Running()->ActiveSegment() : nullptr;
        if (!segment || !segment->CharacterSpawner()) return std::nullopt;
        for (const auto& info : segment->CharacterSpawner()->CharacterInfos())
            if (info.role == role) return segment->SegmentCharactersState()->LastState(info.character.Get());
        return std::nullopt;
    }

    std::shared_ptr<RecordingSounds> sounds = std::make_shared<RecordingSounds>();
    std::shared_ptr<RecordingHaptics> haptics = std::make_shared<RecordingHaptics>();
};

}  // namespace LevelTest
