/*
 * Gallery code reports through the methods and listeners attach to the public events; the group
 * keeps no record of which tab is open or what was shown.
 */
#pragma once
// Gallery-screen events.
#include <string>

#include "engine/core/meta/Event.h"

namespace Sprocklet::Services::Events {

class GalleryEvents {
public:
    engine::Event<> AdTicketsShown;
    engine::Event<> GridItemsShowBegan;
    engine::Event<const std::string&> TabChanged;  // tabId

    void ShowAdTickets() { AdTicketsShown.Raise(); }
    void BeginGridItemsShow() { GridItemsShowBegan.Raise(); }
    void TabChange(const std::string& tabId) { TabChanged.Raise(tabId); }
};

}  // namespace Sprocklet::Services::Events
