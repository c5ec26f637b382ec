#pragma once
// The capture tally on a board label of a BATTLE match: the seat's place by captures and its count.
#include "match/MatchTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace Kelvane::GamePlay {

class BattleInfo : public engine::Component {
public:
    engine::ui::Image* badgeIcon = nullptr;
    engine::ui::Image* battleIcon = nullptr;
    engine::ui::Text* positionText = nullptr;
    engine::ui::Text* killCountText = nullptr;

    // Place "-" while killCount <= 0, otherwise the place string; the count in decimal.
    void SetInfo(int positionIndex, int killCount);
    // Badge and battle pictures of the colour's battle set; nothing for a colour without one.
    void SetColor(PawnColor color);
};

} // namespace Kelvane::GamePlay
