#pragma once
// Where content lives and how a resource path ("Blueprints/Gui/Screens/Gui_Screens_Main", no
// extension) becomes a file under the resource root. Streaming assets sit in <root>/StreamingAssets.
#include <string>
#include <string_view>

namespace engine::content {

class ContentPaths {
public:
    // The resource root: the one set last, else the build's content folder, else "content".
    static std::string Root();
    // Also points the streaming assets at <root>/StreamingAssets.
    static void SetRoot(std::string root);

    // Relative, non-empty, '/'-separated, no "." or ".." segment, no backslash or NUL: content
    // cannot name a file outside the root.
    static bool IsValidResourcePath(std::string_view path);
    // <root>/<path>.<extension> (extension given without the dot).
    static std::string FilePath(std::string_view root, std::string_view resourcePath, std::string_view extension);
    // The resource path of a project path: the text after the first "Resources/", its extension
    // removed ("Assets/Resources/Textures/Icons/coin.png" -> "Textures/Icons/coin"); empty without one.
    static std::string ResourcePathFromProjectPath(std::string_view projectPath);
    // The path without the extension of its last segment ("a/b.c/d.png" -> "a/b.c/d").
    static std::string RemoveExtension(std::string_view path);
    // "file://" + the absolute form of the path (left as it is when it has the prefix already).
    static std::string FileUrl(std::string_view path);
    // The persistent data folder (the platform's files decide it).
    static std::string PersistentDataPath();
};

}  // namespace engine::content
