#pragma once
// The game root as the screen flow sees it: its switches, music, the menu's reset and the listener
// attached to the flow (held by the game root). Holds the game root weakly: once it is gone the answers are the
// defaults.
#include <memory>

#include "engine/scene/Ref.h"
#include "level/Game/GameManager.h"
#include "ui/GameFlow/IGameRootFlow.h"

namespace app {

class GameRootFlow : public IGameRootFlow {
public:
    explicit GameRootFlow(Sprocklet::Game::GameManager& gameManager) : game(&gameManager) {}

    bool IsBuilderTurnedOn() const override { return game && game->IsBuilderTurnedOn(); }
    bool ShouldSkipLobby() const override { return game && game->ShouldSkipLobby(); }
    bool WasGameStarted() const override { return game && game->WasGameStarted(); }
    void SetMusic(MusicState state) override;
    void SetDefaultValues() override;
    void ResetCamera() override;
    // The listener is the game root's own.
    std::shared_ptr<::SequencerListener> GetSequencerListener() const override;
    void SetSequencerListener(std::shared_ptr<::SequencerListener> value) override;

private:
    engine::scene::Ref<Sprocklet::Game::GameManager> game;
};

ENGINE_REGISTER_TYPE_INLINE(GameRootFlow) {
    r.Name("app.GameRootFlow").Interface<IGameRootFlow>();
}

}  // namespace app
