#pragma once
// The day's ladder of free-coin gifts: the amounts in order and, in the preferences, the day the
// ladder belongs to ("free_coin_last_date", "dd_MM_yyyy") and the next gift ("free_coin_index").
// The ladder starts over on the first load of a later day. A clock set back keeps the ladder as it
// is, so gifts collected today are not offered again when the clock comes forward.
#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace Kelvane {

class FreeCoinData : public engine::Component {
public:
    static constexpr const char* kLastDateKey = "free_coin_last_date";
    static constexpr const char* kIndexKey = "free_coin_index";

    std::vector<int> amounts;

    std::string LastDayString() const;
    void SetLastDayString(const std::string& day);
    int Index() const;
    void SetIndex(int index);
    static std::string ToDayString();
    bool IsAvailable() const;
    int GetAmount() const;

    // The daily reset: a new ladder when the stored day is not today (and not later than today).
    void LoadData();
    void ResetData();
    void IndexIncrement();

    // The amounts of assets/content/free_coins.json; a built-in ladder when it cannot be read (logged).
    static std::vector<int> LoadAmounts();
};

} // namespace Kelvane
