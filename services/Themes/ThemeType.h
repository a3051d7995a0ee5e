/*
 * Numbers the themes and registers a name for each number, which lets a theme serve as a
 * dictionary key in the themes asset.
 */
#pragma once
// The visual themes of the rooms.
#include "engine/core/meta/TypeRegistry.h"

namespace Vexo::Services {

// Only None has a written value and the rest count up from it, so First is 1 and Eighteenth is 18;
// inserting a theme in the middle shifts every later number.
enum class ThemeType {
    None = 0,
    First,
    Second,
    Third,
    Fourth,
    Fifth,
    Sixth,
    Seventh,
    Eighth,
    Ninth,
    Tenth,
    Eleventh,
    Twelfth,
    Thirteenth,
    Fourteenth,
    Fifteenth,
    Sixteenth,
    Seventeenth,
    Eighteenth,
};

// The names are listed by hand, so a new theme needs its own Value entry here.
ENGINE_REGISTER_TYPE_INLINE(ThemeType) {
    using enum ThemeType;
    r.Name("Vexo.Services.ThemeType");
    r.Value("None", None).Value("First", First).Value("Second", Second).Value("Third", Third).Value("Fourth", Fourth);
    r.Value("Fifth", Fifth)
        .Value("Sixth", Sixth)
        .Value("Seventh", Seventh)
        .Value("Eighth", Eighth)
        .Value("Ninth", Ninth);
    r.Value("Tenth", Tenth).Value("Eleventh", Eleventh).Value("Twelfth", Twelfth).Value("Thirteenth", Thirteenth);
    r.Value("Fourteenth", Fourteenth).Value("Fifteenth", Fifteenth).Value("Sixteenth", Sixteenth);
    r.Value("Seventeenth", Seventeenth).Value("Eighteenth", Eighteenth);
}

}  // namespace Vexo::Services
