#pragma once
// Registered types the content fixtures name, and a fresh world whose resource root is the repository's
// content folder.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Gradient.h"
#include "engine/content/ContentManager.h"
#include "engine/content/ContentPaths.h"
#include "engine/content/RefFields.h"
#include "engine/content/SerializedComponent.h"
#include "engine/content/SerializedDictionary.h"
#include "engine/core/base/Log.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector3.h"
#include "engine/scene/Scene.h"
#include "tests/support/World.h"

namespace contenttest {

using namespace engine;
using namespace engine::content;
using engine::scene::SceneObject;

enum class Liquid { Water, Lava, Sand };
ENGINE_DECLARE_TYPE(Liquid);

struct Tuning {
    float speed = 2.f;
    int count = 3;
    Liquid liquid = Liquid::Water;
};
ENGINE_DECLARE_TYPE(Tuning);

class PumpData {
public:
    PumpData() { tuning.count = 7; }  // an owner's default for a nested record
    std::string title = "pump";
    float power = 1.5f;
    int level = 1;
    Liquid liquid = Liquid::Water;
    Color tint = Color::White();
    Vector3 offset{1, 2, 3};
    anim::AnimationCurve curve;
    anim::Gradient gradient;
    std::optional<float> limit = 4.f;
    std::vector<std::string> tags{"default"};
    Tuning tuning;
    std::vector<Tuning> stages;
    SerializedDictionary<std::string, int> prices;
    std::shared_ptr<PumpData> next;
    int afterLoadCalls = 0;
    void OnAfterLoad() { ++afterLoadCalls; }
};
ENGINE_DECLARE_TYPE(PumpData);

// Counts callbacks by object name ("Nozzle.Pipe.OnUpdate").
std::vector<std::string>& Calls();

// Counts every Pipe built, copies included.
struct Constructions {
    static inline int count = 0;
    Constructions() { ++count; }
    Constructions(const Constructions&) { ++count; }
    Constructions& operator=(const Constructions&) = default;
};

class Pipe : public SerializedComponent<Pipe> {
public:
    int length = 1;
    Constructions constructions;
    void OnWake() override { Calls().push_back(Name() + ".Pipe.OnWake"); }
    void OnUpdate() override { Calls().push_back(Name() + ".Pipe.OnUpdate"); }
    void OnDestroy() override { Calls().push_back(Name() + ".Pipe.OnDestroy"); }
};
ENGINE_DECLARE_TYPE(Pipe);

class Valve : public SerializedComponent<Valve> {
public:
    float angle = 0.f;
    Ref<Pipe> target;
    std::vector<Ref<Pipe>> targets;
    Ref<SceneObject> nozzle;
    Ref<scene::Transform> pivot;
    std::shared_ptr<PumpData> data;
    std::shared_ptr<SceneObject> spawn;
    int updates = 0;
    void OnWake() override { Calls().push_back(Name() + ".Valve.OnWake"); }
    void OnUpdate() override { ++updates; }
    void OnDestroy() override { Calls().push_back(Name() + ".Valve.OnDestroy"); }
};
ENGINE_DECLARE_TYPE(Valve);

// Declares an early execution order in the registry only.
class Early : public SerializedComponent<Early> {
public:
    void OnWake() override { Calls().push_back(Name() + ".Early.OnWake"); }
};
ENGINE_DECLARE_TYPE(Early);

// Registered but neither copyable for Instantiate nor a component.
class Plain : public scene::Component {};
ENGINE_DECLARE_TYPE(Plain);
struct NotAComponent {
    int x = 0;
};
ENGINE_DECLARE_TYPE(NotAComponent);

// Every captured line, for failure messages.
std::string LogText(CaptureLog& log);

std::string RepoContent();
// The fixtures that hold mistakes on purpose (kept out of content/).
std::string BadContent();

// A test world reading the repository's content folder, with the log captured.
class ContentWorld {
public:
    ContentWorld();
    ~ContentWorld();
    engine::testing::World world;
    CaptureLog log;
};

}  // namespace contenttest
