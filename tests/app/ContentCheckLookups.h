#pragma once
// What the game's code looks up in its content by name, and whether a content root answers each: the
// effect templates of every liquid and connector kind and every effect the code names, the templates
// at the code's path constants, the characters of every plumber skin and special room (with a state
// entry for every character state), the pets, the hose connector skins, the liquids' colours, the themes of the unlock
// order, the skins' icons and the other sprites, and every sound key played. Names written in the sources (effects,
// sounds, paths) are gathered from the sources, so a name added to the code is checked without touching this list.
#include <filesystem>
#include <string>
#include <vector>

namespace app_tests {

struct ContentLookup {
    enum class Kind { Template, Sprite };
    Kind kind = Kind::Template;
    std::string path;  // the resource path looked up
    std::string what;  // what the code names ("effect Valve_Connection", "PlumberSkinType Mario")
};

class ContentLookups {
public:
    // Everything the code under `sourceRoot` names, through its own path functions and its sources.
    static ContentLookups FromCode(const std::filesystem::path& sourceRoot);

    // One line per lookup the content root does not answer, naming what the code asked for.
    std::vector<std::string> Check(const std::string& contentRoot) const;

    std::vector<ContentLookup> lookups;
    std::vector<std::string> soundKeys;
};

}  // namespace app_tests
