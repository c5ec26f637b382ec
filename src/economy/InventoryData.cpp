/*
 * Turns the JSON text of the item catalogue into InventoryData values. Load reads and parses the
 * text, FromJson walks the categories and then their items, and MakeItem creates the object whose
 * class fits the category before FromJson fills the fields common to all kinds. A bad entry is
 * reported and skipped on its own, so its neighbours still load, while unreadable text, invalid
 * JSON or a missing category list gives an empty catalogue. Categories and items keep the order of
 * the file.
 */
#include "economy/InventoryData.h"

#include "economy/FieldReader.h"
#include "platform/core/DataPaths.h"
#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <set>

namespace InventorySystem {

namespace {

using Kelvane::FieldReader;
using nlohmann::json;

// The class follows the category's type, not the type in the item's own info record, so the items
// of one category share one class. Names, preview and info are left for the caller to set. A
// picture list that is missing or not an array leaves the item without pictures, but the item is
// still kept.
std::shared_ptr<ItemData> MakeItem(InventoryType type, FieldReader& r) {
    switch (type) {
    case InventoryType::PAWN: {
        auto item = std::make_shared<PawnItemData>();
        if (const json* list = r.Find("pawnInfos"); list && list->is_array())
            for (const auto& e : *list) {
                FieldReader pr(e, "pawn picture");
                PawnItemInfo info;
                info.color = Kelvane::ParsePawnColor(pr.String("color", "NONE"));
                info.icon = pr.String("icon", "");
                // A picture needs both parts: a missing colour falls back to the text NONE and a
                // missing icon to an empty path. One bad picture drops neither the item nor the
                // rest of its list.
                if (info.color == Kelvane::PawnColor::NONE || info.icon.empty())
                    r.Problem(fmt::format("skipped a pawn picture without colour or icon: {}", e.dump()));
                else
                    item->pawnInfos.push_back(info);
            }
        return item;
    }
    case InventoryType::BOARD: {
        auto item = std::make_shared<BoardItemData>();
        if (const json* list = r.Find("boardInfos"); list && list->is_array())
            for (const auto& e : *list) {
                FieldReader br(e, "board picture");
                BoardItemInfo info;
                info.boardType = Kelvane::ParseBoardType(br.String("boardType", "NONE"));
                info.normalBoard = br.String("normalBoard", "");
                info.battleBoard = br.String("battleBoard", "");
                // Just the kind is required; a board picture with an empty normalBoard or
                // battleBoard is still kept.
                if (info.boardType == Kelvane::BoardType::NONE)
                    r.Problem(fmt::format("skipped a board picture without a board kind: {}", e.dump()));
                else
                    item->boardInfos.push_back(info);
            }
        return item;
    }
    case InventoryType::DICE: {
        auto item = std::make_shared<DiceItemData>();
        item->idleSprite = r.String("idleSprite", "");
        item->baseMap = r.String("baseMap", "");
        return item;
    }
    case InventoryType::FRAME:
        return std::make_shared<FrameItemData>();
    case InventoryType::AVATAR: {
        auto item = std::make_shared<AvatarItemData>();
        // Without this key the item keeps the default of AvatarItemData.
        if (const json* a = r.Find("avatarType")) {
            bool known = false;
            item->avatarType = AvatarTypeFromJson(*a, known);
            if (!known) r.Problem(fmt::format("unknown avatarType {}; reading it as None", a->dump()));
        }
        return item;
    }
    // THEME, EMOJI and STICKER have no fields of their own to read, so they use the base class.
    // NONE does not get here, because FromJson skips such a category first.
    default:
        return std::make_shared<ItemData>();
    }
}

} // namespace

// A linear search that passes over null entries. The result shares ownership, so an item stays
// alive for its holder even after the catalogue is replaced.
std::shared_ptr<ItemData> InventoryData::Find(const std::string& itemId) const {
    for (const auto& item : items)
        if (item && item->info.itemId == itemId) return item;
    return nullptr;
}

std::vector<InventoryData> InventoryCatalogue::FromJson(const json& j) {
    std::vector<InventoryData> out;
    FieldReader root(j, "item catalogue");
    const json* categories = root.Find("categories");
    if (!categories || !categories->is_array()) {
        engine::Log::Error("item catalogue: no list of categories; the catalogue is empty");
        return out;
    }
    std::set<InventoryType> seen;
    for (const auto& c : *categories) {
        FieldReader r(c, "item catalogue");
        bool known = false;
        const json* t = r.Find("type");
        InventoryType type = t ? InventoryTypeFromJson(*t, known) : InventoryType::NONE;
        // known stays false when the key is missing, so this one check catches a missing type, an
        // unknown one and a literal NONE.
        if (!known || type == InventoryType::NONE) {
            r.Problem(fmt::format("skipped a category of unknown type {}", t ? t->dump() : "(none)"));
            continue;
        }
        // insert gives second == false for a repeat, so the first category of a type wins and a
        // later one is dropped with all its items; the two are not merged.
        if (!seen.insert(type).second) {
            r.Problem(fmt::format("skipped a second {} category", ToString(type)));
            continue;
        }
        InventoryData category;
        category.type = type;
        category.isActive = r.Bool("isActive", true);
        category.icon = r.String("icon", "");
        std::set<std::string> ids;
        if (const json* items = r.Find("items"); items && items->is_array()) {
            for (const auto& i : *items) {
                FieldReader ir(i, "catalogue item");
                int problems = 0;
                ItemInfo info;
                const json* infoJson = ir.Find("info");
                if (!infoJson || !ReadItemInfo(*infoJson, info, problems)) {
                    ir.Problem(
                        fmt::format("skipped a {} item without a usable info record", ToString(type)));
                    continue;
                }
                // The set is new for each category, so ids must be unique within one category
                // only: PAWN and DICE may both have an item with the same id.
                if (!ids.insert(info.itemId).second) {
                    ir.Problem(
                        fmt::format("skipped a second {} item with id {}", ToString(type), info.itemId));
                    continue;
                }
                // The category wins over the record. Saved records are copied from info, and
                // ApplyPriceOverrides looks prices up by the record's own type, so a wrong type
                // left here would miss its price.
                if (info.type != type) {
                    ir.Problem(fmt::format("{} says type {} inside the {} category; using {}", info.itemId,
                                              ToString(info.type), ToString(type), ToString(type)));
                    info.type = type;
                }
                std::shared_ptr<ItemData> item = MakeItem(type, ir);
                item->itemName = ir.String("itemName", info.itemId);
                item->typeName = ir.String("typeName", "");
                item->preview = ir.String("preview", "");
                // Moved only after itemName has used info.itemId as its default; a moved-from
                // string no longer has a dependable value.
                item->info = std::move(info);
                category.items.push_back(std::move(item));
            }
        }
        out.push_back(std::move(category));
    }
    return out;
}

std::vector<InventoryData> InventoryCatalogue::Load(const std::string& path) {
    std::optional<std::string> text = engine::AtomicFile::Read(path);
    if (!text) {
        engine::Log::Error("item catalogue {} could not be read; the catalogue is empty", path);
        return {};
    }
    // With exceptions off, bad text gives a discarded value instead of throwing. Valid JSON of the
    // wrong shape passes this check and is dealt with in FromJson.
    json j = json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) {
        engine::Log::Error("item catalogue {} is not valid JSON; the catalogue is empty", path);
        return {};
    }
    return FromJson(j);
}

std::string InventoryCatalogue::DefaultPath() {
    return engine::DataPaths::Assets() + "/content/inventory_catalogue.json";
}

} // namespace InventorySystem
