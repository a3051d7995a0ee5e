/*
 * Holds one process-wide display culture beside a constant default one. The display value is a
 * function-local static reached under a mutex, and readers receive a copy that a later SetDisplay
 * cannot change.
 */
#include "engine/core/text/NumberCulture.h"

#include <mutex>

namespace engine {

namespace {
std::mutex& DisplayMutex() {
    static std::mutex m;
    return m;
}
NumberCulture& DisplayStorage() {
    static NumberCulture c;
    return c;
}
}  // namespace

const NumberCulture& NumberCulture::Invariant() {
    static const NumberCulture c;
    return c;
}

NumberCulture NumberCulture::Display() {
    std::lock_guard lock(DisplayMutex());
    return DisplayStorage();
}

void NumberCulture::SetDisplay(NumberCulture culture) {
    std::lock_guard lock(DisplayMutex());
    DisplayStorage() = std::move(culture);
}

void NumberCulture::ResetDisplay() {
    SetDisplay(NumberCulture{});
}

}  // namespace engine
