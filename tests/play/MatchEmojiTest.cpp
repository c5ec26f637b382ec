// The emoji and the opponent search in a drawn match: the pawns' bubbles, the opponents' panels
// answering the game, and the avatar roulette before an online match.
#include "PlayFixture.h"

#include "match/Pawn.h"
#include "match/Player.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/testing/HarnessPresentation.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "play/BoardInfo.h"
#include "play/BoardManager.h"
#include "play/Dice.h"
#include "play/Dice3D.h"
#include "play/EmojiPicker.h"
#include "play/GameplayController.h"
#include "play/MatchRunner.h"
#include "play/PlayerUI.h"
#include "play/emoji/EmojiAnimation.h"
#include "play/emoji/EmojiHolder.h"
#include "play/emoji/EmojiPin.h"
#include "play/widgets/ProfileSearch.h"
#include "play/widgets/SearchTimer.h"

#include <gtest/gtest.h>

using namespace Kelvane;
using namespace Kelvane::GamePlay;
using EmojiSystem::EmojiType;
using Kelvane::GamePlay::testing::Config;
using Kelvane::GamePlay::testing::PlayFixture;

namespace {

// Looks through inactive children too, since a pin may be hidden when it has nothing to show.
// Returns null for a pawn without a pin; callers that dereference the result rely on there being
// one.
EmojiSystem::EmojiPin* PinOf(Pawn& pawn) {
    auto pins = pawn.gameObject().GetComponentsInChildren<EmojiSystem::EmojiPin>(true);
    return pins.empty() ? nullptr : pins.front();
}

BoardManager& Board(GameplayManager& m) {
    // The cast is unchecked: the manager's board must really be a BoardManager, as it is in the
    // drawn matches of these tests.
    return *static_cast<BoardManager*>(m.boardManager);
}

PlayerUI* PanelOf(GameplayManager& m, const Player& p) {
    return m.boardManager->GetPlayerUI(p.PlayerPosition(), false);
}

// A missing panel or holder counts as not shown. The holder must be switched on and also have an
// emoji, so an active but empty bubble does not pass.
bool BubbleShown(const PlayerUI* ui) {
    return ui && ui->emojiHolder && ui->emojiHolder->gameObject().activeSelf() &&
           ui->emojiHolder->currentEmoji;
}

// Shown emoji copies on the pawns and panels (their frames keep the clock busy while they live).
int LiveCopies(GameplayManager& m) {
    // Gathers the pawns' holders and the panels' holders in one list, so that both kinds are
    // counted by the same rule.
    std::vector<EmojiSystem::EmojiHolder*> holders;
    for (Pawn* p : m.allPawns)
        holders.push_back(PinOf(*p)->emojiHolder.Get());
    for (Player* p : m.allPlayers)
        holders.push_back(PanelOf(m, *p)->emojiHolder);
    int n = 0;
    for (EmojiSystem::EmojiHolder* h : holders)
        if (EmojiSystem::EmojiAnimation* a = h ? h->currentEmoji.Get() : nullptr)
            n += a->gameObject().activeInHierarchy() ? 1 : 0;
    return n;
}

} // namespace

TEST(MatchEmoji, PawnsAndOpponentPanelsShowTheirEmoji) {
    PlayFixture f(Config(PlayerType::COMPUTER, 4), true);
    ASSERT_TRUE(f.StartMatch());
    GameplayManager& m = f.Manager();
    // The local seat is played by the computer as well, so the match can run to its end without a
    // tap.
    for (Player* p : m.allPlayers)
        p->SetAI(true);
    f.RunFor(0.5);
    for (Pawn* pawn : m.allPawns) {
        EmojiSystem::EmojiPin* pin = PinOf(*pawn);
        ASSERT_NE(pin, nullptr) << pawn->gameObject().name();
        EXPECT_FALSE(pin->IsShowing());
    }
    Pawn* pawn = m.allPawns.front();
    // The list holds the kinds to choose from; with one entry the outcome is fixed.
    pawn->EmojiPin.Show({EmojiType::HAPPY});
    EXPECT_TRUE(PinOf(*pawn)->IsShowing());
    // The sum of the four phases, from the delay before growing to the end of the shrinking, plus
    // a tenth of a second of slack.
    f.RunFor(EmojiSystem::EmojiPin::kGrowDelay + EmojiSystem::EmojiPin::kGrowSeconds +
             EmojiSystem::EmojiPin::kStaySeconds + EmojiSystem::EmojiPin::kShrinkSeconds + 0.1);
    EXPECT_FALSE(PinOf(*pawn)->IsShowing());

    // The seats' requests: an opponent's panel answers, the local player's stays for their own choice.
    ASSERT_TRUE(Player::ShowSeatEmoji);
    // Index 0 is the local seat. Index 2 is an opponent, whose panel may answer for them.
    Player* local = m.GetPlayer(0);
    Player* opponent = m.GetPlayer(2);
    Player::ShowSeatEmoji(local->PawnColor(), {EmojiType::HAPPY});
    Player::ShowSeatEmoji(opponent->PawnColor(), {EmojiType::CRY, EmojiType::ANGRY});
    EXPECT_FALSE(BubbleShown(PanelOf(m, *local)));
    ASSERT_TRUE(BubbleShown(PanelOf(m, *opponent)));
    // Two kinds were offered and either may be picked, so both are accepted.
    const EmojiType shown = PanelOf(m, *opponent)->emojiHolder->currentEmoji->emojiType;
    EXPECT_TRUE(shown == EmojiType::CRY || shown == EmojiType::ANGRY);
    f.RunFor(EmojiSystem::EmojiHolder::kPanelGrowSeconds + EmojiSystem::EmojiHolder::kPanelStaySeconds +
             EmojiSystem::EmojiHolder::kPanelShrinkSeconds + 0.1);
    EXPECT_FALSE(PanelOf(m, *opponent)->emojiHolder->gameObject().activeSelf());

    // Played out: captures make pawns and panels react, and no emoji is left turning at the end.
    bool pinSeen = false, panelSeen = false;
    ASSERT_TRUE(f.RunUntil(
        [&] {
            // The condition doubles as a probe: bubbles come and go during play, so they are
            // looked for every time RunUntil asks, and a look at the end alone would miss them.
            for (Pawn* p : m.allPawns)
                pinSeen = pinSeen || PinOf(*p)->IsShowing();
            // The local seat is left out, so an emoji on its panel cannot stand in for an
            // opponent's answer.
            for (Player* p : m.allPlayers)
                panelSeen = panelSeen || (p->PlayerIndex != 0 && BubbleShown(PanelOf(m, *p)));
            return m.GameEnded();
        },
        4 * 3600));
    EXPECT_TRUE(pinSeen);
    EXPECT_TRUE(panelSeen);
    // Time for bubbles raised by the last moves to shrink away before the copies are counted.
    f.RunFor(3.0);
    EXPECT_EQ(LiveCopies(m), 0);
    for (Pawn* p : m.allPawns)
        EXPECT_FALSE(PinOf(*p)->IsShowing());
}

TEST(MatchEmoji, TheLocalPlayerSendsAnEmojiFromTheirPanel) {
    PlayFixture f(Config(PlayerType::COMPUTER, 4), true);
    engine::harness::AttachPresentation(f.harness());
    ASSERT_TRUE(f.StartMatch());
    GameplayManager& m = f.Manager();
    Player* local = m.GetPlayer(0);
    // The reference point for the whole test: Waiting stays true as long as this panel's roll has
    // not been made.
    PlayerUI* panel = PanelOf(m, *local);
    // The local player's turn comes first: the panel waits for a tap on the dice.
    ASSERT_TRUE(f.RunUntil([&] { return panel->Waiting(); }, 5));
    // The search covers the whole controller and its inactive children, so a second picker hidden
    // on an opponent's panel would be found.
    auto pickers = m.gameplayController->gameObject().GetComponentsInChildren<EmojiPicker>(true);
    ASSERT_EQ(pickers.size(), 1u) << "one picker, on the local player's panel";
    EmojiPicker* picker = pickers.front();
    EXPECT_EQ(picker->playerUI.Get(), panel);
    EXPECT_FALSE(picker->IsOpen());

    // Opening the row is not a roll.
    ASSERT_TRUE(f.harness().Tap(picker->emojiButton->gameObject()));
    f.RunFor(0.3);
    EXPECT_TRUE(picker->IsOpen());
    EXPECT_TRUE(panel->Waiting());
    // The count already includes the roll that is waiting for its tap, so it stays at 1 while the
    // row opens.
    EXPECT_EQ(m.RollCount(), 1);

    // The third emoji of the row is the panel's third template.
    ASSERT_TRUE(f.harness().Tap(picker->choices[2]->gameObject()));
    // Read with no frame in between: the choice itself closes the row, not the timer tried further
    // down.
    EXPECT_FALSE(picker->IsOpen());
    ASSERT_TRUE(BubbleShown(panel));
    EXPECT_EQ(panel->emojiHolder->currentEmoji->emojiType, EmojiPicker::Kinds()[2]);
    // The index counts from zero, so the third choice has index 2 in the row, in Kinds and in the
    // bubble.
    EXPECT_EQ(panel->emojiHolder->currentEmoji->index, 2);
    // Sending an emoji does not use up the turn; the dice can still be tapped.
    EXPECT_TRUE(panel->Waiting());

    // Left open, the row closes by itself.
    picker->ShowMenu(true);
    f.RunFor(EmojiPicker::kOpenSeconds + 0.1);
    EXPECT_FALSE(picker->IsOpen());
}

TEST(MatchEmoji, TheRequestsStopWithTheMatch) {
    {
        // The inner block ends the fixture, and the match with it, before the last check.
        PlayFixture f(Config(PlayerType::PVP, 2), true);
        ASSERT_TRUE(f.StartMatch());
        f.RunFor(0.5);
        // Pass and play: every seat is a person at this phone, no panel speaks for them.
        EXPECT_TRUE(
            f.Manager().gameplayController->gameObject().GetComponentsInChildren<EmojiPicker>(true).empty());
        // In the match against the computer the same call made an opponent's panel answer; here it
        // has to leave every seat silent, including those other than index 0.
        for (Player* p : f.Manager().allPlayers) {
            Player::ShowSeatEmoji(p->PawnColor(), {EmojiType::HAPPY});
            EXPECT_FALSE(BubbleShown(PanelOf(f.Manager(), *p)));
        }
    }
    // ShowSeatEmoji is static and outlives a match. It must be empty again here, or a later call
    // would reach into a match that is gone.
    EXPECT_FALSE(Player::ShowSeatEmoji);
}

TEST(MatchEmoji, AnOnlineMatchSearchesForEachOpponentThenPlays) {
    PlayFixture f(Config(PlayerType::ONLINE, 4), true);
    ASSERT_TRUE(f.StartMatch());
    GameplayManager& m = f.Manager();
    // Taken just after the start, so the time measured below also holds whatever passes before the
    // search and before the first roll.
    const double t0 = engine::Time::timeAsDouble();
    ASSERT_TRUE(f.RunUntil([&] { return PanelOf(m, *m.GetPlayer(1))->IsSearching(); }, 2));
    // One timer serves all three opponents, rather than one for each panel.
    auto timers = m.gameplayController->gameObject().GetComponentsInChildren<SearchTimer>(true);
    ASSERT_EQ(timers.size(), 1u);
    SearchTimer* search = timers.front();
    EXPECT_TRUE(search->gameObject().activeSelf());
    for (Player* p : m.allPlayers) {
        PlayerUI* ui = PanelOf(m, *p);
        ASSERT_NE(ui->profileSearch, nullptr);
        // The local player is known from the start, so seat 0 shows no search while the other
        // three do.
        const bool opponent = p->PlayerIndex != 0;
        EXPECT_EQ(ui->profileSearch->isSearching, opponent) << p->PlayerIndex;
        EXPECT_EQ(ui->IsSearching(), opponent);
        if (opponent) {
            EXPECT_FLOAT_EQ(ui->m_CanvasGroup->alpha, 0); // the roulette stands in for the avatar
            EXPECT_TRUE(ui->profileSearch->gameObject().activeInHierarchy());
        }
        // Checked for seat 0 as well: the board's labels stay hidden for everyone until the search
        // is over.
        EXPECT_FLOAT_EQ(Board(m).GetBoardInfo(p->PlayerPosition())->canvasGroup->alpha, 0);
    }
    // Play must not begin while opponents are still being looked for.
    EXPECT_EQ(m.RollCount(), 0);

    // Every opponent is found within the longest search; then the first roll.
    ASSERT_TRUE(f.RunUntil([&] { return m.RollCount() > 0; }, 10));
    const double waited = engine::Time::timeAsDouble() - t0;
    // The shortest search bounds the wait from below; the half second on the upper bound leaves
    // room for what lies between the last find and the first roll.
    EXPECT_GE(waited, GameplayManager::kSearchMin);
    EXPECT_LE(waited, GameplayManager::kSearchMax + 0.5);
    // Everything hidden for the search has to be back by the first roll: the avatars, the labels
    // on the board and the searching flags.
    for (Player* p : m.allPlayers) {
        PlayerUI* ui = PanelOf(m, *p);
        EXPECT_FALSE(ui->profileSearch->isSearching);
        EXPECT_FALSE(ui->IsSearching());
        EXPECT_FLOAT_EQ(ui->m_CanvasGroup->alpha, 1);
        EXPECT_FLOAT_EQ(Board(m).GetBoardInfo(p->PlayerPosition())->canvasGroup->alpha, 1);
    }
    // The timer may take a moment to go away after play has begun, so it is read half a second
    // later.
    f.RunFor(0.5);
    EXPECT_FALSE(search->gameObject().activeSelf());
}

TEST(MatchEmoji, PassAndPlayTurnsTheTopPanelsAndTheirDiceForThePlayersAcross) {
    PlayFixture f(Config(PlayerType::PVP, 4), true);
    ASSERT_TRUE(f.StartMatch());
    f.RunFor(0.5);
    GameplayManager& m = f.Manager();
    for (Player* p : m.allPlayers) {
        PlayerUI* ui = PanelOf(m, *p);
        // The two top seats belong to the players across the table; the bottom ones keep their
        // normal scale of 1.
        const bool top = p->PlayerPosition() == PlayerPosition::TOP_LEFT ||
                         p->PlayerPosition() == PlayerPosition::TOP_RIGHT;
        // Names the seat in a failure message, since the same checks run for all four.
        SCOPED_TRACE(ToString(p->PlayerPosition()));
        EXPECT_EQ(ui->isFlip, top);
        // A half turn: upside down and mirrored, the panel and its dice read right from across the table.
        EXPECT_FLOAT_EQ(ui->m_Holder->localScale().y, top ? -1.0f : 1.0f);
        // The checks below go through these pointers, so a panel without its dice stops the test
        // here.
        ASSERT_TRUE(ui->dice && ui->dice->idleRenderer && ui->dice->diceHolder->face);
        // The idle picture and the die's face are separate objects, so both need the flip. Scaling
        // x and y each by -1 takes (x, y) to (-x, -y), which is a half turn.
        EXPECT_FLOAT_EQ(ui->dice->idleRenderer->transform().localScale().x, top ? -1.0f : 1.0f);
        EXPECT_FLOAT_EQ(ui->dice->diceHolder->face->transform().localScale().x, top ? -1.0f : 1.0f);
    }
}
