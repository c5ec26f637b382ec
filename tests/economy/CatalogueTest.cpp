/*
 * Tests the item art and the catalogue built on it. The generated pictures are scanned as text for
 * constructs that must not appear, the shipped catalogue is walked category by category with each
 * picture looked up on disk, and a small hand-written catalogue shows which entries the reader
 * drops. The floors on item counts near the end of the walk rely on the category order asserted at
 * its start.
 */
#include "economy/InventoryData.h"
#include "economy/ItemArt.h"

#include "platform/core/DataPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

using namespace InventorySystem;
using Kelvane::BoardType;
namespace fs = std::filesystem;

namespace {

// Rewrites the generated item art into the asset folder named by LUDO_WRITE_ITEM_ART.
TEST(ItemArt, EveryPictureKeepsToTheShapesTheRendererDraws) {
    std::set<std::string> paths;
    for (const auto& file : Kelvane::ItemArt::AllFiles()) {
        // insert reports false in second when the path is already in the set, which is how two
        // pictures sharing a name are caught.
        EXPECT_TRUE(paths.insert(file.path).second) << "two pictures named " << file.path;
        ASSERT_FALSE(file.svg.empty()) << file.path;
        EXPECT_NE(file.svg.find("viewBox=\""), std::string::npos) << file.path;
        // The last two words catch coordinates printed from a float that is not a number or is
        // infinite. The search covers the whole text, so a longer word containing one of them
        // fails as well.
        for (const char* banned :
             {"<filter", "<mask", "<clipPath", "<text", "<style", "<use", "<image", "nan", "inf"})
            EXPECT_EQ(file.svg.find(banned), std::string::npos) << file.path << " has " << banned;
    }
}

// The shipped catalogue: the shape the screens and the roster rely on.
TEST(Catalogue, ShippedCatalogueHasEveryCategoryStateAndPicture) {
    const auto catalogue = InventoryCatalogue::Load();
    std::vector<InventoryType> order;
    for (const auto& c : catalogue)
        order.push_back(c.type);
    // An ASSERT, because the counts below index the catalogue by position: 0 is boards, 1 pawns, 2
    // dice and 3 frames.
    ASSERT_EQ(order,
              (std::vector<InventoryType>{InventoryType::BOARD, InventoryType::PAWN, InventoryType::DICE,
                                          InventoryType::FRAME, InventoryType::AVATAR}));
    const std::string assets = engine::DataPaths::Assets();
    // Sprite paths are relative to the asset folder, so the root is put in front before the disk
    // is asked.
    auto exists = [&](const engine::Sprite& s) {
        return !s.empty() && fs::is_regular_file(assets + "/" + s.path);
    };

    std::set<PurchaseType> states;
    std::set<int> adTargets;
    std::map<AvatarType, int> avatars;
    for (const auto& category : catalogue) {
        SCOPED_TRACE(ToString(category.type));
        EXPECT_TRUE(exists(category.icon)) << category.icon.path;
        int worn = 0;
        for (const auto& item : category.items) {
            SCOPED_TRACE(item->itemId());
            // The comparison adds 0 or 1, so worn ends as the number of EQUIPPED items in this
            // category. It is declared inside the loop and starts again at zero for the next one.
            worn += item->info.purchaseType == PurchaseType::EQUIPPED;
            states.insert(item->info.purchaseType);
            if (item->info.purchaseType == PurchaseType::ADS) adTargets.insert(item->info.targetAmount);
            EXPECT_TRUE(exists(item->preview)) << item->preview.path;
            EXPECT_FALSE(item->itemName.empty());
            // The casts pick the extra pictures for each kind of item. A frame matches no branch
            // and is covered by the preview and name checks alone.
            if (auto* board = dynamic_cast<BoardItemData*>(item.get())) {
                for (BoardType t : {BoardType::FOUR_PLAYER, BoardType::FIVE_PLAYER, BoardType::SIX_PLAYER,
                                    BoardType::MINI}) {
                    EXPECT_TRUE(exists(board->GetBoardSprite(t, false)));
                    EXPECT_TRUE(exists(board->GetBoardSprite(t, true)));
                }
            } else if (auto* pawns = dynamic_cast<PawnItemData*>(item.get())) {
                for (Kelvane::PawnColor c : Kelvane::kAllPawnColors)
                    EXPECT_TRUE(exists(pawns->GetPawnIcon(c)));
            } else if (auto* dice = dynamic_cast<DiceItemData*>(item.get())) {
                EXPECT_TRUE(exists(dice->idleSprite));
                EXPECT_TRUE(exists(dice->baseMap));
            } else if (auto* avatar = dynamic_cast<AvatarItemData*>(item.get())) {
                ++avatars[avatar->avatarType];
            }
        }
        EXPECT_EQ(worn, 1) << "exactly one item starts worn";
    }
    EXPECT_GE(catalogue[0].items.size(), 3u);
    EXPECT_GE(catalogue[1].items.size(), 4u);
    EXPECT_GE(catalogue[2].items.size(), 4u);
    EXPECT_GE(catalogue[3].items.size(), 6u);
    // operator[] creates a missing entry as 0, so an avatar type absent from the catalogue fails
    // its minimum here instead of throwing.
    EXPECT_GE(avatars[AvatarType::Male], 12);
    EXPECT_GE(avatars[AvatarType::Female], 12);
    EXPECT_GE(avatars[AvatarType::Bot], 12);
    EXPECT_GE(avatars[AvatarType::Other], 1);
    // An avatar that was given no type would be counted under None, so this zero means each one is
    // sorted into a real group.
    EXPECT_EQ(avatars[AvatarType::None], 0);
    for (PurchaseType p : {PurchaseType::ADS, PurchaseType::TASK, PurchaseType::LOCK, PurchaseType::EQUIPPED,
                           PurchaseType::EQUIPE})
        EXPECT_TRUE(states.count(p)) << ToString(p);
    // The loop would pass on an empty set, but the state check above already demands at least one
    // ADS item, so there is a target to test.
    for (int t : adTargets) {
        EXPECT_GE(t, 1);
        EXPECT_LE(t, 5);
    }
}

TEST(Catalogue, BadEntriesAreLeftOutAndTheRestIsKept) {
    // Trace: SHOES is no known type and goes. In the first FRAME category "A" stays, "Again"
    // repeats the id a and goes, "No id" goes, and "Wrong type" stays, which leaves two items. The
    // second FRAME category repeats a type already read and goes, which leaves one category.
    const auto j = nlohmann::json::parse(R"({"categories":[
        {"type":"SHOES","items":[]},
        {"type":"FRAME","items":[
            {"itemName":"A","info":{"itemId":"a","type":"FRAME","purchaseType":"EQUIPPED"}},
            {"itemName":"Again","info":{"itemId":"a","type":"FRAME","purchaseType":"ADS"}},
            {"itemName":"No id","info":{"type":"FRAME"}},
            {"itemName":"Wrong type","info":{"itemId":"b","type":"DICE","purchaseType":"ADS","targetAmount":2}}]},
        {"type":"FRAME","items":[]}]})");
    const auto catalogue = InventoryCatalogue::FromJson(j);
    ASSERT_EQ(catalogue.size(), 1u);
    ASSERT_EQ(catalogue[0].items.size(), 2u);
    // Item b calls itself DICE but sits in the FRAME category, and the category's type wins.
    EXPECT_EQ(catalogue[0].items[1]->info.type, InventoryType::FRAME);
    // A root that is an array instead of an object, and a path with no file behind it, both give
    // an empty catalogue and no exception.
    EXPECT_TRUE(InventoryCatalogue::FromJson(nlohmann::json::array()).empty());
    EXPECT_TRUE(InventoryCatalogue::Load("/nonexistent/catalogue.json").empty());
}

} // namespace
