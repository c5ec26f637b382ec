/*
 * Drives one board label by pushing values straight into its text, image and group widgets, each
 * of which may be null. SetPlayerName starts a seat and resets its progress, then progress, place
 * and tally are updated as play goes on. The percent text and the battle tally take turns:
 * BattleInfoSetActive shows one and hides the other. Since SetPlayerName shows the percent text
 * again, the switch to the tally has to come after it.
 */
#include "play/BoardInfo.h"

#include "match/PositionString.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/BattleInfo.h"
#include <fmt/format.h>

#include <cmath>

namespace Kelvane::GamePlay {

void BoardInfo::Awake() {
    if (positionBackground) positionBackground->gameObject().SetActive(false);
}

// 1234.56 becomes 12346 tenths; the whole part "1234" gets a comma at index 1, giving "1,234.6%".
// The negated test also sends NaN to "0%".
std::string BoardInfo::PercentText(float completePercent) {
    if (!(completePercent > 0)) return "0%";
    const long long tenths = std::llround(double(completePercent) * 10.0);
    std::string whole = fmt::format("{}", tenths / 10);
    for (int i = int(whole.size()) - 3; i > 0; i -= 3)
        whole.insert(size_t(i), 1, ',');
    return fmt::format("{}.{}%", whole, tenths % 10);
}

void BoardInfo::SetPlayerName(const std::string& playerName) {
    if (PlayerNameText) {
        PlayerNameText->gameObject().SetActive(true);
        PlayerNameText->SetText(playerName);
    }
    if (CompletePercentText) CompletePercentText->gameObject().SetActive(true);
    SetCompletePercent(0);
}

void BoardInfo::SetCompletePercent(float completePercent) {
    if (!CompletePercentText) return;
    // Asked after every turn: the text is only made again when the shown tenths change.
    const long long tenths = completePercent > 0 ? std::llround(double(completePercent) * 10.0) : 0;
    // The widget is compared as well as the number, so a text assigned later, or the very first
    // one, is still written when the tenths are equal.
    if (CompletePercentText == percentShownOn_ && tenths == percentShown_) return;
    CompletePercentText->SetText(PercentText(completePercent));
    percentShownOn_ = CompletePercentText;
    percentShown_ = tenths;
}

void BoardInfo::SetPosition(int position) {
    if (positionBackground) positionBackground->gameObject().SetActive(true);
    if (PositionText) {
        PositionText->gameObject().SetActive(true);
        PositionText->SetText(position <= 0 ? std::string("WIN") : PositionString::GetText(position));
    }
}

// Dropped while the tally is off, so call BattleInfoSetActive(true) first; values sent earlier are
// not stored.
void BoardInfo::SetBattleInfo(int positionIndex, int killCount) {
    if (battleInfo && battleShown_) battleInfo->SetInfo(positionIndex, killCount);
}

void BoardInfo::BattleInfoSetActive(bool isActive) {
    battleShown_ = isActive && battleInfo;
    if (battleInfo) battleInfo->gameObject().SetActive(isActive);
    if (CompletePercentText) CompletePercentText->gameObject().SetActive(!isActive);
}

// Changes only the opacity; the object stays active and its texts can still be updated while it is
// hidden.
void BoardInfo::SetActive(bool isActive) {
    if (canvasGroup) canvasGroup->alpha = isActive ? 1.0f : 0.0f;
}

void BoardInfo::SetFlip(bool isFlip) {
    flipped_ = isFlip;
    if (!turnsWithBoard) return;
    const float s = isFlip ? -1.0f : 1.0f;
    for (engine::ui::Text* t : {PositionText, CompletePercentText, PlayerNameText})
        if (t) t->transform().SetLocalScale(s);
}

std::string BoardInfo::NameShown() const {
    return PlayerNameText ? PlayerNameText->text() : std::string();
}
std::string BoardInfo::PercentShown() const {
    return CompletePercentText ? CompletePercentText->text() : std::string();
}
std::string BoardInfo::PositionShown() const {
    return PositionText ? PositionText->text() : std::string();
}

} // namespace Kelvane::GamePlay
