#pragma once
// The praise banner: a short cheer ("super", "Good", ...) that pops up over the board in the
// colour of the seat it praises. The match shows it when the local player captures or brings a
// pawn home.
#include "match/MatchTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <string>
#include <vector>

namespace engine::ui {
class CanvasGroup;
class Image;
class Text;
} // namespace engine::ui

namespace Kelvane::GamePlay {

struct FeelTextData {
    PawnColor ColorType = PawnColor::NONE;
    engine::Color DisplayColor = engine::Color::White();
};

class FeelText : public engine::Component {
public:
    static const std::vector<std::string>& Texts();

    engine::ui::Text* messageText = nullptr;
    engine::ui::Image* background = nullptr;
    engine::ui::CanvasGroup* canvasGroup = nullptr;
    Kelvane::PawnColor pawnColor = Kelvane::PawnColor::NONE;
    std::vector<FeelTextData> feelTextData;

    // Stores the colour and shows the banner deltaTime seconds later.
    void Show(PawnColor color, float deltaTime);
    void ShowText();

protected:
    void OnDestroy() override;
};

} // namespace Kelvane::GamePlay
