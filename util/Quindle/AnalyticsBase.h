#pragma once
// Base of an analytics scene service; the hooks do nothing until a subclass fills them.
#include "engine/content/SerializedComponent.h"
#include "util/Quindle/StaticBehaviour.h"

namespace Quindle {

class AnalyticsBase : public engine::content::SerializedComponent<AnalyticsBase, StaticBehaviour>, public IAnalytics {
public:
    Quindle::StaticType StaticType() const override { return Quindle::StaticType::Analytics; }
    void SendEvent(const std::string&, const ObjectMap&) override {}
    void SendADS(const std::string&, const ObjectMap&) override {}
    void SendBuffer() override {}
};

ENGINE_REGISTER_TYPE_INLINE(AnalyticsBase) {
    r.Name("Quindle.AnalyticsBase").Base<StaticBehaviour>().Interface<IAnalytics>();
}

}  // namespace Quindle
