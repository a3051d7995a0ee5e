#include "level/Service/LevelMistakesController.h"

namespace Sprocklet::Game {

LevelMistakesController::LevelMistakesController(std::shared_ptr<Sprocklet::Data::LevelsData> levelsData)
    : levelsData(std::move(levelsData)) {}

void LevelMistakesController::AddMistake(bool isWin) {
    if (!isWin) ++mistakes;
}

// Three stars only for exactly the three-star count; the two-star threshold is not consulted.
int LevelMistakesController::GetStarsCountForLevel() const {
    const int three = levelsData ? levelsData->MistakesForThreeStars() : 0;
    const int one = levelsData ? levelsData->MistakesForOneStar() : 0;
    if (mistakes == three) return 3;
    if (mistakes < one) return 2;
    return 1;
}

}  // namespace Sprocklet::Game
