#pragma once
// A rotating indicator: turns its own transform about its forward axis every frame.
#include "engine/content/SerializedComponent.h"

class Spinner : public engine::content::SerializedComponent<Spinner> {
public:
    Spinner() = default;
    Spinner(const Spinner&) = delete;  // cloned from its registered fields

    void Show() { GetSceneObject().SetActive(true); }
    void Hide() { GetSceneObject().SetActive(false); }

    // Degrees per frame.
    float speed = 0.f;

protected:
    void OnUpdate() override;
};

ENGINE_DECLARE_TYPE(Spinner);
