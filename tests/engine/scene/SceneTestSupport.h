#pragma once
// A component that writes every callback into a shared log, for the lifecycle tables.
#include <string>
#include <vector>

#include "engine/core/base/Log.h"
#include "engine/scene/Scene.h"
#include "tests/support/World.h"

namespace scenetest {

using namespace engine::scene;

struct CallLog {
    std::vector<std::string> lines;
    void Add(const std::string& line) { lines.push_back(line); }
    void Clear() { lines.clear(); }
};

inline CallLog& Calls() {
    static CallLog log;
    return log;
}

// Logs "<tag>.<Callback>"; hooks let a test act from inside a callback.
class Probe : public Component {
public:
    explicit Probe(std::string tag = "") : tag(std::move(tag)) {}
    std::string tag;
    std::function<void(Probe&)> onWake, onEnable, onFirstFrame, onUpdate, onDisable, onDestroy;

    void OnWake() override { Log("OnWake", onWake); }
    void OnEnable() override { Log("OnEnable", onEnable); }
    void OnFirstFrame() override { Log("OnFirstFrame", onFirstFrame); }
    void OnUpdate() override { Log("OnUpdate", onUpdate); }
    void OnLateUpdate() override { Calls().Add(tag + ".OnLateUpdate"); }
    void OnDisable() override { Log("OnDisable", onDisable); }
    void OnDestroy() override { Log("OnDestroy", onDestroy); }

private:
    void Log(const char* what, const std::function<void(Probe&)>& hook) {
        Calls().Add(tag + "." + what);
        if (hook) hook(*this);
    }
};

// Only wake and enable, so update logs stay quiet.
class Quiet : public Component {
public:
    explicit Quiet(std::string tag = "") : tag(std::move(tag)) {}
    std::string tag;
    void OnWake() override { Calls().Add(tag + ".OnWake"); }
    void OnEnable() override { Calls().Add(tag + ".OnEnable"); }
    void OnDisable() override { Calls().Add(tag + ".OnDisable"); }
    void OnDestroy() override { Calls().Add(tag + ".OnDestroy"); }
};

inline std::vector<std::string> Take() {
    auto lines = std::move(Calls().lines);
    Calls().Clear();
    return lines;
}

}  // namespace scenetest
