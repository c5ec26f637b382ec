#include "economy/CurrencyUI.h"

#include "economy/KMBFormat.h"

namespace Kelvane {

std::string CurrencyUI::TextOf(int amount) {
    return KMBFormat::ToKMBString(amount);
}

void CurrencyUI::Show(int value) {
    _amount = value;
    if (amountText) amountText(TextOf(value));
}

void CurrencyUI::SetAmount(int amount, float duration) {
    count_.Kill();
    engine::Ref<CurrencyUI> self(this);
    count_ = engine::tween::Int(_amount, amount, duration < 0 ? 0 : duration, [self](int value) {
                 if (CurrencyUI* ui = self.Get()) ui->Show(value);
             }).SetTarget(this);
}

void CurrencyUI::OnDestroy() {
    count_.Kill();
}

} // namespace Kelvane
