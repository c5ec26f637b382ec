#pragma once
// Every roll of a match, counted per seat colour and face, so that a player can see that the dice
// were what they were: the game-over screen draws it as a small histogram per seat, and the match
// end writes it to its analytics line. Also a chi-square test of a histogram against a fair die.
#include "match/MatchTypes.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <utility>

namespace Kelvane::GamePlay {

using DiceFaces = std::array<int64_t, 6>; // counts of faces 1 to 6

class DiceRecord {
public:
    DiceRecord() = default;
    DiceRecord(const DiceRecord& other) : rolls_(other.rolls_) {}
    DiceRecord(DiceRecord&& other) noexcept : rolls_(std::move(other.rolls_)) { other.seats_ = {}; }
    DiceRecord& operator=(const DiceRecord& other);
    DiceRecord& operator=(DiceRecord&& other) noexcept;

    // A roll of face (1 to 6) by the seat of colour; anything else is ignored.
    void Add(PawnColor color, int face);
    void Clear() {
        rolls_.clear();
        seats_ = {};
    }

    DiceFaces Faces(PawnColor color) const;
    DiceFaces AllFaces() const;
    int64_t Rolls(PawnColor color) const;
    int64_t Sixes(PawnColor color) const { return Faces(color)[5]; }
    const std::map<PawnColor, DiceFaces>& BySeat() const { return rolls_; }

    // {"RED": [n1, ..., n6], ...}; reading skips what it cannot use.
    nlohmann::json ToJson() const;
    static DiceRecord FromJson(const nlohmann::json& j);

    bool operator==(const DiceRecord& other) const { return rolls_ == other.rolls_; }

private:
    static constexpr int kSeatColours = 6;
    std::map<PawnColor, DiceFaces> rolls_;
    // The entries of rolls_ by colour once a roll has found them (a roll per turn looks its seat
    // up here instead of in the map); empty in a copy, which finds them again.
    std::array<DiceFaces*, kSeatColours> seats_{};
};

struct ChiSquareResult {
    double statistic = 0; // sum of (observed - expected)^2 / expected over the six faces
    double pValue = 1;    // chance of a statistic at least this large from a fair die (5 degrees)
    int64_t rolls = 0;
};

// Against a uniform die; with no rolls the statistic is 0 and the p-value 1.
ChiSquareResult ChiSquareUniform(const DiceFaces& faces);

} // namespace Kelvane::GamePlay
