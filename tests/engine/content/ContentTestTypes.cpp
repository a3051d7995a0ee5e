/*
 * Registers the fixture types under the names that content files write, together with the fields
 * and the method a loader may reach by name. The remaining functions serve the tests: they turn
 * captured log lines into text and give the folders of the good and the faulty fixtures. Each
 * ContentWorld sets the shared content root and empties the shared call list, so a test builds one
 * before it loads through that root or reads recorded callbacks.
 */
#include "ContentTestTypes.h"

namespace contenttest {

ENGINE_REGISTER_TYPE(Liquid) {
    r.Name("Tests.Content.Liquid")
        .Value("Water", Liquid::Water)
        .Value("Lava", Liquid::Lava)
        .Value("Sand", Liquid::Sand);
}

ENGINE_REGISTER_TYPE(Tuning) {
    r.Name("Tests.Content.Tuning").Field("speed", &Tuning::speed).Field("count", &Tuning::count);
    r.Field("liquid", &Tuning::liquid);
}

ENGINE_REGISTER_TYPE(PumpData) {
    r.Name("Tests.Content.PumpData");
    r.Field("title", &PumpData::title).Field("power", &PumpData::power).Field("level", &PumpData::level);
    r.Field("liquid", &PumpData::liquid).Field("tint", &PumpData::tint).Field("offset", &PumpData::offset);
    r.Field("curve", &PumpData::curve).Field("gradient", &PumpData::gradient).Field("limit", &PumpData::limit);
    r.Field("tags", &PumpData::tags).Field("tuning", &PumpData::tuning).Field("stages", &PumpData::stages);
    r.Field("prices", &PumpData::prices).Field("next", &PumpData::next);
    // afterLoadCalls stays unregistered, so content cannot set it and it counts only real calls.
    r.Method("OnAfterLoad", &PumpData::OnAfterLoad);
}

ENGINE_REGISTER_TYPE(Pipe) {
    r.Name("Tests.Content.Pipe").Base<scene::Component>().Field("length", &Pipe::length);
}

ENGINE_REGISTER_TYPE(Valve) {
    r.Name("Tests.Content.Valve").Base<scene::Component>();
    r.Field("angle", &Valve::angle).Field("target", &Valve::target).Field("targets", &Valve::targets);
    r.Field("nozzle", &Valve::nozzle).Field("pivot", &Valve::pivot).Field("data", &Valve::data);
    r.Field("spawn", &Valve::spawn);
}

ENGINE_REGISTER_TYPE(Early) {
    r.Name("Tests.Content.Early").Base<scene::Component>().ExecutionOrder(-50);
}

ENGINE_REGISTER_TYPE(Plain) {
    r.Name("Tests.Content.Plain").Base<scene::Component>();
}
ENGINE_REGISTER_TYPE(NotAComponent) {
    r.Name("Tests.Content.NotAComponent").Field("x", &NotAComponent::x);
}

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

std::string LogText(CaptureLog& log) {
    std::string out;
    for (const auto& e : log->Entries()) out += std::string(ToString(e.level)) + ": " + e.message + "\n";
    return out;
}

std::string RepoContent() {
    return std::string(GAME_SOURCE_DIR) + "/content";
}
std::string BadContent() {
    return std::string(GAME_SOURCE_DIR) + "/tests/engine/content/BadContent";
}

ContentWorld::ContentWorld() {
    ContentPaths::SetRoot(RepoContent());
    Calls().clear();
}

ContentWorld::~ContentWorld() {
    // The members outlive this body, so a callback fired while the world is torn down lands in the
    // list after this clear; the next constructor removes it.
    Calls().clear();
}

}  // namespace contenttest
