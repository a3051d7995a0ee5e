/*
 * Opens SDL2_ttf fonts on demand and measures text with them. A caller detects the script of its
 * text, resolves a font name to a file for that script, then gets a face for the file at a size
 * and style. The calls share one static Library holding the registered names, the opened faces and
 * the files that failed. Registering a font empties the faces and failures, so later calls open
 * files afresh.
 */
#include "engine/ui/text/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "engine/content/ContentPaths.h"
#include "engine/core/base/Log.h"
#include "engine/core/text/Utf.h"
#include "engine/platform/files/Files.h"

namespace engine::ui {

namespace {

// The DPI that makes a point size of 4 × pixels measure `pixels`: quarter-pixel sizes.
constexpr unsigned kQuarterDpi = 18;

struct Library {
    std::map<std::string, std::string> files{
        {"Latin", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
        {"Arabic", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
        {"Thai", "/usr/share/fonts/truetype/tlwg/Garuda.ttf"},
        {"Devanagari", "/usr/share/fonts/truetype/lohit-devanagari/Lohit-Devanagari.ttf"},
    };
    using Key = std::tuple<std::string, int, int, int>;  // file, quarter size, style, script
    // Holds shared pointers, so a face still held by a caller outlives a clearing of the cache.
    // The script is part of the key because script and direction are set on the font itself.
    std::map<Key, std::shared_ptr<FontFace>> cache;
    // Keyed by file alone: one failed open stops further tries at other sizes until the set is
    // cleared.
    std::set<std::string> failed;
    // Neither SetFontFile nor Clear empties this, so a name is warned about once per run.
    std::set<std::string> warnedNames;
    bool ready = false;

    // Success alone is remembered, so a failed start is tried, and logged, again on the next call.
    // TTF_WasInit leaves a library already started elsewhere as it is.
    bool Ready() {
        if (ready) return true;
        if (TTF_WasInit() == 0 && TTF_Init() != 0) {
            Log::Error(std::string("Text measuring is not available: ") + TTF_GetError());
            return false;
        }
        ready = true;
        return true;
    }
};

Library& Lib() {
    static Library library;
    return library;
}

// These names are the keys of Library::files and have to match them letter for letter.
const char* ScriptName(Script s) {
    switch (s) {
        case Script::Latin:
            return "Latin";
        case Script::Thai:
            return "Thai";
        case Script::Devanagari:
            return "Devanagari";
        case Script::Arabic:
            return "Arabic";
    }
    return "Latin";
}

// Four-letter ISO 15924 codes, the form TTF_SetFontScriptName takes.
const char* HarfBuzzScript(Script s) {
    switch (s) {
        case Script::Latin:
            return "Latn";
        case Script::Thai:
            return "Thai";
        case Script::Devanagari:
            return "Deva";
        case Script::Arabic:
            return "Arab";
    }
    return "Latn";
}

}  // namespace

// The face owns its font; copying is deleted, so the font is closed once.
FontFace::~FontFace() {
    if (font_) TTF_CloseFont(static_cast<TTF_Font*>(font_));
}

float FontFace::LineSkip() const {
    return static_cast<float>(TTF_FontLineSkip(static_cast<TTF_Font*>(font_)));
}
float FontFace::Ascent() const {
    return static_cast<float>(TTF_FontAscent(static_cast<TTF_Font*>(font_)));
}
float FontFace::Descent() const {
    // SDL2_ttf gives the descent as a negative offset below the baseline; the sign is turned to
    // return a distance.
    return static_cast<float>(-TTF_FontDescent(static_cast<TTF_Font*>(font_)));
}

float FontFace::MeasureWidth(std::string_view text) const {
    if (text.empty()) return 0.f;
    // SDL2_ttf needs a terminating zero, which a string_view does not promise.
    const std::string copy(text);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(static_cast<TTF_Font*>(font_), copy.c_str(), &w, &h) != 0) return 0.f;
    return static_cast<float>(w);
}

Script FontLibrary::DetectScript(std::string_view utf8) {
    size_t pos = 0;
    while (pos < utf8.size()) {
        // DecodeUtf8 moves pos forward. Digits, punctuation and Latin letters match no range and
        // are passed over, so "OK" followed by Thai letters is Thai.
        const char32_t c = DecodeUtf8(utf8, pos);
        if (c >= 0x0E00 && c <= 0x0E7F) return Script::Thai;
        if (c >= 0x0900 && c <= 0x097F) return Script::Devanagari;
        if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0xFB50 && c <= 0xFEFF))
            return Script::Arabic;
    }
    return Script::Latin;
}

std::string FontLibrary::ResolveFile(std::string_view fontName, Script script) {
    Library& lib = Lib();
    const std::string scriptFile = lib.files[ScriptName(script)];
    if (fontName.empty()) return scriptFile;
    const std::string name(fontName);
    // A named font covers Latin text; other scripts need their own font.
    if (script != Script::Latin) return scriptFile;
    // Registered names win over content fonts, and those over plain file paths. Script names are
    // keys here too, so a label may name its font "Thai".
    if (auto it = lib.files.find(name); it != lib.files.end()) return it->second;
    if (content::ContentPaths::IsValidResourcePath(name))
        for (const char* ext : {"ttf", "otf"}) {
            const std::string file = content::ContentPaths::FilePath(content::ContentPaths::Root(), name, ext);
            if (platform::Files::FileExists(file)) return file;
        }
    if ((name.ends_with(".ttf") || name.ends_with(".otf")) && platform::Files::FileExists(name)) return name;
    // The insert succeeds the first time a name is seen, which limits the warning to one.
    if (lib.warnedNames.insert(name).second)
        Log::Warning("Font '" + name + "' is not known; text measures with the default font");
    return scriptFile;
}

void FontLibrary::SetFontFile(std::string name, std::string path) {
    Library& lib = Lib();
    lib.files[std::move(name)] = std::move(path);
    // A file that failed before gets another try after a registration.
    lib.cache.clear();
    lib.failed.clear();
}

std::shared_ptr<const FontFace> FontLibrary::Get(const std::string& file, float pixelSize, bool bold, bool italic,
                                                 Script script) {
    Library& lib = Lib();
    if (!lib.Ready()) return nullptr;
    // Sizes from data are bounded: 1 to 2048 pixels (NaN: the smallest). The face takes no size below a
    // pixel, and a failed open marks the whole file failed: a label scaled towards nothing (a cell's pop-in)
    // would turn every text of the run into placeholders.
    const float clamped = pixelSize >= 1.f ? std::min(pixelSize, 2048.f) : 1.f;
    // 14.3 pixels become 57 quarters, that is 14.25 pixels. Rounding lets nearby sizes share one
    // face.
    const int quarters = static_cast<int>(std::lround(clamped * 4.f));
    const int style = (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
    const Library::Key key{file, quarters, style, static_cast<int>(script)};
    // Looked up before the failed set, so faces already open are still served after their file
    // fails at another size.
    if (auto it = lib.cache.find(key); it != lib.cache.end()) return it->second;
    if (lib.failed.count(file)) return nullptr;
    // A point is 1/72 inch: 56 quarters at 18 DPI measure 56 * 18 / 72 = 14 pixels.
    TTF_Font* font = TTF_OpenFontDPI(file.c_str(), quarters, kQuarterDpi, kQuarterDpi);
    if (!font) {
        lib.failed.insert(file);
        Log::Error("Font file '" + file + "' cannot be opened (" + TTF_GetError() +
                   "); install the fonts with scripts/setup-deps.sh");
        return nullptr;
    }
    TTF_SetFontStyle(font, style);
    TTF_SetFontScriptName(font, HarfBuzzScript(script));
    TTF_SetFontDirection(font, IsRightToLeft(script) ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontKerning(font, 1);
    if (lib.cache.size() >= 256) lib.cache.clear();  // sizes searched by best fit pile up otherwise
    // The constructor is private to this friend class, which rules out make_shared. The face
    // records the rounded size, not the requested one.
    auto face = std::shared_ptr<FontFace>(new FontFace(font, static_cast<float>(quarters) / 4.f));
    lib.cache.emplace(key, face);
    return face;
}

// Registered names stay; failed files may be tried again.
void FontLibrary::Clear() {
    Library& lib = Lib();
    lib.cache.clear();
    lib.failed.clear();
}

}  // namespace engine::ui
