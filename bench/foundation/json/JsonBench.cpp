// The built-in JSON reader and writer against nlohmann::json and RapidJSON on the same texts. Each
// benchmark runs every side in every iteration and reports their times and the speed-ups (their
// time / ours: above 1 means ours is faster). The sides take turns at going first.
#include <benchmark/benchmark.h>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <chrono>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "foundation/Json/Json.h"

namespace BenchTypes {

// The rewards pool's saved state as the game keeps it.
struct PoolState {
    Ondrel::Dictionary<std::string, std::string> reserved;
    Ondrel::Dictionary<std::string, std::string> selected;
    std::vector<std::string> received;
    std::vector<std::string> skipped;
    Ondrel::Dictionary<std::string, int> loops;
};
// The names given here are the JSON keys, so they must match those PoolStateDocument writes.
ENGINE_REGISTER_TYPE(PoolState) {
    r.Name("BenchTypes.PoolState").Field("reserved", &PoolState::reserved).Field("selected", &PoolState::selected);
    r.Field("received", &PoolState::received).Field("skipped", &PoolState::skipped).Field("loops", &PoolState::loops);
}

// nlohmann's side of the same shape (its maps are ordered by key, which the comparison ignores).
struct NlohmannPoolState {
    std::map<std::string, std::string> reserved, selected;
    std::vector<std::string> received, skipped;
    std::map<std::string, int> loops;
};
// Generates the to_json and from_json that get<NlohmannPoolState>() and nlohmann::json(theirs)
// rely on. It stands in the type's own namespace, where argument-dependent lookup finds them, and
// takes the member names as keys.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(NlohmannPoolState, reserved, selected, received, skipped, loops)

}  // namespace BenchTypes

namespace {

using Clock = std::chrono::steady_clock;
using engine::Any;

// A mixed document of about 600 KB: records with strings (some escaped or non-ASCII), ints, floats,
// booleans, nulls, nested objects and arrays.
std::string MixedDocument(std::size_t bytes = 600 * 1024) {
    // A fixed seed, so repeated runs of one build read the same text.
    std::mt19937 random(42);
    // These go into the text unescaped, so they must already be valid inside a JSON string:
    // "tab\\there" puts a backslash and a t there, which a reader has to decode as a tab. The
    // count must agree with the % 12 below.
    const char* words[] = {"valve", "pipe", "hose",        "pin",        "outlet",     "water",
                           "acid",  "foam", "caf\xC3\xA9", "tab\\there", "quote\\\"d", "path/to/asset.png"};
    std::string text = "{\"version\":3,\"records\":[";
    // The size is tested before each record, so the text passes the asked size by up to one record
    // plus the closing brackets, and is never cut inside one.
    for (int i = 0; text.size() < bytes; ++i) {
        if (i) text += ',';
        // Fractions come out as real decimals: a draw of 12345 gives the ratio 12.345000. For x
        // the draw is cast to int before 1000 is taken off, as an unsigned value would wrap; a
        // draw of 0 then gives -1000.5.
        text += "{\"id\":" + std::to_string(i) + ",\"name\":\"" + words[random() % 12] + "_" + std::to_string(i) +
                "\",\"ratio\":" + std::to_string((random() % 100000) / 1000.0) +
                ",\"isOn\":" + (random() % 2 ? "true" : "false") +
                ",\"note\":null,\"position\":{\"x\":" + std::to_string(static_cast<int>(random() % 2000) - 1000) +
                ".5,\"y\":" + std::to_string(random() % 500) + ".25},\"tags\":[\"" + words[random() % 12] + "\",\"" +
                words[random() % 12] + "\"],\"levels\":[" + std::to_string(random() % 10) + "," +
                std::to_string(random() % 100) + "," + std::to_string(random() % 1000) + "]}";
    }
    text += "]}";
    return text;
}

// The stored state shapes: the "guids" table and the rewards pool's saved state.
std::string GuidsDocument() {
    std::mt19937 random(7);
    std::string text = "{";
    for (int i = 0; i < 3000; ++i) {
        if (i) text += ',';
        // 32 hex digits and a terminator, which the string concatenation below needs to find the
        // end.
        char guid[33];
        for (int k = 0; k < 32; ++k) guid[k] = "0123456789abcdef"[random() % 16];
        guid[32] = 0;
        text += std::string("\"") + guid + "\":\"Assets/Resources/Items/item_" + std::to_string(i) + ".prefab\"";
    }
    return text + "}";
}

// A small document, eight reserved pairs and sixty received items, whose five keys are those of
// PoolState and NlohmannPoolState.
std::string PoolStateDocument() {
    // Appended piece by piece (a concatenated temporary trips a false -Wrestrict in GCC 12).
    std::string text = "{\"reserved\":{";
    for (int i = 0; i < 8; ++i) {
        if (i) text += ',';
        text += "\"roulette_";
        text += std::to_string(i);
        text += "\":\"skin_";
        text += std::to_string(i);
        text += '"';
    }
    text +=
        "},\"selected\":{\"AllPlumbers\":\"plumber_plumber\",\"AllConnectors\":\"connector_default\"},\"received\":[";
    for (int i = 0; i < 60; ++i) {
        if (i) text += ',';
        text += "\"item_";
        text += std::to_string(i);
        text += '"';
    }
    text +=
        "],\"skipped\":[\"item_3\",\"item_9\"],\"loops\":{\"chest_room\":2,\"single_chest\":0,\"power_meter_1\":4}}";
    return text;
}

// The allocator defers part of the work of freeing many small blocks to the next large request,
// whoever makes it: a large request after each side settles that side's frees inside its own time.
void SettleFrees() {
    void* p = std::malloc(4096);
    // Keeps the compiler from dropping the unused malloc and free as a pair.
    benchmark::DoNotOptimize(p);
    std::free(p);
}

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Runs the three callables in each iteration and times each on its own clock, because the
// benchmark's timer can only see their sum. Each callable must do its side's whole job and free
// its results before it returns. The bytes are what one side handles in one call, and serve only
// the throughput figures.
template <class Ours, class Nlohmann, class Rapid>
void Compare(benchmark::State& state, std::size_t bytes, Ours ours, Nlohmann nlohmann, Rapid rapid) {
    Clock::duration times[3] = {};
    // The sides take turns at going first, so that none always meets the caches and the heap as the
    // same other side leaves them (memory one side just let go is still in the cache for the next).
    std::size_t turn = 0;
    for (auto _ : state) {
        for (std::size_t k = 0; k < 3; ++k) {
            // Rotates the start: 0 1 2, then 1 2 0, then 2 0 1. The side's number is also its
            // index in times, so the branches below and the reading of times after the loop must
            // agree.
            const std::size_t side = (turn + k) % 3;
            const auto start = Clock::now();
            if (side == 0)
                ours();
            else if (side == 1)
                nlohmann();
            else
                rapid();
            SettleFrees();
            // Read after SettleFrees, so the frees a side leaves behind are charged to it and not
            // to the next.
            times[side] += Clock::now() - start;
        }
        ++turn;
    }
    const Clock::duration oursTime = times[0], nlohmannTime = times[1], rapidTime = times[2];
    const double n = static_cast<double>(state.iterations());
    // Mean microseconds per iteration: 0.5 s over 1,000 iterations gives 500.
    state.counters["ours_us"] = Seconds(oursTime) / n * 1e6;
    state.counters["nlohmann_us"] = Seconds(nlohmannTime) / n * 1e6;
    state.counters["rapidjson_us"] = Seconds(rapidTime) / n * 1e6;
    // Their time over ours: 900 µs against 300 µs gives 3.
    state.counters["speedup"] = Seconds(nlohmannTime) / Seconds(oursTime);
    state.counters["vs_rapidjson"] = Seconds(rapidTime) / Seconds(oursTime);
    // Decimal megabytes: 600,000 bytes read 1,000 times in 2 s gives 300.
    state.counters["ours_MBps"] = static_cast<double>(bytes) * n / Seconds(oursTime) / 1e6;
    // Times three because every side goes through the text in each iteration; the rate the library
    // prints is thus a blend of all three, unlike ours_MBps.
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations() * 3);
}

// Parses without touching the text: the document keeps copies of the strings in its own allocator,
// so it can outlive the input.
rapidjson::Document RapidParse(const std::string& text) {
    rapidjson::Document doc;
    doc.Parse(text.data(), text.size());
    return doc;
}

// Copies the buffer into a std::string, as the buffer goes with this call. The explicit size keeps
// any embedded zero characters.
std::string RapidWrite(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

// Every value must be a string, as GetString requires it. Lengths are passed along so that nothing
// is measured again or cut at a zero character. On a repeated key emplace keeps the first value.
std::map<std::string, std::string> RapidStringMap(const rapidjson::Value& object) {
    std::map<std::string, std::string> out;
    for (const auto& m : object.GetObject())
        out.emplace(std::string(m.name.GetString(), m.name.GetStringLength()),
                    std::string(m.value.GetString(), m.value.GetStringLength()));
    return out;
}

std::vector<std::string> RapidStrings(const rapidjson::Value& array) {
    std::vector<std::string> out;
    for (const auto& v : array.GetArray()) out.emplace_back(v.GetString(), v.GetStringLength());
    return out;
}

// RapidJSON has no mapping to structs, so the fields are copied out by hand. All five keys must be
// present, since operator[] asserts on a missing one. The document is freed on return, inside the
// timed side.
BenchTypes::NlohmannPoolState RapidPoolState(const std::string& text) {
    const rapidjson::Document doc = RapidParse(text);
    BenchTypes::NlohmannPoolState out;
    out.reserved = RapidStringMap(doc["reserved"]);
    out.selected = RapidStringMap(doc["selected"]);
    out.received = RapidStrings(doc["received"]);
    out.skipped = RapidStrings(doc["skipped"]);
    for (const auto& m : doc["loops"].GetObject()) out.loops.emplace(m.name.GetString(), m.value.GetInt());
    return out;
}

// Plain reads and writes: ours through the engine::Any value tree (the game's Deserialize and
// Serialize of plain values), or through a document (one store, no value per node).
void BM_ParsePlain(benchmark::State& state, const std::string& text) {
    Compare(
        state, text.size(), [&] { benchmark::DoNotOptimize(Ondrel::Json::Deserialize(text, engine::TypeOf<Any>())); },
        [&] { benchmark::DoNotOptimize(nlohmann::json::parse(text)); },
        [&] { benchmark::DoNotOptimize(RapidParse(text)); });
}

// Differs from BM_ParsePlain only in our side, so the two rows on one text show what the value
// tree costs over the document.
void BM_ParseDocument(benchmark::State& state, const std::string& text) {
    Compare(
        state, text.size(), [&] { benchmark::DoNotOptimize(Ondrel::Json::Parse(text)); },
        [&] { benchmark::DoNotOptimize(nlohmann::json::parse(text)); },
        [&] { benchmark::DoNotOptimize(RapidParse(text)); });
}

template <class Ours>
void CompareWrite(benchmark::State& state, const std::string& text, const Ours& ours) {
    // Each side's tree is parsed before the timing starts, so only writing is measured.
    const nlohmann::json theirs = nlohmann::json::parse(text);
    const rapidjson::Document rapid = RapidParse(text);
    Compare(
        state, text.size(), [&] { benchmark::DoNotOptimize(Ondrel::Json::Serialize(ours)); },
        [&] { benchmark::DoNotOptimize(theirs.dump()); }, [&] { benchmark::DoNotOptimize(RapidWrite(rapid)); });
}

void BM_WritePlain(benchmark::State& state, const std::string& text) {
    // The temporary is bound by reference and lives until CompareWrite returns, which covers the
    // whole timed loop.
    CompareWrite(state, text, Ondrel::Json::Deserialize(text, engine::TypeOf<Any>()));
}

void BM_WriteDocument(benchmark::State& state, const std::string& text) {
    CompareWrite(state, text, Ondrel::Json::Parse(text));
}

// Many small documents, each read on its own (saved states, network answers).
template <class Ours>
void CompareManySmall(benchmark::State& state, const std::vector<std::string>& texts, Ours ours) {
    // One iteration reads every text, so the throughput needs their sum, and ours_us is the time
    // of the whole batch.
    std::size_t bytes = 0;
    for (const auto& t : texts) bytes += t.size();
    Compare(
        state, bytes,
        [&] {
            for (const auto& t : texts) benchmark::DoNotOptimize(ours(t));
        },
        [&] {
            for (const auto& t : texts) benchmark::DoNotOptimize(nlohmann::json::parse(t));
        },
        [&] {
            for (const auto& t : texts) benchmark::DoNotOptimize(RapidParse(t));
        });
}

void BM_ParseManySmall(benchmark::State& state, const std::vector<std::string>& texts) {
    CompareManySmall(state, texts,
                     [](const std::string& t) { return Ondrel::Json::Deserialize(t, engine::TypeOf<Any>()); });
}

void BM_ParseManySmallDocuments(benchmark::State& state, const std::vector<std::string>& texts) {
    CompareManySmall(state, texts, [](const std::string& t) { return Ondrel::Json::Parse(t); });
}

// Typed reads: ours straight into the target map; theirs parsed and then converted.
void BM_ParseGuidsTable(benchmark::State& state) {
    const std::string text = GuidsDocument();
    using Table = std::map<std::string, std::string>;
    // All sides must end with the same Table, so nlohmann's and RapidJSON's times include the
    // conversion from their own trees.
    Compare(
        state, text.size(), [&] { benchmark::DoNotOptimize(Ondrel::Json::Deserialize<Table>(text)); },
        [&] { benchmark::DoNotOptimize(nlohmann::json::parse(text).get<Table>()); },
        [&] { benchmark::DoNotOptimize(RapidStringMap(RapidParse(text))); });
}

void BM_WriteGuidsTable(benchmark::State& state) {
    const std::string text = GuidsDocument();
    const auto table = Ondrel::Json::Deserialize<std::map<std::string, std::string>>(text);
    Compare(
        state, text.size(), [&] { benchmark::DoNotOptimize(Ondrel::Json::Serialize(table)); },
        [&] { benchmark::DoNotOptimize(nlohmann::json(table).dump()); },
        [&] {
            // Built anew each time, as nlohmann's side also converts the table on every call.
            // StringRef borrows the characters instead of copying them, which holds because the
            // table outlives the document.
            rapidjson::Document doc(rapidjson::kObjectType);
            auto& alloc = doc.GetAllocator();
            for (const auto& [k, v] : table)
                doc.AddMember(rapidjson::StringRef(k.data(), k.size()), rapidjson::StringRef(v.data(), v.size()),
                              alloc);
            benchmark::DoNotOptimize(RapidWrite(doc));
        });
}

// One body for both directions. The two structs are filled before either branch, outside the
// timing.
void BM_PoolStateTyped(benchmark::State& state, bool isWrite) {
    const std::string text = PoolStateDocument();
    const auto ours = Ondrel::Json::Deserialize<BenchTypes::PoolState>(text);
    const auto theirs = nlohmann::json::parse(text).get<BenchTypes::NlohmannPoolState>();
    if (isWrite) {
        // RapidJSON writes from this ready document, while nlohmann's side first turns its struct
        // into a tree, so only the latter's time holds a conversion.
        const rapidjson::Document rapid = RapidParse(text);
        Compare(
            state, text.size(), [&] { benchmark::DoNotOptimize(Ondrel::Json::Serialize(ours)); },
            [&] { benchmark::DoNotOptimize(nlohmann::json(theirs).dump()); },
            [&] { benchmark::DoNotOptimize(RapidWrite(rapid)); });
    } else {
        // Each side goes from the text to a filled struct.
        Compare(
            state, text.size(),
            [&] { benchmark::DoNotOptimize(Ondrel::Json::Deserialize<BenchTypes::PoolState>(text)); },
            [&] { benchmark::DoNotOptimize(nlohmann::json::parse(text).get<BenchTypes::NlohmannPoolState>()); },
            [&] { benchmark::DoNotOptimize(RapidPoolState(text)); });
    }
}

// The capture macro evaluates its arguments whenever the benchmark function is called, and the
// library may call it several times to settle the iteration count. The static builds the text
// once, on first use, and lets the benchmarks hold a reference to it.
const std::string& Mixed() {
    static const std::string text = MixedDocument();
    return text;
}
const std::string& Mixed10M() {
    static const std::string text = MixedDocument(10 * 1024 * 1024);
    return text;
}
// 1,000 documents of about 1 KB each.
const std::vector<std::string>& Small1K() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> out;
        // The generator is seeded alike on every call, so the documents begin alike and those with
        // equal i % 7 are identical: numbers 0, 7 and 14 all ask for 1,000 bytes.
        for (int i = 0; i < 1000; ++i) out.push_back(MixedDocument(1000 + static_cast<std::size_t>(i % 7)));
        return out;
    }();
    return texts;
}
// Shares its name with BenchTypes::PoolState, so that type has to be written qualified in this
// namespace.
const std::string& PoolState() {
    static const std::string text = PoolStateDocument();
    return text;
}

}  // namespace

// The second argument becomes the suffix of the row's name, as in BM_ParsePlain/mixed_600k.
BENCHMARK_CAPTURE(BM_ParsePlain, mixed_600k, Mixed())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WritePlain, mixed_600k, Mixed())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ParsePlain, mixed_10m, Mixed10M())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WritePlain, mixed_10m, Mixed10M())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseManySmall, docs_1000x1k, Small1K())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ParseDocument, mixed_600k, Mixed())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WriteDocument, mixed_600k, Mixed())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ParseDocument, mixed_10m, Mixed10M())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteDocument, mixed_10m, Mixed10M())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseManySmallDocuments, docs_1000x1k, Small1K())->Unit(benchmark::kMicrosecond);
// Without a unit the library prints nanoseconds, which suits so small a text; the ours_us counters
// stay in microseconds.
BENCHMARK_CAPTURE(BM_ParsePlain, pool_state, PoolState());
BENCHMARK_CAPTURE(BM_WritePlain, pool_state, PoolState());
// The flag is isWrite, so it must agree with the row's name.
BENCHMARK_CAPTURE(BM_PoolStateTyped, parse, false);
BENCHMARK_CAPTURE(BM_PoolStateTyped, write, true);
BENCHMARK(BM_ParseGuidsTable)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteGuidsTable)->Unit(benchmark::kMicrosecond);
