/*
 * Turns a link type into an address and opens it. LoadUrlDatas reads the table that the start-up
 * stores in the instance, and the static Open searches it. A missing instance, row or address
 * still leaves a log entry, but opens nothing.
 */
#include "shell/UrlManager.h"

#include "platform/core/Log.h"
#include "platform/services/SystemLinks.h"
#include "shell/AnalyticsManager.h"
#include "shell/ContentField.h"
#include "shell/SettingManager.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cctype>
#include <fstream>

namespace Kelvane::Common {

namespace {
// The position in this list is the enum's value, so both must keep the same order.
constexpr std::array<std::string_view, 7> kNames{
    "NONE", "JOIN_FACEBOOK", "RATE_US", "RATE_US_FEEDBACK", "ABOUT_US", "PRIVACY_POLICY", "TERMS_OF_SERVICE"};
}

std::string_view UrlTypeName(UrlType type) {
    // A negative value becomes a huge size_t, so the single upper bound check covers both ends.
    auto i = size_t(type);
    return i < kNames.size() ? kNames[i] : "NONE";
}

UrlType UrlTypeFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return UrlType(int32_t(i));
    return UrlType::NONE;
}

UrlManager* UrlManager::Instance = nullptr;

void UrlManager::Awake() {
    Instance = this;
}

void UrlManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void UrlManager::Open(UrlType type) {
    const UrlData* found = nullptr;
    if (Instance)
        for (const UrlData& d : Instance->OpenUrlDatas)
            if (d.type == type) {
                // The first row of a type wins; later duplicates are ignored.
                found = &d;
                break;
            }
    // RATE_US is logged as "rate_us". The cast to unsigned char is needed because tolower is
    // undefined for negative values.
    std::string name(UrlTypeName(type));
    for (char& c : name)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    Analytics::AnalyticsManager::ButtonLogEvent(name);
    // The return comes before the click sound, so a link without an address stays silent.
    if (!found || found->url.empty()) return;
    SettingManager::Play(AudioType::BUTTON_CLICK);
    engine::services::SystemLinks::OpenURL(found->url);
}

std::vector<UrlData> UrlManager::LoadUrlDatas(const std::string& contentFile) {
    std::vector<UrlData> out;
    std::ifstream in(contentFile);
    // With exceptions turned off, broken or empty input gives a discarded value, which the check
    // below turns into an empty table.
    nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
    if (!in || table.is_discarded() || !table.is_array()) {
        engine::Log::Warn("link table {} could not be read; links open nothing", contentFile);
        return out;
    }
    for (const auto& row : table) {
        if (!row.is_object()) continue;
        UrlData d{UrlTypeFromName(ContentField(row, "type", std::string())),
                  ContentField(row, "url", std::string())};
        // This catches a missing type, an unknown name and a literal "NONE" alike.
        if (d.type == UrlType::NONE) {
            engine::Log::Warn("link table {}: a row without a known type is skipped", contentFile);
            continue;
        }
        out.push_back(std::move(d));
    }
    return out;
}

} // namespace Kelvane::Common
