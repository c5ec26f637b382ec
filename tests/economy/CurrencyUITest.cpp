#include "economy/CurrencyUI.h"

#include "platform/core/GameObject.h"
#include "platform/testing/Harness.h"

#include <gtest/gtest.h>

#include <vector>

using Kelvane::CurrencyType;
using Kelvane::CurrencyUI;

namespace {

struct Widget {
    engine::harness::Harness h;
    CurrencyUI* ui = engine::GameObject::Create("Coins")->AddComponent<CurrencyUI>();
    std::vector<std::string> texts;
    Widget() {
        ui->amountText = [this](const std::string& t) { texts.push_back(t); };
    }
};

TEST(CurrencyUI, CountsUpToTheNewAmountAndShowsItCompact) {
    Widget w;
    w.ui->SetAmount(2500, 0);
    w.h.Step();
    EXPECT_EQ(w.texts, (std::vector<std::string>{"2.5K"}));
    EXPECT_EQ(w.ui->_amount, 2500);

    w.texts.clear();
    w.ui->SetAmount(3450, 0.3f);
    w.h.RunFor(0.15);
    ASSERT_FALSE(w.texts.empty());
    EXPECT_GT(w.ui->_amount, 2500);
    EXPECT_LT(w.ui->_amount, 3450);
    w.h.RunFor(0.3);
    EXPECT_EQ(w.texts.back(), "3.45K");
    EXPECT_EQ(w.ui->_amount, 3450);
}

TEST(CurrencyUI, ANewCountStartsFromWhatIsShownAndReplacesTheOldOne) {
    Widget w;
    w.ui->SetAmount(1000, 1.0f);
    w.h.RunFor(0.5);
    const int midway = w.ui->_amount;
    w.ui->SetAmount(0, 0.2f);
    w.h.RunFor(0.1);
    EXPECT_LE(w.ui->_amount, midway);
    w.h.RunFor(1.0);
    EXPECT_EQ(w.ui->_amount, 0);
    EXPECT_EQ(w.texts.back(), "0");
}

TEST(CurrencyUI, APressNamesTheWidgetsCurrency) {
    Widget w;
    std::vector<CurrencyType> pressed;
    auto sub = w.ui->OnButtonClicked.Subscribe([&](CurrencyType t) { pressed.push_back(t); });
    w.ui->ButtonClicked();
    w.ui->currencyType = CurrencyType::GEMS;
    w.ui->ButtonClicked();
    EXPECT_EQ(pressed, (std::vector<CurrencyType>{CurrencyType::COIN, CurrencyType::GEMS}));
}

TEST(CurrencyUI, ACountDiesWithTheWidget) {
    Widget w;
    w.ui->SetAmount(500, 1.0f);
    w.h.RunFor(0.2);
    engine::GameObject::Destroy(&w.ui->gameObject());
    w.h.Step(); // destruction happens at the end of the frame
    const size_t shown = w.texts.size();
    w.h.RunFor(1.0);
    EXPECT_EQ(w.texts.size(), shown);
}

} // namespace
