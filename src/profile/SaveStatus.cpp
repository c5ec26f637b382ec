#include "profile/SaveStatus.h"

#include "platform/core/Log.h"

#include <cerrno>
#include <cstring>

namespace Profile {

namespace {
std::string& CurrentMessage() {
    static std::string message;
    return message;
}

void Change(std::string message) {
    if (message == CurrentMessage()) return;
    CurrentMessage() = std::move(message);
    SaveStatus::OnChanged().Invoke(CurrentMessage());
}
} // namespace

std::string SaveStatus::Explain(const std::string& reason) {
    if (reason == std::strerror(ENOSPC) || reason == std::strerror(EDQUOT)) return "the storage is full";
    if (reason == std::strerror(EROFS)) return "the storage is read-only";
    if (reason == std::strerror(EACCES) || reason == std::strerror(EPERM))
        return "the game may not write its files";
    if (reason == std::strerror(EIO)) return "the storage failed";
    return reason.empty() ? std::string("an unknown error") : reason;
}

void SaveStatus::ReportFailure(const std::string& reason) {
    const bool wasFailing = Failing();
    Change(kMessagePrefix + Explain(reason));
    if (!wasFailing) engine::Log::Warn("saving: {}; changes are kept and saving is retried", reason);
}

void SaveStatus::ReportSuccess() {
    if (Failing()) engine::Log::Info("saving works again; everything is saved");
    Change({});
}

const std::string& SaveStatus::Message() {
    return CurrentMessage();
}

engine::Event<const std::string&>& SaveStatus::OnChanged() {
    static engine::Event<const std::string&> changed;
    return changed;
}

void SaveStatus::ResetForTests() {
    CurrentMessage().clear();
}

} // namespace Profile
