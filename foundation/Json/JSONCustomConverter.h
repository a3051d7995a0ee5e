#pragma once
// Converters for values that JSON has no form for: the writer puts a map in their place and the reader
// turns a map whose "__type" names a converter back into the value.
#include <string_view>

#include "engine/core/meta/TypeRegistry.h"
#include "foundation/Json/JsonCollections.h"

namespace Ondrel {

class JSONCustomConverter {
public:
    virtual ~JSONCustomConverter() = default;
    virtual bool IsCanBeDeserialized(std::string_view typeMarker) const = 0;
    virtual bool IsCanBeDeserialized(engine::TypeId type) const = 0;
    // The map to write in the value's place (a JsonObject).
    virtual engine::Any Serialize(const engine::Any& value) const = 0;
    // The value restored from its map; errors (missing or mistyped entries) are raised to the caller.
    virtual engine::Any Deserialize(const JsonObject& map) const = 0;
};

// {"__type":"DateTime","iso":"yyyy-MM-ddTHH:mm:ssZ"}: UTC to the second; read back as local time.
class JSONDateTimeConverter final : public JSONCustomConverter {
public:
    bool IsCanBeDeserialized(std::string_view typeMarker) const override;
    bool IsCanBeDeserialized(engine::TypeId type) const override;
    engine::Any Serialize(const engine::Any& value) const override;
    engine::Any Deserialize(const JsonObject& map) const override;
};

// {"__type":"AnimationCurve","keys":[key frames]}.
class JSONAnimationCurveConverter final : public JSONCustomConverter {
public:
    bool IsCanBeDeserialized(std::string_view typeMarker) const override;
    bool IsCanBeDeserialized(engine::TypeId type) const override;
    engine::Any Serialize(const engine::Any& value) const override;
    engine::Any Deserialize(const JsonObject& map) const override;
};

// A key frame as a map of its numbers (no "__type" entry); the weights, which the engine's key frames
// do not keep, are written as 0 and ignored on reading.
class JSONKeyFrameConverter final : public JSONCustomConverter {
public:
    bool IsCanBeDeserialized(std::string_view typeMarker) const override;
    bool IsCanBeDeserialized(engine::TypeId type) const override;
    engine::Any Serialize(const engine::Any& value) const override;
    engine::Any Deserialize(const JsonObject& map) const override;
};

// The converter for exactly that value type, or null.
const JSONCustomConverter* FindConverter(engine::TypeId type);
// The converter named by a "__type" marker, or null.
const JSONCustomConverter* FindConverter(std::string_view typeMarker);

}  // namespace Ondrel
