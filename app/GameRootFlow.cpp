/*
 * Passes the flow's calls on to the game root, testing the reference each time because the root
 * can go away between calls.
 */
#include "app/GameRootFlow.h"

#include "level/Camera/CameraTweener.h"

namespace app {

void GameRootFlow::SetMusic(MusicState state) {
    // The flow's music values are the game root's, one for one.
    if (game) game->SetMusic(static_cast<Sprocklet::Game::MusicState>(static_cast<int>(state)));
}

void GameRootFlow::SetDefaultValues() {
    if (game) game->SetDefaultValues();
}

void GameRootFlow::ResetCamera() {
    if (!game) return;
    // A root without a camera tweener is left alone.
    if (::CameraTweener* tweener = game->GetCameraTweener()) tweener->ResetCamera();
}

std::shared_ptr<::SequencerListener> GameRootFlow::GetSequencerListener() const {
    return game ? game->SequencerListener() : nullptr;
}

void GameRootFlow::SetSequencerListener(std::shared_ptr<::SequencerListener> value) {
    if (game) game->SetSequencerListener(std::move(value));
}

}  // namespace app
