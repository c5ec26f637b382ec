/*
 * Fills the two texts and two pictures of the capture tally, skipping any widget that is not set.
 */
#include "play/BattleInfo.h"

#include "economy/AssetsManager.h"
#include "match/PositionString.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include <fmt/format.h>

namespace Kelvane::GamePlay {

void BattleInfo::SetInfo(int positionIndex, int killCount) {
    if (positionText)
        positionText->SetText(killCount <= 0 ? std::string("-") : PositionString::GetText(positionIndex));
    if (killCountText) killCountText->SetText(fmt::format("{}", killCount));
}

// With no assets manager, or no battle set for the colour, both pictures stay as they were.
void BattleInfo::SetColor(PawnColor color) {
    AssetsManager* assets = AssetsManager::Instance;
    if (!assets) return;
    const std::optional<BattleSpriteData> data = assets->GetBattleSpriteData(color);
    if (!data) return;
    if (badgeIcon) badgeIcon->SetSprite(data->badgeIcon);
    if (battleIcon) battleIcon->SetSprite(data->battleIcon);
}

} // namespace Kelvane::GamePlay
