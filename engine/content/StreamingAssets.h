#pragma once
// Files shipped as they are under <root>/StreamingAssets ("guids", splash images, clips): the root
// as a path and as a file:// URL, and reads of bytes or text, synchronous or completed in the next
// frame. Names are relative paths below the root; anything that leaves it is refused.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/AsyncOperation.h"

namespace engine::content {

class StreamingAssets {
public:
    static std::string Path();
    static std::string Url();
    // <root>/<name>; empty for a name that is not a relative path below the root.
    static std::string PathOf(std::string_view name);
    static bool Exists(std::string_view name);

    // No value when the file is missing (logged as a warning) or the name is refused (error).
    static std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view name);
    static std::optional<std::string> ReadText(std::string_view name);

    using BytesOperation = AsyncOperation<std::optional<std::vector<std::uint8_t>>>;
    using TextOperation = AsyncOperation<std::optional<std::string>>;
    static std::shared_ptr<BytesOperation> ReadBytesAsync(std::string_view name);
    static std::shared_ptr<TextOperation> ReadTextAsync(std::string_view name);
};

}  // namespace engine::content
