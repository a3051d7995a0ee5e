#include "level/Service/LevelMistakesController.h"

namespace Sprocklet::Game {

LevelMistakesController::LevelMistakesController(std::shared_ptr<Sprocklet::Data::LevelsData> levelsData)
    : levelsData(std::move(levelsData)) {}

void LevelMistakesController::AddMistake(bool isWin) {
    if (!isWin) ++mistakes;
}

// Three stars for any count within the three-star threshold, not only an exact match, so a run with
// fewer mistakes than the threshold never scores below one with exactly as many.
int LevelMistakesController::GetStarsCountForLevel() const {
    const int three = levelsData ? levelsData->MistakesForThreeStars() : 0;
    const int one = levelsData ? levelsData->MistakesForOneStar() : 0;
    if (mistakes <= three) return 3;
    if (mistakes < one) return 2;
    return 1;
}

}  // namespace Sprocklet::Game
