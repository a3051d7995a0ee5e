#pragma once
// A text or binary resource (".txt", ".json", ".csv", ".bytes") as loaded: its name and its bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/meta/TypeRegistry.h"

namespace engine::content {

class TextAsset {
public:
    TextAsset() = default;
    TextAsset(std::string name, std::string data) : name_(std::move(name)), data_(std::move(data)) {}

    // The file name without folder and extension.
    const std::string& Name() const { return name_; }
    const std::string& Text() const { return data_; }
    std::vector<std::uint8_t> Bytes() const { return {data_.begin(), data_.end()}; }
    std::size_t Size() const { return data_.size(); }

private:
    std::string name_;
    std::string data_;
};

ENGINE_DECLARE_TYPE(TextAsset);

}  // namespace engine::content
