#pragma once
// A board label beside a colour zone: the seat's name, its progress in percent, its finishing
// place once it has one and, in BATTLE matches, the capture tally.
#include "match/MatchTypes.h"
#include "platform/core/Component.h"

#include <string>

namespace engine::ui {
class CanvasGroup;
class Image;
class Text;
} // namespace engine::ui

namespace Kelvane::GamePlay {

class BattleInfo;

class BoardInfo : public engine::Component {
public:
    engine::ui::CanvasGroup* canvasGroup = nullptr;
    Kelvane::PlayerPosition playerPosition = Kelvane::PlayerPosition::NONE;
    Kelvane::PawnColor pawnColor = Kelvane::PawnColor::NONE;
    engine::ui::Text* PlayerNameText = nullptr;
    engine::ui::Text* PositionText = nullptr;
    engine::ui::Text* CompletePercentText = nullptr;
    engine::ui::Image* positionBackground = nullptr;
    Kelvane::GamePlay::BattleInfo* battleInfo = nullptr;
    // Our labels stand upright whatever the board's turn; a flip is only recorded for them.
    bool turnsWithBoard = false;

    void SetPlayerName(const std::string& playerName);
    void SetCompletePercent(float completePercent);
    void SetPosition(int position);
    void SetBattleInfo(int positionIndex, int killCount);
    void BattleInfoSetActive(bool isActive);
    void SetActive(bool isActive);
    void SetFlip(bool isFlip);

    // The texts as shown (for tests and tools).
    std::string NameShown() const;
    std::string PercentShown() const;
    std::string PositionShown() const;
    bool IsFlipped() const { return flipped_; }
    bool BattleShown() const { return battleShown_; }

    // "0%" for a value <= 0, otherwise one decimal with digit grouping: 57.14 -> "57.1%".
    static std::string PercentText(float completePercent);

protected:
    void Awake() override;

private:
    bool flipped_ = false;
    bool battleShown_ = false;
    const engine::ui::Text* percentShownOn_ = nullptr; // the text that shows percentShown_
    long long percentShown_ = 0;                       // in tenths
};

} // namespace Kelvane::GamePlay
