/*
 * Registers the test types with the engine's type registry, giving each a name and its members by
 * key. Registration order matters: JsonWriteTests compares whole texts, so moving or renaming a
 * Field call changes the expected output.
 */
#include "tests/foundation/json/JsonTestTypes.h"

namespace JsonTests {

// The in-class declaration reserves no storage, so the static needs this one definition.
int Sample::shared = 0;

ENGINE_REGISTER_TYPE(Liquid) {
    r.Name("JsonTests.Liquid").Value("Water", Liquid::Water).Value("Acid", Liquid::Acid).Value("Fire", Liquid::Fire);
}

ENGINE_REGISTER_TYPE(Inner) {
    r.Name("JsonTests.Inner").Field("level", &Inner::level).Field("label", &Inner::label);
}

ENGINE_REGISTER_TYPE(Sample) {
    r.Name("JsonTests.Sample").Field("count", &Sample::count).Field("small", &Sample::small);
    r.Field("name", &Sample::name).Field("ratio", &Sample::ratio).Field("precise", &Sample::precise);
    r.Field("big", &Sample::big).Field("byte", &Sample::byte).Field("isOn", &Sample::isOn);
    r.Field("liquid", &Sample::liquid).Field("id", &Sample::id).Field("tags", &Sample::tags);
    r.Field("numbers", &Sample::numbers).Field("byNumber", &Sample::byNumber).Field("byLiquid", &Sample::byLiquid);
    r.Field("inner", &Sample::inner).Field("innerValue", &Sample::innerValue).Field("extra", &Sample::extra);
    // Registered apart from the instance fields; the text expected for a written Sample has no
    // "shared" key.
    r.StaticField("shared", &Sample::shared);
}

ENGINE_REGISTER_TYPE(Derived) {
    // Base brings in Sample's fields, which are written ahead of extraLevel.
    r.Name("JsonTests.Derived").Base<Sample>().Field("extraLevel", &Derived::extraLevel);
}

ENGINE_REGISTER_TYPE(PoolState) {
    r.Name("JsonTests.PoolState").Field("reserved", &PoolState::reserved).Field("selected", &PoolState::selected);
    r.Field("received", &PoolState::received).Field("skipped", &PoolState::skipped).Field("loops", &PoolState::loops);
}

}  // namespace JsonTests
