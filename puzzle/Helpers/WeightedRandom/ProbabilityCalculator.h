#pragma once
// Picks an index at random with probabilities proportional to the given weights. Item i covers the
// draw interval (s, s + weight_i]; a draw in no interval (exactly 0, or all weights 0) answers -1,
// which a caller indexing with the pick must handle.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math/Random.h"

namespace Vexo::HelperClasses::ProbabilityCalc {

class IRandom {
public:
    virtual ~IRandom() = default;
    // A random float from 0 up to maxValue.
    virtual float NextFloat(float maxValue) = 0;
};

class IWeightProvider {
public:
    virtual ~IWeightProvider() = default;
    virtual int Count() const = 0;
    virtual float GetWeightAtIdx(int idx) const = 0;
};

class IWeight {
public:
    virtual ~IWeight() = default;
    virtual float GetWeight() const = 0;
};

// The engine's global generator: uniform in [0, maxValue], both ends possible.
class RunaRandomImpl : public IRandom {
public:
    float NextFloat(float maxValue) override;
};

// A seeded generator of its own: its next double in [0, 1) times maxValue.
class FrameworkRandomImpl : public IRandom {
public:
    explicit FrameworkRandomImpl(engine::SeededRandom random) : random(random) {}
    float NextFloat(float maxValue) override;

    engine::SeededRandom random;
};

class FloatArrayWeightProvider : public IWeightProvider {
public:
    explicit FloatArrayWeightProvider(const std::vector<float>& array) : array(array) {}
    int Count() const override { return static_cast<int>(array.size()); }
    float GetWeightAtIdx(int idx) const override { return array[static_cast<std::size_t>(idx)]; }

    const std::vector<float>& array;
};

class IntListWeightProvider : public IWeightProvider {
public:
    explicit IntListWeightProvider(const std::vector<int>& list) : list(list) {}
    int Count() const override { return static_cast<int>(list.size()); }
    float GetWeightAtIdx(int idx) const override { return static_cast<float>(list[static_cast<std::size_t>(idx)]); }

    const std::vector<int>& list;
};

template <typename T>
class WeightListWeightProvider : public IWeightProvider {
public:
    explicit WeightListWeightProvider(const std::vector<T>& list) : list(list) {}
    int Count() const override { return static_cast<int>(list.size()); }
    float GetWeightAtIdx(int idx) const override { return list[static_cast<std::size_t>(idx)].GetWeight(); }

    const std::vector<T>& list;
};

template <typename T>
class FuncWeightProvider : public IWeightProvider {
public:
    FuncWeightProvider(const std::vector<T>& list, std::function<float(const T&)> weightsFunc)
        : list(list), weightsFunc(std::move(weightsFunc)) {}
    int Count() const override { return static_cast<int>(list.size()); }
    float GetWeightAtIdx(int idx) const override { return weightsFunc(list[static_cast<std::size_t>(idx)]); }

    const std::vector<T>& list;
    std::function<float(const T&)> weightsFunc;
};

template <typename T>
class WeightedValue : public IWeight {
public:
    WeightedValue() = default;
    WeightedValue(T value, int weight) : value(std::move(value)), weight(weight) {}
    float GetWeight() const override { return static_cast<float>(weight); }

    T value{};
    int weight = 0;
};

class ProbabilityCalculator {
public:
    // Made on first use.
    static IRandom& DefaultRandom();

    // A null random uses DefaultRandom.
    static int GetChoiceIndexWithWeights(IRandom* random, const std::vector<float>& weights) {
        FloatArrayWeightProvider provider(weights);
        return GetChoiceIndexWithWeights(&provider, EnsureNonNullRandom(random));
    }
    static int GetChoiceIndexWithWeights(const std::vector<int>& weights, IRandom* random) {
        IntListWeightProvider provider(weights);
        return GetChoiceIndexWithWeights(&provider, EnsureNonNullRandom(random));
    }
    template <typename T>
    requires std::is_base_of_v<IWeight, T>
    static int GetChoiceIndexWithWeights(const std::vector<T>& weights, IRandom* random) {
        WeightListWeightProvider<T> provider(weights);
        return GetChoiceIndexWithWeights(&provider, EnsureNonNullRandom(random));
    }
    template <typename T>
    static int GetChoiceIndexWithWeights(const std::vector<T>& items, std::function<float(const T&)> weightsFunc,
                                         IRandom* random) {
        FuncWeightProvider<T> provider(items, std::move(weightsFunc));
        return GetChoiceIndexWithWeights(&provider, EnsureNonNullRandom(random));
    }

    // The core. Throws ArgumentNullException "weights" for null weights and ArgumentOutOfRangeException
    // "weights" ("Length is zero") for none; a single item is 0 without a draw.
    static int GetChoiceIndexWithWeights(const IWeightProvider* weights, IRandom* random);

private:
    static IRandom* EnsureNonNullRandom(IRandom* random) { return random != nullptr ? random : &DefaultRandom(); }
};

}  // namespace Vexo::HelperClasses::ProbabilityCalc
