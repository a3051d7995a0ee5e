#pragma once
// A 128-bit globally unique identifier. NewGuid() makes a random (version 4) one; the text forms are
// "D" (lower-case "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx", the default), "N" (32 digits), "B" ({D}) and
// "P" ((D)). Ordering follows the text form, and the 32-bit hash is stable across runs.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Guid {
public:
    // The empty GUID (all zero).
    constexpr Guid() = default;
    // From the 16 bytes in text order (the first byte is the first two hex digits).
    explicit constexpr Guid(const std::array<std::uint8_t, 16>& bytes) : bytes_(bytes) {}

    static constexpr Guid Empty() { return {}; }
    static Guid NewGuid();

    // Reads the "D", "N", "B" or "P" form (hex digits of either case, surrounding spaces allowed).
    // Parse throws FormatException on anything else; TryParse answers false and leaves `result` empty.
    static Guid Parse(std::string_view text);
    static bool TryParse(std::string_view text, Guid& result);
    // Reads exactly one form: format is "D", "N", "B" or "P" (either case).
    static Guid ParseExact(std::string_view text, std::string_view format);

    // "D" by default; "N", "B", "P" otherwise (either case). Throws FormatException for other formats.
    std::string ToString(std::string_view format = "D") const;
    // The XOR of the four 32-bit words of the identifier, the same on every run and machine.
    std::int32_t GetHashCode() const;
    const std::array<std::uint8_t, 16>& Bytes() const { return bytes_; }
    bool IsEmpty() const { return *this == Empty(); }

    constexpr bool operator==(const Guid&) const = default;
    constexpr auto operator<=>(const Guid&) const = default;

private:
    std::array<std::uint8_t, 16> bytes_{};
};

}  // namespace engine

template <>
struct std::hash<engine::Guid> {
    std::size_t operator()(const engine::Guid& guid) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(guid.GetHashCode()));
    }
};
