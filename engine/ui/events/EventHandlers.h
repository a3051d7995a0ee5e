#pragma once
// What a component implements to receive pointer events from the event system. Handlers are
// looked up from the object under the pointer upwards; up, click, drag and end drag go to the
// object that got the down or the begin drag.
#include "engine/ui/events/PointerEventData.h"

namespace engine::ui {

class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};

#define ENGINE_UI_HANDLER(Interface, Method)                  \
    class Interface : public virtual IEventSystemHandler {    \
    public:                                                   \
        virtual void Method(PointerEventData& eventData) = 0; \
    }

ENGINE_UI_HANDLER(IPointerEnterHandler, OnPointerEnter);
ENGINE_UI_HANDLER(IPointerExitHandler, OnPointerExit);
ENGINE_UI_HANDLER(IPointerDownHandler, OnPointerDown);
ENGINE_UI_HANDLER(IPointerUpHandler, OnPointerUp);
ENGINE_UI_HANDLER(IPointerClickHandler, OnPointerClick);
ENGINE_UI_HANDLER(IInitializePotentialDragHandler, OnInitializePotentialDrag);
ENGINE_UI_HANDLER(IBeginDragHandler, OnBeginDrag);
ENGINE_UI_HANDLER(IDragHandler, OnDrag);
ENGINE_UI_HANDLER(IEndDragHandler, OnEndDrag);
ENGINE_UI_HANDLER(IDropHandler, OnDrop);
ENGINE_UI_HANDLER(IScrollHandler, OnScroll);
// Selection: the event system's selected object changes on a press.
ENGINE_UI_HANDLER(ISelectHandler, OnSelect);
ENGINE_UI_HANDLER(IDeselectHandler, OnDeselect);

#undef ENGINE_UI_HANDLER

}  // namespace engine::ui
