/*
 * Shows a random cheer after a delay: Show keeps the colour and schedules ShowText, which sets the
 * words and the tint, then starts the pop and the fade.
 */
#include "play/FeelText.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace Kelvane::GamePlay {

namespace tw = engine::tween;

const std::vector<std::string>& FeelText::Texts() {
    static const std::vector<std::string> texts = {"super", "Good",    "Awesome",   "excellent", "nice",
                                                   "great", "amazing", "Nice work", "superb",    "good Job"};
    return texts;
}

void FeelText::Show(PawnColor color, float deltaTime) {
    pawnColor = color;
    // Drops a banner still waiting, so two quick calls give one banner, in the later colour.
    CancelInvoke();
    Invoke([this] { ShowText(); }, deltaTime);
}

void FeelText::ShowText() {
    const auto& texts = Texts();
    if (messageText) messageText->SetText(texts[size_t(engine::Random::CosmeticRange(0, int(texts.size())))]);
    // A colour without an entry in feelTextData leaves the background as it was.
    if (background)
        for (const FeelTextData& d : feelTextData)
            if (d.ColorType == pawnColor) background->SetColor(d.DisplayColor);
    engine::Transform& t = transform();
    t.SetLocalScale(0.0f);
    tw::Kill(t);
    if (canvasGroup) {
        // The delayed fade of an earlier banner would otherwise blank this one too soon.
        tw::Kill(canvasGroup);
        tw::Fade(*canvasGroup, 0.5f, 0.08f);
        // Starts at 0.5 s, so the banner is gone after 0.6 s.
        tw::Fade(*canvasGroup, 0.0f, 0.1f).SetDelay(0.5f);
    }
    tw::Scale(t, 1.0f, 0.15f).SetEase(tw::Ease::OutBack);
}

void FeelText::OnDestroy() {
    tw::Kill(transform());
    if (canvasGroup) tw::Kill(canvasGroup);
}

} // namespace Kelvane::GamePlay
