#pragma once
// Base of the scene services of the static-service framework, with the run's cached lookups of
// the well-known services: each asks the container until it gets a service and then keeps it
// while that service lives (the container warns about repeated typed lookups).
#include <string>

#include "engine/content/SerializedComponent.h"
#include "engine/scene/Component.h"
#include "util/Quindle/Interfaces.h"

namespace Quindle {

class ILocalization;

class SceneletBase : public engine::scene::Component {
public:
    static IFiles* Files();
    static IGameManager* GameManager();
    static IAnalytics* Analytics();
    static ILocalization* Localizator();
    // A new random GUID as text.
    static std::string GetUniqueID();
};

ENGINE_DECLARE_TYPE(SceneletBase);

}  // namespace Quindle
