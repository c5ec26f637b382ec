#pragma once
// The prize wheel's table: its pieces in order, with what a weighted draw needs.
#include "rewards/WheelPieceInfo.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Kelvane {

class WheelPieceData {
public:
    std::vector<WheelPieceInfo> wheelPieceInfos;
    std::vector<int> nonZeroChancesIndices;
    float accumulatedWeight = 0;

    int Count() const { return int(wheelPieceInfos.size()); }
    // 360 / Count in whole degrees (0 for an empty wheel).
    float PieceAngle() const;
    // Running weights, angles and indices; run whenever the table is loaded or changed.
    void CalculateWeightsAndIndices();
    // A piece drawn by weight with the game's random numbers.
    WheelPieceInfo GetRandomPieceInfo() const;
    // The piece at `index`, or an empty piece past the end.
    WheelPieceInfo GetPieceInfo(int index) const;

    // The table of assets/content/wheel_pieces.json; a built-in wheel when it cannot be read (logged).
    static WheelPieceData Load();
    static WheelPieceData FromJson(const nlohmann::json& j);
    static std::string ContentPath();
};

} // namespace Kelvane
