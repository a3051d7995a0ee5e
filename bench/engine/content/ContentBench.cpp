// Instantiating a 1,000-object template loaded from content (references inside remapped), and
// loading that template from its JSON.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/content/ContentCache.h"
#include "engine/content/ContentManager.h"
#include "engine/content/ContentPaths.h"
#include "engine/content/SerializedComponent.h"
#include "engine/core/base/Log.h"
#include "engine/platform/files/Files.h"
#include "engine/scene/Instantiate.h"
#include "tests/support/World.h"

namespace contentbench {

using namespace engine;

// A minimal component with one plain value and one reference, so that copying a template also has
// to redirect references.
class Link : public content::SerializedComponent<Link> {
public:
    int index = 0;
    Ref<Link> next;
};
ENGINE_REGISTER_TYPE(Link) {
    r.Name("Bench.Content.Link").Base<scene::Component>().Field("index", &Link::index).Field("next", &Link::next);
}

// A root with 999 children, each with a Link pointing at the following one.
std::string WriteTemplate() {
    const std::string root = (std::filesystem::temp_directory_path() / "engine_content_bench").string();
    std::string json = R"({"name": "Big", "children": [)";
    for (int i = 1; i < 1000; ++i) {
        // The last link wraps round to the first: 998 points to 999, and 999 points to 1, so no
        // reference is left empty.
        const std::string next = std::to_string(i == 999 ? 1 : i + 1);
        json += (i > 1 ? "," : "");
        // For i = 1 this gives Node1 at x = 1, with component id l1, index 1 and a next that
        // refers to l2.
        json += R"({"name": "Node)" + std::to_string(i) + R"(", "transform": {"position": [)" + std::to_string(i) +
                R"(, 0, 0]}, "components": [{"type": "Bench.Content.Link", "id": "l)" + std::to_string(i) +
                R"(", "fields": {"index": )" + std::to_string(i) + R"(, "next": {"ref": "l)" + next + R"("}}}]})";
    }
    json += "]}";
    platform::Files::WriteAllText(platform::Files::Combine(root, "Big.json"), json);
    return root;
}

void BM_InstantiateThousandObjectTemplate(benchmark::State& state) {
    CaptureLog log;
    const std::string root = WriteTemplate();
    testing::World world;
    content::ContentPaths::SetRoot(root);
    // The template is loaded once, outside the loop, so the timing covers copying and not parsing.
    auto big = content::ContentManager::Load<scene::SceneObject>("Big");
    // A wrong child count stops the run before it can report a figure for a different workload.
    if (!big || big->ChildCount() != 999) {
        state.SkipWithError("the template did not load");
        return;
    }
    for (auto _ : state) {
        scene::SceneObject& copy = scene::Instantiate(big.get());
        // Reads a reference inside the copy, so the result is used and the work cannot be
        // optimised away.
        benchmark::DoNotOptimize(copy.Child(0).GetComponent<Link>()->next.Get());
        // Destroying the copy and stepping the world happen with the clock stopped, and copies do
        // not pile up across iterations.
        state.PauseTiming();
        world.Runtime().DestroyImmediate(&copy);
        world.Step();
        state.ResumeTiming();
    }
    // Counts 1,000 objects per iteration: the root and its 999 children.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_InstantiateThousandObjectTemplate)->Unit(benchmark::kMicrosecond);

void BM_LoadThousandObjectTemplate(benchmark::State& state) {
    CaptureLog log;
    const std::string root = WriteTemplate();
    testing::World world;
    for (auto _ : state) {
        // A new cache for each iteration makes the load start from the file again; one kept across
        // iterations could return the template it already holds. Its destruction falls inside the
        // timed part.
        content::ContentCache cache(root);
        benchmark::DoNotOptimize(cache.Load<scene::SceneObject>("Big"));
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_LoadThousandObjectTemplate)->Unit(benchmark::kMillisecond);

}  // namespace contentbench
