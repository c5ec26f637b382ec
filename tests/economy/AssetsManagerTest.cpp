/*
 * Checks the store of item pictures and spawned game objects against a player data fixture that
 * each test builds for itself. One test follows the size of the pool of computer avatars through
 * draws, a refill and a reset. Another looks pictures up by id, colour and board kind and then
 * takes the worn board away. The last one sets templates on the store and watches where the seats
 * and pawns built from them end up in the scene.
 */
#include "lobby/PlayerDataSetup.h"

#include "match/Pawn.h"
#include "match/Player.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <set>

using Kelvane::BoardType;
using Kelvane::PawnColor;
using Kelvane::GamePlay::Pawn;
using Kelvane::GamePlay::Player;
using testing_support::PlayerDataSystem;
using namespace InventorySystem;

namespace {

// Two lists are involved: m_BotAvatarList keeps the twelve source entries, while botAvatarList is
// the working pool that draws shrink and refills extend.
TEST(AssetsManager, TheComputerAvatarPoolAvoidsRepeatsAndRefillsAtNine) {
    engine::harness::Harness h;
    PlayerDataSystem s(h);
    Kelvane::AssetsManager& a = *s.assets;
    ASSERT_EQ(a.m_BotAvatarList.size(), 12u);
    ASSERT_EQ(a.botAvatarList.size(), 12u); // filled once when created
    std::set<std::string> drawn;
    // Each size is read before its draw, so the three rounds take the pool from 12 to 9. Three
    // different paths in the set show that a drawn avatar leaves the pool.
    for (size_t expectedBefore : {12u, 11u, 10u}) {
        EXPECT_EQ(a.botAvatarList.size(), expectedBefore);
        drawn.insert(a.GetAvatar("", true).path);
    }
    EXPECT_EQ(drawn.size(), 3u);
    EXPECT_EQ(a.botAvatarList.size(), 9u);
    a.GetAvatar("", true); // sees 9: refills to 21 first, then takes one
    EXPECT_EQ(a.botAvatarList.size(), 20u);
    // The reset adds to what is left instead of replacing it: 20 + 12 = 32. The pool may therefore
    // hold the same avatar more than once after a refill or reset.
    a.ResetAvatar(); // a match end appends all twelve again
    EXPECT_EQ(a.botAvatarList.size(), 32u);
}

TEST(AssetsManager, LookupsByIdAndColour) {
    engine::harness::Harness h;
    PlayerDataSystem s(h);
    s.roster->LoadInventory();
    Kelvane::AssetsManager& a = *s.assets;

    EXPECT_EQ(a.GetAvatar("avatar_female_03", false).path, "art/items/avatar_female_03.svg");
    EXPECT_TRUE(a.GetAvatar("no_such_avatar", false).empty());
    // LastProblem holds the latest report, so this check has to come before another lookup that
    // might log. The two spaces before the colon are part of the text being matched.
    EXPECT_EQ(engine::Log::LastProblem().find("GetItemById  : no_such_avatar") != std::string::npos, true);
    EXPECT_EQ(a.GetFrame("frame_ice").path, "art/items/frame_ice.svg");
    EXPECT_TRUE(a.GetFrame("nope").empty());
    EXPECT_EQ(a.GetPawnIcon("pawn_gem", PawnColor::PINK).path, "art/items/pawn_gem_pink.svg");
    EXPECT_TRUE(a.GetPawnIcon("pawn_gem", PawnColor::NONE).empty());
    ASSERT_TRUE(a.PawnItemData());
    EXPECT_EQ(a.PawnItemData()->itemId(), "pawn_classic");
    ASSERT_TRUE(a.GetDiceInfo("dice_ruby"));
    EXPECT_EQ(a.GetDiceInfo("dice_ruby")->baseMap.path, "art/items/dice_ruby_map.svg");
    // The id exists but belongs to a pawn, so the dice lookup answers null instead of handing back
    // an item of another category.
    EXPECT_EQ(a.GetDiceInfo("pawn_gem"), nullptr);
    EXPECT_EQ(a.GetHolderSprite(PawnColor::GREEN).path, "art/items/holder_green.svg");
    ASSERT_TRUE(a.GetBattleSpriteData(PawnColor::BLUE));
    EXPECT_EQ(a.GetBattleSpriteData(PawnColor::BLUE)->badgeIcon.path, "art/items/badge_blue.svg");
    EXPECT_FALSE(a.GetBattleSpriteData(PawnColor::NONE));
    EXPECT_EQ(a.GetGroupBackgroundColor(PawnColor::RED), engine::Color::Hex(0xE8392F));

    EXPECT_EQ(a.GetBoardSprite(BoardType::SIX_PLAYER, true).path, "art/items/board_classic_six_battle.svg");
    EXPECT_EQ(a.GetBoardSprite(BoardType::FOUR_PLAYER, false).path, "art/items/board_classic_four.svg");
    EXPECT_TRUE(a.GetBoardSprite(BoardType::NONE, false).empty()) << "the worn board has no such kind";
    // Nothing worn: no board picture.
    s.inventory->saveData->GetCurrentInventoryItem(InventoryType::BOARD, PurchaseType::EQUIPPED)
        ->purchaseType = PurchaseType::EQUIPE;
    // FOUR_PLAYER gave a picture a few lines up, and only the board's state has changed since. The
    // worn board is thus looked up at each call and not remembered from an earlier one.
    EXPECT_TRUE(a.GetBoardSprite(BoardType::FOUR_PLAYER, false).empty());
}

TEST(AssetsManager, SeatsAndPawnsComeFromTheirTemplates) {
    engine::harness::Harness h;
    PlayerDataSystem s(h);
    Kelvane::AssetsManager& a = *s.assets;
    EXPECT_EQ(a.GetNewPlayer(), nullptr); // no template set
    EXPECT_EQ(Kelvane::AssetsManager::GetNewPawn(), nullptr);
    auto* holder = engine::GameObject::Create("Seats");
    a.m_PoolHolder = holder;
    a.seatTemplate = [] {
        auto* g = engine::GameObject::Create("Seat");
        g->AddComponent<Player>();
        // The offset and the 30 degree turn are there to be undone: the finished seat must sit at
        // zero position and rotation under the holder.
        g->transform().SetLocalPosition({5, 6, 0});
        g->transform().SetLocalEulerAngles({0, 0, 30});
        return g;
    };
    // This template parents the pawn to the holder, the reverse of the seat template, so the null
    // parent checked below proves that GetNewPawn detaches what it gets.
    a.pawnTemplate = [holder] {
        auto* g = engine::GameObject::Create("Pawn", holder);
        g->AddComponent<Pawn>();
        return g;
    };
    Player* seat = a.GetNewPlayer();
    ASSERT_TRUE(seat);
    EXPECT_EQ(seat->gameObject().Parent(), holder);
    EXPECT_EQ(seat->transform().localPosition(), engine::Vec3(0, 0, 0));
    EXPECT_EQ(seat->transform().localEulerAngles(), engine::Vec3(0, 0, 0));
    // A static call, yet it reaches the template that was set on this instance.
    Pawn* pawn = Kelvane::AssetsManager::GetNewPawn();
    ASSERT_TRUE(pawn);
    EXPECT_EQ(pawn->gameObject().Parent(), nullptr);
    // The Ref is taken while the pawn is alive, because it turns false once the object is gone,
    // whereas the raw pointer could not be tested after that.
    engine::Ref<Pawn> ref(pawn);
    Kelvane::AssetsManager::DestroyPawn(pawn);
    h.Step();
    EXPECT_FALSE(ref);

    // A template that builds an object without the component gives nothing, and leaves nothing.
    a.seatTemplate = [] { return engine::GameObject::Create("NotASeat"); };
    EXPECT_EQ(a.GetNewPlayer(), nullptr);
    EXPECT_NE(engine::Log::LastProblem().find("without a seat component"), std::string::npos);
    // The frame lets the rejected object be destroyed. Both places are then searched, since it
    // could have been left under the holder or at the scene root.
    h.Step();
    EXPECT_EQ(h.Find("Seats/NotASeat"), nullptr);
    EXPECT_EQ(h.Find("NotASeat"), nullptr);
}

} // namespace
