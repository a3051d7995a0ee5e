/*
 * Finds where a tutorial hint should start and end, and converts both points from the world to the
 * canvas. TryCalculatePathPoints gathers the unconnected connectors, lets GetFirstHose look for a
 * hose near the pipe that holds the initial connector, and aims from the hose's free end at the
 * nearest open connector. CountPoints and ToCanvas do the conversion and need a puzzle host with
 * both a game and a UI camera.
 */
#include "level/Tutorials/TutorialCalculator.h"

#include <algorithm>

#include "engine/core/base/Log.h"
#include "engine/render/Camera.h"
#include "puzzle/Hoses/CorrugatedHose.h"
#include "puzzle/Hoses/HoseConnector.h"
#include "puzzle/Host/PuzzleHost.h"
#include "puzzle/Pipes/BaseConnector.h"
#include "puzzle/Pipes/Pipe.h"

using Sprocklet::Pipes::BaseConnector;
using Sprocklet::Pipes::CorrugatedHose;
using Sprocklet::Pipes::Pipe;

bool TutorialCalculator::TryCalculatePathPoints(const PipeList& pipes, BaseConnector* initialConnector,
                                                engine::Vector3& start, engine::Vector3& end) const {
    std::vector<BaseConnector*> open;
    Pipe* initialPipe = nullptr;
    for (const auto& ref : pipes) {
        Pipe* pipe = ref.Get();
        if (!pipe) continue;
        for (const auto& connectorRef : pipe->Connectors) {
            BaseConnector* connector = connectorRef.Get();
            if (!connector) continue;
            if (!connector->IsConnected()) open.push_back(connector);
            if (connector == initialConnector) initialPipe = pipe;
        }
    }
    CorrugatedHose* hose = initialPipe ? GetFirstHose(initialPipe, static_cast<int>(pipes.size())) : nullptr;
    BaseConnector* freeEnd = hose ? hose->FreeConnector() : nullptr;
    if (!freeEnd) return false;

    std::erase(open, freeEnd);
    const engine::Vector3 from = freeEnd->GetTransform().Position();
    // The free end doubles as the mark for nothing chosen yet, which is why it was taken out of
    // the list. With no other open connector it stays the target, and the stroke starts and ends
    // at the same point.
    BaseConnector* target = freeEnd;
    float best = 0.f;
    for (BaseConnector* connector : open) {
        const float distance = engine::Vector3::Distance(from, connector->GetTransform().Position());
        if (target == freeEnd || distance < best) {
            best = distance;
            target = connector;
        }
    }
    return CountPoints(from, target->GetTransform().Position(), start, end);
}

// Searches outward ring by ring and returns a hose from the nearest ring that has one, the given
// pipe itself coming first. A ring is walked from its last entry to its first, so of two equally
// near hoses the later entry wins. Marking a ring as visited before the next one is chosen stops
// loops in NearPipes; the search also ends once pipesCount pipes are visited.
CorrugatedHose* TutorialCalculator::GetFirstHose(Pipe* pipe, int pipesCount) const {
    if (!pipe) return nullptr;
    if (auto* hose = dynamic_cast<CorrugatedHose*>(pipe)) return hose;
    std::vector<Pipe*> visited{pipe};
    auto isVisited = [&visited](Pipe* p) { return std::find(visited.begin(), visited.end(), p) != visited.end(); };
    std::vector<Pipe*> frontier;
    for (const auto& near : pipe->NearPipes)
        if (near) frontier.push_back(near.Get());
    while (static_cast<int>(visited.size()) < pipesCount && !frontier.empty()) {
        std::vector<Pipe*> collected;
        for (auto it = frontier.rbegin(); it != frontier.rend(); ++it) {
            if (auto* hose = dynamic_cast<CorrugatedHose*>(*it)) return hose;
            for (const auto& near : (*it)->NearPipes)
                if (near) collected.push_back(near.Get());
        }
        for (Pipe* p : frontier)
            if (!isVisited(p)) visited.push_back(p);
        frontier.clear();
        for (Pipe* p : collected)
            if (!isVisited(p)) frontier.push_back(p);
    }
    return nullptr;
}

bool TutorialCalculator::ToCanvas(const engine::Vector3& world, engine::Vector3& local) {
    auto host = Sprocklet::Pipes::PuzzleHost::Get();
    engine::render::Camera* gameCamera = host ? host->GameCamera() : nullptr;
    engine::render::Camera* uiCamera = host ? host->UiCamera() : nullptr;
    if (!gameCamera || !uiCamera) {
        engine::Log::Error("Tutorial: no game or UI camera to place the hint");
        return false;
    }
    // Moves the origin to the middle of the view: 0.75 becomes 0.25, which on a screen 1000 pixels
    // wide gives 250, and a canvas scale of 2 makes that 125.
    engine::Vector3 viewport = gameCamera->WorldToViewportPoint(world) - engine::Vector3{0.5f, 0.5f, 0.f};
    viewport.z = 0.f;
    local = uiCamera->ViewportToScreenPoint(viewport);
    const float scale = host->CanvasScaleFactor();
    if (scale != 0.f) local = local / scale;
    return true;
}

bool TutorialCalculator::CountPoints(const engine::Vector3& from, const engine::Vector3& to, engine::Vector3& start,
                                     engine::Vector3& end) const {
    return ToCanvas(from, start) && ToCanvas(to, end);
}
