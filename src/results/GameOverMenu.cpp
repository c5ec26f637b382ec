/*
 * Runs the end-of-match screen: it sizes the pane for the number of seats, fills the ranking, pays
 * an online prize and plays the entry and exit animations. Create builds the object tree once with
 * spare rows, and Show reuses it: layout first, then content, then ShowPlayerInfo for the payment
 * and ShowSequence for the timed entry. Taps count while isButtonSetActive is set, which happens
 * at the end of that sequence; Show and Hide clear it. prizePaid_ and the dice record last until
 * SetActive(false), so showing the same match again does not pay twice.
 */
#include "results/GameOverMenu.h"

#include "economy/CurrencyUI.h"
#include "lobby/PlayerDataManager.h"
#include "lobby/PrizeTable.h"
#include "match/PositionString.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"
#include "results/GameOverDiceChart.h"
#include "results/GameOverProfile.h"
#include "results/GameOverTeamProfile.h"
#include "rewards/CoinSpawnSystem.h"
#include "shell/ArtPalette.h"
#include "shell/SettingManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace Kelvane::GamePlay {

namespace {

namespace ui = engine::ui;
namespace tween = engine::tween;
using engine::Color;
using engine::Vec2;
using engine::Vec3;

constexpr Color kBackdrop = {0.05f, 0.03f, 0.22f, 0.78f};
constexpr Color kFrame = Color::Hex(0x5447D6);
constexpr Color kFrameOutline = Color::Hex(0x241B6E);
constexpr Color kContent = Color::Hex(0xFAFBFF);
constexpr Color kContentRim = Color::Hex(0xC8D0F2);
constexpr Color kShadow = {0.02f, 0.0f, 0.15f, 0.45f};
constexpr Color kHeaderBar = {0.09f, 0.06f, 0.33f, 0.92f};
using namespace Kelvane::Common::Palette;
constexpr Color kRibbonOutline = Color::Hex(0x9C430A);

// Pane layout, canvas units.
constexpr float kPaneWidth = 980;
constexpr float kTitleArea = 150; // the ribbon over the top edge
constexpr float kButtonArea = 190;
constexpr float kRowStep = GameOverProfile::kHeight + 14;
constexpr float kBlockGap = 16;
constexpr float kPaneCentreY = -80;    // a little under the middle: the header sits above
constexpr float kPaneMaxHeight = 1460; // taller panes are scaled down to fit under the header

// Works on single bytes. The cast to unsigned char is needed because toupper is undefined for
// negative values other than EOF, which a plain char can hold.
std::string Upper(std::string s) {
    for (char& c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The flag alone is not enough: a match flagged as team with 3 seats, for example, is laid out and
// titled as an individual one.
bool IsTeamMatch(const SelectionData& data) {
    return data.isTeam && (data.playerCount == 4 || data.playerCount == 6);
}

// The seat played on this device, in the kinds of match that have one player here.
bool IsLocalPlayer(const PlayerData& entry, const SelectionData& data) {
    return !entry.AI && (data.playerType == PlayerType::COMPUTER || data.playerType == PlayerType::ONLINE);
}

// Main buttons alone, or narrower with the dice button between them.
constexpr float kButtonWidth = 400, kButtonX = 215;
// With the dice button shown, the outer buttons span 145 to 455 on either side and the dice button
// -100 to 100, which leaves gaps of 45. Without it they span 15 to 415.
constexpr float kNarrowButtonWidth = 310, kNarrowButtonX = 300, kDiceButtonWidth = 200;
constexpr int kButtonFontSize = 48, kNarrowButtonFontSize = 40, kDiceButtonFontSize = 34;

ui::Text* LabelOf(ui::Button* button) {
    if (!button) return nullptr;
    engine::GameObject* l = button->gameObject().FindChild("Label");
    return l ? l->GetComponent<ui::Text>() : nullptr;
}

// Resizes the label together with the button, leaving 12 units on each side, and shrinks the font
// in step. A missing button or label is skipped.
void PlaceButton(ui::Button* button, float width, float x, int fontSize) {
    if (!button) return;
    button->rectTransform().SetSizeDelta({width, 120});
    button->transform().SetLocalPosition({x, 0, 0});
    if (ui::Text* t = LabelOf(button)) {
        t->rectTransform().SetSizeDelta({width - 24, 110});
        t->SetFontSize(fontSize);
    }
}

// Keeps an image from taking taps and hands it back, so that creation calls can be wrapped in
// place.
ui::Image* Decoration(ui::Image* image) {
    image->raycastTarget = false;
    return image;
}

} // namespace

// Counts outside 2 to 4 share the last value, so 5 and 6 seats get 0.25. The value is meaningful
// only together with the offset LayoutPane computes from it.
float GameOverMenu::GetPanePivotY(int count) {
    switch (count) {
    case 2:
    case 3:
        return -0.5f;
    case 4:
        return 0.0f;
    default:
        return 0.25f;
    }
}

// In PVP and online matches the title names the side of the first entry, whatever isWinPlane says,
// so the list must come ranked with the winner in front. A red pawn there gives "RED WIN", while a
// team match uses the group instead of the colour. An empty list falls back to the win or lose
// wording.
std::string GameOverMenu::TitleOf(const std::vector<PlayerData>& playerDatas, bool isWinPlane,
                                  const SelectionData& selectionData) {
    const bool named =
        selectionData.playerType == PlayerType::PVP || selectionData.playerType == PlayerType::ONLINE;
    if (named && !playerDatas.empty()) {
        const PlayerData& first = playerDatas.front();
        std::string side =
            IsTeamMatch(selectionData) ? ToString(first.playerGroup) : ToString(first.pawnColor);
        return Upper(side) + " WIN";
    }
    return isWinPlane ? "YOU WIN" : "YOU LOSE";
}

void GameOverMenu::Awake() {
    Wire();
}

// Runs twice for a menu made by Create: from Awake, when the references are still empty, and again
// once they are assigned. Null checks make the first run harmless, and clearing the listeners
// before adding them keeps a repeated run from answering one tap twice. It also leaves the menu
// hidden and switched off.
void GameOverMenu::Wire() {
    if (ui::CanvasGroup* g = playerInfoCanvasGroup.Get()) {
        g->alpha = 0;
        g->interactable = false;
        g->blocksRaycasts = false;
    }
    if (ui::CanvasGroup* g = m_CanvasGroup.Get()) {
        g->alpha = 0;
        g->interactable = false;
        g->blocksRaycasts = false;
    }
    if (engine::GameObject* c = canvas.Get()) c->SetActive(false);
    engine::Ref<GameOverMenu> self(this);
    if (ui::Button* b = m_LobbyButton.Get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self] {
            if (GameOverMenu* m = self.Get()) m->OnButton(false);
        });
    }
    if (ui::Button* b = m_PlayAgainButton.Get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self] {
            if (GameOverMenu* m = self.Get()) m->OnButton(true);
        });
    }
    if (ui::Button* b = m_DiceButton.Get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self] {
            GameOverMenu* m = self.Get();
            // The same gate as for the other two buttons: the view cannot be switched while the
            // entry animation is still moving the rows.
            if (!m || !m->isButtonSetActive) return;
            Common::SettingManager::Play(Common::AudioType::BUTTON_CLICK);
            m->ShowDice(!m->isDiceShown);
        });
    }
}

void GameOverMenu::OnDestroy() {
    // Stops the entry sequence, which has this menu as its target.
    tween::Kill(this);
}

void GameOverMenu::OnButton(bool again) {
    if (!isButtonSetActive) return;
    Common::SettingManager::Play(Common::AudioType::BUTTON_CLICK);
    if (onButtonClick) onButtonClick(again);
}

void GameOverMenu::SetActive(bool isActive) {
    if (engine::GameObject* c = canvas.Get()) c->SetActive(isActive);
    // Hidden between matches: the next match's prize and dice are new ones.
    if (!isActive) {
        // This is the one place that allows a new payment. Hide does not come through here, so
        // after Hide the caller still has to call SetActive(false) before the next match is shown.
        prizePaid_ = false;
        diceRecord_.reset();
        isDiceShown = false;
    }
}

void GameOverMenu::Show(const std::vector<PlayerData>& playerDatas, std::function<void(bool)> onAction,
                        bool isWinPlane, std::shared_ptr<SelectionData> selectionData,
                        const DiceRecord& diceRecord) {
    // Has to come before the other Show, which reads the record to decide on the pane's height,
    // the dice button and the histogram rows.
    SetDiceRecord(diceRecord);
    Show(playerDatas, std::move(onAction), isWinPlane, std::move(selectionData));
}

void GameOverMenu::Show(const std::vector<PlayerData>& playerDatas, std::function<void(bool)> onAction,
                        bool isWinPlane, std::shared_ptr<SelectionData> selectionData) {
    // Taps are refused from here until the last step of ShowSequence.
    isButtonSetActive = false;
    SetActive(true);
    if (!selectionData) {
        engine::Log::Warn("game over: shown without a match configuration");
        return;
    }
    const SelectionData& data = *selectionData;
    const bool isTeam = IsTeamMatch(data);
    if (engine::GameObject* g = teamPlayerList.Get()) g->SetActive(isTeam);
    if (engine::GameObject* g = PlayerList.Get()) g->SetActive(!isTeam);
    onButtonClick = std::move(onAction);
    playerCount = int(playerDatas.size());
    isShow = true;
    m_IsWin = isWinPlane;
    // Must be set before ShowDice below, which uses it to choose between the single and the team
    // list.
    isTeamShown_ = isTeam;

    LayoutPane(playerCount, isTeam);
    LayoutButtons(HasDiceRecord());
    FillDice(playerDatas);
    ShowDice(false);
    Common::SettingManager::Play(Common::AudioType::GAME_OVER, 1);
    if (ui::Text* t = winAndLoseText.Get()) t->SetText(TitleOf(playerDatas, isWinPlane, data));

    // Cleared so that nothing is left from the previous match. The fill methods set both again
    // when they meet a non-AI entry with a prize, and the online branch below passes them on.
    gameOverProfile = nullptr;
    winAmount = 0;
    if (isTeam)
        FillTeamRanking(playerDatas, data);
    else
        FillRanking(playerDatas, data);
    for (size_t i = 0; i < m_GameOverProfiles.size(); ++i)
        if (GameOverProfile* row = m_GameOverProfiles[i].Get())
            row->gameObject().SetActive(int(i) < playerCount);

    GameOverProfile* local = gameOverProfile.Get();
    if (data.playerType == PlayerType::ONLINE && local)
        ShowPlayerInfo(true, local->coinImage.Get(), winAmount);
    else
        ShowPlayerInfo(false, nullptr, 0);
    // Comes last because the slide-in looks at which lists and rows are active, and the calls
    // above settle that.
    ShowSequence();
}

// The order of the list is the placing: entry 0 gets the first-place text, trophy and prize. Rows
// beyond the list are hidden rather than removed, since a later match may need them.
void GameOverMenu::FillRanking(const std::vector<PlayerData>& playerDatas,
                               const SelectionData& selectionData) {
    for (size_t i = 0; i < m_GameOverProfiles.size(); ++i) {
        GameOverProfile* row = m_GameOverProfiles[i].Get();
        if (!row) continue;
        if (i >= playerDatas.size()) {
            row->gameObject().SetActive(false);
            continue;
        }
        const PlayerData& entry = playerDatas[i];
        row->SetPlayer(entry);
        row->SetHighlight(IsLocalPlayer(entry, selectionData));
        if (ui::Text* t = row->positionText.Get()) t->SetText(PositionString::GetText(int(i) + 1));
        row->SetTrophy(int(i));
        const int prize = PrizeTable::PrizeOf(selectionData, int(i));
        row->SetPrize(prize);
        // Zero passes this test and a negative prize does not. With zero the row still reaches
        // ShowPlayerInfo, which then shows the header with the current balance and no coin flight.
        if (prize >= 0 && !entry.AI) {
            gameOverProfile = row;
            winAmount = prize;
        }
    }
}

// Walks the list with one running index e across the blocks, so team mates must be neighbours and
// the teams in order of placing. With two rows to a block, four entries fill block 0 with entries
// 0 and 1 and block 1 with entries 2 and 3; the third block is shown for six entries.
void GameOverMenu::FillTeamRanking(const std::vector<PlayerData>& playerDatas,
                                   const SelectionData& selectionData) {
    const int count = int(playerDatas.size());
    int e = 0;
    for (size_t t = 0; t < m_GameOverTeamProfiles.size(); ++t) {
        GameOverTeamProfile* block = m_GameOverTeamProfiles[t].Get();
        if (!block) continue;
        const bool shown = t < 2 || count == 6;
        block->gameObject().SetActive(shown);
        if (!shown) continue;

        PlayerGroup team = PlayerGroup::NONE;
        int kills = 0;
        // Reads the team before the row loop below moves e on. At this point e and e + 1 are the
        // two mates, so kill counts of 3 and 2 become "Kills - 5".
        if (e % 2 == 0 && e < count) {
            team = playerDatas[size_t(e)].playerGroup;
            if (e + 1 < count)
                kills = playerDatas[size_t(e)].pawnKillCount + playerDatas[size_t(e) + 1].pawnKillCount;
        }
        if (ui::Text* k = block->killText.Get()) {
            k->gameObject().SetActive(selectionData.gameMode == GameMode::BATTLE);
            k->SetText(fmt::format("Kills - {}", kills));
        }
        if (ui::Text* p = block->positionText.Get()) p->SetText(PositionString::GetText(int(t) + 1));
        if (ui::Text* n = block->teamText.Get())
            n->SetText(team == PlayerGroup::TEAM_A   ? "Team (A) "
                       : team == PlayerGroup::TEAM_B ? "Team (B) "
                                                     : "Team (C)");
        block->SetTrophy(int(t));

        // The prize is looked up by the team's place, not the seat's, so both mates show the same
        // amount.
        const int prize = PrizeTable::PrizeOf(selectionData, int(t));
        for (auto& ref : block->profiles) {
            GameOverProfile* row = ref.Get();
            if (!row) continue;
            // The entries have run out: the row is hidden and e stays where it is.
            if (e >= count) {
                row->gameObject().SetActive(false);
                continue;
            }
            const PlayerData& entry = playerDatas[size_t(e)];
            row->SetPlayer(entry);
            row->SetHighlight(IsLocalPlayer(entry, selectionData));
            row->SetPrize(prize);
            if (prize >= 0 && !entry.AI) {
                gameOverProfile = row;
                winAmount = prize;
            }
            ++e;
        }
    }
}

// Charts follow the order of the ranking, one per seat even in a team match. The faces are looked
// up by pawn colour, not by position in the list, so the ranking order does not have to match the
// order of seats in the record. Without a record the charts are all switched off.
void GameOverMenu::FillDice(const std::vector<PlayerData>& playerDatas) {
    for (size_t i = 0; i < m_DiceCharts.size(); ++i) {
        GameOverDiceChart* row = m_DiceCharts[i].Get();
        if (!row) continue;
        const bool shown = diceRecord_ && i < playerDatas.size();
        row->gameObject().SetActive(shown);
        if (shown) row->SetSeat(playerDatas[i], diceRecord_->Faces(playerDatas[i].pawnColor));
    }
}

void GameOverMenu::ShowDice(bool show) {
    // Asking for the dice view without a record ends up on the ranking, so callers need not check
    // first. The three lines below then leave at most one of the three lists active.
    isDiceShown = show && diceRecord_.has_value();
    if (engine::GameObject* g = diceList.Get()) g->SetActive(isDiceShown);
    if (engine::GameObject* g = PlayerList.Get()) g->SetActive(!isDiceShown && !isTeamShown_);
    if (engine::GameObject* g = teamPlayerList.Get()) g->SetActive(!isDiceShown && isTeamShown_);
    // The label names the view that the next tap opens, not the one on screen.
    if (ui::Text* t = LabelOf(m_DiceButton.Get())) t->SetText(isDiceShown ? "RANKING" : "DICE");
    if (!isDiceShown) return;
    // The histograms come in like the ranking did, a little quicker.
    int shown = 0;
    for (auto& ref : m_DiceCharts) {
        GameOverDiceChart* row = ref.Get();
        if (!row || !row->gameObject().activeSelf()) continue;
        engine::Transform& rt = row->transform();
        tween::Kill(rt);
        const Vec3 p = rt.localPosition();
        // Each row starts right of the pane and moves in x alone, so its height in the list is
        // kept. Since start and goal are fixed numbers, toggling quickly cannot leave a row
        // stranded halfway. Delays grow by 0.05 per visible row: 0, 0.05, 0.1 seconds.
        rt.SetLocalPosition({1100, p.y, p.z});
        tween::LocalMoveX(rt, 0, 0.3f).SetEase(tween::Ease::OutBack).SetDelay(0.05f * float(shown++));
    }
}

// Both branches set the full size, place and font of the outer buttons, because the same objects
// may carry the other layout from an earlier match.
void GameOverMenu::LayoutButtons(bool withDice) {
    if (ui::Button* b = m_DiceButton.Get()) b->gameObject().SetActive(withDice);
    if (withDice) {
        PlaceButton(m_LobbyButton.Get(), kNarrowButtonWidth, -kNarrowButtonX, kNarrowButtonFontSize);
        PlaceButton(m_PlayAgainButton.Get(), kNarrowButtonWidth, kNarrowButtonX, kNarrowButtonFontSize);
        PlaceButton(m_DiceButton.Get(), kDiceButtonWidth, 0, kDiceButtonFontSize);
    } else {
        PlaceButton(m_LobbyButton.Get(), kButtonWidth, -kButtonX, kButtonFontSize);
        PlaceButton(m_PlayAgainButton.Get(), kButtonWidth, kButtonX, kButtonFontSize);
    }
}

// Sizes the pane from its content and then places its parts, so it has to run again whenever the
// seat count, the team mode or the presence of a dice record changes. SetTrigger later relies on
// the size and the resting position set here.
void GameOverMenu::LayoutPane(int count, bool isTeam) {
    ui::RectTransform* pane = WinLosePane.Get();
    if (!pane) return;
    const int rows = std::clamp(count, 0, kMaxRows);
    const int blocks = count == 6 ? 3 : 2;
    // A list of n blocks has n - 1 gaps, hence the one gap taken off at the end. Single rows carry
    // their gap inside kRowStep, and an empty list still keeps the room of one row.
    float listHeight = isTeam ? blocks * (GameOverTeamProfile::Height() + kBlockGap) - kBlockGap
                              : std::max(rows, 1) * kRowStep;
    // The dice view has a row per seat, also in a team match.
    if (diceRecord_) listHeight = std::max(listHeight, std::max(rows, 1) * kRowStep);
    const float h = kTitleArea + listHeight + kButtonArea;
    // For a pivot of -0.5 and a height of 1000, the offset is -1 * 1000, so the pivot goes to
    // -1080. The middle of the unscaled pane lies one height above that pivot and lands at -80,
    // which is kPaneCentreY.
    const float pivotY = GetPanePivotY(count);
    pane->SetSizeDelta({kPaneWidth, h});
    pane->SetPivot({0.5f, pivotY});
    // The pivot moves the pane; place it so that its middle sits at kPaneCentreY.
    pane->SetAnchoredPosition({0, kPaneCentreY + (pivotY - 0.5f) * h});
    // Shrinks but never enlarges: a height of 1600 gives 1460 / 1600 = 0.9125, while 1000 stays at
    // 1.
    const float scale = std::min(1.0f, kPaneMaxHeight / h);
    pane->transform().SetLocalScale(scale);

    // The pane's parts, from its top edge down.
    const float top = h * 0.5f;
    for (const char* part : {"Shadow", "Frame", "Content"})
        if (engine::GameObject* g = pane->gameObject().FindChild(part))
            if (auto* r = ui::RectTransform::Of(*g)) {
                // The content panel leaves 30 units of the frame visible on each side, so it is
                // 980 - 60 = 920 wide; shadow and frame take the full size.
                const float inset = std::string_view(part) == "Content" ? 30.f : 0.f;
                r->SetSizeDelta({kPaneWidth - 2 * inset, h - 2 * inset});
            }
    if (engine::GameObject* r = ribbon_.Get()) r->transform().SetLocalPosition({0, top - 20, 0});
    if (engine::GameObject* g = rays_.Get()) g->transform().SetLocalPosition({0, top + 90, 0});
    if (engine::GameObject* g = emblemWin_.Get()) g->transform().SetLocalPosition({0, top + 120, 0});
    if (engine::GameObject* g = emblemLose_.Get()) g->transform().SetLocalPosition({0, top + 120, 0});
    // Puts the middle of the buttons 95 + 10 = 105 above the bottom edge, inside the strip that
    // kButtonArea reserved in the height.
    if (engine::GameObject* g = buttons_.Get())
        g->transform().SetLocalPosition({0, -top + kButtonArea * 0.5f + 10, 0});
    // The lists share one origin, the lower edge of the title area, and their rows hang below it
    // at negative heights. That is why switching between ranking and dice moves nothing else.
    const float listTop = top - kTitleArea;
    if (engine::GameObject* g = PlayerList.Get()) g->transform().SetLocalPosition({0, listTop, 0});
    if (engine::GameObject* g = teamPlayerList.Get()) g->transform().SetLocalPosition({0, listTop, 0});
    if (engine::GameObject* g = diceList.Get()) g->transform().SetLocalPosition({0, listTop, 0});
    // Create leaves the blocks at the origin; this stacks them. The first centre lies half a block
    // below the list's top, and each further one a block plus a gap lower.
    for (size_t t = 0; t < m_GameOverTeamProfiles.size(); ++t)
        if (GameOverTeamProfile* block = m_GameOverTeamProfiles[t].Get())
            block->transform().SetLocalPosition({0,
                                                 -GameOverTeamProfile::Height() * 0.5f -
                                                     float(t) * (GameOverTeamProfile::Height() + kBlockGap),
                                                 0});
}

// Plays the entry in timed steps: switch the pane on, fade the screen in while the win or lose
// animation starts, then open the buttons. Killing the old sequence first keeps a second Show from
// running two of them side by side.
void GameOverMenu::ShowSequence() {
    tween::Kill(this);
    ui::CanvasGroup* group = m_CanvasGroup.Get();
    if (group) {
        group->alpha = 0;
        group->interactable = false;
        group->blocksRaycasts = true; // the board behind takes no taps any more
    }
    // In a menu made by Create this is the pane itself, so the pane is absent until the first
    // callback turns it on again.
    if (engine::GameObject* a = m_Animator.Get()) a->SetActive(false);
    engine::Ref<GameOverMenu> self(this);
    tween::Sequence s;
    // Makes the steps reachable for Kill(this), which Hide and OnDestroy use to cancel whatever
    // has not run yet.
    s.SetTarget(this);
    s.AppendInterval(kReactivateDelay);
    s.AppendCallback([self] {
        GameOverMenu* m = self.Get();
        if (!m) return;
        if (engine::GameObject* a = m->m_Animator.Get()) a->SetActive(true);
        ui::Canvas::ForceUpdateCanvases();
    });
    s.AppendInterval(kFadeDelay);
    s.AppendCallback([self] {
        GameOverMenu* m = self.Get();
        if (!m) return;
        if (ui::CanvasGroup* g = m->m_CanvasGroup.Get()) tween::Fade(*g, 1, kFadeSeconds);
        m->SetTrigger(m->m_IsWin ? "ShowWin" : "ShowLose");
    });
    s.AppendInterval(kButtonsDelay);
    s.AppendCallback([self] {
        GameOverMenu* m = self.Get();
        if (!m) return;
        // The group and the flag open together; the flag is what the click handlers themselves
        // check.
        if (ui::CanvasGroup* g = m->m_CanvasGroup.Get()) g->interactable = true;
        m->isButtonSetActive = true;
    });
}

// The pending entry steps are cancelled first, since a late one would fade the screen back in or
// reopen the buttons. The canvas stays active so that the exit animation can be seen, but it stops
// blocking taps at once.
void GameOverMenu::Hide(std::function<void()> /*action*/) {
    tween::Kill(this);
    if (ui::CanvasGroup* g = m_CanvasGroup.Get()) {
        g->interactable = false;
        g->blocksRaycasts = false;
    }
    isButtonSetActive = false;
    SetTrigger(m_IsWin ? "HideWin" : "HideLose");
}

// Plays one of four named animations: "ShowWin", "ShowLose", "HideWin" and "HideLose". The win or
// lose half picks the rays and emblem, and the show or hide half picks the movement. Hide uses the
// same m_IsWin as the entry did, so the emblem does not change on the way out.
void GameOverMenu::SetTrigger(const std::string& trigger) {
    lastTrigger = trigger;
    ui::RectTransform* pane = WinLosePane.Get();
    if (!pane) return;
    engine::Transform& t = pane->transform();
    // Computed again from the height as in LayoutPane, because the pane's current scale may be an
    // animated value. The inner maximum prevents a division by zero for a pane without height.
    const float scale = std::min(1.0f, kPaneMaxHeight / std::max(1.0f, pane->sizeDelta().y));
    const bool win = trigger == "ShowWin" || trigger == "HideWin";
    tween::Kill(t);
    if (engine::GameObject* g = rays_.Get()) g->SetActive(win);
    if (engine::GameObject* g = emblemWin_.Get()) g->SetActive(win);
    if (engine::GameObject* g = emblemLose_.Get()) g->SetActive(!win);

    if (trigger == "ShowWin" || trigger == "ShowLose") {
        // The place LayoutPane chose. A lost match drops the pane from 260 units above back to it,
        // whereas a won match leaves the position alone and grows the pane from 60 percent of its
        // fitted scale.
        const Vec3 rest = t.localPosition();
        if (win) {
            t.SetLocalScale(scale * 0.6f);
            tween::Scale(t, scale, 0.45f).SetEase(tween::Ease::OutBack);
        } else {
            t.SetLocalScale(scale);
            t.SetLocalPosition(rest + Vec3{0, 260, 0});
            tween::LocalMove(t, rest, 0.45f).SetEase(tween::Ease::OutBack);
        }
        // The emblem pops in after the pane, then keeps breathing; the rays turn slowly.
        for (engine::GameObject* g : {emblemWin_.Get(), emblemLose_.Get()}) {
            if (!g || !g->activeSelf()) continue;
            // The breathing loop from an earlier entry has no end of its own and would compete
            // with the pop-in for the same scale.
            tween::Kill(g->transform());
            g->transform().SetLocalScale(0.0f);
            engine::Transform* gt = &g->transform();
            tween::Scale(*gt, 1.0f, 0.4f).SetEase(tween::Ease::OutBack).SetDelay(0.2f).OnComplete([gt] {
                tween::Scale(*gt, 1.06f, 0.9f)
                    .SetEase(tween::Ease::InOutSine)
                    .SetLoops(-1, tween::LoopType::Yoyo);
            });
        }
        if (engine::GameObject* g = rays_.Get()) {
            tween::Kill(g->transform());
            g->transform().SetLocalEulerAngles({0, 0, 0});
            // Linear speed and incremental loops let each turn of 14 seconds carry on from the
            // last one without a visible stop or jump.
            tween::Rotate(g->transform(), {0, 0, 360}, 14, tween::RotateMode::FastBeyond360)
                .SetEase(tween::Ease::Linear)
                .SetLoops(-1, tween::LoopType::Incremental);
        }
        // The ranking slides in row by row.
        int shown = 0;
        // The counter is shared by reference and grows just for rows that really slide, so hidden
        // ones leave no pause. The visible rows start after 0.25, 0.32, 0.39 seconds and so on,
        // and come to rest at x = 0, where they were laid out.
        auto slide = [&shown](engine::GameObject* row) {
            if (!row || !row->activeSelf()) return;
            engine::Transform& rt = row->transform();
            tween::Kill(rt);
            Vec3 p = rt.localPosition();
            rt.SetLocalPosition({1100, p.y, p.z});
            tween::LocalMoveX(rt, 0, 0.35f)
                .SetEase(tween::Ease::OutBack)
                .SetDelay(0.25f + 0.07f * float(shown++));
        };
        if (engine::GameObject* list = PlayerList.Get(); list && list->activeSelf())
            for (auto& row : m_GameOverProfiles)
                slide(row ? &row->gameObject() : nullptr);
        if (engine::GameObject* list = teamPlayerList.Get(); list && list->activeSelf())
            for (auto& block : m_GameOverTeamProfiles)
                slide(block ? &block->gameObject() : nullptr);
        return;
    }
    // Hiding: the pane shrinks away as the screen fades.
    tween::Scale(t, scale * 0.8f, 0.25f).SetEase(tween::Ease::InBack);
    if (ui::CanvasGroup* g = m_CanvasGroup.Get()) tween::Fade(*g, 0, 0.25f);
}

// Shows the player's header and, when there is a prize, pays it. The header is made transparent
// first, so the early returns leave it invisible.
void GameOverMenu::ShowPlayerInfo(bool active, ui::Image* coinHolder, int coinAmount) {
    ui::CanvasGroup* header = playerInfoCanvasGroup.Get();
    if (header) {
        // Cancels a header fade or coin flight still running from an earlier call.
        tween::Kill(header);
        header->alpha = 0;
    }
    if (!active || !coinHolder) return;
    PlayerDataManager* roster = PlayerDataManager::Instance;
    if (!roster) {
        engine::Log::Warn("game over: no player roster, so the prize of {} coins cannot be paid", coinAmount);
        return;
    }
    const Profile::ProfileViewInfo view = roster->GetProfileViewInfo(std::string());
    if (ui::Text* t = playerInfo.name.Get()) t->SetText(view.playerName);
    if (ui::Image* i = playerInfo.avatar.Get())
        i->SetSprite(view.playerPhoto ? view.playerPhoto : engine::Sprite("art/avatar_default.svg"));
    if (ui::Image* i = playerInfo.frame.Get())
        i->SetSprite(view.photoFrame ? view.photoFrame : engine::Sprite("art/frame_default.svg"));
    CurrencyUI* coins = playerInfo.coins.Get();
    // Shows the balance before the prize is added, with no count-up. The display has to start from
    // the old amount, so that the later SetAmount can count up to the new one.
    if (coins) coins->SetAmount(roster->GetCurrency(CurrencyType::COIN), 0);

    // Nothing to pay, or already paid for this match: the header fades in fully with the current
    // balance and no coins fly.
    if (coinAmount <= 0 || prizePaid_) {
        if (header) tween::Fade(*header, 1, kHeaderFadeSeconds).SetDelay(kHeaderDelay);
        return;
    }
    // The prize is booked now and not when the coins land, so an animation that is cut short
    // cannot cost the player the money. What follows is display only.
    roster->AddCurrency(CurrencyType::COIN, coinAmount);
    prizePaid_ = true;
    // What the balance now is (a balance is held at its ceiling, so this may be less than the sum).
    const int total = roster->GetCurrency(CurrencyType::COIN);

    engine::Ref<GameOverMenu> self(this);
    engine::Ref<ui::Image> from(coinHolder);
    tween::Sequence s;
    // Show calls ShowSequence right after this, and that kills the tweens targeting the menu. With
    // the header as target this sequence survives it.
    s.SetTarget(header ? static_cast<const engine::Object*>(header) : this);
    s.AppendInterval(kHeaderDelay);
    s.AppendCallback([self] {
        GameOverMenu* m = self.Get();
        if (!m) return;
        if (ui::CanvasGroup* g = m->playerInfoCanvasGroup.Get()) {
            g->alpha = 0;
            tween::Fade(*g, kHeaderPrizeAlpha, kHeaderFadeSeconds);
        }
    });
    s.AppendInterval(kCoinFlyDelay);
    s.AppendCallback([self, from, total] {
        GameOverMenu* m = self.Get();
        if (!m) return;
        // Copied so that the arrival callback depends on the coin display and not on the menu.
        engine::Ref<CurrencyUI> coins = m->playerInfo.coins;
        auto arrived = [coins, total] {
            if (CurrencyUI* c = coins.Get()) c->SetAmount(total, kCountUpSeconds);
        };
        ui::Image* start = from.Get();
        ui::Image* target = coins ? coins->icon.Get() : nullptr;
        CoinSpawnSystem* fly = m->coinSpawnSystem.Get();
        // If the flight lacks its system, start or target, the count-up runs immediately and the
        // header still reaches the right total.
        if (!fly || !start || !target) {
            arrived();
            return;
        }
        fly->CoinMove(start->gameObject(), target->gameObject(), arrived);
    });
}

// Builds the tree in code, largely with provisional sizes, and ends with a hidden menu. Rows, team
// blocks and charts are made up to their maximum here; showing a match just switches them on and
// off.
GameOverMenu* GameOverMenu::Create(engine::GameObject* parent, int sortingOrder) {
    ui::Canvas* rootCanvas = ui::CreateCanvas("GameOverMenu", sortingOrder, parent);
    // The component goes on this outer object and not on "Canvas" below it, so the menu's own
    // object stays active while its content is switched off.
    engine::GameObject* holder = &rootCanvas->gameObject();

    // Everything shown lives under "Canvas", which the menu switches on and off.
    ui::RectTransform* screen = ui::CreateRect("Canvas", holder, {ui::kCanvasWidth, ui::kCanvasHeight});
    screen->SetStretch();
    engine::GameObject* root = &screen->gameObject();

    // The ranking screen: backdrop, pane and buttons fade together.
    ui::RectTransform* body = ui::CreateRect("Screen", root, {ui::kCanvasWidth, ui::kCanvasHeight});
    body->SetStretch();
    auto* group = body->gameObject().AddComponent<ui::CanvasGroup>();
    ui::Image* backdrop =
        ui::CreatePanel("Backdrop", &body->gameObject(), kBackdrop, {ui::kCanvasWidth, ui::kCanvasHeight});
    backdrop->rectTransform().SetStretch();

    // The height of 1200 is provisional, here and in the panels below; LayoutPane replaces it for
    // each match.
    ui::RectTransform* pane =
        ui::CreateRect("Pane", &body->gameObject(), {kPaneWidth, 1200}, {0, kPaneCentreY});
    engine::GameObject* p = &pane->gameObject();
    ui::Image* rays = Decoration(ui::CreateImage("Rays", p, "art/results_rays.svg", {760, 760}, {}));
    Decoration(ui::CreatePanel("Shadow", p, kShadow, {kPaneWidth, 1200}, {0, -16}, 56));
    ui::Image* frame = Decoration(ui::CreatePanel("Frame", p, kFrame, {kPaneWidth, 1200}, {}, 56));
    frame->outlineWidth = 8;
    frame->outlineColor = kFrameOutline;
    ui::Image* content = Decoration(ui::CreatePanel("Content", p, kContent, {kPaneWidth - 60, 1140}, {}, 38));
    content->outlineWidth = 4;
    content->outlineColor = kContentRim;
    ui::Image* trophy = Decoration(ui::CreateImage("EmblemWin", p, "art/results_win.svg", {300, 260}, {}));
    trophy->preserveAspect = true;
    ui::Image* sad = Decoration(ui::CreateImage("EmblemLose", p, "art/results_lose.svg", {300, 260}, {}));
    sad->preserveAspect = true;
    ui::Image* ribbon = Decoration(ui::CreateImage("Ribbon", p, "art/popup_header.svg", {900, 180}, {}));
    ui::Text* title =
        ui::CreateText("Title", &ribbon->gameObject(), "", 76, Color::White(), {700, 110}, {0, 16});
    title->SetBold(true);
    title->SetEffect(ui::Text::Effect::Outline, kRibbonOutline, 5);

    engine::GameObject* list = &ui::CreateRect("PlayerList", p, {GameOverProfile::kWidth, 10})->gameObject();
    // Added midway because the loops below push their rows into its vectors. The remaining
    // references are assigned near the end.
    auto* menu = holder->AddComponent<GameOverMenu>();
    // Row i is centred half a step plus i steps below the list's origin. The dice charts further
    // down use the same formula, so a seat keeps its place when the view changes.
    for (int i = 0; i < kMaxRows; ++i)
        menu->m_GameOverProfiles.push_back(
            GameOverProfile::Create(fmt::format("Row{}", i), list, {0, -kRowStep * (float(i) + 0.5f)}));
    engine::GameObject* teams =
        &ui::CreateRect("TeamPlayerList", p, {GameOverProfile::kWidth, 10})->gameObject();
    for (int t = 0; t < kMaxTeams; ++t)
        menu->m_GameOverTeamProfiles.push_back(
            GameOverTeamProfile::Create(fmt::format("Team{}", t), teams, {}));

    engine::GameObject* dice = &ui::CreateRect("DiceList", p, {GameOverProfile::kWidth, 10})->gameObject();
    for (int i = 0; i < kMaxRows; ++i)
        menu->m_DiceCharts.push_back(
            GameOverDiceChart::Create(fmt::format("Dice{}", i), dice, {0, -kRowStep * (float(i) + 0.5f)}));
    dice->SetActive(false);

    engine::GameObject* buttons = &ui::CreateRect("Buttons", p, {900, 130})->gameObject();
    ui::Button* lobby = ui::CreateButton("LobbyButton", buttons, "art/button_secondary.svg", "LOBBY",
                                         {400, 120}, {-215, 0}, 48);
    ui::Button* again = ui::CreateButton("PlayAgainButton", buttons, "art/button_primary.svg", "PLAY AGAIN",
                                         {400, 120}, {215, 0}, 48);
    ui::Button* diceButton = ui::CreateButton("DiceButton", buttons, "art/button_secondary.svg", "DICE",
                                              {kDiceButtonWidth, 120}, {0, 0}, kDiceButtonFontSize);
    // Hidden until LayoutButtons finds a dice record to show.
    diceButton->gameObject().SetActive(false);
    for (ui::Button* b : {lobby, again, diceButton})
        if (ui::Text* t = LabelOf(b)) {
            t->SetBold(true);
            t->SetEffect(ui::Text::Effect::Outline, b == again ? Color::Hex(0x1B5E14) : Color::Hex(0x123F8A),
                         4);
        }

    // The profile header at the top, where the prize lands.
    ui::RectTransform* head = ui::CreateRect("PlayerInfo", root, {1040, 170});
    head->Place({0.5f, 1}, {0.5f, 1}, {0, -24}, {1040, 170});
    // A group of its own, next to "Screen" and not inside it, so the header fades on its own
    // timing and the pane's fade does not touch it.
    auto* headGroup = head->gameObject().AddComponent<ui::CanvasGroup>();
    engine::GameObject* h = &head->gameObject();
    Decoration(ui::CreatePanel("Bar", h, kHeaderBar, {1040, 150}, {}, 75))->outlineWidth = 0;
    ui::Image* hFrame =
        Decoration(ui::CreateImage("Frame", h, "art/frame_default.svg", {140, 140}, {-440, 0}));
    ui::Image* hAvatar = Decoration(
        ui::CreateImage("Avatar", &hFrame->gameObject(), "art/avatar_default.svg", {116, 116}, {}));
    hAvatar->transform().SetAsFirstSibling();
    ui::Text* hName = ui::CreateText("Name", h, "", 48, Color::White(), {420, 70}, {-130, 0});
    hName->SetBold(true);
    hName->SetAlignment(ui::TextAnchor::MiddleLeft);
    hName->SetEffect(ui::Text::Effect::Outline, kInkOutline, 4);
    CurrencyUI* coins = CurrencyUI::Create("Coins", h, {320, 0}, CurrencyType::COIN, {330, 96});

    // Matched by position: avatar comes before frame. Both are images, so swapping them would
    // still compile.
    menu->playerInfo = {h, hAvatar, hFrame, hName, coins};
    menu->playerInfoCanvasGroup = headGroup;
    menu->canvas = root;
    menu->winAndLoseText = title;
    menu->m_CanvasGroup = group;
    // The same object as WinLosePane below: one reference is used to switch the pane on and off,
    // the other to size and move it.
    menu->m_Animator = p;
    menu->WinLosePane = pane;
    menu->PlayerList = list;
    menu->teamPlayerList = teams;
    menu->m_LobbyButton = lobby;
    menu->m_PlayAgainButton = again;
    menu->m_DiceButton = diceButton;
    menu->diceList = dice;
    menu->rays_ = &rays->gameObject();
    menu->emblemWin_ = &trophy->gameObject();
    menu->emblemLose_ = &sad->gameObject();
    menu->ribbon_ = &ribbon->gameObject();
    menu->buttons_ = buttons;
    // The coins fly above everything else on the screen.
    menu->coinSpawnSystem = CoinSpawnSystem::Create(root);
    // The parts are known only now, after the component woke up.
    menu->Wire();
    return menu;
}

} // namespace Kelvane::GamePlay
