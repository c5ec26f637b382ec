#pragma once
// One selectable item of the match set-up: a seat-count, colour or mode button, or a name field.
// A press (or a change of the typed text) raises OnValueChanged with the item's record.
#include "match/MatchTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Sprite.h"

#include <string>

namespace engine::ui {
class Button;
class Image;
class Text;
class TextField;
} // namespace engine::ui

namespace Kelvane::Lobby {

enum class SelectionItemType : int32_t { COUNT = 0, COLOR = 1, NAME = 2, GAME_MODE = 3 };

struct SelectionItemInfo {
    PawnColor pawnColor = PawnColor::NONE;
    int32_t Index = 0;
    std::string InputName;
    GameMode gameMode = GameMode::NONE;
    SelectionItemType ItemType = SelectionItemType::COUNT;
};

class SelectionItemUI : public engine::Component {
public:
    static constexpr int kNameLimit = 10; // UTF-16 units

    SelectionItemInfo ItemInfo;
    engine::Ref<engine::ui::Image> Background;
    engine::Ref<engine::ui::Button> Button;
    engine::Ref<engine::ui::TextField> InputField;
    engine::Ref<engine::ui::Text> IndexText;
    engine::Ref<engine::ui::Image> Icon;
    engine::Ref<engine::ui::Image> IconHolder;
    engine::Ref<engine::GameObject> bottomArrow;
    engine::Event<SelectionItemInfo> OnValueChanged;

    SelectionItemType ItemType() const { return ItemInfo.ItemType; }
    std::string InputName() const;

    void SetIconSprite(const engine::Sprite& sprite);
    void SetHolderSprite(const engine::Sprite& sprite);
    void SetBackground(const engine::Sprite& sprite);
    void SetBackgroundColor(engine::Color color);
    void SetNamePlaceholder(const std::string& text);
    // Stores the seat count and shows it as "2p", "3p" ...
    void SetIndex(int index);
    void ArrowSetActive(bool active);
    // Whether the item can be pressed (a selected item cannot).
    void SetInteractable(bool interactable);

    // Takes over the press area and the text field (once; the menu calls it before first use).
    void Setup();

protected:
    void Start() override { Setup(); }

private:
    bool wired_ = false;
};

} // namespace Kelvane::Lobby
