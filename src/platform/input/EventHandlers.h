#pragma once
// Interfaces a component implements to hear pointer, selection and text events. The event system finds
// them on the object under the pointer, or the nearest parent that has one:
//
//   struct Pawn : engine::Component, engine::input::IPointerDownHandler {
//       void OnPointerDown(engine::input::PointerEventData& e) override { ... }
//   };
#include "platform/input/PointerEventData.h"

#include <string_view>

namespace engine::input {

class IEventHandler {
public:
    virtual ~IEventHandler() = default;
};

class IPointerEnterHandler : public virtual IEventHandler {
public:
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler : public virtual IEventHandler {
public:
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler : public virtual IEventHandler {
public:
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler : public virtual IEventHandler {
public:
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
// Down and up on the same object, without a drag in between.
class IPointerClickHandler : public virtual IEventHandler {
public:
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
// Sent on pointer down to the object that would take a drag.
class IInitializePotentialDragHandler : public virtual IEventHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler : public virtual IEventHandler {
public:
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler : public virtual IEventHandler {
public:
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler : public virtual IEventHandler {
public:
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IScrollHandler : public virtual IEventHandler {
public:
    virtual void OnScroll(PointerEventData& e) = 0;
};
// The object became / stopped being the selected one (a focused text field).
class ISelectHandler : public virtual IEventHandler {
public:
    virtual void OnSelect() = 0;
};
class IDeselectHandler : public virtual IEventHandler {
public:
    virtual void OnDeselect() = 0;
};

enum class TextKey { Backspace, Enter };

// Typed text and editing keys, delivered to the selected object. Each returns whether it was taken.
class ITextInputHandler : public virtual IEventHandler {
public:
    virtual bool OnTextInput(std::string_view utf8) = 0;
    virtual bool OnTextKey(TextKey key) = 0;
};

// A handler that can refuse events while switched off (a non-interactable button still takes the
// tap, so that nothing behind it does, but ignores it).
class IInteractable : public virtual IEventHandler {
public:
    virtual bool IsInteractable() const = 0;
};

} // namespace engine::input
