#pragma once
// The old name of the hub's non-throwing lookup; only the shop showcase still reads it. New code
// calls Vexo::Services::ServicesHub::Instance().Find<T>().
#include <memory>

#include "services/Hub/ServicesHub.h"

namespace Vexo::Gui::HubServices {

template <class T>
std::shared_ptr<T> Find() {
    return Vexo::Services::ServicesHub::Instance().Find<T>();
}

}  // namespace Vexo::Gui::HubServices
