#pragma once
// Random picks from a range of ints that never repeat one of the last stackSize picks.
#include <vector>

class StackRandomizer {
public:
    // Values 0 .. count - 1.
    StackRandomizer(int count, int stackSize);
    // Values startValue .. startValue + count - 1. The remembered picks are capped at count - 1.
    StackRandomizer(int startValue, int count, int stackSize);

    // A value not among the recent picks (the engine's integer draw); -1 with a logged error
    // when there is nothing to pick from.
    int GetRandomIndex();

    int StackSize() const { return stackSize; }

private:
    int stackSize;
    std::vector<int> objects;
    std::vector<int> stack;      // oldest first
    std::vector<int> copyArray;  // scratch list of candidates
};
