// The "guids" reader: any text as the streaming-assets table, read at start-up and looked up.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/files/Files.h"
#include "fuzz/FuzzSupport.h"
#include "tests/support/World.h"
#include "util/Assets/GUIDMapper.h"

namespace {

const std::string& Folder() {
    // The initializer runs on the first call only, so one folder is created and registered per
    // process and reused by later inputs. The process id in its name keeps fuzzers running side by
    // side from overwriting each other's table.
    static const std::string folder = [] {
        const auto path = std::filesystem::temp_directory_path() / ("guids-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        engine::platform::Files::SetStreamingAssetsPath(path.string());
        return path.string();
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Modules::General::HelperClasses::GUIDMapper;
    engine::CaptureLog quiet;
    engine::testing::World world;
    const std::string text = fuzz::Text(data, size);
    if (!engine::platform::Files::WriteAllText(Folder() + "/guids", text)) return 0;
    // Many inputs pass through one process and the mapper is used through static calls, so it is
    // reset before each new table is parsed.
    GUIDMapper::Reset();
    GUIDMapper::Parse();
    (void)GUIDMapper::GUIDToAssetPath(std::string("0f3c2a9d41b84e6f9a7d5c1e2b3a4f50"));
    (void)GUIDMapper::GUIDToAssetPath(text.substr(0, 40));
    return 0;
}
