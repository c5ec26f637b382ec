#pragma once
// One row of the game-over dice view: the seat's pawn and name, how many sixes it rolled out of
// how many rolls, and a histogram of its faces 1 to 6 in the seat's colour. Same card and size
// as a ranking row, so the dice view takes the ranking's place without moving anything else.
//
// Object layout (made by Create):
//   <name>            this component
//     Shadow, Card    the row's card
//     Pawn            pawnImage
//     Name            nameText
//     Sixes           sixesText ("12 sixes in 48 rolls")
//     Bars/Bar1..6    bars, each with its Count over it, and Face1..6 under them
#include "match/DiceRecord.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

#include <array>
#include <string>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace Kelvane::GamePlay {

struct PlayerData;

class GameOverDiceChart : public engine::Component {
public:
    static constexpr float kBarWidth = 46, kBarGap = 14, kBarMaxHeight = 54, kBarMinHeight = 4;

    engine::Ref<engine::ui::Image> pawnImage, card;
    engine::Ref<engine::ui::Text> nameText, sixesText;
    std::array<engine::Ref<engine::ui::Image>, 6> bars;
    std::array<engine::Ref<engine::ui::Text>, 6> counts;

    // Fills the row with a seat and its faces; the tallest face fills the bar height.
    void SetSeat(const PlayerData& playerData, const DiceFaces& faces);

    // "1 six in 7 rolls", "12 sixes in 48 rolls", "No rolls".
    static std::string SixesText(const DiceFaces& faces);
    // Bar height of a count against the largest count of the row.
    static float BarHeight(int64_t count, int64_t largest);

    static GameOverDiceChart* Create(const std::string& name, engine::GameObject* parent,
                                     engine::Vec2 position);
};

} // namespace Kelvane::GamePlay
