/*
 * Reports its own index when clicked and shows or hides the lit image on request. The index is
 * read at the click, so Init may run after Awake.
 */
#include "shell/RateStart.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Kelvane::Common {

void RateStart::Awake() {
    if (!button) button = GetComponent<engine::ui::Button>();
    if (engine::ui::Button* b = button.Get())
        b->onClick.AddListener([this] { OnButtonClicked.Invoke(index); });
}

void RateStart::Init(int starIndex, const std::string& name) {
    index = starIndex;
    if (engine::ui::Text* t = nameText.Get()) t->SetText(name);
}

void RateStart::SetLit(bool lit) {
    if (engine::ui::Image* s = starImage.Get()) s->gameObject().SetActive(lit);
}

bool RateStart::IsLit() const {
    engine::ui::Image* s = starImage.Get();
    // A star without a lit image counts as unlit.
    return s && s->gameObject().activeSelf();
}

} // namespace Kelvane::Common
