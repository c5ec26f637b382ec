/*
 * Turns one player record into text and back with no tree in between. Reading starts in
 * PlainRecord::Read, which puts a Cursor on the text and passes it down through ReadRecord to a
 * reader for each nested object; a false from any of them climbs straight back up through Object
 * and Array, and Read then leaves the caller's position alone. Keys may come in any order, since a
 * Fields value in each object reader tracks which were seen. Writing goes through Out, which
 * appends to the caller's string in a fixed, sorted key order. The statistics tables serve both
 * directions, while the other key lists are spelled out once for reading and again for writing, so
 * a new field needs both.
 */
#include "profile/PlainRecord.h"

#include "economy/CurrencyData.h"
#include "economy/InventoryTypes.h"
#include "platform/core/Utf8.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <iterator>
#include <vector>

namespace Profile {

namespace {

using InventorySystem::InventoryItemSaveData;
using InventorySystem::InventoryType;
using InventorySystem::ItemInfo;
using InventorySystem::PurchaseType;

// The bytes a plain text holds as they are: printable ASCII but the quote and the backslash.
constexpr auto kPlain = [] {
    // Entries not set below stay false: control characters under 0x20 and every byte from 0x80 up.
    // Text's inner loop therefore stops at them and decides there what they mean.
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c)
        plain[c] = c != '"' && c != '\\';
    return plain;
}();

// Short names compared without a library call.
bool Same(std::string_view a, std::string_view b) {
    // Has to come first, because the loop indexes b by a's length.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// A strict reader of the JSON the game writes. Every method returns false at the first thing it
// does not expect, which sends the whole record to the careful reader.
class Cursor {
public:
    // pos may be at most text.size(). The cursor keeps bare pointers, so the text must outlive it
    // and every view that Text hands out.
    Cursor(std::string_view text, std::size_t pos)
        : begin_(text.data()), p_(text.data() + pos), end_(text.data() + text.size()) {}

    // Counted from the start of the whole text, not from where this cursor began, so Read can
    // return it in the caller's own terms.
    std::size_t Pos() const { return std::size_t(p_ - begin_); }

    void Space() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t'))
            ++p_;
    }
    // On a mismatch the white space stays consumed but the character does not, so a caller can try
    // one character and then another, as Object does with '}' and then a key.
    bool Eat(char c) {
        Space();
        if (p_ == end_ || *p_ != c) return false;
        ++p_;
        return true;
    }
    // Compares a prefix only and does not check that the word ends there. In "nullx" the word
    // matches, and the x then fails the comma or closing brace that the enclosing Object expects.
    bool Literal(std::string_view word) {
        Space();
        // The length is tested before the view is built, so the comparison cannot run past the end
        // of the text.
        if (std::size_t(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
        p_ += word.size();
        return true;
    }

    // A text without escapes or control characters, in valid UTF-8.
    bool Text(std::string_view& out) {
        // The view returned points into the source text and is not a copy, which keeps keys and
        // enumeration names free of allocations.
        if (!Eat('"')) return false;
        const char* start = p_;
        bool ascii = true;
        // Each turn runs over plain bytes and then judges the one that stopped it. For a name
        // stored as Z, o, 0xC3, 0xAB, the first two pass in the inner loop, the other two each
        // clear `ascii` and are stepped over, and the quote ends it with a view of 4 bytes.
        for (;;) {
            while (p_ < end_ && kPlain[static_cast<unsigned char>(*p_)])
                ++p_;
            // The text ended before its closing quote.
            if (p_ == end_) return false;
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') break;
            if (c < 0x80) return false; // an escape or a control character
            ascii = false;
            ++p_;
        }
        out = std::string_view(start, std::size_t(p_ - start));
        ++p_;
        // UTF-8 is checked once over the whole view, and only if a high byte was met, so pure
        // ASCII costs no second pass.
        return ascii || engine::utf8::IsValid(out);
    }
    // Copies the view so that the record owns its text after the document's buffer is gone; `out`
    // is untouched on failure.
    bool Text(std::string& out) {
        std::string_view v;
        if (!Text(v)) return false;
        out.assign(v);
        return true;
    }

    // A whole number in JSON's own form (no fraction or exponent) within [min, max].
    bool Int(int& out, std::int64_t min, std::int64_t max) {
        // min and max must themselves fit in an int, because the range check near the end is what
        // makes the narrowing cast lossless.
        Space();
        const bool negative = p_ < end_ && *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_ || *p_ < '0' || *p_ > '9') return false;
        std::int64_t v = 0;
        int digits = 0;
        // A zero stands alone in JSON. For 007 this branch takes the first 0, and the check after
        // the digits sees another digit and refuses the number.
        if (*p_ == '0') {
            ++p_;
            if (negative) return false; // -0: let the careful reader decide
        } else {
            while (p_ < end_ && *p_ >= '0' && *p_ <= '9') {
                // Ten digits reach at most 9999999999, far inside 64 bits, so v cannot overflow
                // before it is compared with the range. An eleventh digit gives up at once.
                if (++digits > 10) return false;
                v = v * 10 + (*p_ - '0');
                ++p_;
            }
        }
        // Without this, 12.5 would be taken as 12 and the cursor left standing on the point.
        if (p_ < end_ && (*p_ == '.' || *p_ == 'e' || *p_ == 'E' || (*p_ >= '0' && *p_ <= '9'))) return false;
        if (negative) v = -v;
        // A coin value of 2000000000 passes the digit limit and is refused here, since its maximum
        // is 1000000000.
        if (v < min || v > max) return false;
        out = static_cast<int>(v);
        return true;
    }
    bool Bool(bool& out) {
        if (Literal("true")) {
            out = true;
            return true;
        }
        if (Literal("false")) {
            out = false;
            return true;
        }
        return false;
    }

    // {"key": value, ...}: `field(key)` reads each value.
    template <class F> bool Object(F&& field) {
        if (!Eat('{')) return false;
        // An empty object succeeds here; it is the Complete() call after Object that makes the
        // record readers refuse it.
        if (Eat('}')) return true;
        // `field` must consume exactly one value, because a comma or the closing brace is expected
        // right after it. A trailing comma fails, as Text then finds '}' where a key's quote
        // should be.
        do {
            std::string_view key;
            if (!Text(key) || !Eat(':') || !field(key)) return false;
        } while (Eat(','));
        return Eat('}');
    }
    // [value, ...]: `element()` reads each value.
    template <class F> bool Array(F&& element) {
        // Works as Object does without the keys, but an empty list is a complete success, as no
        // Fields check follows it.
        if (!Eat('[')) return false;
        if (Eat(']')) return true;
        do {
            if (!element()) return false;
        } while (Eat(','));
        return Eat(']');
    }

private:
    const char* begin_;
    const char* p_;
    const char* end_;
};

// Which of an object's fields have been read: each once, and all of them by the end.
class Fields {
public:
    // Sets the low `count` bits: for 5 fields, (1 << 5) - 1 is 31, binary 11111. The count must
    // stay below 32, the width of the mask.
    explicit Fields(int count) : all_((std::uint32_t(1) << count) - 1) {}
    bool Mark(int index) {
        // The index must lie between 0 and count - 1. Callers test IndexOf's -1 first, as a shift
        // by a negative number is undefined.
        const std::uint32_t bit = std::uint32_t(1) << index;
        if (seen_ & bit) return false;
        seen_ |= bit;
        return true;
    }
    bool Complete() const { return seen_ == all_; }

private:
    std::uint32_t all_;
    std::uint32_t seen_ = 0;
};

// The index of `key` in `names`, or -1.
template <std::size_t N> int IndexOf(const std::string_view (&names)[N], std::string_view key) {
    // The position found doubles as the bit number in Fields and as the case number in the
    // callers' switches, so reordering a name list means renumbering its switch.
    for (std::size_t i = 0; i < N; ++i)
        if (Same(names[i], key)) return int(i);
    return -1;
}

bool ReadInventoryType(Cursor& c, InventoryType& out) {
    std::string_view name;
    if (!c.Text(name)) return false;
    out = InventorySystem::ParseInventoryType(name);
    // NONE counts as a real value only when the text says exactly that. With any other name it
    // means the parser did not know it, and the record is given up.
    return out != InventoryType::NONE || name == "NONE";
}

bool ReadPurchaseType(Cursor& c, PurchaseType& out) {
    std::string_view name;
    if (!c.Text(name)) return false;
    out = InventorySystem::ParsePurchaseType(name);
    // The same test as for inventory types: NONE is accepted only when spelled out.
    return out != PurchaseType::NONE || name == "NONE";
}

// Kept in sorted order because WriteStats prints in table order and the stored bytes depend on it.
// A new statistic goes at its sorted place here and at the same place in kStats.
constexpr std::string_view kStatNames[] = {
    "bestWinStreak",         "fivePlayerPlayedMatch", "fivePlayerWin",          "fourPlayerPlayedMatch",
    "fourPlayerWin",         "pawnsCaptured",         "sixPlayerPlayedMatch",   "sixPlayerWin",
    "teamPlayerPlayedMatch", "teamPlayerWin",         "threePlayerPlayedMatch", "threePlayerWin",
    "totalPlayedMatch",      "totalWinMatch",         "twoPlayerPlayedMatch",   "twoPlayerWin",
};
// Entry i is the member that the name at i fills: index 5 is pawnsCaptured in both tables.
constexpr int GameplayInfo::*kStats[] = {
    &GameplayInfo::bestWinStreak,          &GameplayInfo::fivePlayerPlayedMatch,
    &GameplayInfo::fivePlayerWin,          &GameplayInfo::fourPlayerPlayedMatch,
    &GameplayInfo::fourPlayerWin,          &GameplayInfo::pawnsCaptured,
    &GameplayInfo::sixPlayerPlayedMatch,   &GameplayInfo::sixPlayerWin,
    &GameplayInfo::teamPlayerPlayedMatch,  &GameplayInfo::teamPlayerWin,
    &GameplayInfo::threePlayerPlayedMatch, &GameplayInfo::threePlayerWin,
    &GameplayInfo::totalPlayedMatch,       &GameplayInfo::totalWinMatch,
    &GameplayInfo::twoPlayerPlayedMatch,   &GameplayInfo::twoPlayerWin,
};
// Catches an entry missing from one table, but not two entries in a different order, which would
// swap statistics silently.
static_assert(std::size(kStatNames) == std::size(kStats));

bool ReadStats(Cursor& c, GameplayInfo& info) {
    Fields fields(int(std::size(kStatNames)));
    return c.Object([&](std::string_view key) {
        const int i = IndexOf(kStatNames, key);
        // The order of the tests matters: an unknown key stops before Mark would shift by -1, and
        // a repeated key stops before its value overwrites the first.
        return i >= 0 && fields.Mark(i) && c.Int(info.*kStats[i], 0, GameplayInfo::kMaxStoredCount);
    }) && fields.Complete();
}

bool ReadHistory(Cursor& c, PlayHistory& h) {
    static constexpr std::string_view kNames[] = {"coin", "gameMode", "position", "totalPlayer", "winStatus"};
    Fields fields(5);
    return c.Object([&](std::string_view key) {
        const int i = IndexOf(kNames, key);
        if (i < 0 || !fields.Mark(i)) return false;
        // Case numbers are positions in kNames, and `default` can only be the last one, since -1
        // has already returned.
        switch (i) {
        case 0:
            // A match can cost coins, so the range reaches below zero, unlike that of a balance.
            return c.Int(h.coin, -Player::kMaxCoins, Player::kMaxCoins);
        case 1:
            return c.Text(h.gameMode);
        case 2:
            return c.Int(h.position, 0, 1000);
        case 3:
            return c.Int(h.totalPlayer, 0, 1000);
        default:
            return c.Bool(h.winStatus);
        }
    }) && fields.Complete();
}

bool ReadItem(Cursor& c, ItemInfo& item) {
    static constexpr std::string_view kNames[] = {"currentAmount", "itemId", "purchaseType", "targetAmount",
                                                  "type"};
    Fields fields(5);
    return c.Object([&](std::string_view key) {
        const int i = IndexOf(kNames, key);
        if (i < 0 || !fields.Mark(i)) return false;
        switch (i) {
        case 0:
            return c.Int(item.currentAmount, 0, ItemInfo::kMaxCount);
        case 1:
            // An item with an empty id parses as text but is still refused, which hands the whole
            // record to the careful reader.
            return c.Text(item.itemId) && !item.itemId.empty();
        case 2:
            return ReadPurchaseType(c, item.purchaseType);
        case 3:
            // A target may be negative down to -kMaxCount, while the current amount starts at 0.
            return c.Int(item.targetAmount, -ItemInfo::kMaxCount, ItemInfo::kMaxCount);
        default:
            return ReadInventoryType(c, item.type);
        }
    }) && fields.Complete();
}

// Reads a list through a scratch list that keeps its room from record to record, then keeps it in
// one allocation of the right size: most of a record's cost is otherwise in growing its lists.
template <class T, class F> bool ReadList(Cursor& c, std::vector<T>& out, F&& read) {
    // There is one scratch per element type, reader and thread. That lets the items of a group be
    // read while the list of groups is still being filled; a list nested in another with the same
    // T and F would clear its outer list's scratch.
    thread_local std::vector<T> scratch;
    // Drops moved-from elements, or the rest of a list that failed halfway, and keeps the
    // capacity.
    scratch.clear();
    // Each element is made empty at the end of the scratch and filled through its reference. That
    // reference holds because nothing else is added to this scratch until the reader returns.
    if (!c.Array([&] { return read(scratch.emplace_back()); })) return false;
    // Replaces what `out` held. The elements are moved, so the strings and inner lists inside them
    // change owner without being copied.
    out.assign(std::make_move_iterator(scratch.begin()), std::make_move_iterator(scratch.end()));
    return true;
}

bool ReadGroup(Cursor& c, InventoryItemSaveData& group) {
    Fields fields(2);
    return c.Object([&](std::string_view key) {
        // Marking before reading means a second "items" key is refused before it could replace the
        // first list.
        if (key == "items")
            return fields.Mark(0) &&
                   ReadList(c, group.items, [&](ItemInfo& item) { return ReadItem(c, item); });
        if (key == "type") return fields.Mark(1) && ReadInventoryType(c, group.type);
        return false;
    }) && fields.Complete();
}

bool ReadInventory(Cursor& c, InventorySystem::InventorySaveData& inventory) {
    // null leaves the inventory as it came in. Read starts from a fresh Player, so it stays the
    // default one made there.
    if (c.Literal("null")) return true;
    Fields fields(1);
    return c.Object([&](std::string_view key) {
        return key == "itemData" && fields.Mark(0) &&
               ReadList(c, inventory.itemData,
                        [&](InventoryItemSaveData& group) { return ReadGroup(c, group); });
    }) && fields.Complete();
}

bool ReadBalance(Cursor& c, Kelvane::CurrencyInfo& line) {
    Fields fields(2);
    return c.Object([&](std::string_view key) {
        if (key == "amount") return fields.Mark(0) && c.Int(line.amount, 0, Player::kMaxCoins);
        // Only currencyType is left at this point, and it must not have been seen before.
        if (key != "currencyType" || !fields.Mark(1)) return false;
        std::string_view name;
        if (!c.Text(name)) return false;
        const std::optional<Kelvane::CurrencyType> type = Kelvane::CurrencyTypeFromName(name);
        // An unknown currency has no neutral value to fall back on here, so the record is given
        // up.
        if (!type) return false;
        line.currencyType = *type;
        return true;
    }) && fields.Complete();
}

bool ReadCurrency(Cursor& c, Kelvane::CurrencyData& currency) {
    Fields fields(1);
    return c.Object([&](std::string_view key) {
        // Balances are appended to the list rather than replacing it, which relies on Read having
        // reset the player beforehand.
        return key == "currencyInfos" && fields.Mark(0) &&
               c.Array([&] { return ReadBalance(c, currency.currencyInfos.emplace_back()); });
    }) && fields.Complete();
}

// The order fixes the case numbers in ReadRecord, and PlainRecord::Write puts out the same keys in
// the same order by hand.
constexpr std::string_view kPlayerNames[] = {
    "currency", "currentLevelXp", "currentXp",     "deviceId",        "gameplayInfo",        "id",
    "level",    "name",           "playHistories", "playerInventory", "profilePictureIndex",
};

bool ReadRecord(Cursor& c, Player& p) {
    Fields fields(int(std::size(kPlayerNames)));
    return c.Object([&](std::string_view key) {
        const int i = IndexOf(kPlayerNames, key);
        if (i < 0 || !fields.Mark(i)) return false;
        // As in the smaller readers, the case is the key's place in the name list; `default` is
        // index 10, profilePictureIndex.
        switch (i) {
        case 0:
            return ReadCurrency(c, p.currency);
        case 1:
            return c.Int(p.currentLevelXp, 0, Player::kMaxProgress);
        case 2:
            return c.Int(p.currentXp, 0, Player::kMaxProgress);
        case 3:
            return c.Text(p.deviceId);
        case 4:
            return ReadStats(c, p.gameplayInfo);
        case 5:
            // A record without an id cannot be attached to a player, so an empty one is refused
            // here and left to ReadPlayer to skip.
            return c.Text(p.id) && !p.id.empty();
        case 6:
            return c.Int(p.level, 0, Player::kMaxProgress);
        case 7:
            // Length is counted in UTF-16 units, not bytes: ten Greek letters take 20 bytes but 10
            // units, and pass.
            return c.Text(p.name) && engine::utf8::Utf16Length(p.name) <= Player::kMaxNameLength;
        case 8:
            return c.Array([&] { return ReadHistory(c, p.playHistories.emplace_back()); });
        case 9:
            // The pointer can be followed because a new Player always makes its own inventory and
            // Read has just assigned one.
            return ReadInventory(c, *p.playerInventory);
        default:
            return c.Int(p.profilePictureIndex, -1, Player::kMaxProgress);
        }
    }) && fields.Complete();
}

// --- Writing ---------------------------------------------------------------------------------

class Out {
public:
    // Holds a reference and only appends, so whatever the string already contains stays and the
    // string must outlive this object.
    explicit Out(std::string& s) : s_(s) {}
    Out& Raw(std::string_view v) {
        s_.append(v);
        return *this;
    }
    // The key goes in unescaped, so it must be a name known to hold no quote, backslash or control
    // character.
    Out& Key(std::string_view key) {
        s_ += '"';
        s_.append(key);
        s_.append("\":");
        return *this;
    }
    Out& Int(int v) {
        fmt::format_to(std::back_inserter(s_), "{}", v);
        return *this;
    }
    Out& Bool(bool v) { return Raw(v ? "true" : "false"); }
    // A text as nlohmann writes it (UTF-8 kept as it is; invalid bytes replaced).
    Out& Text(std::string_view v) {
        // One pass decides whether the bytes can be copied as they are. `ascii` matters only if
        // the loop runs to its end, since an early break clears `plain`.
        bool plain = true;
        bool ascii = true;
        for (char ch : v) {
            const auto c = static_cast<unsigned char>(ch);
            if (c < 0x20 || c == '"' || c == '\\') {
                plain = false;
                break;
            }
            if (c >= 0x80) ascii = false;
        }
        if (plain && (ascii || engine::utf8::IsValid(v))) {
            s_ += '"';
            s_.append(v);
            s_ += '"';
        } else {
            // The dump brings its own quotes: a"b comes out as "a\"b". The replace handler is
            // needed because the default one throws on invalid UTF-8, which would abandon the
            // write halfway.
            s_.append(nlohmann::json(std::string(v))
                          .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        }
        return *this;
    }

private:
    std::string& s_;
};

void WriteStats(Out& o, const GameplayInfo& info) {
    o.Raw("{");
    // Table order is the sorted key order, so no sorting happens here.
    for (std::size_t i = 0; i < std::size(kStatNames); ++i) {
        if (i > 0) o.Raw(",");
        o.Key(kStatNames[i]).Int(info.*kStats[i]);
    }
    o.Raw("}");
}

void WriteInventory(Out& o, const InventorySystem::InventorySaveData& inventory) {
    o.Raw("{\"itemData\":[");
    // The comma goes before every element but the first, so an empty inventory closes as
    // {"itemData":[]}. The items inside each group follow the same pattern.
    bool firstGroup = true;
    for (const InventoryItemSaveData& group : inventory.itemData) {
        if (!firstGroup) o.Raw(",");
        firstGroup = false;
        o.Raw("{\"items\":[");
        bool firstItem = true;
        for (const ItemInfo& item : group.items) {
            if (!firstItem) o.Raw(",");
            firstItem = false;
            o.Raw("{").Key("currentAmount").Int(item.currentAmount);
            o.Raw(",").Key("itemId").Text(item.itemId);
            o.Raw(",").Key("purchaseType").Text(InventorySystem::ToString(item.purchaseType));
            o.Raw(",").Key("targetAmount").Int(item.targetAmount);
            o.Raw(",").Key("type").Text(InventorySystem::ToString(item.type)).Raw("}");
        }
        o.Raw("],").Key("type").Text(InventorySystem::ToString(group.type)).Raw("}");
    }
    o.Raw("]}");
}

} // namespace

bool PlainRecord::Read(std::string_view text, std::size_t& pos, Player& player) {
    // Gives the player a new inventory of its own, so nothing is written into one that another
    // record or the inventory model shares. The old contents are gone even when reading fails.
    player = Player{};
    Cursor c(text, pos);
    if (!ReadRecord(c, player)) return false;
    // Moved only on success. Whatever follows the record, such as a comma or the closing bracket
    // of the list, is left for the caller.
    pos = c.Pos();
    return true;
}

// Every key must be written even when its value is empty or zero, because ReadRecord refuses a
// record that lacks one. Keys are in sorted order at each level.
void PlainRecord::Write(const Player& p, std::string& out) {
    Out o(out);
    o.Raw("{").Key("currency").Raw("{\"currencyInfos\":[");
    bool first = true;
    for (const Kelvane::CurrencyInfo& line : p.currency.currencyInfos) {
        if (!first) o.Raw(",");
        first = false;
        o.Raw("{").Key("amount").Int(line.amount);
        o.Raw(",").Key("currencyType").Text(Kelvane::CurrencyTypeName(line.currencyType)).Raw("}");
    }
    o.Raw("]}");
    o.Raw(",").Key("currentLevelXp").Int(p.currentLevelXp);
    o.Raw(",").Key("currentXp").Int(p.currentXp);
    o.Raw(",").Key("deviceId").Text(p.deviceId);
    o.Raw(",").Key("gameplayInfo");
    WriteStats(o, p.gameplayInfo);
    o.Raw(",").Key("id").Text(p.id);
    o.Raw(",").Key("level").Int(p.level);
    o.Raw(",").Key("name").Text(p.name);
    o.Raw(",").Key("playHistories").Raw("[");
    // The flag was used up by the balances and has to be set again, or the history list would open
    // with a comma.
    first = true;
    for (const PlayHistory& h : p.playHistories) {
        if (!first) o.Raw(",");
        first = false;
        o.Raw("{").Key("coin").Int(h.coin);
        o.Raw(",").Key("gameMode").Text(h.gameMode);
        o.Raw(",").Key("position").Int(h.position);
        o.Raw(",").Key("totalPlayer").Int(h.totalPlayer);
        o.Raw(",").Key("winStatus").Bool(h.winStatus).Raw("}");
    }
    o.Raw("]");
    o.Raw(",").Key("playerInventory");
    // A missing inventory is stored as null, which ReadInventory accepts and reads back as the
    // default inventory.
    if (p.playerInventory)
        WriteInventory(o, *p.playerInventory);
    else
        o.Raw("null");
    o.Raw(",").Key("profilePictureIndex").Int(p.profilePictureIndex).Raw("}");
}

std::string PlainRecord::WriteDocument(const GameData& data) {
    std::string out;
    // An estimate that saves regrowth, not a limit: two players reserve 64 + 2 * 8192 = 16448
    // bytes, and longer records still fit by growing.
    out.reserve(64 + data.players.size() * 8192);
    out.append("{\"players\":[");
    bool first = true;
    for (const auto& p : data.players) {
        // Empty slots are skipped before the comma is considered, so a list of null, A, B gives
        // A,B with no stray comma.
        if (!p) continue;
        if (!first) out += ',';
        first = false;
        Write(*p, out);
    }
    out.append("]}");
    return out;
}

} // namespace Profile
