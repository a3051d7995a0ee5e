#pragma once
// What the flow graph asks of the game root: its gameplay switches, the music switch, the menu's
// reset of values and camera, and the listener attached to the flow (the game root's). Registered in
// the service registry, where the graph's builder and the in-game screen find it.
#include <memory>

#include "engine/core/meta/TypeRegistry.h"

// The music track the game root selects; None pauses them all.
enum class MusicState { None = 0, Lobby = 1, Builder = 2, Meta = 3, Result = 4, InGame = 5, InGameBonus = 6 };

class SequencerListener;

class IGameRootFlow {
public:
    virtual ~IGameRootFlow() = default;

    virtual bool IsBuilderTurnedOn() const = 0;
    virtual bool ShouldSkipLobby() const = 0;
    virtual bool WasGameStarted() const = 0;
    virtual void SetMusic(MusicState state) = 0;
    // GameManager::SetDefaultValues, then the camera tweener's ResetCamera.
    virtual void SetDefaultValues() = 0;
    virtual void ResetCamera() = 0;
    virtual std::shared_ptr<::SequencerListener> GetSequencerListener() const = 0;
    virtual void SetSequencerListener(std::shared_ptr<::SequencerListener> listener) = 0;
};

ENGINE_REGISTER_TYPE_INLINE(IGameRootFlow) {
    r.Name("IGameRootFlow").AsInterface();
}
