/*
 * Asks the hub for its asset services repeatedly and expects one shared object, of the concrete
 * AssetServices type and with one Popups object, so that callers work on the same state.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ServicesTestWorld.h"
#include "services/Assets/AssetServices.h"
#include "services/Hub/ServicesHub.h"

namespace ServicesTest {

using HubAssetServicesTest = ServicesWorld;

TEST_F(HubAssetServicesTest, TheHubHandsOutOneAssetServices) {
    Vexo::Services::ServicesHub& hub = Vexo::Services::ServicesHub::Instance();
    auto assets = hub.AssetServices();
    ASSERT_NE(assets, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<Vexo::Services::AssetServices>(assets), nullptr);
    EXPECT_EQ(hub.AssetServices(), assets);
    EXPECT_EQ(&assets->Popups(), &hub.AssetServices()->Popups());
}

}  // namespace ServicesTest
