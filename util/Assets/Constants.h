/*
 * Gives the colour and placeholder texts one spelling each, as compile-time views that need no
 * set-up at program start.
 */
#pragma once
// Text colour tags ("^C" + RRGGBBAA) and localization placeholders shared by older texts.
#include <string_view>

namespace Modules::General::HelperClasses {

struct Constants {
    // The last two digits are the alpha: FF is opaque and AA is 170 of 255, about two thirds. GRAY
    // and LIGHT_GRAY_SECOND_VERSION share the colour 666666 and differ only there, as do BLUE and
    // LIGHT_BLUE_SECOND_VERSION with 0EB0EA.
    struct TextColorTags {
        static constexpr std::string_view GRAY = "^C666666FF";
        static constexpr std::string_view GREEN = "^C64B804FF";
        static constexpr std::string_view BLUE = "^C0EB0EAFF";
        static constexpr std::string_view YELLOW = "^CFFFF00FF";
        static constexpr std::string_view LIGHT_GRAY = "^CBBBBBBFF";
        static constexpr std::string_view LIGHT_GREEN = "^C439A04AA";
        static constexpr std::string_view LIGHT_GRAY_SECOND_VERSION = "^C666666AA";
        static constexpr std::string_view LIGHT_BLUE_SECOND_VERSION = "^C0EB0EAAA";
        static constexpr std::string_view PERKS_DESK_GRAY = "^C5778A6FF";
        static constexpr std::string_view WHITE = "^CFFFFFFFF";
    };
    // Each placeholder is one whole token, percent signs included; after a change of spelling
    // here, texts that hold the old one no longer match.
    struct LocalizationTags {
        static constexpr std::string_view LINE = "%tag_line%";
        static constexpr std::string_view COMMA = "%tag_comma%";
        static constexpr std::string_view USER = "%tag_user%";
        static constexpr std::string_view TARGET = "%tag_target%";
        static constexpr std::string_view TYPE = "%tag_type%";
        static constexpr std::string_view KEY = "%tag_key%";
        static constexpr std::string_view NUMBER = "%tag_number%";
        static constexpr std::string_view START_COLOR = "%tag_start_color%";
        static constexpr std::string_view END_COLOR = "%tag_end_color%";
    };
};

}  // namespace Modules::General::HelperClasses
