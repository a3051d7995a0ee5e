#pragma once
// Pose resets, a world-scale setter, destroy and instantiate-from-resources shortcuts, and the
// first component of a type among the scene's objects.
#include <string_view>
#include <type_traits>

#include "engine/content/ContentManager.h"
#include "engine/scene/Scene.h"

struct RunaClassesExtension {
    using Transform = engine::scene::Transform;

    // Local position (0, 0, z), no rotation, scale one.
    static void LocalReset(Transform& t, float z = 0.f);
    // World position (0, 0, z), no world rotation, world scale one.
    static void GlobalReset(Transform& t, float z = 0.f);
    // Sets the local scale so that the world scale becomes `scale` (a zero parent axis counts as tiny).
    static void SetGlobalScale(Transform& t, const engine::Vector3& scale);
    // A UI rectangle fills its parent (anchors 0..1, no offsets, scale one); other transforms stay.
    static void FillParent(Transform& t);
    static void SafeDestroy(engine::scene::Object* object);

    // Loads the template (or a template's T component) at the resource path and instantiates it
    // under `parent`; null when there is no such resource.
    template <class T>
    static T* Instantiate(std::string_view path, Transform* parent) {
        auto original = engine::content::ContentManager::Load<T>(path);
        if (!original) return nullptr;
        if constexpr (std::is_same_v<T, engine::scene::SceneObject>)
            return &engine::scene::Instantiate(original.get(), parent);
        else
            return &engine::scene::Instantiate<T>(original.get(), parent);
    }

    // The first active T of the running scene, else the first T among inactive objects too; null
    // when no scene runs.
    template <class T>
    static T* GetRootComponent() {
        engine::scene::Runtime* runtime = engine::scene::Runtime::TryCurrent();
        if (!runtime) return nullptr;
        if (T* active = runtime->FindObjectOfType<T>(false)) return active;
        return runtime->FindObjectOfType<T>(true);
    }
};
