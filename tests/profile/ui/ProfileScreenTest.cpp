/*
 * Drives the profile screen the way a player does, with taps, typing and the back key, and checks
 * both the widgets and what is stored behind them. Open brings the screen up and lets it settle;
 * the other helpers then find tabs, cards and rows by id and read what is shown. Match reports go
 * to the roster before the screen is opened, so the statistics page is built from them. A card is
 * tapped only after its tab has been selected, and the tab "NONE" is the statistics page.
 */
#include "economy/ui/ScreensFixture.h"

#include "match/GameplayInfo.h"
#include "match/SelectionData.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextField.h"
#include "profile/ui/PlayerProfile.h"
#include "profile/ui/ProfileInventoryItem.h"
#include "profile/ui/ProfileNameEditor.h"
#include "profile/ui/ProfileStatesInfo.h"
#include "profile/ui/ProfileTabButton.h"
#include "profile/ui/ProfileTabMenu.h"
#include "profile/ui/TabManager.h"
#include "shell/ToastMessage.h"

using namespace InventorySystem;
using Profile::UI::ProfileInventoryItem;
using Profile::UI::ProfileTabMenu;

namespace {

struct ProfileScreenTest : testing_support::Screens {
    // Settle runs before the caller looks at anything, so the checks do not land in the middle of
    // the opening.
    void Open() {
        Profile::UI::PlayerProfileMenu::Open();
        Settle();
    }
    ProfileTabMenu* Tab(const std::string& id) { return profile->GetTabMenu(id); }
    // Gives null when no card in the tab has this id, and passes over references that are empty.
    // The tab itself must exist, because it is used without a check.
    ProfileInventoryItem* Item(const std::string& tab, const std::string& id) {
        for (auto& ref : Tab(tab)->inventoryItems)
            if (ProfileInventoryItem* c = ref.Get(); c && c->inventoryInfo.id == id) return c;
        return nullptr;
    }
    // Collects what the player can read: hidden rows are left out, and the order of stateInfos is
    // kept so that callers can index the result.
    std::vector<std::pair<std::string, std::string>> ShownRows() {
        std::vector<std::pair<std::string, std::string>> rows;
        for (auto& ref : Tab("NONE")->stateInfos)
            if (auto* row = ref.Get(); row && row->gameObject().activeSelf())
                rows.emplace_back(row->Key(), row->Value());
        return rows;
    }
    Profile::UI::ProfileNameEditor& Editor() { return *profile->nameEditor.Get(); }
    // Sends one whole match to the roster. The same report object is used twice, so the captures
    // and the win count are filled in only after the start has gone out; set earlier, the captures
    // would be counted twice. The player type stays at its default.
    void Report(int players, Kelvane::GameMode mode, bool won, int captures, bool team = false) {
        auto match = std::make_shared<Kelvane::SelectionData>(players, Kelvane::PawnColor::RED);
        match->gameMode = mode;
        match->isTeam = team;
        Kelvane::GameplayInfo report;
        report.selectionData = match;
        s.roster->GameInfoUpdate(report); // the start
        report.isGameOver = true;
        report.winner = won;
        report.pawnsCaptured = captures;
        report.playerWinCount = won ? 1 : 0;
        s.roster->GameInfoUpdate(report);
    }
};

TEST_F(ProfileScreenTest, OpensOnTheStatisticsTabWithTenRowsAndTheRestHidden) {
    Open();
    ASSERT_TRUE(profile->isShown());
    EXPECT_EQ(profile->profile.Get()->playerNameText.Get()->text(), s.Player()->name);
    const auto rows = ShownRows();
    // Asserted rather than expected, because the next line indexes the rows.
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0], (std::pair<std::string, std::string>{"Total Wins", "0 / 0"}));
    EXPECT_EQ(Tab("NONE")->canvasGroup.Get()->alpha, 1);
    for (const char* id : {"BOARD", "PAWN", "DICE", "FRAME", "AVATAR"}) {
        ASSERT_TRUE(Tab(id)) << id;
        // A hidden page stays in the scene at alpha 0, so it must also stop blocking raycasts, or
        // it would catch taps meant for the page on show.
        EXPECT_EQ(Tab(id)->canvasGroup.Get()->alpha, 0) << id;
        EXPECT_FALSE(Tab(id)->canvasGroup.Get()->blocksRaycasts) << id;
    }

    // A tab button switches the page; opening again lands on the statistics.
    auto* pawnButton = profile->tabManager.Get()->buttons[2].Get();
    // The button is taken by position, so its id is checked before the tap; a new tab order fails
    // here instead of further down.
    ASSERT_EQ(pawnButton->id, "PAWN");
    ASSERT_TRUE(h.Tap(pawnButton->gameObject()));
    h.Step();
    EXPECT_EQ(Tab("PAWN")->canvasGroup.Get()->alpha, 1);
    EXPECT_EQ(Tab("NONE")->canvasGroup.Get()->alpha, 0);
    ASSERT_TRUE(h.Tap(profile->closeButton.Get()->gameObject()));
    Settle();
    EXPECT_FALSE(profile->isShown());
    // The screen was closed on the PAWN tab, so this shows that the last page is not remembered.
    Open();
    EXPECT_EQ(Tab("NONE")->canvasGroup.Get()->alpha, 1);
}

TEST_F(ProfileScreenTest, StatisticsAfterAWonALostAndABattleMatch) {
    // Three matches with two wins give 2 * 100 / 3 = 66 %. Captures are 2 + 1 + 5 = 8. The classic
    // and the battle match both have four seats, so that row reads 2 / 2, and only the battle
    // match was played in teams.
    Report(4, Kelvane::GameMode::CLASSIC, true, 2);
    Report(2, Kelvane::GameMode::CLASSIC, false, 1);
    Report(4, Kelvane::GameMode::BATTLE, true, 5, true);
    Open();
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Total Wins", "2 / 3"},    {"Win Rate", "66 %"},       {"Best Win Streak", "1"},
        {"Pawns Captured", "8"},    {"Team Wins", "1 / 1"},     {"2 Player Wins", "0 / 1"},
        {"3 Player Wins", "0 / 0"}, {"4 Player Wins", "2 / 2"}, {"5 Player Wins", "0 / 0"},
        {"6 Player Wins", "0 / 0"},
    };
    EXPECT_EQ(ShownRows(), expected);
}

TEST_F(ProfileScreenTest, ItemCardsShowMarksAndPressesWearOrPreview) {
    Open();
    ASSERT_EQ(Tab("PAWN")->inventoryItems.size(), 4u);
    struct Mark {
        const char* tab;
        const char* id;
        bool worn, locked;
    };
    // Worn and locked are separate marks, and a card with neither, such as avatar_female_02, is
    // owned but not worn.
    const Mark marks[] = {
        {"PAWN", "pawn_classic", true, false},
        {"PAWN", "pawn_gem", false, true},
        {"PAWN", "pawn_orb", false, true},
        {"AVATAR", "avatar_male_01", true, false},
        {"AVATAR", "avatar_female_02", false, false},
        {"BOARD", "board_ocean", false, true},
    };
    for (const Mark& m : marks) {
        ProfileInventoryItem* card = Item(m.tab, m.id);
        ASSERT_TRUE(card) << m.id;
        EXPECT_EQ(card->selectedObject.Get()->activeSelf(), m.worn) << m.id;
        EXPECT_EQ(card->lockedObject.Get()->activeSelf(), m.locked) << m.id;
        // The card's own state must agree with the mark it shows.
        EXPECT_EQ(card->isSelected(), m.worn) << m.id;
    }

    ASSERT_TRUE(h.Tap(profile->tabManager.Get()->buttons.back().Get()->gameObject())); // AVATAR
    h.Step();
    // The worn item ignores the press.
    const auto before = *s.inventory->saveData;
    // The copy in before is a separate object, so a change made in place to the save data would be
    // noticed.
    ASSERT_TRUE(h.Tap(Item("AVATAR", "avatar_male_01")->gameObject()));
    h.Step();
    EXPECT_EQ(*s.inventory->saveData, before);
    // An owned item is worn, and the worn mark moves to it.
    ASSERT_TRUE(h.Tap(Item("AVATAR", "avatar_female_02")->gameObject()));
    h.Step();
    // Wearing an item has to reach four places: the save data, the mark on the new card, the mark
    // on the old one and the photo in the header.
    EXPECT_EQ(Saved(InventoryType::AVATAR, "avatar_female_02"), PurchaseType::EQUIPPED);
    EXPECT_TRUE(Item("AVATAR", "avatar_female_02")->selectedObject.Get()->activeSelf());
    EXPECT_FALSE(Item("AVATAR", "avatar_male_01")->selectedObject.Get()->activeSelf());
    EXPECT_EQ(profile->profile.Get()->playerPhoto.Get()->sprite().path, "art/items/avatar_female_02.svg");
    // A locked item opens its preview over the profile, owning nothing.
    ASSERT_TRUE(h.Tap(Item("AVATAR", "avatar_male_07")->gameObject()));
    Settle();
    EXPECT_TRUE(Preview().isOpen());
    EXPECT_EQ(Preview().inventoryItemUI.Get()->itemId, "avatar_male_07");
    // Opening the preview leaves the stored state as it was, still to be had through an ad.
    EXPECT_EQ(Saved(InventoryType::AVATAR, "avatar_male_07"), PurchaseType::ADS);
}

TEST_F(ProfileScreenTest, TheNameEditor) {
    Open();
    // A copy, because the stored name changes further down.
    const std::string original = s.Player()->name;
    std::vector<std::string> toasts;
    Kelvane::Common::ToastMessage::SetShowBackend(
        [&](const std::string& text, engine::Color, float) { toasts.push_back(text); });

    ASSERT_TRUE(h.Tap(Editor().editButton.Get()->gameObject()));
    h.Step();
    ASSERT_TRUE(Editor().isEditing());
    EXPECT_EQ(Editor().nameInputField.Get()->placeholder()->text(), original) << "the current name as a hint";
    // The test does not activate the field here, so tapping the edit button must have done it for
    // the typing to arrive.
    ASSERT_TRUE(h.TypeText("Kofi"));
    ASSERT_TRUE(h.Tap(Editor().doneButton.Get()->gameObject()));
    h.Step();
    EXPECT_FALSE(Editor().isEditing());
    EXPECT_EQ(s.Player()->name, "Kofi");
    EXPECT_EQ(profile->profile.Get()->playerNameText.Get()->text(), "Kofi");

    struct Case {
        const char* typed;
        bool accepted;     // editing ends
        // Null means that the name from before the case must still be stored.
        const char* after; // the stored name
    };
    // The cases run in order and share one stored name, so each starts from what the last one
    // left. The limit of ten counts UTF-16 units, not bytes: an emoji takes two, so five of them
    // fit and one more "!" makes eleven. The name in another script is 18 bytes long and still
    // fits.
    const Case cases[] = {
        {"", true, "Kofi"},             // empty keeps the old name
        {"    ", true, "Kofi"},         // so do spaces alone
        {"Kofi", true, "Kofi"},         // the same name
        {"ElevenChars", false, "Kofi"}, // 11 characters: refused, still editing
        {" Ama\x01 ", true, "Ama"},     // control characters dropped, spaces trimmed
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", true,
         "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"}, // 5 emoji = 10
                                                                                              // units
        {"\xE0\xA4\xA8\xE0\xA4\xAE\xE0\xA4\xB8\xE0\xA5\x8D\xE0\xA4\xA4\xE0\xA5\x87", true,
         "\xE0\xA4\xA8\xE0\xA4\xAE\xE0\xA4\xB8\xE0\xA5\x8D\xE0\xA4\xA4\xE0\xA5\x87"}, // any script
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80!", false, nullptr},
    };
    for (const Case& c : cases) {
        const std::string before = s.Player()->name;
        toasts.clear();
        // An accepted name ends editing, so the mode is switched on again for every case.
        Editor().EditModeActive(true);
        EXPECT_EQ(Editor().Confirm(c.typed), c.accepted) << c.typed;
        EXPECT_EQ(Editor().isEditing(), !c.accepted) << c.typed;
        EXPECT_EQ(s.Player()->name, c.after ? std::string(c.after) : before) << c.typed;
        // A refusal shows exactly one toast and an accepted name none. The list is cleared at the
        // top of the loop so that earlier toasts do not count.
        EXPECT_EQ(toasts, c.accepted ? std::vector<std::string>{}
                                     : std::vector<std::string>{"Your name is longer than 10 characters"})
            << c.typed;
    }
    // Through the field itself the limit holds: typing stops at ten units.
    Editor().EditModeActive(true);
    Editor().nameInputField.Get()->ActivateInputField();
    // Twelve letters are typed and J is the tenth, so K and L never reach the field. Confirm above
    // was given its text directly, so this limit is a second one in front of it.
    ASSERT_TRUE(h.TypeText("ABCDEFGHIJKL"));
    EXPECT_EQ(Editor().nameInputField.Get()->text(), "ABCDEFGHIJ");
    // The backend holds a reference to the local toasts, so it must be taken out before the test
    // returns.
    Kelvane::Common::ToastMessage::SetShowBackend({});
}

TEST_F(ProfileScreenTest, TheBackKeyClosesThePreviewFirstThenTheScreen) {
    Open();
    ASSERT_TRUE(h.Tap(profile->tabManager.Get()->buttons[2].Get()->gameObject())); // PAWN
    h.Step();
    // The preview now lies over the profile, so two presses are needed. The first may close only
    // the preview, which is why the profile is checked in between.
    ASSERT_TRUE(h.Tap(Item("PAWN", "pawn_gem")->gameObject()));
    Settle();
    ASSERT_TRUE(Preview().isOpen());
    ASSERT_TRUE(h.PressBack());
    Settle();
    EXPECT_FALSE(Preview().isOpen());
    EXPECT_TRUE(profile->isShown());
    ASSERT_TRUE(h.PressBack());
    Settle();
    EXPECT_FALSE(profile->isShown());

    // The shop must close on the back key and report it once; a count of 2 would mean that one
    // press was handled twice.
    int backs = 0;
    shop->OnBack.Subscribe(shop, [&] { ++backs; });
    shop->Show();
    Settle();
    ASSERT_TRUE(h.PressBack());
    Settle();
    EXPECT_FALSE(shop->isShown());
    EXPECT_EQ(backs, 1);
}

} // namespace
