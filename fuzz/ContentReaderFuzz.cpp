// The content reader: any text as a template or data asset file, read the way the cache reads one.
#include <memory>

#include "engine/content/detail/AssetReader.h"
#include "engine/content/detail/Json.h"
#include "fuzz/FuzzSupport.h"
#include "tests/support/World.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace engine::content::detail;
    engine::CaptureLog quiet;
    engine::testing::World world;
    Json json;
    std::string error;
    // Malformed text ends the run here, so the readers below are handed only documents that
    // parsed, whatever their shape.
    if (!ParseJson(fuzz::Text(data, size), json, error)) return 0;
    ReadContext ctx;
    ctx.file = "Fuzz/Input.json";
    ctx.report = [](const std::string&) {};
    // A lookup through this hook is refused with a reason, so a run depends on its input alone and
    // needs no other asset.
    ctx.loadAsset = [](const std::string&, engine::TypeId, engine::Any&, std::string& why) {
        why = "no assets while fuzzing";
        return false;
    };
    switch (AssetReader::KindOf(json)) {
        case JsonAssetKind::Template:
            // Set on the template path alone; a data asset is read with the context's default for
            // this setting.
            ctx.allowsReferences = true;
            (void)AssetReader::ReadTemplate(json, "Input", ctx);
            break;
        case JsonAssetKind::DataAsset:
            (void)AssetReader::ReadDataAsset(json, ctx);
            break;
        case JsonAssetKind::Unknown:
            break;
    }
    return 0;
}
