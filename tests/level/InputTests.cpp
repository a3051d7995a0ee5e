// The touch receiver and the input service: re-raised events, and the press that input switched off
// or a lost release closes with a flagged drag end and pointer up.
#include "LevelWorld.h"
#include "engine/core/base/Log.h"
#include "engine/input/Input.h"
#include "level/Input/InputManager.h"
#include "level/Input/InputService.h"

namespace LevelTest {
namespace {

using engine::input::Input;
using engine::input::InputEvent;
using Sprocklet::Input::PointerEventData;

class InputTest : public LevelWorld {
protected:
    void SetUp() override {
        LevelWorld::SetUp();
        // The hub hands out the service through its general type; the cast is needed to reach
        // Receiver(), which the tests drive directly.
        service = std::dynamic_pointer_cast<Sprocklet::Input::InputService>(Hub().Input());
        ASSERT_NE(service, nullptr);
        receiver = service->Receiver();
        ASSERT_NE(receiver, nullptr);
        // The inner lambda copies this and the name, because it is called long after record has
        // gone out of scope. All five listeners append to one list, so the order of seen is the
        // order in which the events were raised.
        const auto record = [this](const char* name) {
            return [this, name](const PointerEventData& d) { seen.push_back({name, d.isSynthesized, d.position}); };
        };
        service->OnPointerDown().Add(engine::Owner::Global(), record("down"));
        service->OnDragBegin().Add(engine::Owner::Global(), record("begin"));
        service->OnDrag().Add(engine::Owner::Global(), record("drag"));
        service->OnDragEnd().Add(engine::Owner::Global(), record("end"));
        service->OnPointerUp().Add(engine::Owner::Global(), record("up"));
    }
    // Changes the engine's button state without telling the receiver. Keeping the two apart lets a
    // test release the button while the receiver still believes it is pressed.
    void Hold(bool held) {
        InputEvent e;
        e.kind = held ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp;
        e.position = {100.f, 200.f};
        Input::Apply({e});
    }
    void Press() {
        // The button has to be down before the receiver hears of the press, since a frame that
        // finds an open press without a held button closes it.
        Hold(true);
        engine::ui::PointerEventData data;
        data.position = data.pressPosition = {100.f, 200.f};
        receiver->OnPointerDown(data);
        receiver->OnBeginDrag(data);
        // The drag moves 20 units to the right of the press, so its position can be told from that
        // of the first two events.
        data.position = {120.f, 200.f};
        receiver->OnDrag(data);
    }
    // Sends the receiver its two closing events and leaves the engine's button state as it was.
    void RealRelease() {
        engine::ui::PointerEventData data;
        data.position = {120.f, 200.f};
        receiver->OnEndDrag(data);
        receiver->OnPointerUp(data);
    }
    // A star marks an event flagged as synthesized, so "end*" is a drag end raised by the input
    // code and "end" one passed on from the receiver.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& s : seen) names.push_back(s.name + (s.synthesized ? "*" : ""));
        return names;
    }
    bool ImageOn() const { return receiver->inputReceivingObject->IsEnabled(); }

    struct Seen {
        std::string name;
        bool synthesized;
        engine::Vector2 position;
    };
    std::shared_ptr<Sprocklet::Input::InputService> service;
    Sprocklet::Input::InputManager* receiver = nullptr;
    std::vector<Seen> seen;
};

TEST_F(InputTest, TheReceiverSitsUnderTheGuiRootAndItsEventsReachTheServicesListeners) {
    EXPECT_EQ(receiver->GetTransform().Parent(), game->GuiRoot());
    Press();
    RealRelease();
    Step();
    EXPECT_EQ(Names(), (std::vector<std::string>{"down", "begin", "drag", "end", "up"}));
    // Entry 2 is the drag, which must carry the moved position and not the press position.
    EXPECT_EQ(seen[2].position, (engine::Vector2{120.f, 200.f}));
    EXPECT_FALSE(receiver->IsPointerDown());
}

TEST_F(InputTest, SwitchingOffMidDragClosesThePressOnceAndTheLateRealReleaseIsDropped) {
    Press();
    // The closing pair is raised inside this call: the names are checked before any frame is
    // stepped.
    service->ChangeInputState(false);
    EXPECT_FALSE(ImageOn());
    EXPECT_EQ(Names(), (std::vector<std::string>{"down", "begin", "drag", "end*", "up*"}));
    // A synthesized event carries the default zero position, not the last drag point.
    EXPECT_EQ(seen[3].position, engine::Vector2{});
    RealRelease();
    // The button goes up as well, so the three frames that follow could notice a lost release; the
    // press is already closed and the count stays at 5.
    Hold(false);
    Step(3);
    EXPECT_EQ(seen.size(), 5u);

    service->ChangeInputState(true);
    EXPECT_TRUE(ImageOn());
    Press();
    // Five earlier events plus down, begin and drag make 8, which shows that the dropped release
    // left nothing behind to block a new press.
    EXPECT_EQ(seen.size(), 8u);
    EXPECT_EQ(seen[5].name, "down");
}

TEST_F(InputTest, SwitchingOffWithoutAPressAndOnTwiceRaiseNothing) {
    service->ChangeInputState(false);
    EXPECT_FALSE(ImageOn());
    service->ChangeInputState(true);
    service->ChangeInputState(true);
    EXPECT_TRUE(ImageOn());
    Step();
    EXPECT_TRUE(seen.empty());
}

TEST_F(InputTest, ALostReleaseIsClosedOnTheNextFrameWithoutTheButtonOnce) {
    Press();
    Step(2);  // held: the press stays open
    EXPECT_EQ(seen.size(), 3u);
    Hold(false);  // released where the receiver does not hear it
    Step();
    EXPECT_EQ(Names(), (std::vector<std::string>{"down", "begin", "drag", "end*", "up*"}));
    // Once closed, the press is forgotten: further frames without the button add no second pair.
    Step(3);
    EXPECT_EQ(seen.size(), 5u);
}

TEST_F(InputTest, WithoutAGuiRootTheServiceLogsAndRaisesNothing) {
    game->guiRoot = nullptr;
    engine::CaptureLog log;
    // The root is cleared before this second service is built, because the receiver is placed
    // under it during construction. The null receiver must then be tolerated by both state changes
    // below.
    Sprocklet::Input::InputService orphan;
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(orphan.Receiver(), nullptr);
    orphan.ChangeInputState(false);
    orphan.ChangeInputState(true);
}

}  // namespace
}  // namespace LevelTest
