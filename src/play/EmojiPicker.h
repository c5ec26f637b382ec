#pragma once
// The local player's emoji: a smiley button on their seat panel opens a row of every emoji kind;
// the one tapped pops up in the panel's bubble for the table to see. The row closes after a pick,
// on a second press of the button, or by itself after a few seconds.
//
//   EmojiPicker* picker = EmojiPicker::Create(layer, *localPanel, buttonAt, rowAt);
//   picker->ShowMenu(true);   // what a press of the button does
//   picker->Send(1);          // what a tap on the second emoji of the row does
#include "match/EmojiType.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
}

namespace Kelvane::GamePlay {

class PlayerUI;

class EmojiPicker : public engine::Component {
public:
    static constexpr float kOpenSeconds = 4.0f; // an untouched row closes after this long
    static constexpr float kOpenGrowSeconds = 0.15f;
    static constexpr float kChoiceSize = 100; // one emoji of the row, canvas pixels

    // The kinds offered, in the order of the panel bubble's templates (their index is the place).
    static const std::vector<EmojiSystem::EmojiType>& Kinds();

    engine::Ref<PlayerUI> playerUI;
    engine::Ref<engine::ui::Button> emojiButton;
    engine::Ref<engine::GameObject> menu; // the row
    std::vector<engine::Ref<engine::ui::Button>> choices;

    void ShowMenu(bool isShow);
    bool IsOpen() const;
    // Shows the emoji of that template index on the panel and closes the row.
    void Send(int emojiIndex);

    // The button at `buttonAt` and the row (closed) at `rowAt`, both on `layer` (canvas units).
    static EmojiPicker* Create(engine::GameObject* layer, PlayerUI& panel, engine::Vec2 buttonAt,
                               engine::Vec2 rowAt);

protected:
    void OnDestroy() override;

private:
    engine::tween::Tween close_, grow_;
};

} // namespace Kelvane::GamePlay
