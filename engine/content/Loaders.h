#pragma once
// How files of other kinds become assets. Modules add theirs at start-up (render: ".png" as a
// texture or a sprite; audio: ".ogg" as a clip): RegisterLoader(extension, type, fn). The content
// module itself reads text and bytes (".txt", ".json", ".csv", ".bytes") as TextAsset; ".json"
// templates and data assets are its own.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/meta/TypeRegistry.h"

namespace engine::content {

// What a loader gets: the resource path, the file it came from and the file's bytes.
struct LoadSource {
    std::string resourcePath;
    std::string filePath;
    std::vector<std::uint8_t> bytes;
};

// Answers the asset, or null when the bytes are not what it reads (an error is then reported).
using LoaderFunction = std::function<ObjectPtr(const LoadSource&)>;

struct LoaderEntry {
    int id = 0;
    std::string extension;  // without the dot
    TypeId type;
    LoaderFunction load;
};

class Loaders {
public:
    // Adds a loader; a later one for the same extension and type replaces the earlier one.
    static void RegisterLoader(std::string extension, TypeId type, LoaderFunction load);
    // The same with a typed function returning std::shared_ptr<T>.
    template <class T, class F>
    static void RegisterLoader(std::string extension, F load) {
        RegisterLoader(std::move(extension), TypeOf<T>(), [load](const LoadSource& source) -> ObjectPtr {
            return ObjectPtr::From(std::shared_ptr<T>(load(source)));
        });
    }
    // Removes the loader for this extension and type (tests, modules shutting down).
    static void UnregisterLoader(const std::string& extension, TypeId type);
    // Loaders, in registration order (the text loaders first), whose type fits `wanted`.
    static std::vector<LoaderEntry> For(TypeId wanted);
    // Whether any loader reads this extension.
    static bool HandlesExtension(const std::string& extension);
    static std::vector<LoaderEntry> All();
};

}  // namespace engine::content
