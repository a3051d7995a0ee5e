/*
 * Registers the route builder under the name by which the JSON templates create it.
 */
#include "SegmentWorld.h"

namespace LevelTest {

ENGINE_REGISTER_TYPE(RouteBuilder) {
    r.Name("LevelTest.RouteBuilder").Base<engine::scene::Component>().Constructor<>();
}

}  // namespace LevelTest
