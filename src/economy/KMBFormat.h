#pragma once
// The compact amount text used for every coin amount on screen: 999, 1.5K, 12.3K, 1.23M, 2,147.4M.
// The shown value is truncated, never rounded up. Texts use the game's one number culture: a full
// stop for decimals and a comma between groups of thousands, whatever the device's locale.
#include <string>
#include <string_view>

namespace Kelvane {

class KMBFormat {
public:
    static std::string ToKMBString(int num);
    // Drops the zeros that end the fractional part ("1.50K" -> "1.5K"), and the full stop when no
    // digit is left ("10.0K" -> "10K"). Text without a full stop is returned unchanged.
    static std::string RemoveTrailingZeros(std::string_view text);
};

} // namespace Kelvane
