// Reading and writing the daily bonus records and the reward table.
#include "platform/core/DataPaths.h"
#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/WholeNumber.h"
#include "rewards/BonusStatus.h"
#include "rewards/DailyBonusData.h"
#include "rewards/DailyBonusSaveData.h"

#include <fmt/format.h>

namespace Kelvane {

namespace {

// Accepts an enum written as a name or as a whole number. An unknown name, or a value that is
// neither, gives the fallback, while a number is cast directly to the enum.
template <class E, class FromName> E ReadEnum(const nlohmann::json& j, E fallback, FromName fromName) {
    if (j.is_string()) {
        if (auto e = fromName(j.template get<std::string>())) return *e;
        return fallback;
    }
    if (const auto n = engine::WholeNumber::ReadInt(j)) return static_cast<E>(*n);
    return fallback;
}

} // namespace

// None shares the default branch, so a value outside the enum is also written as "None".
std::string_view BonusStatusName(BonusStatus status) {
    switch (status) {
    case BonusStatus::Lock:
        return "Lock";
    case BonusStatus::Unlock:
        return "Unlock";
    case BonusStatus::Complete:
        return "Complete";
    default:
        return "None";
    }
}

// Searches by calling BonusStatusName on each status, so the spellings live in one place. A new
// status has to be added to this list as well as to the switch above, or its stored name reads
// back as the fallback.
std::optional<BonusStatus> BonusStatusFromName(std::string_view name) {
    for (BonusStatus s : {BonusStatus::None, BonusStatus::Lock, BonusStatus::Unlock, BonusStatus::Complete})
        if (BonusStatusName(s) == name) return s;
    return std::nullopt;
}

void to_json(nlohmann::json& j, const DailyBonusInfo& info) {
    j = nlohmann::json{{"name", info.name},
                       {"index", info.index},
                       {"bonusStatus", BonusStatusName(info.bonusStatus)},
                       {"targetDay", info.targetDay},
                       {"dateName", info.dateName},
                       {"currencyType", CurrencyTypeName(info.currencyType)},
                       {"amount", info.amount},
                       {"icon", info.icon.path}};
}

// Missing keys keep their defaults and a value that is not an object gives a default record, but a
// key that is present with the wrong JSON type makes value() throw. The two enums go through
// ReadEnum instead, which tolerates that.
void from_json(const nlohmann::json& j, DailyBonusInfo& info) {
    info = {};
    if (!j.is_object()) return;
    info.name = j.value("name", std::string());
    info.index = j.value("index", 0);
    if (j.contains("bonusStatus"))
        info.bonusStatus = ReadEnum(j["bonusStatus"], BonusStatus::None, BonusStatusFromName);
    info.targetDay = j.value("targetDay", std::string());
    info.dateName = j.value("dateName", std::string());
    if (j.contains("currencyType"))
        info.currencyType = ReadEnum(j["currencyType"], CurrencyType::COIN, CurrencyTypeFromName);
    info.amount = j.value("amount", 0);
    info.icon = j.value("icon", std::string());
}

void to_json(nlohmann::json& j, const DailyBonusSaveData& data) {
    j = nlohmann::json{{"lastDay", data.lastDay}, {"bonusInfos", data.bonusInfos}};
}

// Unlike the per-day reader, at() throws when either key is missing, so an incomplete record is
// not mistaken for an empty run.
void from_json(const nlohmann::json& j, DailyBonusSaveData& data) {
    data = {};
    data.lastDay = j.at("lastDay").get<std::string>();
    data.bonusInfos = j.at("bonusInfos").get<std::vector<DailyBonusInfo>>();
}

// Numbers rows by position from zero, so the first is "Day 0" with index 0. GetIcon looks rows up
// by this index, so call it after changing the rows.
void DailyBonusData::Prepare() {
    for (size_t i = 0; i < bonusInfos.size(); ++i) {
        bonusInfos[i].name = fmt::format("Day {}", i);
        bonusInfos[i].index = int(i);
    }
}

// Gives nothing when no row has the index, as when a stored run is longer than the present table.
std::optional<engine::Sprite> DailyBonusData::GetIcon(int index) const {
    for (const DailyBonusInfo& info : bonusInfos)
        if (info.index == index) return info.icon;
    return std::nullopt;
}

std::string DailyBonusData::ContentPath() {
    return engine::DataPaths::Assets() + "/content/daily_bonus.json";
}

// Takes only currency, amount and icon from a row, since Prepare overwrites name and index. A row
// that is not an object still adds a default day, so later rows keep their positions.
DailyBonusData DailyBonusData::FromJson(const nlohmann::json& j) {
    DailyBonusData data;
    const nlohmann::json* rows = j.is_object() && j.contains("bonusInfos") ? &j["bonusInfos"] : nullptr;
    if (rows && rows->is_array())
        for (const nlohmann::json& row : *rows) {
            DailyBonusInfo info;
            if (row.is_object()) {
                if (row.contains("currencyType"))
                    info.currencyType =
                        ReadEnum(row["currencyType"], CurrencyType::COIN, CurrencyTypeFromName);
                info.amount = row.value("amount", 0);
                info.icon = row.value("icon", std::string());
            }
            data.bonusInfos.push_back(std::move(info));
        }
    data.Prepare();
    return data;
}

DailyBonusData DailyBonusData::Load() {
    std::optional<nlohmann::json> j = engine::AtomicFile::ReadJson(ContentPath(), "daily bonus table");
    DailyBonusData data;
    if (j) data = FromJson(*j);
    // Covers both a file that could not be read and one that yielded no rows. The built-in rows
    // run from 100 for index 0 to 2000 for index 6.
    if (data.bonusInfos.empty()) {
        engine::Log::Warn("daily bonus: no reward table at {}; the built-in week is used", ContentPath());
        for (int amount : {100, 200, 300, 500, 750, 1000, 2000}) {
            DailyBonusInfo row;
            row.amount = amount;
            row.icon = "art/rewards/coin_pile_1.svg";
            data.bonusInfos.push_back(row);
        }
        data.Prepare();
    }
    return data;
}

} // namespace Kelvane
