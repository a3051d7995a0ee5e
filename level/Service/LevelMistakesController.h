#pragma once
// The failed segments of one level and the one to three stars they leave.
#include <memory>

#include "services/Data/Levels/LevelsData.h"

namespace Sprocklet::Game {

class LevelMistakesController {
public:
    explicit LevelMistakesController(std::shared_ptr<Sprocklet::Data::LevelsData> levelsData);

    // One more mistake for a failed segment; a won one counts nothing.
    void AddMistake(bool isWin);
    int Mistakes() const { return mistakes; }
    // 3 at exactly mistakesForThreeStars mistakes, else 2 below mistakesForOneStar, else 1.
    int GetStarsCountForLevel() const;

private:
    int mistakes = 0;
    std::shared_ptr<Sprocklet::Data::LevelsData> levelsData;
};

}  // namespace Sprocklet::Game
