#include "shell/ToastMessage.h"

#include <utility>

namespace Kelvane::Common {

namespace {
ToastMessage::ShowBackend& Backend() {
    static ToastMessage::ShowBackend backend;
    return backend;
}
} // namespace

void ToastMessage::Show(const std::string& messageInfo, engine::Color color, float duration) {
    if (ShowBackend backend = Backend()) backend(messageInfo, color, duration);
}

void ToastMessage::SetShowBackend(ShowBackend backend) {
    Backend() = std::move(backend);
}

bool ToastMessage::HasShowBackend() {
    return bool(Backend());
}

} // namespace Kelvane::Common
