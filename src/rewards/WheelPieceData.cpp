/*
 * Loads the wheel's prizes and draws one by weight. FromJson turns the table's rows into pieces,
 * and CalculateWeightsAndIndices then gives each its angle, index and running weight.
 * GetRandomPieceInfo depends on those running weights, so they must be recalculated after any
 * change to the pieces or their chances.
 */
#include "rewards/WheelPieceData.h"

#include "platform/core/DataPaths.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/storage/AtomicFile.h"

#include <cmath>
#include <cstdlib>

namespace Kelvane {

// Rounded down to whole degrees, as in CalculateWeightsAndIndices, so the drawn width and the
// spacing agree. An empty table gives 0 instead of a division by zero.
float WheelPieceData::PieceAngle() const {
    const int n = Count();
    return n == 0 ? 0.0f : float(360 / n);
}

// Each weight is the sum of the chances so far: 30, 20 and 12 become 30, 50 and 62. The last sum
// is the total that the draw is scaled by.
void WheelPieceData::CalculateWeightsAndIndices() {
    nonZeroChancesIndices.clear();
    float total = 0;
    const int n = Count();
    const int pieceAngle = n == 0 ? 0 : 360 / n;
    for (int i = 0; i < n; ++i) {
        WheelPieceInfo& piece = wheelPieceInfos[size_t(i)];
        total += piece.chance;
        accumulatedWeight = total;
        piece._weight = double(total);
        piece.angle = float(i * pieceAngle);
        piece.index = i;
        if (piece.chance > 0) nonZeroChancesIndices.push_back(i);
    }
    if (n == 0) accumulatedWeight = 0;
}

// Picks a point on the total and returns the first piece whose running weight reaches it. With the
// built-in table the total is 117, so a random value of 0.5 gives 58.5 and lands on the third
// piece, whose weight is 62.
WheelPieceInfo WheelPieceData::GetRandomPieceInfo() const {
    if (wheelPieceInfos.empty()) return {};
    const double t = engine::Random::Value() * double(accumulatedWeight);
    // The chance is checked too, because a draw of exactly 0 would otherwise match a leading piece
    // with no chance.
    for (const WheelPieceInfo& piece : wheelPieceInfos)
        if (piece._weight >= t && piece.chance > 0) return piece;
    // Reached when no piece has a chance above zero; the pick then ignores the weights.
    return wheelPieceInfos[size_t(engine::Random::Range(0, Count()))];
}

WheelPieceInfo WheelPieceData::GetPieceInfo(int index) const {
    if (index < 0 || index >= Count()) return {};
    return wheelPieceInfos[size_t(index)];
}

std::string WheelPieceData::ContentPath() {
    return engine::DataPaths::Assets() + "/content/wheel_pieces.json";
}

namespace {

// Accepts six hex digits, or eight with alpha, with or without a leading #. Anything else gives
// white.
engine::Color ReadColor(const nlohmann::json& j) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#') s.erase(0, 1);
        if (s.size() == 6 || s.size() == 8) {
            char* end = nullptr;
            const unsigned long v = std::strtoul(s.c_str(), &end, 16);
            if (end && *end == '\0') return engine::Color::Hex(uint32_t(v), s.size() == 8);
        }
    }
    return engine::Color::White();
}

} // namespace

WheelPieceData WheelPieceData::FromJson(const nlohmann::json& j) {
    WheelPieceData data;
    if (j.is_object() && j.contains("wheelPieceInfos") && j["wheelPieceInfos"].is_array())
        for (const nlohmann::json& row : j["wheelPieceInfos"]) {
            if (!row.is_object()) continue;
            WheelPieceInfo piece;
            if (row.contains("backgroundColor")) piece.backgroundColor = ReadColor(row["backgroundColor"]);
            const float chance = row.value("chance", 0.0f);
            // Negative and non-finite chances become 0, since either would spoil the running sums.
            // Such a piece still takes its place on the wheel.
            piece.chance = std::isfinite(chance) && chance > 0 ? chance : 0;
            if (row.contains("currencyType") && row["currencyType"].is_string())
                piece.currencyType =
                    CurrencyTypeFromName(row["currencyType"].get<std::string>()).value_or(CurrencyType::COIN);
            piece.amount = row.value("amount", 0);
            piece.icon = row.value("icon", std::string());
            data.wheelPieceInfos.push_back(std::move(piece));
        }
    // Runs after the loop, so indices count the accepted rows, not the rows of the file.
    data.CalculateWeightsAndIndices();
    return data;
}

WheelPieceData WheelPieceData::Load() {
    WheelPieceData data;
    if (auto j = engine::AtomicFile::ReadJson(ContentPath(), "wheel piece table")) data = FromJson(*j);
    // A wheel needs at least two pieces, so a readable file with fewer is replaced as well.
    if (data.Count() < 2) {
        engine::Log::Warn("spin wheel: no piece table at {}; the built-in wheel is used", ContentPath());
        data = {};
        const int amounts[] = {100, 250, 500, 1000, 150, 300, 750, 2000};
        // Out of a total of 117, the 100 prize comes up about 25.6% of the time and the 2000 prize
        // about 1.7%.
        const float chances[] = {30, 20, 12, 5, 25, 15, 8, 2};
        for (int i = 0; i < 8; ++i) {
            WheelPieceInfo piece;
            piece.backgroundColor = i % 2 ? engine::Color::Hex(0x2E8EF2) : engine::Color::Hex(0xFFA426);
            piece.chance = chances[i];
            piece.amount = amounts[i];
            piece.icon = "art/coin.svg";
            data.wheelPieceInfos.push_back(piece);
        }
        data.CalculateWeightsAndIndices();
    }
    return data;
}

} // namespace Kelvane
