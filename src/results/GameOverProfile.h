#pragma once
// One row of the game-over ranking: place (a trophy for the first places), avatar in its frame,
// pawn, name and, in online matches, the coin prize under the name.
//
// Object layout (made by Create):
//   <name>            this component
//     Shadow, Card    the row's card
//     Place/Trophy    trophyImage
//     Place/Position  positionText
//     Frame/Avatar    frameImage around profileImage
//     Pawn            pawnImage
//     Name            nameText
//     Coin, Prize     coinImage and prizeText (hidden without a prize)
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Sprite.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace Kelvane::GamePlay {

struct PlayerData;

class GameOverProfile : public engine::Component {
public:
    static constexpr float kWidth = 880, kHeight = 124;
    // The name sits in the middle of the row, or up here when a prize is shown under it.
    static constexpr float kNameRaisedY = 30;
    // Place text sizes over a trophy (small, at the top) and on its own (large, centred).
    static constexpr int kTrophyPlaceFontSize = 25;
    static constexpr int kPlaceFontSize = 40;
    static constexpr float kPawnFadeSeconds = 0.3f;

    engine::Ref<engine::ui::Text> positionText, nameText, prizeText;
    engine::Ref<engine::ui::Image> profileImage, coinImage, pawnImage, frameImage, trophyImage;
    std::vector<engine::Sprite> trophySprites; // one per trophy place, first place first
    engine::Ref<engine::ui::Image> card;       // the row's background

    // Fills the row with a seat: name, avatar, pawn (faded in) and frame; missing pictures fall
    // back to the default avatar and frame and the pawn of the seat's colour.
    void SetPlayer(const PlayerData& playerData);
    // The place text, and the trophy of `index` when there is one for it.
    void SetTrophy(int index);
    // A negative amount hides the prize and centres the name; otherwise the amount shows under it.
    void SetPrize(int amount);
    bool HasPrize() const;
    // A gold rim marks the row of a player of this device.
    void SetHighlight(bool highlight);

    // The standard row under `parent`, centred at `position`.
    static GameOverProfile* Create(const std::string& name, engine::GameObject* parent,
                                   engine::Vec2 position);
    // The trophy pictures of the art kit, gold, silver and bronze.
    static std::vector<engine::Sprite> DefaultTrophies();
    // Trophy and place text of a row or a team block.
    static void ApplyTrophy(engine::ui::Image* trophy, engine::ui::Text* place,
                            const std::vector<engine::Sprite>& sprites, int index);
    // The pawn picture of a colour in the art kit.
    static engine::Sprite PawnSpriteOf(int pawnColor);
};

} // namespace Kelvane::GamePlay
