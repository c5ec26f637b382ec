#include "economy/KMBFormat.h"

#include <cctype>

namespace Kelvane {

namespace {

// Whole part with comma group separators.
std::string Grouped(int whole) {
    std::string digits = std::to_string(whole);
    std::string out;
    int lead = static_cast<int>(digits.size()) % 3;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (static_cast<int>(i) - lead) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// `scaled` / `divisor` shown with exactly as many decimals as `divisor` has zeros (10 or 100).
// Done in integers: the truncated value has at most five significant digits, so this is the same
// text a float formatted to that many decimals would give, without the locale's say in it.
std::string Fixed(int scaled, int divisor, bool group, char suffix) {
    int whole = scaled / divisor;
    int frac = scaled % divisor;
    std::string text = group ? Grouped(whole) : std::to_string(whole);
    text += '.';
    if (divisor == 100 && frac < 10) text += '0';
    text += std::to_string(frac);
    text += suffix;
    return text;
}

} // namespace

std::string KMBFormat::ToKMBString(int num) {
    std::string text;
    if (num < 1000) {
        text = std::to_string(num);
    } else if (num < 10000) {
        text = Fixed(num / 10, 100, false, 'K');
    } else if (num < 1000000) {
        text = Fixed(num / 100, 10, false, 'K');
    } else if (num < 10000000) {
        text = Fixed(num / 10000, 100, false, 'M');
    } else {
        text = Fixed(num / 100000, 10, true, 'M');
    }
    return RemoveTrailingZeros(text);
}

std::string KMBFormat::RemoveTrailingZeros(std::string_view text) {
    size_t dot = text.find('.');
    if (dot == std::string_view::npos) return std::string(text);
    size_t end = dot + 1;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
        ++end;
    size_t keep = end;
    while (keep > dot + 1 && text[keep - 1] == '0')
        --keep;
    if (keep == dot + 1) keep = dot; // no digit left: the full stop goes too
    std::string out(text.substr(0, keep));
    out += text.substr(end);
    return out;
}

} // namespace Kelvane
