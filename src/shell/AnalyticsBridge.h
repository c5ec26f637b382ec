#pragma once
// The analytics back end of this build: every event becomes one JSON line in
// "<data folder>/analytics.jsonl" (rotated to "analytics.jsonl.1" at the size limit). Nothing leaves
// the machine.
//
//   {"time":"2026-12-23T19:40:00.120Z","session":"<id>","user_id":"<device id>","event":"button_click",
//    "params":{"event_key":"sound_off"}}
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/services/JsonLinesFile.h"

#include <memory>
#include <string>

namespace Analytics::Service {

class AnalyticsBridge final : public engine::Component {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr uint64_t kDefaultMaxBytes = 512 * 1024;

    bool isInitialized = false;
    uint64_t maxBytes = kDefaultMaxBytes;

    // Opens the file sink; on success subscribes to every event and raises OnAnalyticsInitialized.
    void Initialize();
    const engine::services::JsonLinesFile* file() const { return file_.get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::unique_ptr<engine::services::JsonLinesFile> file_;
    engine::Subscription subscription_;
    std::string userId_;
    std::string session_;
};

} // namespace Analytics::Service
