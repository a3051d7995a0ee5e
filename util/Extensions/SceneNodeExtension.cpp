#include "util/Extensions/SceneNodeExtension.h"

void SceneNodeExtension::SetLayerRecursively(SceneObject& object, int layer) {
    object.SetLayer(layer);
    for (SceneObject* child : object.Children()) SetLayerRecursively(*child, layer);
}
