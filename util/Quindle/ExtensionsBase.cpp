/*
 * Gives the rest of the framework stateless helpers; what does persist is a pair of per-frame time
 * caches fetched from engine::Systems. The service calls look a kind up in StaticContainer and
 * forward to it, doing nothing when no service answers. The text, language and time helpers
 * compute from their arguments. The typed reads share private steps: Find fetches a map entry and
 * logs a miss, TypeNameOf words the warning of Extract, and IsRelated picks the parameters that
 * Get counts.
 */
#include "util/Quindle/ExtensionsBase.h"

#include <cstdio>
#include <utility>

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/FrameHooks.h"
#include "engine/core/base/Time.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/text/NumberParse.h"
#include "engine/core/text/Strings.h"
#include "engine/core/text/Unicode.h"
#include "engine/scene/Transform.h"
#include "util/Extensions/ColorExtension.h"

namespace Quindle {

using engine::platform::SystemLanguage;

namespace {

// Read both ways, by ToSmall from language to code and by ToLanguage from code to language. The
// first match wins, so a repeated language or code would hide the later row. Catalan and Unknown
// stand in for the regional codes ES-LATAM and PT-BR.
constexpr std::pair<SystemLanguage, const char*> kCodes[] = {
    {SystemLanguage::Catalan, "ES-LATAM"},
    {SystemLanguage::English, "EN"},
    {SystemLanguage::French, "FR"},
    {SystemLanguage::German, "DE"},
    {SystemLanguage::Italian, "IT"},
    {SystemLanguage::Japanese, "JA"},
    {SystemLanguage::Korean, "KO"},
    {SystemLanguage::Portuguese, "PT-EU"},
    {SystemLanguage::Russian, "RU"},
    {SystemLanguage::Spanish, "ES-EU"},
    {SystemLanguage::Thai, "TH"},
    {SystemLanguage::Turkish, "TR"},
    {SystemLanguage::ChineseSimplified, "ZN"},
    {SystemLanguage::Unknown, "PT-BR"},
};

// Hindi must stay the highest language value: numbers from 0 up to it are treated as having a
// name, and ToLanguage tries no others.
constexpr int kLanguageCount = static_cast<int>(SystemLanguage::Hindi) + 1;

// The value computed last and the frame it belongs to.
template <class Key>
struct FrameCache {
    // -1 marks an empty cache, as it matches no real frame number.
    std::int64_t frame = -1;
    Key key{};
    double value = 0.0;
};

// Per run, like the rest of the kit's state: a fresh world starts with empty caches.
struct TimeCaches {
    FrameCache<std::int64_t> timestamp;
    FrameCache<int> current;
};

}  // namespace

// Tests both conditions because a destroyed service can still be registered, and then reports
// IsEmpty.
bool ExtensionsBase::Exists(Quindle::StaticType kind) {
    const IStatic* service = StaticContainer::Get(kind);
    return service && !service->IsEmpty();
}

// With no live service the subscriber is dropped silently and not queued, so subscribe after the
// service has registered.
void ExtensionsBase::AddSubscriber(Quindle::StaticType kind, ISubscriber* subscriber) {
    if (Exists(kind)) StaticContainer::Get(kind)->AddSubscriber(subscriber);
}

void ExtensionsBase::RemoveSubscriber(Quindle::StaticType kind, ISubscriber* subscriber) {
    if (Exists(kind)) StaticContainer::Get(kind)->RemoveSubscriber(subscriber);
}

void ExtensionsBase::Reaction(Quindle::StaticType kind, Message message, const Parameters& parameters) {
    if (Exists(kind)) StaticContainer::Get(kind)->Reaction(message, parameters);
}

// Checks just for a registered service, not for IsEmpty, so unlike Reaction it also reaches one
// that reports itself empty.
void ExtensionsBase::Event(Quindle::StaticType kind, Message message, const Parameters& parameters) {
    if (IStatic* service = StaticContainer::Get(kind)) service->Event(message, parameters);
}

// Collects the pieces by parameter first, so the nesting doesn't depend on their order in the
// format. "Hi" with "style:b,i;color:red" gives <i><b><color=red>Hi</color></b></i>. Pieces
// without a colon or with an unknown name are ignored; names are not trimmed, so " size" is
// unknown too.
std::string ExtensionsBase::FormatString(std::string_view text, std::string_view format) {
    std::map<TextParameter, std::string> parameters;
    for (const std::string& piece : engine::Split(format, ';')) {
        // Splits at the first colon, so a value may itself contain colons.
        const size_t colon = piece.find(':');
        if (colon == std::string::npos) continue;
        const std::string name = engine::ToLowerInvariant(piece.substr(0, colon));
        const std::string value = piece.substr(colon + 1);
        TextParameter parameter;
        if (name == "color")
            parameter = TextParameter::Color;
        else if (name == "size")
            parameter = TextParameter::Size;
        else if (name == "style")
            parameter = TextParameter::Style;
        else
            continue;
        // A repeated name, in whatever case, throws instead of overriding the earlier value.
        if (!parameters.emplace(parameter, value).second)
            throw engine::ArgumentException("An item with the same key has already been added. Key: " + name);
    }
    std::string out(text);
    if (auto it = parameters.find(TextParameter::Color); it != parameters.end())
        out = "<color=" + it->second + ">" + out + "</color>";
    if (auto it = parameters.find(TextParameter::Size); it != parameters.end())
        out = "<size=" + it->second + ">" + out + "</size>";
    if (auto it = parameters.find(TextParameter::Style); it != parameters.end())
        for (const std::string& style : engine::Split(it->second, ','))
            out = "<" + style + ">" + out + "</" + style + ">";
    return out;
}

std::string ExtensionsBase::Color(std::string_view text, const engine::Color& color) {
    return Color(text, ColorExtension::ToHex(color));
}

std::string ExtensionsBase::Color(std::string_view text, std::string_view color) {
    return "<color=" + std::string(color) + ">" + std::string(text) + "</color>";
}

// A language without a table row gives its lower-case name, which ToLanguage accepts back. A
// number outside the named range gives its digits, which ToLanguage turns into Afrikaans.
std::string ExtensionsBase::ToSmall(SystemLanguage language) {
    for (const auto& [value, code] : kCodes)
        if (value == language) return code;
    const int number = static_cast<int>(language);
    if (number < 0 || number >= kLanguageCount) return std::to_string(number);
    return engine::ToLowerInvariant(engine::platform::ToString(language));
}

SystemLanguage ExtensionsBase::ToLanguage(const std::string* code) {
    if (!code) return SystemLanguage::Afrikaans;
    // Codes are tried before names, so a code wins if a language name ever equals it.
    for (const auto& [value, small] : kCodes)
        if (*code == small) return value;
    for (int i = 0; i < kLanguageCount; ++i) {
        const auto language = static_cast<SystemLanguage>(i);
        if (engine::EqualsIgnoreCase(*code, engine::platform::ToString(language))) return language;
    }
    return SystemLanguage::Afrikaans;
}

engine::DateTime ExtensionsBase::ToDateTime(double seconds) {
    // The cast cuts off any fraction of a tick, toward zero.
    const auto ticks = static_cast<std::int64_t>(seconds * static_cast<double>(engine::TimeSpan::TicksPerSecond));
    return engine::DateTime::UnixEpoch().AddTicks(ticks).ToLocalTime();
}

engine::DateTime ExtensionsBase::ToDateTime(std::int64_t seconds) {
    // Multiplies in integers, so whole seconds don't pass through double rounding.
    return engine::DateTime::UnixEpoch().AddTicks(seconds * engine::TimeSpan::TicksPerSecond).ToLocalTime();
}

double ExtensionsBase::GetTimestamp(const engine::DateTime& date) {
    // Keyed by the instant (UTC ticks), not the date's own ticks: a local date with the ticks of a UTC
    // one is another instant.
    FrameCache<std::int64_t>& cache = engine::Systems::Get<TimeCaches>().timestamp;
    const std::int64_t frame = engine::Time::FrameCount();
    // Only a Local date is converted; a date of any other kind is taken as UTC already.
    const engine::DateTime utc = date.Kind() == engine::DateTimeKind::Local ? date.ToUniversalTime() : date;
    // There is a single entry, so asking for two dates in turn within a frame recomputes each
    // time.
    if (cache.frame == frame && cache.key == utc.Ticks()) return cache.value;
    cache = {frame, utc.Ticks(), (utc - engine::DateTime::UnixEpoch()).TotalSeconds()};
    return cache.value;
}

// The value stays fixed for the whole frame, so two calls in one frame can't measure the time
// between them. The key is unused and left at 0.
double ExtensionsBase::CurrentTime() {
    FrameCache<int>& cache = engine::Systems::Get<TimeCaches>().current;
    const std::int64_t frame = engine::Time::FrameCount();
    if (cache.frame == frame) return cache.value;
    cache = {frame, 0, (engine::DateTime::UtcNow() - engine::DateTime::UnixEpoch()).TotalSeconds()};
    return cache.value;
}

std::string ExtensionsBase::GetTimeString(const engine::DateTime& date) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", date.Hour(), date.Minute(), date.Second());
    return buffer;
}

void ExtensionsBase::SetGlobalScale(engine::scene::Transform& transform, const engine::Vector3& scale) {
    SetGlobalScale(transform, scale, engine::Vector3::One());
}

void ExtensionsBase::SetGlobalScale(engine::scene::Transform& transform, const engine::Vector3& scale,
                                    const engine::Vector3& globalScale) {
    // Column i shows what one world unit along axis i measures in local space. The matrix is read
    // before the write below, so the transform's present local scale counts in it.
    engine::Matrix4x4 m = transform.WorldToLocalMatrix();
    const engine::Vector3 axes[3] = {engine::Vector3::Right(), engine::Vector3::Up(), engine::Vector3::Forward()};
    for (int i = 0; i < 3; ++i) {
        const engine::Vector4 column = m.GetColumn(i);
        // For an unrotated transform of world scale 2 the length is 0.5, so a scale of 3 with a
        // globalScale of 1 becomes a local scale of 1.5.
        const float length = engine::Vector3(column.x, column.y, column.z).Magnitude() * globalScale[i];
        const engine::Vector3 axis = axes[i] * length;
        // Putting the length back on the plain axis drops the rotation and leaves a diagonal
        // matrix.
        m.SetColumn(i, engine::Vector4(axis.x, axis.y, axis.z, 0.f));
    }
    // Clears the translation; otherwise MultiplyPoint would add the transform's position to the
    // scale.
    m.SetColumn(3, engine::Vector4(0.f, 0.f, 0.f, 1.f));
    transform.SetLocalScale(m.MultiplyPoint(scale));
}

// The result points into the map and lasts as long as that entry does. The flag changes the log
// level for a null map; a missing key is a warning either way.
const std::any* ExtensionsBase::Find(const ObjectMap* map, const std::string& key, bool missingMapIsError) {
    if (!map) {
        const std::string message = "Dictionary is null! '" + key + "'";
        missingMapIsError ? engine::Log::Error(message) : engine::Log::Warning(message);
        return nullptr;
    }
    auto it = map->find(key);
    if (it == map->end()) {
        engine::Log::Warning("Key was not found '" + key + "'");
        return nullptr;
    }
    return &it->second;
}

// Tries each number type because any_cast needs the exact stored type. Text that doesn't parse and
// values of other types give 0 without a log, so 0 can't be told from a failure.
double ExtensionsBase::ExtractNumber(const ObjectMap* map, const std::string& key) {
    const std::any* value = Find(map, key, true);
    if (!value) return 0.0;
    if (const std::string* text = std::any_cast<std::string>(value)) {
        double parsed = 0.0;
        return engine::TryParseDouble(*text, parsed) ? parsed : 0.0;
    }
    if (const auto* i = std::any_cast<std::int32_t>(value)) return *i;
    if (const auto* l = std::any_cast<std::int64_t>(value)) return static_cast<double>(*l);
    if (const auto* d = std::any_cast<double>(value)) return *d;
    if (const auto* f = std::any_cast<float>(value)) return *f;
    return 0.0;
}

// Prefers the type an object reports, then the registered name, and falls back to the compiler's
// own type name.
std::string ExtensionsBase::TypeNameOf(const std::any& value) {
    if (!value.has_value()) return "null";
    if (const auto* object = std::any_cast<engine::ObjectPtr>(&value)) return object->Type().DisplayName();
    if (engine::TypeId type = engine::TypeRegistry::FindByNative(value.type())) return type.DisplayName();
    return value.type().name();
}

bool ExtensionsBase::IsRelated(const std::any& value, engine::TypeId type) {
    engine::TypeId held;
    if (const auto* object = std::any_cast<engine::ObjectPtr>(&value))
        held = object->Type();
    else
        held = engine::TypeRegistry::FindByNative(value.type());
    if (!held) return false;
    // Accepts either direction, so a value held as a base type matches a request for a derived
    // one. Such a match counts toward the index in Get even if the cast then throws and Get
    // returns T{}.
    return engine::TypeRegistry::IsAssignable(held, type) || engine::TypeRegistry::IsAssignable(type, held);
}

}  // namespace Quindle
