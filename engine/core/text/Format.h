#pragma once
// The composite formatter: Format("{0}/{1:D2}", a, b). A format item is {index[,alignment][:format]};
// "{{" and "}}" are literal braces. Numbers take the specifiers of NumberFormat.h, bool writes "True"/"False",
// strings ignore the format part, and any type with a ToString(std::string_view) or ToString() member
// (or a ToString(value) found next to it) is written through that. A malformed format string or an index
// without an argument throws engine::FormatException.
// Format uses the invariant culture; FormatDisplay the display culture (text shown to the player).
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/text/NumberCulture.h"

namespace engine {

template <class T>
concept FormatIntegral = std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>;
template <class T>
concept FormatEnum = std::is_enum_v<T>;
template <class T>
concept FormatObject = std::is_class_v<T> && !std::is_convertible_v<const T&, std::string_view>;

namespace detail {
template <class T>
concept HasFreeToString = requires(const T& v) {
    { ToString(v) } -> std::convertible_to<std::string>;
};

// Writes a class-type argument through its ToString(format), ToString() or a ToString(value) found next to it.
template <class T>
std::string WriteObject(const void* p, std::string_view format) {
    const T& v = *static_cast<const T*>(p);
    if constexpr (requires {
                      { v.ToString(format) } -> std::convertible_to<std::string>;
                  }) {
        return v.ToString(format);
    } else if constexpr (requires {
                             { v.ToString() } -> std::convertible_to<std::string>;
                         }) {
        return v.ToString();
    } else {
        static_assert(HasFreeToString<T>, "Format: this type has no ToString");
        return ToString(v);
    }
}
}  // namespace detail

// One argument of a composite format, viewed without copying. Lives only for the Format call.
class FormatArg {
public:
    template <FormatIntegral T>
    FormatArg(T v) : bits_(static_cast<int>(sizeof(T) * 8)) {
        if constexpr (std::is_signed_v<T>) {
            kind_ = Kind::Signed;
            signed_ = v;
        } else {
            kind_ = Kind::Unsigned;
            unsigned_ = v;
        }
    }
    FormatArg(bool v) : kind_(Kind::Bool), bool_(v) {}
    FormatArg(char v) : kind_(Kind::Char), char_(v) {}
    FormatArg(float v) : kind_(Kind::Float), float_(v) {}
    FormatArg(double v) : kind_(Kind::Double), double_(v) {}
    FormatArg(const char* v) : kind_(Kind::Text), text_(v ? std::string_view(v) : std::string_view()) {}
    FormatArg(std::string_view v) : kind_(Kind::Text), text_(v) {}
    FormatArg(const std::string& v) : kind_(Kind::Text), text_(v) {}
    FormatArg(std::nullptr_t) : kind_(Kind::Text) {}

    // An enum writes its name when a ToString(value) is declared next to it, else its number.
    template <FormatEnum T>
    FormatArg(const T& v) : FormatArg(static_cast<std::underlying_type_t<T>>(v)) {
        if constexpr (detail::HasFreeToString<T>) {
            kind_ = Kind::Object;
            object_ = {&v, &detail::WriteObject<T>};
        }
    }

    template <FormatObject T>
    FormatArg(const T& v) : kind_(Kind::Object), object_{&v, &detail::WriteObject<T>} {}

    // Writes the argument with a format part (empty when the item has none).
    std::string ToString(std::string_view format, const NumberCulture& culture) const;

private:
    enum class Kind { Signed, Unsigned, Bool, Char, Float, Double, Text, Object };
    struct ObjectRef {
        const void* value;
        std::string (*write)(const void*, std::string_view);
    };

    Kind kind_;
    int bits_ = 0;
    union {
        int64_t signed_;
        uint64_t unsigned_;
        bool bool_;
        char char_;
        float float_;
        double double_;
        ObjectRef object_;
    };
    std::string_view text_;
};

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args, const NumberCulture& culture);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg(nullptr)};
    return FormatArgs(format, std::span<const FormatArg>(list, sizeof...(Args)), NumberCulture::Invariant());
}

template <class... Args>
std::string FormatDisplay(std::string_view format, const Args&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg(nullptr)};
    const NumberCulture culture = NumberCulture::Display();
    return FormatArgs(format, std::span<const FormatArg>(list, sizeof...(Args)), culture);
}

}  // namespace engine
