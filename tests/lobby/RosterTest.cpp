/*
 * Runs the player roster against the real data store, inventory and login inside a harness.
 * Changes go in through the roster, and the tests then look at the player in memory, at the events
 * raised and at the JSON file on disk, so that a change which was never saved shows up. Seats for
 * a match are built from the same data, with the human first and made-up opponents after. Adverts,
 * analytics and the profile screen are replaced by static hooks and a fake menu.
 */
#include "lobby/PlayerDataSetup.h"

#include "economy/FieldReader.h"
#include "economy/InventoryController.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/storage/AtomicFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

using namespace InventorySystem;
using Kelvane::CurrencyType;
using Kelvane::PlayerInfo;
using Kelvane::PlayerType;
using testing_support::PlayerDataSystem;

namespace {

class Roster : public ::testing::Test {
protected:
    // The constructor of s has already run one frame, which starts the components and logs the
    // player in, so the inventory is loaded for a known player.
    void SetUp() override { s.roster->LoadInventory(); }
    void TearDown() override {
        // These hooks are static and the tests set lambdas that capture their locals; left in
        // place, they would be called with dangling references.
        Kelvane::PlayerDataManager::ShowRewardedAd = nullptr;
        Kelvane::PlayerDataManager::AnalyticsInventoryLogEvent = nullptr;
    }
    // Gives None when the item is missing or is no avatar, so a bad id fails the comparison
    // instead of dereferencing null.
    AvatarType AvatarTypeOf(const std::string& id) {
        auto item =
            std::dynamic_pointer_cast<AvatarItemData>(s.inventory->GetItemData(InventoryType::AVATAR, id));
        return item ? item->avatarType : AvatarType::None;
    }
    // Reads the file again on each call, so it shows what was really saved and not what is in
    // memory.
    nlohmann::json StoredPlayer() {
        return nlohmann::json::parse(*engine::AtomicFile::Read(s.context->FilePath()))["players"][0];
    }

    // Must stay above s, which keeps a reference to it and steps it while being constructed.
    engine::harness::Harness h;
    PlayerDataSystem s{h};
};

TEST_F(Roster, TheHumanSitsFirstWithTheWornItems) {
    const PlayerInfo human = s.roster->GetRealPlayerInfo();
    EXPECT_EQ(human.playerId, engine::Device::UniqueIdentifier());
    EXPECT_EQ(human.playerName, s.Player()->name);
    EXPECT_EQ(human.avatarId, "avatar_male_01");
    EXPECT_EQ(human.frameId, "frame_gold");
    EXPECT_EQ(human.pawnId, "pawn_classic");
    EXPECT_EQ(human.diceId, "dice_classic");
    EXPECT_EQ(human.boardId, "board_classic");
}

TEST_F(Roster, ComputerAndPassAndPlaySeatsGetTheFirstItemOfEachCategory) {
    for (PlayerType type : {PlayerType::COMPUTER, PlayerType::PVP}) {
        auto seats = s.roster->GetPlayerInfos(4, type);
        ASSERT_EQ(seats.size(), 4u);
        EXPECT_EQ(seats[0], s.roster->GetRealPlayerInfo());
        const PlayerInfo expected{
            "", "aaa", "avatar_male_01", "frame_gold", "pawn_classic", "dice_classic", "board_classic"};
        for (size_t i = 1; i < seats.size(); ++i)
            EXPECT_EQ(seats[i], expected);
    }
    // No opponents are made up for a match with friends; only the human's seat comes back.
    EXPECT_EQ(s.roster->GetPlayerInfos(4, PlayerType::FRIENDS).size(), 1u);
}

TEST_F(Roster, ATwoPlayerOnlineMatchAlwaysHasAMaleOpponent) {
    // The opponent is picked at random, so the rule is tried over many draws.
    for (int run = 0; run < 40; ++run) {
        auto seats = s.roster->GetPlayerInfos(2, PlayerType::ONLINE);
        ASSERT_EQ(seats.size(), 2u);
        EXPECT_EQ(AvatarTypeOf(seats[1].avatarId), AvatarType::Male);
        EXPECT_FALSE(seats[1].playerName.empty());
        EXPECT_EQ(seats[1].playerId, "aaa");
    }
}

TEST_F(Roster, OnlineOpponentsComeMaleFirstWithDistinctNames) {
    // Only the first draw is forced, the one that settles how many opponents are female; avatars
    // and names still come from the generator.
    engine::Random::PushForced({0.99}); // two of the three opponents female
    auto seats = s.roster->GetPlayerInfos(4, PlayerType::ONLINE);
    ASSERT_EQ(seats.size(), 4u);
    EXPECT_EQ(AvatarTypeOf(seats[1].avatarId), AvatarType::Male);
    EXPECT_EQ(AvatarTypeOf(seats[2].avatarId), AvatarType::Female);
    EXPECT_EQ(AvatarTypeOf(seats[3].avatarId), AvatarType::Female);

    // Names are distinct within a single draw, which is why uniqueness is checked with opponents
    // of one kind only.
    engine::Random::PushForced({0.0}); // three male opponents: one name draw
    seats = s.roster->GetPlayerInfos(4, PlayerType::ONLINE);
    std::set<std::string> given, surnames;
    for (size_t i = 1; i < seats.size(); ++i) {
        const auto& name = seats[i].playerName;
        const auto space = name.find(' ');
        ASSERT_NE(space, std::string::npos) << name;
        given.insert(name.substr(0, space));
        surnames.insert(name.substr(space + 1));
        EXPECT_EQ(AvatarTypeOf(seats[i].avatarId), AvatarType::Male);
    }
    EXPECT_EQ(given.size(), 3u);
    EXPECT_EQ(surnames.size(), 3u);
}

TEST_F(Roster, RandomAvatarsKeepToTheirKind) {
    for (AvatarType type : {AvatarType::Male, AvatarType::Female, AvatarType::Bot, AvatarType::Other})
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(AvatarTypeOf(s.roster->GetRandomAvatarId(type)), type);
    // With no candidate the answer is an empty id, not an avatar of another kind.
    EXPECT_EQ(s.roster->GetRandomAvatarId(AvatarType::None), "") << "no avatar is of that kind";
}

TEST_F(Roster, CoinChangesAreSavedBeforeTheyAreAnnounced) {
    int announced = 0;
    auto sub = s.roster->OnCurrencyUpdate.Subscribe([&](const Kelvane::CurrencyData& data) {
        ++announced;
        // The event hands out the player's own currency object, not a copy, so subscribers see
        // later changes through it too.
        EXPECT_EQ(&data, &s.Player()->currency);
        EXPECT_EQ(StoredPlayer()["currency"]["currencyInfos"][0]["amount"],
                  data.GetAmount(CurrencyType::COIN));
    });
    s.roster->AddCurrency(CurrencyType::COIN, 500);
    // A new player starts with 2500 coins, so 500 more make 3000, and taking 3200 leaves -200.
    EXPECT_EQ(s.roster->GetCurrency(CurrencyType::COIN), 3000);
    s.roster->SubCurrency(CurrencyType::COIN, 3200); // callers check affordability; no lower bound
    EXPECT_EQ(s.roster->GetCurrency(CurrencyType::COIN), -200);
    s.roster->SubCurrency(CurrencyType::GEMS, 50); // no line yet: a line with 0
    EXPECT_EQ(s.Player()->currency.GetCurrencyInfo(CurrencyType::GEMS)->amount, 0);
    s.roster->AddCurrency(CurrencyType::COIN, 2'000'000'000);
    // The sum would be 1,999,999,800, which is cut to the upper limit; there is a ceiling but no
    // floor.
    EXPECT_EQ(s.roster->GetCurrency(CurrencyType::COIN), Profile::Player::kMaxCoins);
    // The gems request counts as well, although it only created a line with 0.
    EXPECT_EQ(announced, 4);
}

TEST_F(Roster, TheFeeTableSnapshotsTheBalance) {
    s.roster->SubCurrency(CurrencyType::COIN, 2000);
    Kelvane::EntityFeeData fees = s.roster->GetEntityFeeData();
    EXPECT_EQ(fees.entityFees, (std::vector<int>{500, 1000, 2500, 5000, 10000}));
    // 2500 coins less 2000 leave 500, exactly the first fee, and an equal balance is enough.
    EXPECT_EQ(fees.currentAmount, 500);
    EXPECT_TRUE(fees.IsEnoughCoins(0));
    EXPECT_FALSE(fees.IsEnoughCoins(1));
    // There are five fees, so index 5 is past the end and is answered with false rather than read.
    EXPECT_FALSE(fees.IsEnoughCoins(5));
    s.roster->SubCurrency(CurrencyType::COIN, 1);
    // The balance is now 499, but the table fetched earlier still holds 500; a screen has to fetch
    // a new one after a change.
    EXPECT_TRUE(fees.IsEnoughCoins(0)) << "a snapshot";
    EXPECT_FALSE(s.roster->GetEntityFeeData().IsEnoughCoins(0));
}

TEST_F(Roster, RenamingToTheSameOrAnEmptyNameSavesNothing) {
    int updates = 0;
    auto sub = s.roster->OnProfileUpdate.Subscribe([&] { ++updates; });
    // With this fail point set, a needless save would raise the warning count, which makes a write
    // visible even when the content would be the same.
    engine::AtomicFile::SetFailPoint(engine::AtomicFile::FailPoint::BeforeRename); // a save would log
    const int warnings = engine::Log::WarningCount();
    s.roster->OnNamePlayerChanged(s.Player()->name);
    s.roster->OnNamePlayerChanged("");
    // Cleared before the real rename below, whose save has to reach the file.
    engine::AtomicFile::SetFailPoint(engine::AtomicFile::FailPoint::None);
    EXPECT_EQ(engine::Log::WarningCount(), warnings);
    EXPECT_EQ(updates, 0);
    s.roster->OnNamePlayerChanged("Asha");
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(StoredPlayer()["name"], "Asha");
}

TEST_F(Roster, ANameWithInvalidUtf8IsRepairedBeforeItIsStored) {
    s.roster->OnNamePlayerChanged("Ana\xC3\x28");
    EXPECT_TRUE(Kelvane::IsValidUtf8(s.Player()->name));
    // C3 opens a two-byte sequence, but 28 is a plain "(" and cannot continue it. Only the C3 is
    // replaced by U+FFFD (EF BF BD), and the bracket stays.
    EXPECT_EQ(s.Player()->name, "Ana\xEF\xBF\xBD(");
    // Reading the name back in a new run shows that the repaired text survives being written as
    // JSON, which has to be valid UTF-8.
    s.Restart();
    EXPECT_EQ(s.Player()->name, "Ana\xEF\xBF\xBD(");
}

TEST_F(Roster, AMatchReportIsCountedAndSaved) {
    auto match = std::make_shared<Kelvane::SelectionData>(3, Kelvane::PawnColor::BLUE);
    Kelvane::GameplayInfo report;
    report.selectionData = match;
    // The first report comes while the match is running and the second when it is over; together
    // they count as one match played.
    s.roster->GameInfoUpdate(report);
    report.isGameOver = true;
    report.winner = true;
    report.pawnsCaptured = 2;
    report.playerWinCount = 1;
    s.roster->GameInfoUpdate(report);
    const auto stats = StoredPlayer()["gameplayInfo"];
    EXPECT_EQ(stats["totalPlayedMatch"], 1);
    EXPECT_EQ(stats["threePlayerWin"], 1);
    EXPECT_EQ(stats["pawnsCaptured"], 2);
    // The report shares this object, so the next call is seen as a pass-and-play match; its win is
    // not added and the total stays at 1.
    match->playerType = PlayerType::PVP;
    s.roster->GameInfoUpdate(report);
    EXPECT_EQ(StoredPlayer()["gameplayInfo"]["totalWinMatch"], 1);
}

TEST_F(Roster, ANewPlayersInventoryIsTheCatalogueDefaultsStoredAtOnce) {
    auto saved = s.Player()->playerInventory;
    // Compares pointers: wearing or buying through the model changes the very record the player
    // store writes out.
    EXPECT_EQ(saved, s.inventory->saveData) << "the record and the model share one saved inventory";
    // The test asks for no save, so these entries were written during start-up and the inventory
    // load.
    const auto stored = StoredPlayer()["playerInventory"]["itemData"];
    ASSERT_EQ(stored.size(), s.inventory->inventoryData.size());
    EXPECT_EQ(stored[0]["type"], "BOARD");
    EXPECT_EQ(stored[0]["items"][0]["purchaseType"], "EQUIPPED");
}

TEST_F(Roster, ItemRequestsAskForAnAdvertOnlyForAdsItems) {
    std::vector<bool> answers;
    auto answer = [&](bool ok) { answers.push_back(ok); };
    s.roster->OnInventoryItemPurchase(PurchaseType::ADS, answer); // no advert service: declined
    s.roster->OnInventoryItemPurchase(PurchaseType::TASK, answer);
    std::string placement;
    Kelvane::PlayerDataManager::ShowRewardedAd = [&](const std::string& p, std::function<void(bool)> done) {
        placement = p;
        done(true);
    };
    s.roster->OnInventoryItemPurchase(PurchaseType::ADS, answer);
    // In order: an advert item with no service is refused, a task item is granted without an
    // advert, and an advert item is granted once the service reports success.
    EXPECT_EQ(answers, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(placement, "InventoryPurchase");

    std::vector<std::string> events;
    Kelvane::PlayerDataManager::AnalyticsInventoryLogEvent = [&](InventoryType t, const std::string& id,
                                                                 PurchaseType p, int n) {
        events.push_back(ToString(t) + " " + id + " " + ToString(p) + " " + std::to_string(n));
    };
    // The event is raised on the inventory model and reaches the hook through the roster.
    s.inventory->LogEvent(InventoryType::PAWN, "pawn_gem", PurchaseType::ADS, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"PAWN pawn_gem ADS 1"}));
}

// Stands in for the profile screen and counts Setup and Show apart, so a refresh can be told from
// an opening. The tests raise the events it inherits as the player's input would.
struct FakeProfileMenu : Profile::IPlayerProfileMenu {
    void Setup(const Profile::ProfileViewInfo& v, const Profile::GameplayInfo::Rows& rows) override {
        view = v;
        stats = rows;
        ++setups;
    }
    void Show() override { ++shows; }
    Profile::ProfileViewInfo view;
    Profile::GameplayInfo::Rows stats;
    int setups = 0, shows = 0;
};

TEST_F(Roster, TheProfileScreenIsFilledAndItsEventsRelayed) {
    FakeProfileMenu menu;
    Profile::IPlayerProfileMenu::Instance = &menu;
    s.roster->BindProfileMenu(menu);
    // The empty id stands for the local player, and true asks for the screen to be shown as well
    // as filled.
    s.roster->PlayerProfileView("", true);
    EXPECT_EQ(menu.setups, 1);
    EXPECT_EQ(menu.shows, 1);
    EXPECT_EQ(menu.view.playerName, s.Player()->name);
    EXPECT_EQ(menu.view.playerPhoto.path, "art/items/avatar_male_01.svg");
    EXPECT_EQ(menu.view.photoFrame.path, "art/items/frame_gold.svg");
    // Only coins have a line so far; a currency gets one when it is first changed.
    ASSERT_EQ(menu.view.currencyInfos.size(), 1u);
    EXPECT_EQ(menu.view.currencyInfos[0].amount, 2500);
    EXPECT_EQ(menu.stats.size(), 10u);

    // The rename travels from the menu's event through the roster to the player record, then fills
    // the menu again.
    menu.OnNameChanged.Invoke("Kofi");
    EXPECT_EQ(s.Player()->name, "Kofi");
    EXPECT_EQ(menu.shows, 1) << "refreshed without showing";
    // Wearing goes through the inventory controller, which lives with the lobby's screens.
    s.root->AddComponent<InventoryController>();
    // One event changes both the worn item and the open screen, so the seat data and the picture
    // path have to agree afterwards.
    menu.OnItemSelected.Invoke(InventoryType::AVATAR, "avatar_female_02");
    EXPECT_EQ(s.roster->GetRealPlayerInfo().avatarId, "avatar_female_02");
    EXPECT_EQ(menu.view.playerPhoto.path, "art/items/avatar_female_02.svg");
    Profile::IPlayerProfileMenu::Instance = nullptr;
}

} // namespace
