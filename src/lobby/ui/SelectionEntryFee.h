#pragma once
// The entry-fee stepper of the online set-up: steps through the fee table, shows the fee and the
// first prize, and tells the menu the fee and the prize list by finishing place.
#include "lobby/EntityFeeData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

#include <vector>

namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

namespace Kelvane::Lobby {

class SelectionEntryFee : public engine::Component {
public:
    static constexpr float kCountDuration = 0.2f;

    engine::Ref<engine::ui::Button> plusButton, minusButton;
    engine::Ref<engine::ui::Text> entryFeeText, winnerText;
    engine::Color notEnoughFeeColor = engine::Color::Hex(0xff5a4e);
    engine::Event<int, const std::vector<int>&> OnAmountChanged;

    bool isTeamPlayer = false;
    int entryFeeIndex = 0;
    int previousEntryFee = 0;
    int totalPlayerCount = 0;
    int currentEntryFree = 0;
    std::vector<int> winners;
    EntityFeeData entityFeeData;

    void Setup(const EntityFeeData& data, int playerCount, bool isTeam);
    void SetPlayer(int playerCount);
    void SetTeamPlayer(bool isTeam);
    void AddEntryFee(bool add);
    bool IsEnoughCoins() const { return entityFeeData.IsEnoughCoins(entryFeeIndex); }
    void SetActive(bool active);

    // The prize of each finishing place (each member of a placed team in a team match).
    static std::vector<int> GetWinnerAmountList(int playerCount, int totalWinAmount, bool isTeam);

    // Takes over the two buttons (once; also done when the stepper starts).
    void Wire();

protected:
    void Start() override { Wire(); }

private:
    void UpdateEntryFree();
    bool wired_ = false;
};

} // namespace Kelvane::Lobby
