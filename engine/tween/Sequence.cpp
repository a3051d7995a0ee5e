/*
 * Forwards the building calls of a Sequence handle to the SequenceCore behind it, which keeps the
 * timeline. Each call locks the handle for the length of its if statement, so the core can't be
 * freed midway, and returns the handle for chaining. On an inactive handle the call does nothing.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/detail/SequenceCore.h"

namespace engine::tween {
namespace {

// Yields null both for an empty pointer and for a core that is not a sequence, so one test in the
// callers covers both.
detail::SequenceCore* Core(const std::shared_ptr<detail::TweenCore>& t) {
    return dynamic_cast<detail::SequenceCore*>(t.get());
}

}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
    if (auto t = Live(); auto* s = Core(t)) s->Append(tween.Core());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (auto t = Live(); auto* s = Core(t)) s->Join(tween.Core());
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
    if (auto t = Live(); auto* s = Core(t)) s->Insert(at, tween.Core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto t = Live(); auto* s = Core(t)) s->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto t = Live(); auto* s = Core(t)) s->PrependInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (auto t = Live(); auto* s = Core(t)) s->AppendCallback(std::move(fn));
    return *this;
}

Sequence& Sequence::PrependCallback(std::function<void()> fn) {
    if (auto t = Live(); auto* s = Core(t)) s->PrependCallback(std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    if (auto t = Live(); auto* s = Core(t)) s->InsertCallback(at, std::move(fn));
    return *this;
}

}  // namespace engine::tween
