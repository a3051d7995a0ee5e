// The game's own JSON reader: any text into the shapes stored and shipped data take.
#include <map>
#include <string>
#include <vector>

#include "foundation/Json/Json.h"
#include "fuzz/FuzzSupport.h"

namespace {

template <class T>
void Read(const std::string& text) {
    try {
        const T value = Ondrel::Json::Deserialize<T>(std::optional<std::string_view>(text));
        // What it read must write back and read again.
        (void)Ondrel::Json::Deserialize<T>(std::optional<std::string_view>(Ondrel::Json::Serialize(value)));
    } catch (const std::exception&) {
        // Refused input is an error raised to the caller, by contract.
    }
}

// The document reader: a value tree over one store, written back and turned into the plain tree.
void ReadDocument(const std::string& text) {
    try {
        const Ondrel::JsonValue value = Ondrel::Json::Parse(std::optional<std::string_view>(text));
        (void)Ondrel::Json::Parse(std::optional<std::string_view>(Ondrel::Json::Serialize(value)));
        (void)value.ToAny();
    } catch (const std::exception&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::CaptureLog quiet;
    const std::string text = fuzz::Text(data, size);
    Read<std::map<std::string, std::string>>(text);  // the "guids" shape
    Read<std::vector<int>>(text);
    Read<std::vector<double>>(text);
    Read<std::map<std::string, std::vector<long long>>>(text);
    Read<std::string>(text);
    Read<engine::Any>(text);  // the plain value tree
    ReadDocument(text);
    return 0;
}
