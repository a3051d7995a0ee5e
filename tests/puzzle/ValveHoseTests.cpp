// A turning valve lets go of the hoses on their way into the sockets of the pipes it turns.
#include <gtest/gtest.h>

#include <vector>

#include "HoseWorld.h"
#include "puzzle/Valves/ValveHandler.h"

namespace PuzzleTest {
namespace {

class ValveHoseTest : public HoseWorld {
protected:
    // A free end touching its socket, both initialized once the segment is active.
    std::pair<HoseConnector*, HoseConnector*> EndAndSocket(const std::string& name, float x) {
        HoseConnector& end = AddConnector(name + "_end", {x, 0.f, 0.f}, true);
        HoseConnector& socket = AddConnector(name + "_socket", {x + 0.8f, 0.f, 0.f}, false);
        return {&end, &socket};
    }
    // Keeps the end's connection pending, as a movement handler's tween does.
    void HoldCompletion(HoseConnector& end) {
        end.OnConnectionAttempt.Add(engine::Owner::Global(), [this](HoseConnector*, HoseConnector::Completion done) {
            completions.push_back(std::move(done));
        });
    }

    std::vector<HoseConnector::Completion> completions;
};

TEST_F(ValveHoseTest, FreeingSendsBackOnlyTheEndsReservingSocketsOfTheTurnedPipes) {
    Pipe& turned = AddPipe("turned", {0.f, 0.f, 0.f}, {});
    Pipe& other = AddPipe("other", {20.f, 0.f, 0.f}, {});
    auto [end, socket] = EndAndSocket("turned", 0.f);
    auto [otherEnd, otherSocket] = EndAndSocket("other", 20.f);
    SceneObject& valveObject = Segment().CreateChild("valve");
    valveObject.SetActive(false);  // no pipe under it: only the turned pipes' sockets are freed
    auto& valve = valveObject.AddComponent<ValveHandler>();
    valve.pipes = {&turned};
    Activate();
    turned.Connectors.emplace_back(socket);
    other.Connectors.emplace_back(otherSocket);
    for (HoseConnector* e : {end, otherEnd}) {
        e->SetMaxAvailableLength(100.f);
        e->Initialize();
        HoldCompletion(*e);
    }
    Step(3);  // the trigger contacts begin
    ASSERT_TRUE(end->TryConnect());
    ASSERT_TRUE(otherEnd->TryConnect());
    ASSERT_EQ(completions.size(), 2u);
    ASSERT_TRUE(socket->IsLockedForConnection());
    int returns = 0;
    end->OnConnectionReturn.Add(engine::Owner::Global(), [&] { ++returns; });

    valve.FreeHoseConnections();
    EXPECT_EQ(returns, 1);
    EXPECT_FALSE(socket->IsLockedForConnection());
    EXPECT_EQ(end->connectedItem.Get(), nullptr);
    completions[0]();
    EXPECT_FALSE(socket->IsConnected()) << "a late completion connects nothing";
    EXPECT_TRUE(otherSocket->IsLockedForConnection()) << "a pipe the valve does not turn keeps its hose";
    EXPECT_EQ(otherSocket->LockedByConnector(), otherEnd);

    valve.FreeHoseConnections();
    EXPECT_EQ(returns, 1) << "a free socket sends nothing back";
}

}  // namespace
}  // namespace PuzzleTest
