#pragma once
// One team block of the game-over ranking of a team match: the team's place (a trophy for the
// first places), its name, its captures in battle matches, and a row for each of its two seats.
//
// Object layout (made by Create):
//   <name>                    this component
//     Header/Place/Trophy     trophyImage
//     Header/Place/Position   positionText
//     Header/Team, Header/Kills   teamText, killText
//     Member0, Member1        profiles (GameOverProfile rows)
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

class GameOverProfile;

class GameOverTeamProfile : public engine::Component {
public:
    static constexpr float kHeaderHeight = 84;
    static constexpr float kRowGap = 8;
    static float Height();

    engine::Ref<engine::ui::Text> positionText, teamText, killText;
    engine::Ref<engine::ui::Image> trophyImage;
    std::vector<engine::Sprite> trophySprites;
    std::vector<engine::Ref<GameOverProfile>> profiles; // the team's two rows

    void SetTrophy(int index);

    static GameOverTeamProfile* Create(const std::string& name, engine::GameObject* parent,
                                       engine::Vec2 position);
};

} // namespace Kelvane::GamePlay
