/*
 * Runs the match set-up popup around one shared SelectionData record. Show has Init prepare and
 * wire the widgets, creates a new record, then sends the defaults through the same setters that
 * the tiles use, so the record and the highlighting change together. Tile presses come in through
 * OnValueChanged, typed names through OnPlayerNameChanged and fees through
 * OnEntryFeeAmountChanged. OnGamePlay finally passes a record to the callback given to Show.
 * SetPlayerCount, SetColor and SetGameMode do nothing without a record and depend on playerType,
 * so Show sets both first.
 */
#include "lobby/ui/SelectionMenu.h"

#include "economy/AssetsManager.h"
#include "lobby/ui/LobbyHooks.h"
#include "lobby/ui/SelectionEntryFee.h"
#include "lobby/ui/TeamNameHolder.h"
#include "platform/core/Log.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTweens.h"
#include "shell/AnalyticsManager.h"
#include "shell/SettingManager.h"
#include "shell/ToastMessage.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace Kelvane::Lobby {

using Common::AudioType;
using Common::SettingManager;

namespace {

std::string Lower(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

std::string Title(PlayerType type) {
    switch (type) {
    case PlayerType::COMPUTER:
        return "VS COMPUTER";
    case PlayerType::PVP:
        return "PASS & PLAY";
    case PlayerType::ONLINE:
        return "PLAY ONLINE";
    default:
        return "NEW GAME";
    }
}

const engine::Color kToastRed{1, 0, 0, 1};

} // namespace

// Runs at each opening. The part above the wired_ check refreshes the record, icons and seat
// numbers, so a change of pawn item shows up next time; the part below attaches the listeners
// once.
void SelectionMenu::Init() {
    selectionData = std::make_shared<SelectionData>(2, PawnColor::RED);
    onPlayButtonClickedAction = nullptr;
    AssetsManager* assets = AssetsManager::Instance;
    auto pawns = assets ? assets->PawnItemData() : nullptr;
    auto pawnIcon = [&](PawnColor color) -> engine::Sprite {
        if (assets && pawns) return assets->GetPawnIcon(pawns->itemId(), color);
        return fmt::format("art/pawn_{}.svg", Lower(ToString(color)));
    };
    auto holder = [&](PawnColor color) -> engine::Sprite {
        return assets ? assets->GetHolderSprite(color) : engine::Sprite();
    };

    for (size_t i = 0; i < playerCountButtons.size(); ++i)
        if (auto* b = playerCountButtons[i].Get()) b->SetIndex(int(i) + 2);
    for (size_t i = 0; i < colorButtons.size() && i < std::size(kAllPawnColors); ++i)
        if (auto* b = colorButtons[i].Get()) {
            b->ItemInfo.pawnColor = kAllPawnColors[i];
            b->SetIconSprite(pawnIcon(kAllPawnColors[i]));
            if (auto h = holder(kAllPawnColors[i])) b->SetHolderSprite(h);
        }
    for (size_t i = 0; i < playerNameInputFields.size() && i < std::size(kAllPawnColors); ++i)
        if (auto* f = playerNameInputFields[i].Get()) {
            f->ItemInfo.pawnColor = kAllPawnColors[i];
            f->SetIconSprite(pawnIcon(kAllPawnColors[i]));
            if (auto h = holder(kAllPawnColors[i])) f->SetHolderSprite(h);
        }

    if (wired_) return;
    // Everything below is subscribed once, however often the menu opens.
    wired_ = true;
    for (auto& ref : playerNameInputFields)
        if (auto* f = ref.Get()) {
            f->Setup();
            f->OnValueChanged.Subscribe(this, [this](SelectionItemInfo info) { OnPlayerNameChanged(info); });
        }
    if (auto* team = teamNameHolder.Get())
        team->AddEventListener(this, [this](const SelectionItemInfo& info) { OnPlayerNameChanged(info); });
    for (auto* list : {&playerCountButtons, &colorButtons, &gameModeButtons})
        for (auto& ref : *list)
            if (auto* b = ref.Get()) {
                b->Setup();
                b->OnValueChanged.Subscribe(this, [this](SelectionItemInfo info) { OnValueChanged(info); });
            }
    // These tiles carry a computer level in Index, so they bypass OnValueChanged, whose COUNT case
    // reads the same field as a seat count.
    for (auto& ref : computerLevelButtons)
        if (auto* b = ref.Get()) {
            b->Setup();
            b->OnValueChanged.Subscribe(this, [this](SelectionItemInfo info) {
                SettingManager::Play(AudioType::BUTTON_CLICK);
                SetComputerLevel(GamePlay::ComputerLevel(info.Index));
            });
        }
    if (auto* t = fairDiceToggle.Get()) {
        t->onValueChanged.RemoveAllListeners();
        t->onValueChanged.AddListener([this](bool on) { SetFairDice(on); });
    }
    if (auto* b = PlayButton.Get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([this] { OnGamePlay(false); });
    }
    if (auto* b = lastPlayButton.Get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([this] { OnGamePlay(true); });
    }
    if (auto* b = CloseButton.Get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([this] {
            LobbyHooks::Interstitial("SelectionClose");
            SettingManager::Play(AudioType::BUTTON_CLICK);
            Hide();
        });
    }
    if (auto* b = settingButton.Get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([] {
            SettingManager::Play(AudioType::BUTTON_CLICK);
            LobbyHooks::Run(LobbyHooks::OpenSettings);
        });
    }
    if (auto* t = teamToggle.Get()) {
        t->SetIsOnWithoutNotify(false);
        t->onValueChanged.RemoveAllListeners();
        t->onValueChanged.AddListener([this](bool on) { OnTeamUpMode(on); });
    }
    if (auto* fee = entryFee.Get()) {
        fee->Wire();
        fee->OnAmountChanged.Subscribe(this, [this](int amount, const std::vector<int>& prizes) {
            OnEntryFeeAmountChanged(amount, prizes);
        });
    }
}

void SelectionMenu::Show(PlayerType type, const std::optional<EntityFeeData>& feeData, PlayAction onPlay) {
    // An absent table leaves the one from an earlier opening in place.
    if (feeData) entityFeeData = feeData;
    Show(type, std::move(onPlay), false);
}

void SelectionMenu::Show(PlayerType type, PlayAction onPlay, bool lastGame) {
    if (auto* b = lastPlayButton.Get()) b->gameObject().SetActive(lastGame);
    Init();
    playerType = type;
    // OnGamePlay switches Play off once it hands over a record, so each opening switches it on
    // again; online, the fee update further down may turn it off for lack of coins.
    SetPlayable(true);
    if (auto* group = canvasGroup.Get()) {
        group->interactable = true;
        group->blocksRaycasts = true;
    }
    if (auto* panel = popupPanel.Get()) panel->SetActive(true);
    // Set only after Init, which clears the callback.
    onPlayButtonClickedAction = std::move(onPlay);
    // A new object rather than a reset one, because a record handed over earlier may still be held
    // by whoever received it.
    selectionData = std::make_shared<SelectionData>(2, PawnColor::RED);
    selectionData->playerType = type;
    if (auto* t = titleText.Get()) t->SetText(Title(type));

    if (auto* n = nameSelection.Get()) n->SetActive(type == PlayerType::PVP);
    if (auto* c = colorSelection.Get())
        c->SetActive(type == PlayerType::COMPUTER || type == PlayerType::ONLINE);
    // The stepper skips its update while inactive in the hierarchy, so it is switched on before
    // SetPlayerCount passes it the seat count.
    if (auto* fee = entryFee.Get()) fee->SetActive(type == PlayerType::ONLINE);
    if (auto* team = teamNameHolder.Get()) team->gameObject().SetActive(false);
    // Reset silently: a notified change would run OnTeamUpMode, with its click sound and panel
    // updates.
    if (auto* t = teamToggle.Get()) t->SetIsOnWithoutNotify(false);

    SetPlayerCount(2);
    SetColor(PawnColor::RED);
    SetGameMode(GameMode::CLASSIC);
    if (auto* t = fairDiceToggle.Get()) t->SetIsOnWithoutNotify(false);
    if (auto* levels = computerLevelSelection.Get()) levels->SetActive(type == PlayerType::COMPUTER);
    SetComputerLevel(GamePlay::ComputerLevel::NORMAL);

    // Off and on again, so the popup's appear animation starts over.
    if (auto* panel = popupPanel.Get()) {
        panel->SetActive(false);
        panel->SetActive(true);
        engine::tween::Kill(panel->transform());
        panel->transform().SetLocalScale({0.85f, 0.85f, 1});
        engine::tween::Scale(panel->transform(), 1.0f, 0.25f).SetEase(engine::tween::Ease::OutBack);
    }
    // By now the stepper has its player count from SetPlayerCount, so Setup can work out the
    // prizes; the resulting OnAmountChanged fills entryFeeAmount and winAmounts in the new record.
    if (entityFeeData && type == PlayerType::ONLINE)
        if (auto* fee = entryFee.Get())
            fee->Setup(*entityFeeData, selectionData->playerCount, selectionData->isTeam);

    // Set before the event, so a listener that asks IsOpen gets the new state; Hide keeps the same
    // order.
    open_ = true;
    OnMenuShowEvent.Invoke(true);
    if (auto* group = canvasGroup.Get()) {
        engine::tween::Kill(group);
        group->alpha = 0;
        engine::tween::Fade(*group, 1, kFadeDuration);
    }
}

// The popup is only faded out and cut off from input, not deactivated, apart from the fee stepper.
// Dropping the callback first means a later OnGamePlay has no callback to run.
void SelectionMenu::Hide() {
    onPlayButtonClickedAction = nullptr;
    if (auto* group = canvasGroup.Get()) {
        engine::tween::Kill(group);
        engine::tween::Fade(*group, 0, kFadeDuration);
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    if (auto* fee = entryFee.Get()) fee->SetActive(false);
    open_ = false;
    OnMenuShowEvent.Invoke(false);
}

void SelectionMenu::OnValueChanged(const SelectionItemInfo& itemInfo) {
    switch (itemInfo.ItemType) {
    case SelectionItemType::COUNT:
        SettingManager::Play(AudioType::BUTTON_CLICK);
        SetPlayerCount(itemInfo.Index);
        break;
    case SelectionItemType::COLOR:
        SettingManager::Play(AudioType::BUTTON_CLICK);
        SetColor(itemInfo.pawnColor);
        break;
    case SelectionItemType::GAME_MODE:
        SettingManager::Play(AudioType::BUTTON_CLICK);
        SetGameMode(itemInfo.gameMode);
        break;
    case SelectionItemType::NAME:
        break;
    }
}

// Gives matching tiles the yellow sprite and the others the gray one. A marked tile cannot be
// pressed, so choosing the current value again raises no event; arrow is false for lists whose
// bottom arrows are to be left alone.
void SelectionMenu::Highlight(std::vector<engine::Ref<SelectionItemUI>>& items,
                              const std::function<bool(const SelectionItemInfo&)>& match, bool arrow) {
    for (auto& ref : items) {
        SelectionItemUI* item = ref.Get();
        if (!item) continue;
        const bool on = match(item->ItemInfo);
        item->SetBackground(on ? yellowSprite : graySprite);
        item->SetInteractable(!on);
        if (arrow) item->ArrowSetActive(on);
    }
}

void SelectionMenu::SetFairDice(bool fair) {
    if (selectionData) selectionData->fairDice = fair;
}

void SelectionMenu::SetComputerLevel(GamePlay::ComputerLevel level) {
    if (!selectionData) return;
    selectionData->computerLevel = level;
    Highlight(
        computerLevelButtons, [level](const SelectionItemInfo& i) { return i.Index == int(level); }, false);
}

// Changing the seat count also updates what depends on it: name fields, colour tiles, the team
// toggle and the entry fee. The local colour goes back to red each time, so a caller that wants
// another colour has to call SetColor afterwards.
void SelectionMenu::SetPlayerCount(int count) {
    if (!selectionData) return;
    Highlight(
        playerCountButtons, [count](const SelectionItemInfo& i) { return i.Index == count; }, true);
    selectionData->playerCount = count;
    NameSetup(count);
    // The first four colours stay on offer at any count; a fifth and sixth appear only when
    // needed, so count 5 shows indices 0 to 4 and count 2 shows 0 to 3.
    if (playerType == PlayerType::COMPUTER || playerType == PlayerType::ONLINE)
        for (size_t i = 0; i < colorButtons.size(); ++i)
            if (auto* b = colorButtons[i].Get()) b->gameObject().SetActive(i < 4 || int(i) < count);

    const bool teams = count == 4 || count == 6;
    if (auto* group = teamToggleInfo.Get()) {
        group->alpha = teams ? 1.0f : 0.2f;
        group->interactable = teams;
        group->blocksRaycasts = teams;
    }
    // Comes before the panels and the fee are refreshed, so both see team play already cleared.
    if (!teams)
        if (auto* t = teamToggle.Get(); t && t->isOn()) t->SetIsOn(false); // runs OnTeamUpMode(false)
    if (playerType == PlayerType::PVP) UpdateNamePanels();
    SetColor(PawnColor::RED);
    if (auto* fee = entryFee.Get()) fee->SetPlayer(count);
}

// Rebuilds the seat records from the name fields, each starting with its colour's name until
// OnPlayerNameChanged replaces it. It relies on Init having given the fields their colours and on
// selectionData being set, which SetPlayerCount checks. A seat whose field is missing gets no
// record.
void SelectionMenu::NameSetup(int count) {
    selectionData->selectionPlayers.clear();
    auto add = [this](SelectionItemUI& field, const std::string& placeholder) {
        field.gameObject().SetActive(true);
        field.SetNamePlaceholder(placeholder);
        selectionData->selectionPlayers.emplace_back(field.ItemInfo.pawnColor,
                                                     ToString(field.ItemInfo.pawnColor));
    };
    // Two players take red and yellow, found by colour since those fields need not be the first
    // two; the placeholders still read 1 and 2.
    if (count == 2) {
        for (auto& ref : playerNameInputFields)
            if (auto* f = ref.Get()) f->gameObject().SetActive(false);
        for (auto [color, placeholder] : {std::pair{PawnColor::RED, "Enter Player Name 1"},
                                          std::pair{PawnColor::YELLOW, "Enter Player Name 2"}})
            for (auto& ref : playerNameInputFields)
                if (auto* f = ref.Get(); f && f->ItemInfo.pawnColor == color) {
                    add(*f, placeholder);
                    break;
                }
        FoldNameRows();
        return;
    }
    for (size_t i = 0; i < playerNameInputFields.size(); ++i) {
        SelectionItemUI* f = playerNameInputFields[i].Get();
        if (!f) continue;
        if (int(i) < count)
            add(*f, fmt::format("Enter Player Name {}", i + 1));
        else
            f->gameObject().SetActive(false);
    }
    FoldNameRows();
}

// A row of name fields shows only while one of its fields does.
void SelectionMenu::FoldNameRows() {
    for (auto* list : {&playerNameInputFields}) {
        for (auto& ref : *list) {
            SelectionItemUI* f = ref.Get();
            engine::GameObject* row = f ? f->gameObject().Parent() : nullptr;
            if (!row) continue;
            // activeSelf is the field's own flag and ignores the row's state. Testing activity in
            // the hierarchy would keep a folded row off for good, since its children count as
            // inactive there.
            bool any = false;
            for (engine::GameObject* child : row->Children())
                any = any || child->activeSelf();
            row->SetActive(any);
        }
    }
}

// Swaps the single name list for the team panel according to isTeam; UpdateTeamPlayer hides its
// own panel when teams are off. Needs a record, which both callers check.
void SelectionMenu::UpdateNamePanels() {
    if (auto* n = nameSelection.Get()) n->SetActive(!selectionData->isTeam);
    if (auto* team = teamNameHolder.Get()) team->UpdateTeamPlayer(*selectionData);
}

void SelectionMenu::SetColor(PawnColor pawnColor) {
    if (!selectionData) return;
    // In pass and play there is no local colour to pick, so the record keeps the red it was
    // created with.
    if (playerType != PlayerType::COMPUTER && playerType != PlayerType::ONLINE) return;
    selectionData->pawnColor = pawnColor;
    Highlight(
        colorButtons, [pawnColor](const SelectionItemInfo& i) { return i.pawnColor == pawnColor; }, false);
    Analytics::AnalyticsManager::ButtonLogEvent("selection_color_" + Lower(ToString(pawnColor)));
}

void SelectionMenu::SetGameMode(GameMode gameMode) {
    if (!selectionData) return;
    Analytics::AnalyticsManager::ButtonLogEvent("game_mode_" + Lower(ToString(gameMode)));
    selectionData->gameMode = gameMode;
    // The last two tiles, 5p and 6p when there are five, are offered only in pass and play and
    // outside MINI. The n >= 2 test keeps the unsigned subtraction from wrapping.
    const size_t n = playerCountButtons.size();
    if (gameMode == GameMode::MINI) {
        // The seat count drops to 2 before the tiles are hidden, so a larger count whose tile
        // disappears does not stay selected.
        SetPlayerCount(2);
        SetColor(PawnColor::RED);
        for (size_t i = n >= 2 ? n - 2 : 0; i < n; ++i)
            if (auto* b = playerCountButtons[i].Get()) b->gameObject().SetActive(false);
    } else {
        for (size_t i = n >= 2 ? n - 2 : 0; i < n; ++i)
            if (auto* b = playerCountButtons[i].Get())
                b->gameObject().SetActive(playerType == PlayerType::PVP);
    }
    Highlight(
        gameModeButtons, [gameMode](const SelectionItemInfo& i) { return i.gameMode == gameMode; }, true);
}

void SelectionMenu::OnTeamUpMode(bool isOn) {
    if (!selectionData) return;
    selectionData->isTeam = isOn;
    SettingManager::Play(AudioType::BUTTON_CLICK);
    if (isOn) Analytics::AnalyticsManager::ButtonLogEvent("team_up");
    if (playerType == PlayerType::PVP) UpdateNamePanels();
    if (auto* fee = entryFee.Get()) fee->SetTeamPlayer(isOn);
}

void SelectionMenu::OnPlayerNameChanged(const SelectionItemInfo& itemInfo) {
    if (itemInfo.ItemType != SelectionItemType::NAME || !selectionData) return;
    // Seats are matched by colour, so the single fields and the team panel can both feed this
    // list. A colour with no seat in the record changes nothing.
    for (auto& player : selectionData->selectionPlayers)
        if (player.color == itemInfo.pawnColor) {
            player.name = itemInfo.InputName;
            return;
        }
}

void SelectionMenu::OnEntryFeeAmountChanged(int entryFeeAmount, const std::vector<int>& winAmounts) {
    if (entryFeeAmount <= 0 || winAmounts.size() < 2 || playerType != PlayerType::ONLINE || !selectionData)
        return;
    selectionData->entryFeeAmount = entryFeeAmount;
    selectionData->winAmounts = winAmounts;
    auto* fee = entryFee.Get();
    SetPlayable(fee && fee->IsEnoughCoins());
}

void SelectionMenu::SetPlayable(bool playable) {
    if (auto* b = PlayButton.Get()) b->SetInteractable(playable);
}

void SelectionMenu::OnGamePlay(bool lastGame) {
    if (!selectionData) return;
    selectionData->loadLastGame = lastGame;
    // Play is switched off before the callback runs, so a second press does not hand the record
    // over again; the next Show switches it back on.
    auto hand = [this](std::shared_ptr<SelectionData> data) {
        SetPlayable(false);
        if (onPlayButtonClickedAction) onPlayButtonClickedAction(std::move(data));
    };
    const SelectionData& d = *selectionData;
    if (d.pawnColor == PawnColor::NONE || d.playerCount < 2 || d.selectionPlayers.size() < 2) {
        auto fresh = std::make_shared<SelectionData>(2, PawnColor::RED);
        fresh->playerType = d.playerType;
        fresh->loadLastGame = lastGame;
        fresh->selectionPlayers = {{PawnColor::RED, "RED"}, {PawnColor::YELLOW, "YELLOW"}};
        hand(fresh);
        return;
    }
    // Resuming skips the coin check; a new online match repeats it here because the coins may have
    // changed since the fee was last shown.
    if (d.playerType == PlayerType::ONLINE && !lastGame) {
        auto* fee = entryFee.Get();
        if (!fee || !fee->IsEnoughCoins()) {
            Common::ToastMessage::Show("Not Enough Coins", kToastRed, 2);
            return;
        }
    }
    hand(selectionData);
}

} // namespace Kelvane::Lobby
