#pragma once
// Shared by the fuzz targets: the input as text, and a quiet engine log (bad input is logged by
// design; only crashes, sanitizer reports and escaping non-standard exceptions are findings).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/base/Log.h"

namespace fuzz {

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz
