/*
 * Draws values at random while holding back the recent ones. Each draw rebuilds the candidate list
 * from the full range minus the remembered picks, then records its own result, so the outcome
 * depends on earlier calls.
 */
#include "util/Math/StackRandomizer.h"

#include <algorithm>

#include "engine/core/base/Log.h"
#include "engine/core/math/Random.h"

StackRandomizer::StackRandomizer(int count, int stackSize) : StackRandomizer(0, count, stackSize) {}

StackRandomizer::StackRandomizer(int startValue, int count, int stackSize)
    : stackSize(stackSize < count ? stackSize : count - 1) {
    for (int i = 0; i < count; ++i) objects.push_back(startValue + i);
}

int StackRandomizer::GetRandomIndex() {
    copyArray.clear();
    for (int v : objects)
        if (std::find(stack.begin(), stack.end(), v) == stack.end()) copyArray.push_back(v);
    if (copyArray.empty()) {
        engine::Log::Error("StackRandomizer: no values to pick from");
        return -1;
    }
    const int pick = copyArray[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(copyArray.size())))];
    stack.push_back(pick);
    // With stackSize 2, picks 3, 1, 4 push out the 3, which can then be drawn again.
    if (static_cast<int>(stack.size()) > stackSize) stack.erase(stack.begin());
    return pick;
}
