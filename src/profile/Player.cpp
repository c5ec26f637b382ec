/*
 * Converts players to and from a JSON tree. On the way out, the overloads nest: the document calls
 * on each player, and a player on each play history. On the way in, ReadGameData checks the outer
 * shape, runs ReadPlayer on every entry and keeps those that return true, so one bad record does
 * not cost the others. Problems are added up along the way, and their total decides the status of
 * the document.
 */
#include "profile/Player.h"

#include "economy/FieldReader.h"
#include "platform/core/Log.h"
#include "platform/core/Utf8.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Profile {

namespace {
using Kelvane::FieldReader;
using nlohmann::json;
} // namespace

std::shared_ptr<Player> Player::Clone() const {
    // The member-wise copy still points at this record's inventory, so a change through one would
    // show in the other until the next statement replaces the pointer.
    auto copy = std::make_shared<Player>(*this);
    // A record with no inventory gives a copy with an empty one, so the copy's pointer is never
    // null.
    copy->playerInventory = std::make_shared<InventorySystem::InventorySaveData>(
        playerInventory ? *playerInventory : InventorySystem::InventorySaveData{});
    return copy;
}

// The order of the members does not matter, as nlohmann::json sorts object keys. A field added
// here must also go into PlainRecord's reader and writer, or the two would no longer agree on the
// format.
void to_json(json& j, const PlayHistory& h) {
    j = json{{"position", h.position},
             {"totalPlayer", h.totalPlayer},
             {"gameMode", h.gameMode},
             {"winStatus", h.winStatus},
             {"coin", h.coin}};
}

void to_json(json& j, const Player& p) {
    // Made an array explicitly, so that a player without histories stores [] and not null.
    json histories = json::array();
    for (const auto& h : p.playHistories)
        histories.push_back(h);
    j = json{{"id", p.id},
             {"name", p.name},
             {"profilePictureIndex", p.profilePictureIndex},
             {"currentXp", p.currentXp},
             {"level", p.level},
             {"currentLevelXp", p.currentLevelXp},
             {"deviceId", p.deviceId},
             {"gameplayInfo", p.gameplayInfo},
             {"playHistories", std::move(histories)},
             {"playerInventory", p.playerInventory ? json(*p.playerInventory) : json(nullptr)},
             {"currency", p.currency}};
}

void to_json(json& j, const GameData& data) {
    json players = json::array();
    // Null slots are left out, as in PlainRecord::WriteDocument.
    for (const auto& p : data.players)
        if (p) players.push_back(*p);
    j = json{{"players", std::move(players)}};
}

bool ReadPlayer(const json& j, Player& p, int& problems) {
    // Starts from new-player values with a fresh inventory, so nothing from an earlier or
    // half-finished read survives.
    p = Player{};
    FieldReader r(j, "player record");
    if (!r.IsObject()) {
        r.Problem(fmt::format("skipped {}: not an object", Kelvane::Excerpt(j)));
        problems += r.Problems();
        return false;
    }
    // Read before anything else because the record is dropped without it, and because the messages
    // about the other fields carry it.
    p.id = r.String("id", "");
    if (p.id.empty()) {
        r.Problem("skipped a record without an id");
        problems += r.Problems();
        return false;
    }
    // A second reader over the same object, so that later messages name the player. Each reader
    // keeps its own count, and both are added at the end.
    FieldReader named(j, "player " + p.id);
    p.name = named.String("name", "", false);
    // Counted in UTF-16 units: a name of 12 ASCII letters is cut to its first 10, and the cut
    // counts as a problem.
    if (engine::utf8::Utf16Length(p.name) > Player::kMaxNameLength) {
        p.name = engine::utf8::TruncateUtf16(p.name, Player::kMaxNameLength);
        named.Problem(fmt::format("the name is longer than {} characters; cut to \"{}\"",
                                  Player::kMaxNameLength, p.name));
    }
    // The numbers after the key are the fallback, the minimum and the maximum; here -1 is both the
    // fallback and the lowest value allowed.
    p.profilePictureIndex = named.Int("profilePictureIndex", -1, -1, Player::kMaxProgress);
    p.currentXp = named.Int("currentXp", 0, 0, Player::kMaxProgress);
    p.level = named.Int("level", 0, 0, Player::kMaxProgress);
    p.currentLevelXp = named.Int("currentLevelXp", 0, 0, Player::kMaxProgress);
    p.deviceId = named.String("deviceId", "");

    // from_json takes no counter, so repairs in the statistics reach the result only through the
    // log warnings that ReadGameData compares.
    if (const json* stats = named.Find("gameplayInfo")) from_json(*stats, p.gameplayInfo);

    // A null list leaves the histories empty and raises no problem here, while any other value
    // that is not a list does.
    if (const json* histories = named.Find("playHistories"); histories && !histories->is_null()) {
        if (!histories->is_array()) {
            named.Problem("playHistories is not a list; dropping it");
        } else {
            for (const auto& h : *histories) {
                // Each entry has a reader of its own, whose count must be added inside the loop
                // since the final sum does not include it. A skipped entry is counted through
                // `named` instead.
                FieldReader hr(h, "play history of " + p.id);
                if (!hr.IsObject()) {
                    named.Problem(fmt::format("skipped a play history entry {}", Kelvane::Excerpt(h)));
                    continue;
                }
                PlayHistory entry;
                entry.position = hr.Int("position", 0, 0, 1000);
                entry.totalPlayer = hr.Int("totalPlayer", 0, 0, 1000);
                entry.gameMode = hr.String("gameMode", "");
                entry.winStatus = hr.Bool("winStatus", false);
                entry.coin = hr.Int("coin", 0, -Player::kMaxCoins, Player::kMaxCoins);
                problems += hr.Problems();
                p.playHistories.push_back(std::move(entry));
            }
        }
    }

    if (const json* inventory = named.Find("playerInventory"))
        InventorySystem::ReadInventorySaveData(*inventory, *p.playerInventory, problems);

    if (const json* currency = named.Find("currency")) from_json(*currency, p.currency);
    // Balances are checked after the whole currency object is read, so this loop sees whatever
    // from_json accepted.
    for (auto& line : p.currency.currencyInfos) {
        if (line.amount > Player::kMaxCoins || line.amount < 0) {
            // The sign picks the nearer end of the range: 1500000000 is held at 1000000000 and -5
            // at 0.
            const int held = line.amount > 0 ? Player::kMaxCoins : 0;
            named.Problem(fmt::format("the {} balance {} is outside 0 to {}; holding it at {}",
                                      Kelvane::CurrencyTypeName(line.currencyType), line.amount,
                                      Player::kMaxCoins, held));
            line.amount = held;
        }
    }
    problems += r.Problems() + named.Problems();
    return true;
}

DocumentRead ReadGameData(const json& j, GameData& data) {
    DocumentRead result;
    // Emptied before the checks, so an unusable document leaves no players from an earlier read.
    // The early returns need only set `why`, as the status starts out as Unusable.
    data = GameData{};
    if (!j.is_object()) {
        result.why = "the document is not a JSON object";
        return result;
    }
    auto players = j.find("players");
    if (players == j.end() || !players->is_array()) {
        result.why = "the document has no list of players";
        return result;
    }
    // Nested records (balances, statistics) report their repairs only to the log, so the warnings
    // this thread writes while reading count as problems too.
    const int warningsBefore = engine::Log::ThreadWarningCount();
    int problems = 0;
    for (const auto& entry : *players) {
        // Every entry gets its own Player, and the list shares ownership of it. One whose read
        // returned false is freed at the end of the turn.
        auto player = std::make_shared<Player>();
        if (ReadPlayer(entry, *player, problems)) data.players.push_back(std::move(player));
    }
    // The larger count is taken, not the sum, because a problem that is both counted and logged
    // would otherwise count twice: 2 counted and 3 warnings give 3. The warnings are counted per
    // thread, so the reading has to stay on this one.
    result.problems = std::max(problems, engine::Log::ThreadWarningCount() - warningsBefore);
    result.status = result.problems > 0 ? DocumentRead::Status::Damaged : DocumentRead::Status::Good;
    return result;
}

} // namespace Profile
