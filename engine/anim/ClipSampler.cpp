/*
 * Evaluates an animation clip's curves at a playback time and writes the values onto an object
 * tree, and works out which clip events a stretch of playback crosses. Sampling runs in two
 * phases: Collect turns the curves into a flat list of Sampled values, then Apply writes that list
 * to transforms, components and active flags. Blend collects two lists and merges matching entries
 * before one shared Apply, so each blended property is written once with its final value. Event
 * lookup is separate and touches no object.
 */
#include "engine/anim/ClipSampler.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <string_view>

#include "engine/anim/IAnimatedProperties.h"
#include "engine/core/base/FrameHooks.h"
#include "engine/core/base/Log.h"
#include "engine/core/math/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine::anim {

namespace {

enum class Channel { Position, Rotation, Scale, Active, Other };

// One curve's value, ready to be written. `property` points into the clip's own curve, so the clip
// must outlive the list and keep its curves unchanged.
struct Sampled {
    scene::SceneObject* target;
    Channel channel;
    int axis;
    const std::string* property;
    float value;
};

// Properties no component on the target answered, reported once per run.
struct UnboundProperties {
    // Keyed by property name alone: once a name is reported, other objects lacking it stay silent.
    std::set<std::string> reported;
};

// Only a name whose first dot is followed by exactly one letter x to z can be a transform channel:
// "position.y" gives Position with axis 1, while "color.r" falls through to Other. `axis` means
// something only for the three transform channels.
Channel ChannelOf(const std::string& property, int& axis) {
    axis = -1;
    if (property == "active") return Channel::Active;
    const auto dot = property.find('.');
    if (dot == std::string::npos || dot + 2 != property.size()) return Channel::Other;
    const char a = property[dot + 1];
    if (a < 'x' || a > 'z') return Channel::Other;
    axis = a - 'x';
    const std::string_view group(property.data(), dot);
    if (group == "position") return Channel::Position;
    if (group == "rotation") return Channel::Rotation;
    if (group == "scale") return Channel::Scale;
    return Channel::Other;
}

void Collect(scene::SceneObject& root, const AnimationClip& clip, float time, AnimationWrapMode wrap,
             std::vector<Sampled>& out) {
    const float local = clip.LocalTime(time, wrap);
    for (const auto& c : clip.curves) {
        scene::SceneObject* target = c.path.empty() ? &root : root.Find(c.path);
        // A path that finds no object, or a curve without keys, yields no entry, so that property
        // keeps its present value.
        if (!target || c.curve.Keys().empty()) continue;
        int axis = -1;
        const Channel channel = ChannelOf(c.property, axis);
        out.push_back({target, channel, axis, &c.property, c.curve.Evaluate(local)});
    }
}

bool SameSlot(const Sampled& a, const Sampled& b) {
    return a.target == b.target && *a.property == *b.property;
}

void ApplyOther(const Sampled& s) {
    // Components are asked in order and the first to accept the value ends the search, so a
    // property reaches one component at most.
    for (scene::Component* c : s.target->Components())
        if (auto* p = dynamic_cast<IAnimatedProperties*>(c))
            if (p->SetAnimatedProperty(*s.property, s.value)) return;
    if (Systems::Get<UnboundProperties>().reported.insert(*s.property).second)
        Log::Warning("Animation property '" + *s.property + "' on '" + s.target->Name() +
                     "' has no component that drives it.");
}

void Apply(std::vector<Sampled>& values) {
    // Transform channels of one target are written together, so that a clip keying only x keeps y and z.
    std::vector<scene::SceneObject*> done;
    for (size_t i = 0; i < values.size(); ++i) {
        const Sampled& s = values[i];
        if (s.channel == Channel::Other) {
            ApplyOther(s);
            continue;
        }
        if (s.channel == Channel::Active) continue;
        // The first transform entry of a target handles all its later ones too, so the rest are
        // skipped here. Scanning from `i` is enough, because an earlier entry would already have
        // put the target in `done`.
        if (std::find(done.begin(), done.end(), s.target) != done.end()) continue;
        done.push_back(s.target);
        scene::Transform& t = s.target->GetTransform();
        Vector3 pos = t.LocalPosition(), euler{}, scale = t.LocalScale();
        bool hasPos = false, hasRot = false, hasScale = false;
        for (size_t j = i; j < values.size(); ++j) {
            const Sampled& v = values[j];
            if (v.target != s.target) continue;
            if (v.channel == Channel::Position) {
                pos[v.axis] = v.value;
                hasPos = true;
            } else if (v.channel == Channel::Rotation) {
                // Euler angles are read only when a rotation is keyed, and once, so unkeyed axes
                // keep their current angle; the keyed axes are filled in afterwards.
                if (!hasRot) euler = t.LocalEulerAngles();
                hasRot = true;
            } else if (v.channel == Channel::Scale) {
                scale[v.axis] = v.value;
                hasScale = true;
            }
        }
        if (hasRot)
            for (size_t j = i; j < values.size(); ++j)
                if (values[j].target == s.target && values[j].channel == Channel::Rotation)
                    euler[values[j].axis] = values[j].value;
        if (hasPos) t.SetLocalPosition(pos);
        if (hasRot) t.SetLocalEulerAngles(euler);
        if (hasScale) t.SetLocalScale(scale);
    }
    // Activity last: deactivating an object may stop what the other channels drive.
    for (const Sampled& s : values)
        if (s.channel == Channel::Active) {
            const bool active = s.value > 0.5f;
            // SetActive is called only on a real change, so a clip holding the same value does not
            // repeat it each frame.
            if (s.target->ActiveSelf() != active) s.target->SetActive(active);
        }
}

}  // namespace

void ClipSampler::Sample(scene::SceneObject& root, const AnimationClip& clip, float time, AnimationWrapMode wrap) {
    std::vector<Sampled> values;
    Collect(root, clip, time, wrap, values);
    Apply(values);
}

void ClipSampler::Blend(scene::SceneObject& root, const AnimationClip* from, float fromTime, const AnimationClip* to,
                        float toTime, float weight) {
    weight = Mathf::Clamp01(weight);
    std::vector<Sampled> a, b;
    if (from) Collect(root, *from, fromTime, from->wrapMode, a);
    if (to) Collect(root, *to, toTime, to->wrapMode, b);
    for (Sampled& s : a) {
        // Slots are matched by property text, not by pointer, since the two names live in
        // different clips.
        auto match = std::find_if(b.begin(), b.end(), [&](const Sampled& o) { return SameSlot(s, o); });
        if (match == b.end()) continue;
        if (s.channel == Channel::Active)
            s.value = weight < 0.5f ? s.value : match->value;
        else if (s.channel == Channel::Rotation)
            s.value = Mathf::LerpAngle(s.value, match->value, weight);
        else
            s.value = Mathf::Lerp(s.value, match->value, weight);
        // A null target also keeps the entry from matching again and from being appended below,
        // where only properties keyed solely by `to` remain.
        match->target = nullptr;  // merged
    }
    for (const Sampled& s : b)
        if (s.target) a.push_back(s);
    Apply(a);
}

// The returned pointers refer into `clip.events` and hold only while that list is unchanged.
std::vector<const AnimationEvent*> ClipSampler::EventsBetween(const AnimationClip& clip, float start, float end,
                                                              bool includeStart, AnimationWrapMode wrap) {
    std::vector<const AnimationEvent*> out;
    // Written as a negation so that NaN fails too; a backwards stretch yields no events.
    if (clip.events.empty() || !(end >= start) || !std::isfinite(start) || !std::isfinite(end)) return out;
    // The start is normally excluded and the end included, so back-to-back stretches such as 0 to
    // 1 and 1 to 2 fire an event at 1 once.
    auto inside = [&](float t) { return includeStart ? (t >= start && t <= end) : (t > start && t <= end); };
    const float length = clip.Length();
    if (!AnimationClip::IsLoopingMode(wrap) || length <= 0.f) {
        for (const auto& e : clip.events)
            if (inside(e.time)) out.push_back(&e);
        return out;
    }
    const bool pingPong = wrap == AnimationWrapMode::PingPong;
    // A ping-pong cycle is there and back. With length 2 the cycle is 4, and an event at 0.5 is
    // passed at 0.5 and again at 3.5.
    const float cycle = pingPong ? 2.f * length : length;
    constexpr float kMaxCycles = 1000.f;  // a huge step fires the last cycles only
    if ((end - start) / cycle > kMaxCycles) start = end - kMaxCycles * cycle;
    std::vector<std::pair<float, const AnimationEvent*>> hits;
    const long first = static_cast<long>(std::floor(start / cycle));
    const long last = static_cast<long>(std::floor(end / cycle));
    // Each cycle the stretch touches is tried. For a looping clip of length 2 going from 1.5 to
    // 4.5, cycles 0 to 2 are visited and an event at 0.5 hits at 2.5 and 4.5.
    for (long k = first; k <= last; ++k) {
        const float base = static_cast<float>(k) * cycle;
        for (const auto& e : clip.events) {
            if (e.time < 0.f || e.time > length) continue;
            if (inside(base + e.time)) hits.emplace_back(base + e.time, &e);
            // Running back through the clip passes every event a second time, ends excepted.
            if (pingPong && e.time > 0.f && e.time < length && inside(base + cycle - e.time))
                hits.emplace_back(base + cycle - e.time, &e);
        }
    }
    // Hits are gathered event by event, so return passes can be out of time order; the stable sort
    // keeps simultaneous events in clip order.
    std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& h : hits) out.push_back(h.second);
    return out;
}

}  // namespace engine::anim
