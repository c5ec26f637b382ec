/*
 * Counts dice rolls per colour in a map and tests such counts for evenness. Add reaches the map
 * through cached pointers to its entries, while the readers and the JSON form use the map alone.
 * Whatever replaces or empties the map must therefore also reset the pointers.
 */
#include "match/DiceRecord.h"

#include "platform/storage/WholeNumber.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Kelvane::GamePlay {

// The pointers of the other record lead into its own map, so they are not copied; sharing them
// would make later rolls here count there.
DiceRecord& DiceRecord::operator=(const DiceRecord& other) {
    if (this != &other) {
        rolls_ = other.rolls_;
        seats_ = {};
    }
    return *this;
}

// Moving the map hands its entries to this record, so the source must drop its pointers or its
// next Add would write into entries it no longer owns.
DiceRecord& DiceRecord::operator=(DiceRecord&& other) noexcept {
    if (this != &other) {
        rolls_ = std::move(other.rolls_);
        seats_ = {};
        other.seats_ = {};
    }
    return *this;
}

void DiceRecord::Add(PawnColor color, int face) {
    if (face < 1 || face > 6 || color == PawnColor::NONE) return;
    const int c = int(color);
    if (c < 0 || c >= kSeatColours) {
        ++rolls_[color][size_t(face - 1)];
        return;
    }
    DiceFaces*& faces = seats_[size_t(c)];
    // Map entries stay at their address while others are inserted, so the pointer remains valid.
    // The reference stores it in seats_ for the next roll.
    if (!faces) faces = &rolls_[color];
    ++(*faces)[size_t(face - 1)];
}

DiceFaces DiceRecord::Faces(PawnColor color) const {
    // Looks up without inserting, so asking about a colour that never rolled gives zeros and
    // leaves equality and the JSON unchanged.
    auto it = rolls_.find(color);
    return it == rolls_.end() ? DiceFaces{} : it->second;
}

DiceFaces DiceRecord::AllFaces() const {
    DiceFaces all{};
    for (const auto& [color, faces] : rolls_)
        for (size_t i = 0; i < 6; ++i)
            all[i] += faces[i];
    return all;
}

int64_t DiceRecord::Rolls(PawnColor color) const {
    int64_t n = 0;
    for (int64_t c : Faces(color))
        n += c;
    return n;
}

nlohmann::json DiceRecord::ToJson() const {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [color, faces] : rolls_)
        j[ToString(color)] = faces;
    return j;
}

DiceRecord DiceRecord::FromJson(const nlohmann::json& j) {
    DiceRecord record;
    if (!j.is_object()) return record;
    for (const auto& [name, faces] : j.items()) {
        const PawnColor color = ParsePawnColor(name);
        if (color == PawnColor::NONE || !faces.is_array() || faces.size() != 6) continue;
        DiceFaces counts{};
        bool ok = true;
        for (size_t i = 0; i < 6; ++i) {
            // One bad count drops the whole colour, so a partly read histogram is never stored.
            const auto n = engine::WholeNumber::Read(faces[i]);
            if (!n || *n < 0)
                ok = false;
            else
                counts[i] = *n;
        }
        if (ok) record.rolls_[color] = counts;
    }
    return record;
}

ChiSquareResult ChiSquareUniform(const DiceFaces& faces) {
    ChiSquareResult r;
    for (int64_t c : faces)
        r.rolls += c;
    if (r.rolls <= 0) return r;
    const double expected = double(r.rolls) / 6.0;
    // Six rolls all showing one face expect 1 per face: 25 from that face and 1 from each of the
    // other five, a statistic of 30.
    for (int64_t c : faces) {
        const double d = double(c) - expected;
        r.statistic += d * d / expected;
    }
    // Upper tail of the chi-square distribution with 5 degrees of freedom, in closed form:
    // Q(x) = erfc(sqrt(x/2)) + sqrt(2x/pi) * exp(-x/2) * (1 + x/3).
    const double x = r.statistic;
    r.pValue =
        std::erfc(std::sqrt(x / 2)) + std::sqrt(2 * x / std::numbers::pi) * std::exp(-x / 2) * (1 + x / 3);
    // Keeps rounding in the closed form from leaving the range of a probability.
    r.pValue = std::clamp(r.pValue, 0.0, 1.0);
    return r;
}

} // namespace Kelvane::GamePlay
