#include "util/HelperClasses/RunaSingleton.h"

namespace Modules::General::HelperClasses::InternalSingleton {

engine::scene::Transform& FindOrCreateAutoCreateRoot(const std::string& name) {
    engine::scene::Runtime& runtime = engine::scene::Runtime::Current();
    // An object found by name is used as it is, even when it is not persistent.
    if (engine::scene::SceneObject* found = runtime.FindByName(name)) return found->GetTransform();
    engine::scene::SceneObject& root = engine::scene::SceneObject::Create(name);
    runtime.MarkPersistent(root);
    return root.GetTransform();
}

}  // namespace Modules::General::HelperClasses::InternalSingleton
