/*
 * Declares the plain data types that the JSON tests fill, write and compare. Each is declared to
 * the type registry here, and the matching registration in JsonTestTypes.cpp lists its members.
 */
#pragma once
// Small registered types the JSON tests read and write.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math/Guid.h"
#include "engine/core/meta/TypeRegistry.h"
#include "foundation/Json/JsonCollections.h"

namespace JsonTests {

// The numbers are part of the expected texts: Fire is written as 2, and Acid as the map key 1.
enum class Liquid { Water = 0, Acid = 1, Fire = 2 };
ENGINE_DECLARE_TYPE(Liquid);

struct Inner {
    int level = 0;
    std::string label;
};
ENGINE_DECLARE_TYPE(Inner);

struct Sample {
    // A non-zero default distinguishes a field left untouched from one read as 0.
    int count = 5;
    short small = 0;
    std::string name = "unset";
    float ratio = 0.f;
    double precise = 0.0;
    long long big = 0;
    unsigned char byte = 0;
    bool isOn = false;
    Liquid liquid = Liquid::Water;
    engine::Guid id;
    std::vector<std::string> tags;
    Ondrel::Array<int> numbers;
    // Keys come out sorted, so inserting 2 before 1 still writes {1:"a",2:"b"}.
    std::map<int, std::string> byNumber;
    std::map<Liquid, int> byLiquid;
    // Left out of the written text while null, whereas innerValue is written even with its
    // defaults.
    std::shared_ptr<Inner> inner;
    Inner innerValue;
    engine::Any extra;
    static int shared;
};
ENGINE_DECLARE_TYPE(Sample);

struct Derived : Sample {
    int extraLevel = 1;
};
ENGINE_DECLARE_TYPE(Derived);

// The rewards pool's saved state, members in stored order.
struct PoolState {
    Ondrel::Dictionary<std::string, std::string> reserved;
    Ondrel::Dictionary<std::string, std::string> selected;
    std::vector<std::string> received;
    std::vector<std::string> skipped;
    Ondrel::Dictionary<std::string, int> loops;
};
ENGINE_DECLARE_TYPE(PoolState);

}  // namespace JsonTests
