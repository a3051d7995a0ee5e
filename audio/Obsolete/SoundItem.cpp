/*
 * Prepares an item's variants for weighted drawing and picks one for each play. Initialize has to
 * run first, and again after the variants or their probabilities change, since it turns the
 * probabilities into the running sums that ChooseRandomSubitem walks. ChooseSubItems applies the
 * pick mode and keeps the result in lastChosen, which both the sequence and the draw without
 * repetition read on the next play.
 */
#include "audio/Obsolete/SoundItem.h"

#include "audio/Obsolete/SoundSettings.h"
#include "engine/core/base/Log.h"
#include "engine/core/math/Random.h"

namespace Modules::Obsolete::Sound {

void SoundItem::Initialize(const std::shared_ptr<SoundItem>& self) {
    float sum = 0.f;
    for (const auto& sub : subItems)
        if (sub) sum += sub->Probability;
    const bool even = sum <= 0.f;
    if (even && !subItems.empty())
        engine::Log::Error("Audio item '" + Name + "' has no positive probability: its variants are drawn evenly");
    float cumulative = 0.f;
    for (const auto& sub : subItems) {
        if (!sub) continue;
        sub->Item = self;
        // Probabilities 1, 1 and 2 sum to 4 and give running sums of 0.25, 0.5 and 1.
        cumulative += even ? 1.f / static_cast<float>(subItems.size()) : sub->Probability / sum;
        sub->_summedProbability = cumulative;
    }
}

std::vector<std::shared_ptr<SoundSubItem>> SoundItem::ChooseSubItems() {
    const int count = static_cast<int>(subItems.size());
    if (count == 0) return {};
    int index = 0;
    // A single variant is chosen whatever the mode, Disabled included.
    if (count >= 2) {
        switch (SubItemPickMode) {
            case SoundPickSubItemMode::Disabled:
                return {};
            case SoundPickSubItemMode::Random:
                index = ChooseRandomSubitem(true);
                break;
            case SoundPickSubItemMode::RandomNotSameTwice:
                index = ChooseRandomSubitem(false);
                break;
            case SoundPickSubItemMode::Sequence:
            case SoundPickSubItemMode::Simultaneously:
                // Both modes step through the list one variant per play; the initial lastChosen of
                // -1 makes index 0 the first.
                index = (lastChosen + 1) % count;
                break;
        }
        if (index < 0 || index >= count) index = 0;  // a stale cursor after the list changed
    }
    // Stored even when the slot is empty, so a sequence moves past an empty slot on the next play.
    lastChosen = index;
    if (!subItems[index]) return {};
    return {subItems[index]};
}

int SoundItem::ChooseRandomSubitem(bool allowSameElementTwiceInRow) {
    const int count = static_cast<int>(subItems.size());
    const int previous = lastChosen;
    const bool avoid = !allowSameElementTwiceInRow && previous >= 0 && previous < count;
    auto cumulativeAt = [&](int i) { return subItems[i] ? subItems[i]->_summedProbability : 0.f; };
    float share = 0.f;
    // The previous choice's own probability is the gap between its running sum and the one before
    // it. With sums 0.25, 0.5, 1 and previous 1 it is 0.25, so r is drawn up to 0.75: 0.1 picks
    // index 0 and 0.6 picks index 2.
    if (avoid) share = cumulativeAt(previous) - (previous > 0 ? cumulativeAt(previous - 1) : 0.f);
    const float r = engine::Random::Range(0.f, avoid ? 1.f - share : 1.f);
    float lowered = 0.f;
    int lastCandidate = count - 1;
    for (int i = 0; i < count - 1; ++i) {
        // Sums after the skipped variant are lowered by its share to close the gap. A previous
        // choice whose sum is 1 is not skipped: if index 0 holds all the probability, r is 0 and
        // it is chosen again instead of a variant with none.
        if (avoid && i == previous && cumulativeAt(i) != 1.f) {
            lowered = share;
            continue;
        }
        lastCandidate = i;
        if (cumulativeAt(i) - lowered > r) return i;
    }
    // r can land on the upper bound: the walk then falls through to the previous choice itself.
    if (avoid && previous == count - 1) return lastCandidate;
    return count - 1;
}

ENGINE_REGISTER_TYPE(SoundItem) {
    r.Name("Modules.Obsolete.Sound.SoundItem")
        .Field("Name", &SoundItem::Name)
        .Field("Loop", &SoundItem::Loop)
        .Field("loopSequenceCount", &SoundItem::loopSequenceCount)
        .Field("DestroyOnLoad", &SoundItem::DestroyOnLoad)
        .Field("Volume", &SoundItem::Volume)
        .Field("SubItemPickMode", &SoundItem::SubItemPickMode)
        .Field("MaxInstanceCount", &SoundItem::MaxInstanceCount)
        .Field("SkipWhenExeeded", &SoundItem::SkipWhenExeeded)
        .Field("Delay", &SoundItem::Delay)
        .Field("OverlapTime", &SoundItem::OverlapTime)
        .Field("MinTimeBetweenPlays", &SoundItem::MinTimeBetweenPlays)
        .Field("overrideAudioSourceSettings", &SoundItem::overrideAudioSourceSettings)
        .Field("audioSource_MinDistance", &SoundItem::audioSource_MinDistance)
        .Field("audioSource_MaxDistance", &SoundItem::audioSource_MaxDistance)
        .Field("delayBetweenSubItemsInSequence", &SoundItem::delayBetweenSubItemsInSequence)
        .Field("SoundSettingsOverride", &SoundItem::SoundSettingsOverride)
        .Field("subItems", &SoundItem::subItems);
}

}  // namespace Modules::Obsolete::Sound
