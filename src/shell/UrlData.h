#pragma once
// The game's outside links, by what they are for.
#include <cstdint>
#include <string>
#include <string_view>

namespace Kelvane::Common {

enum class UrlType : int32_t {
    NONE = 0,
    JOIN_FACEBOOK = 1,
    RATE_US = 2,
    RATE_US_FEEDBACK = 3,
    ABOUT_US = 4,
    PRIVACY_POLICY = 5,
    TERMS_OF_SERVICE = 6,
};

// The upper-case name ("RATE_US"); "NONE" for anything else.
std::string_view UrlTypeName(UrlType type);
UrlType UrlTypeFromName(std::string_view name);

struct UrlData {
    UrlType type = UrlType::NONE;
    std::string url;
};

} // namespace Kelvane::Common
