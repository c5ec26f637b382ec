// The player's data from a first start through coins, a match, an advert-unlocked item and a
// corrupted document, across restarts of the game, headless.
#include "lobby/PlayerDataSetup.h"

#include "economy/InventoryController.h"
#include "platform/storage/AtomicFile.h"
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

using namespace InventorySystem;
using Kelvane::CurrencyType;
using Kelvane::PlayerDataManager;
using testing_support::PlayerDataSystem;

namespace {

class PlayerDataFlow : public ::testing::Test {
protected:
    void SetUp() override {
        // The advert stand-in: the advert plays for three seconds, then reports that it was watched.
        PlayerDataManager::ShowRewardedAd = [this](const std::string&, std::function<void(bool)> done) {
            ++advertsShown;
            engine::tween::DelayedCall(3.0f, [done] { done(true); });
        };
    }
    void TearDown() override { PlayerDataManager::ShowRewardedAd = nullptr; }

    nlohmann::json Document() const {
        return nlohmann::json::parse(engine::AtomicFile::Read(s.context->FilePath()).value_or("{}"));
    }
    std::string WornPawn() const {
        const ItemInfo* worn =
            s.Player()->playerInventory->GetCurrentInventoryItem(InventoryType::PAWN, PurchaseType::EQUIPPED);
        return worn ? worn->itemId : "";
    }
    // The lobby starting: the inventory is loaded and the inventory screen's controller made.
    InventoryController* EnterLobby() {
        auto* lobby = engine::GameObject::Create("Lobby");
        auto* controller = lobby->AddComponent<InventoryController>();
        s.roster->LoadInventory();
        h.Step();
        return controller;
    }

    engine::harness::Harness h;
    PlayerDataSystem s{h};
    int advertsShown = 0;
};

TEST_F(PlayerDataFlow, FirstStartCoinsMatchAdvertItemAndRecovery) {
    // A first start writes the document with the template's coins and the default items.
    auto doc = Document();
    ASSERT_EQ(doc["players"].size(), 1u);
    EXPECT_EQ(doc["players"][0]["currency"]["currencyInfos"][0]["amount"], 2500);
    const auto& groups = doc["players"][0]["playerInventory"]["itemData"];
    ASSERT_EQ(groups.size(), 5u);
    for (const auto& group : groups) {
        int worn = 0;
        for (const auto& item : group["items"])
            worn += item["purchaseType"] == "EQUIPPED";
        EXPECT_EQ(worn, 1) << group["type"];
    }

    // Coins added through the roster survive a restart.
    s.roster->AddCurrency(CurrencyType::COIN, 950);
    s.Restart();
    EXPECT_EQ(s.roster->GetCurrency(CurrencyType::COIN), 3450);

    // A computer match, started and won, fills the statistics rows.
    InventoryController* controller = EnterLobby();
    auto match = std::make_shared<Kelvane::SelectionData>(4, Kelvane::PawnColor::RED);
    match->isTeam = true;
    Kelvane::GameplayInfo report;
    report.selectionData = match;
    s.roster->GameInfoUpdate(report);
    report.isGameOver = true;
    report.winner = true;
    report.pawnsCaptured = 3;
    report.playerWinCount = 1;
    s.roster->GameInfoUpdate(report);
    const Profile::GameplayInfo::Rows rows = s.Player()->gameplayInfo.Data();
    const Profile::GameplayInfo::Rows expected{
        {"Total Wins", "1 / 1"},    {"Win Rate", "100 %"},      {"Best Win Streak", "1"},
        {"Pawns Captured", "3"},    {"Team Wins", "1 / 1"},     {"2 Player Wins", "0 / 0"},
        {"3 Player Wins", "0 / 0"}, {"4 Player Wins", "1 / 1"}, {"5 Player Wins", "0 / 0"},
        {"6 Player Wins", "0 / 0"},
    };
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(Document()["players"][0]["gameplayInfo"]["teamPlayerWin"], 1);

    // An advert-unlocked pawn set: two watched adverts own it, one more request wears it.
    auto request = [&] {
        controller->ItemPurchase(*controller->GetItemInfo(InventoryType::PAWN, "pawn_gem"));
    };
    EXPECT_EQ(controller->GetItemInfo(InventoryType::PAWN, "pawn_gem")->purchaseType, PurchaseType::ADS);
    request();
    request(); // ignored: the first advert is still playing
    h.RunFor(3.5);
    EXPECT_EQ(controller->GetItemInfo(InventoryType::PAWN, "pawn_gem")->currentAmount, 1);
    request();
    h.RunFor(3.5);
    EXPECT_EQ(controller->GetItemInfo(InventoryType::PAWN, "pawn_gem")->purchaseType, PurchaseType::EQUIPE);
    request();
    h.Step();
    EXPECT_EQ(advertsShown, 2);
    EXPECT_EQ(WornPawn(), "pawn_gem");
    EXPECT_EQ(s.roster->GetRealPlayerInfo().pawnId, "pawn_gem");
    EXPECT_EQ(s.assets->PawnItemData()->itemId(), "pawn_gem");
    EXPECT_EQ(controller->GetItemInfo(InventoryType::PAWN, "pawn_classic")->purchaseType,
              PurchaseType::EQUIPE);

    // A corrupted document is recovered from the last good copy, nothing lost.
    s.Restart();
    const std::string path = s.context->FilePath();
    std::string text = *engine::AtomicFile::Read(path);
    text.resize(text.size() / 3);
    ASSERT_TRUE(engine::AtomicFile::Write(path, text));
    s.Restart();
    ASSERT_TRUE(s.Player());
    EXPECT_EQ(s.roster->GetCurrency(CurrencyType::COIN), 3450);
    EXPECT_EQ(WornPawn(), "pawn_gem");
    EXPECT_EQ(s.Player()->gameplayInfo.Data(), expected);
    int setAside = 0;
    for (const auto& e : std::filesystem::directory_iterator(h.DataDir()))
        setAside += e.path().filename().string().starts_with("player_data.json.bad-");
    EXPECT_EQ(setAside, 1);
}

} // namespace
