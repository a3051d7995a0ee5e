/*
 * Registers the test components under the string names that JSON templates use, so that loading a
 * template can create them.
 */
#include "LevelWorld.h"

namespace LevelTest {

ENGINE_REGISTER_TYPE(TestSegment) {
    r.Name("LevelTest.TestSegment").Base<LevelSegmentBase>().Constructor<>();
}
ENGINE_REGISTER_TYPE(StagedSegment) {
    r.Name("LevelTest.StagedSegment").Base<LevelSegmentBase>().Constructor<>();
    // Lets the "fields" block of a template replace the defaults -1 and 0.
    r.Field("cartIndex", &StagedSegment::cartIndex).Field("cartsCount", &StagedSegment::cartsCount);
}
ENGINE_REGISTER_TYPE(FakeScreen) {
    r.Name("LevelTest.FakeScreen").Base<engine::scene::Component>().Interface<Sprocklet::Game::IInGameScreen>();
}
ENGINE_REGISTER_TYPE(FakeAnnouncer) {
    r.Name("LevelTest.FakeAnnouncer").Base<engine::scene::Component>().Interface<Sprocklet::Game::IAnnouncerPopup>();
}
ENGINE_REGISTER_TYPE(FakeLobby) {
    r.Name("LevelTest.FakeLobby").Base<engine::scene::Component>().Interface<Sprocklet::Game::ILobby>();
}

}  // namespace LevelTest
