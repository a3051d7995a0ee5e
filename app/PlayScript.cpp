/*
 * Plays a text script of player actions against the running game. Parse turns the lines into
 * commands, and Step, called once per frame with the current time, carries the current command
 * forward and queues pointer events that Poll hands to the input system. Objects are found by name
 * among the active ones, and a touch is first checked against what really lies on top at that
 * point. The command index, its start time and its phase persist between steps, so a command can
 * span many frames. A failed command is logged with its script line.
 */
#include "app/PlayScript.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/widgets/Selectable.h"
#include "level/Game/GameManager.h"
#include "level/Input/InputManager.h"

namespace app {

namespace {

constexpr double kDefaultWait = 20.0;
constexpr double kDefaultDrag = 0.5;
// How long a waited-for object must stay the same live object; longer than a screen fade's cover.
constexpr double kWaitSettle = 0.5;

// Searches depth first, parent before children, so with duplicate names the first one in hierarchy
// order wins. An inactive object ends the search of its whole branch.
engine::scene::SceneObject* FindIn(engine::scene::Transform& t, const std::string& name) {
    engine::scene::SceneObject& o = t.GetSceneObject();
    // An object on its way out (destroyed this frame, or under one) is no longer there for the player.
    if (!o.ActiveInHierarchy() || o.IsDestroying()) return nullptr;
    // A template's copy may carry the copy suffix.
    if (o.Name() == name || o.Name() == name + "(Clone)") return &o;
    for (size_t i = 0; i < t.ChildCount(); ++i)
        if (auto* found = FindIn(t.Child(i), name)) return found;
    return nullptr;
}

// The active objects' names down to `depth`, for a failed wait's log.
void ListActive(engine::scene::Transform& t, int depth, std::string& out) {
    engine::scene::SceneObject& o = t.GetSceneObject();
    if (!o.ActiveInHierarchy()) return;
    // The name is written before the depth test, so depth 0 still lists the object itself but none
    // of its children.
    out += " " + o.Name();
    if (depth == 0) return;
    for (size_t i = 0; i < t.ChildCount(); ++i) ListActive(t.Child(i), depth - 1, out);
}

// Walks up the parents; the object counts as inside itself, and null is inside nothing.
bool IsInside(const engine::scene::SceneObject* object, const engine::scene::SceneObject& root) {
    for (; object; object = object->Parent())
        if (object == &root) return true;
    return false;
}

}  // namespace

// Returns no value when the touch would arrive, otherwise the reason for Step to log. It sends no
// event, only a raycast at the point.
std::optional<std::string> PlayScript::WhyUntouchable(engine::scene::SceneObject& object, const engine::Vector2& at) {
    engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
    if (!events) return std::string("no event system takes touches");
    engine::ui::PointerEventData probe;
    probe.position = at;
    std::vector<engine::ui::RaycastResult> hits;
    events->RaycastAll(probe, hits);
    // Only the front hit matters, since whatever is on top takes the touch.
    engine::scene::SceneObject* top = hits.empty() ? nullptr : hits.front().gameObject.Get();
    const bool isUi = dynamic_cast<engine::ui::RectTransform*>(&object.GetTransform()) != nullptr;
    if (isUi) {
        if (!top) return std::string("nothing takes a touch there");
        // A hit on a child counts as a hit on the object: touching the label inside a button is
        // touching the button.
        if (!IsInside(top, object)) return "\"" + top->Name() + "\" lies over it";
        if (auto* selectable = object.GetComponent<engine::ui::Selectable>();
            selectable && !selectable->IsInteractable())
            return std::string("it is not interactable");
        return std::nullopt;
    }
    // A scene object is touched through the level's full-screen input receiver, under every screen.
    if (!top) return std::string("nothing takes a touch there (the level's input is off)");
    if (!top->GetComponent<Sprocklet::Input::InputManager>()) return "\"" + top->Name() + "\" lies over it";
    return std::nullopt;
}

std::shared_ptr<PlayScript> PlayScript::Load(const std::string& path, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        if (error) *error = "cannot read play script " + path;
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), error);
}

// One bad line rejects the whole script with a null result, so a script never runs in part. Words
// left over after a command's arguments are ignored.
std::shared_ptr<PlayScript> PlayScript::Parse(const std::string& text, std::string* error) {
    auto script = std::make_shared<PlayScript>();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Counts blank and comment lines too, so the number in a message matches the text file.
        ++number;
        // A comment may follow a command on the same line; the cut also shortens the line quoted
        // in the error message.
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string verb;
        if (!(words >> verb)) continue;
        Command c;
        c.line = number;
        bool ok = true;
        if (verb == "wait") {
            c.kind = Command::Kind::Wait;
            ok = static_cast<bool>(words >> c.name);
            // A missing or unreadable time falls back to the default, so "wait Menu" allows 20
            // seconds.
            if (!(words >> c.seconds)) c.seconds = kDefaultWait;
        } else if (verb == "tap") {
            c.kind = Command::Kind::Tap;
            ok = static_cast<bool>(words >> c.name);
        } else if (verb == "drag") {
            c.kind = Command::Kind::Drag;
            std::string second;
            ok = static_cast<bool>(words >> c.name >> second);
            if (ok) {
                // A number is the offset's x; anything else names the object the drag ends on.
                std::istringstream number(second);
                // The eof test demands that the whole word is a number: "120" is an x offset and
                // needs a y after it, while "12abc" reads 12 but stops early and becomes a target
                // name. An object whose name is a plain number therefore cannot be a drag target.
                if (number >> c.x && number.eof())
                    ok = static_cast<bool>(words >> c.y);
                else
                    c.target = second;
            }
            if (!(words >> c.seconds)) c.seconds = kDefaultDrag;
        } else if (verb == "sleep") {
            c.kind = Command::Kind::Sleep;
            ok = static_cast<bool>(words >> c.seconds) && c.seconds >= 0;
        } else if (verb == "shot") {
            c.kind = Command::Kind::Shot;
            ok = static_cast<bool>(words >> c.name);
        } else if (verb == "quit") {
            c.kind = Command::Kind::Quit;
        } else {
            ok = false;
        }
        if (!ok) {
            if (error) *error = "play script line " + std::to_string(number) + ": cannot read \"" + line + "\"";
            return nullptr;
        }
        script->commands.push_back(c);
    }
    return script;
}

engine::scene::SceneObject* PlayScript::FindActive(const std::string& name) {
    auto* runtime = engine::scene::Runtime::TryCurrent();
    if (!runtime) return nullptr;
    for (engine::scene::SceneObject* root : runtime->Roots())
        if (auto* found = FindIn(root->GetTransform(), name)) return found;
    return nullptr;
}

// Gives the point to touch, or no value when the object is not active or, for a scene object, when
// there is no game camera.
std::optional<engine::Vector2> PlayScript::ScreenPointOf(const std::string& name) {
    engine::scene::SceneObject* object = FindActive(name);
    if (!object) return std::nullopt;
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(&object->GetTransform())) {
        const auto corners = rect->GetWorldCorners();
        // The midpoint of two opposite corners is the visual centre wherever the pivot sits: (0,
        // 0) and (200, 100) give (100, 50).
        const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
        return engine::ui::RectTransformUtility::WorldToScreenPoint(
            engine::ui::RectTransformUtility::EventCameraFor(*object), centre);
    }
    auto* game = Sprocklet::Game::GameManager::InstanceIfExist();
    engine::render::Camera* camera = game ? game->GameCamera() : nullptr;
    if (!camera) return std::nullopt;
    const engine::Vector3 p = camera->WorldToScreenPoint(object->GetTransform().Position());
    return engine::Vector2(p.x, p.y);
}

void PlayScript::Push(engine::input::InputEvent::Kind kind, const engine::Vector2& at) {
    engine::input::InputEvent e;
    e.kind = kind;
    e.position = at;
    pending.push_back(e);
}

// Appends to what the caller already holds and then empties the queue, so an event is delivered
// once and in the order it was pushed.
void PlayScript::Poll(std::vector<engine::input::InputEvent>& out) {
    out.insert(out.end(), pending.begin(), pending.end());
    pending.clear();
}

bool PlayScript::Fail(const Command& c, const std::string& why) {
    engine::Log::Error("Play script line " + std::to_string(c.line) + ": " + why);
    return false;
}

// Times must not be negative, because a negative commandStart marks a command that has not begun.
// The shot argument is written only by a shot command.
PlayScript::Status PlayScript::Step(double now, std::optional<std::string>& shot) {
    using Kind = engine::input::InputEvent::Kind;
    // Several commands may finish in one frame; pointer events wait for the next.
    while (next < commands.size()) {
        const Command& c = commands[next];
        if (commandStart < 0) {
            commandStart = now;
            phase = 0;
        }
        const double elapsed = now - commandStart;
        bool done = false;
        switch (c.kind) {
            case Command::Kind::Wait: {
                // The object must stay: the same live object for a settle time, so one about to be
                // replaced (a restarted segment's, while the fade covers the screen) does not count.
                engine::scene::SceneObject* found = FindActive(c.name);
                // Any change of object, including to none, restarts the settle clock. The
                // reference is compared with the object found now, so a same-named replacement
                // starts from zero.
                if (found != waitFound.Get()) {
                    waitFound = found;
                    waitFoundSince = now;
                }
                // The small tolerance absorbs rounding in summed frame times: ten steps of 0.1 add
                // up to slightly less than 1.
                if (found && now - waitFoundSince + 1e-9 >= kWaitSettle) {
                    done = true;
                    // An object that is present when time runs out gets the settle time on top.
                    // With a limit of 20, one that appears at 19.9 passes at 20.4, before the
                    // extended limit of 20.5.
                    waitFound = nullptr;
                } else if (elapsed > c.seconds + (found ? kWaitSettle : 0.0)) {
                    std::string active;
                    if (auto* runtime = engine::scene::Runtime::TryCurrent())
                        for (engine::scene::SceneObject* root : runtime->Roots())
                            ListActive(root->GetTransform(), 6, active);
                    Fail(c, "no active object \"" + c.name + "\" after " + std::to_string(c.seconds) +
                                " s; active:" + active);
                    return Status::Failed;
                }
                break;
            }
            case Command::Kind::Tap:
            case Command::Kind::Drag: {
                // The press gets a step of its own, so the game sees the pointer down before any
                // move or release.
                if (phase == 0) {
                    const auto at = ScreenPointOf(c.name);
                    if (!at) {
                        Fail(c, "no active object \"" + c.name + "\" to touch");
                        return Status::Failed;
                    }
                    // The second lookup is dereferenced unchecked because ScreenPointOf found the
                    // same name a moment ago, with no frame in between.
                    if (auto why = WhyUntouchable(*FindActive(c.name), *at)) {
                        Fail(c, "\"" + c.name + "\" cannot be touched: " + *why);
                        return Status::Failed;
                    }
                    from = *at;
                    offset = engine::Vector2(static_cast<float>(c.x), static_cast<float>(c.y));
                    if (!c.target.empty()) {
                        // The end point is measured once, at the press; a target that moves during
                        // the drag is not followed.
                        const auto to = ScreenPointOf(c.target);
                        if (!to) {
                            Fail(c, "no active object \"" + c.target + "\" to drag to");
                            return Status::Failed;
                        }
                        offset = engine::Vector2(to->x - from.x, to->y - from.y);
                    }
                    Push(Kind::PointerDown, from);
                    phase = 1;
                    return Status::Running;
                }
                // A tap has no span and is released on the next step. For a drag the floor keeps
                // the division below valid when the script gives 0 or less.
                const double span = c.kind == Command::Kind::Tap ? 0.0 : std::max(c.seconds, 1e-6);
                const double t = span > 0 ? std::min(1.0, elapsed / span) : 1.0;
                // The position comes from elapsed time, not from the number of frames. A 0.5
                // second drag from (100, 200) by (300, 0) is at (250, 200) after 0.25 seconds.
                const engine::Vector2 at(from.x + offset.x * static_cast<float>(t),
                                         from.y + offset.y * static_cast<float>(t));
                if (t < 1.0) {
                    Push(Kind::PointerMove, at);
                    return Status::Running;
                }
                // The full distance is sent as a move and held for one step before the release, so
                // the game handles the pointer at its end point first. Even a drag that finishes
                // within one long frame produces a move.
                if (c.kind == Command::Kind::Drag && phase == 1) {
                    Push(Kind::PointerMove, at);
                    phase = 2;
                    return Status::Running;
                }
                Push(Kind::PointerUp, at);
                ++next;
                commandStart = -1;
                // Returns instead of going on to the next command, so the release is polled before
                // anything else is pressed.
                return Status::Running;
            }
            case Command::Kind::Sleep:
                done = elapsed + 1e-9 >= c.seconds;
                break;
            case Command::Kind::Shot:
                shot = c.name;
                // The index advances before the return, otherwise the next step would ask for the
                // same screenshot again.
                ++next;
                commandStart = -1;
                return Status::Running;  // one screenshot per frame
            case Command::Kind::Quit:
                ++next;
                return Status::Quit;
        }
        // Only a finished wait or sleep gets past this point and lets the next command start in
        // the same step.
        if (!done) return Status::Running;
        ++next;
        commandStart = -1;
    }
    // Reached with no commands left, and also at once for an empty script.
    return Status::Finished;
}

}  // namespace app
