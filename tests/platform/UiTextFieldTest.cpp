// Text entry: the limit counts UTF-16 units and never splits a code point, Backspace removes whole
// code points, and focus starts and ends an edit through taps and Enter.
#include "platform/core/GameObject.h"
#include "platform/input/EventSystem.h"
#include "platform/testing/Harness.h"
#include "platform/testing/HarnessPresentation.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UiFactory.h"
#include "platform/core/Utf8.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

struct FieldFixture : ::testing::Test {
    std::vector<std::string> log; // outlives the harness, whose teardown still ends the edit
    harness::Harness h;
    TextField* field = nullptr;
    void SetUp() override {
        harness::AttachPresentation(h);
        GameObject* root = &CreateCanvas("Canvas")->gameObject();
        field = CreateTextField("Name", root, "Enter Player Name 1", {600, 110}, {0, 300});
        CreateButton("Elsewhere", root, {}, "Other", {300, 120}, {0, -300});
        field->onValueChanged.AddListener([this](const std::string& s) { log.push_back("changed:" + s); });
        field->onEndEdit.AddListener([this](const std::string& s) { log.push_back("end:" + s); });
        field->onFocus.AddListener([this] { log.push_back("focus"); });
        field->onFocusLost.AddListener([this] { log.push_back("lost"); });
    }
};

TEST_F(FieldFixture, LimitInUtf16UnitsKeepsWholeCodePointsAndBackspaceRemovesOne) {
    field->SetCharacterLimit(5);
    ASSERT_TRUE(h.Tap(field->gameObject()));
    const std::string smile = "\xF0\x9F\x98\x80"; // U+1F600, two UTF-16 units
    struct Step {
        std::string typed; // '\b' is Backspace
        std::string expect;
    } steps[] = {
        {"a\xC3\xA9", "a\xC3\xA9"},                                 // é: 2 bytes, 1 unit
        {smile, "a\xC3\xA9" + smile},                              // 4 units
        {smile, "a\xC3\xA9" + smile},                              // would be 6: the emoji stays out whole
        {"\xE4\xB8\xAD\xE6\x96\x87", "a\xC3\xA9" + smile + "\xE4\xB8\xAD"}, // 中 fits, 文 does not
        {"\b", "a\xC3\xA9" + smile},
        {"\b", "a\xC3\xA9"},                                       // the emoji goes as one
        {"\x80z\xFF", "a\xC3\xA9z"},                               // broken bytes are dropped
        {"\b\b\b\b", ""},
    };
    for (const Step& s : steps) {
        EXPECT_TRUE(h.TypeText(s.typed));
        EXPECT_EQ(field->text(), s.expect) << "after typing " << s.typed.size() << " bytes";
        EXPECT_LE(utf8::Utf16Length(field->text()), 5u);
    }
    // Text set from code is cut at the limit the same way.
    field->SetText(smile + smile + smile);
    EXPECT_EQ(field->text(), smile + smile);
}

TEST_F(FieldFixture, FocusComesWithATapAndGoesWithEnterOrATapElsewhere) {
    EXPECT_FALSE(h.TypeText("x")) << "no field has focus";
    ASSERT_TRUE(h.Tap(field->gameObject()));
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(input::EventSystem::Instance->TextInputActive()) << "the keyboard comes up";
    EXPECT_TRUE(h.TypeText("Bob\n"));
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(input::EventSystem::Instance->TextInputActive());
    EXPECT_EQ(log, (std::vector<std::string>{"focus", "changed:Bob", "end:Bob", "lost"}));
    EXPECT_FALSE(h.TypeText("y"));

    log.clear();
    ASSERT_TRUE(h.Tap(field->gameObject()));
    EXPECT_TRUE(h.TypeText("\b"));
    EXPECT_TRUE(h.Tap("Canvas/Elsewhere"));
    EXPECT_EQ(log, (std::vector<std::string>{"focus", "changed:Bo", "end:Bo", "lost"}));

    // The placeholder shows only while the field is empty.
    h.Step();
    EXPECT_FALSE(h.Find("Canvas/Name/Placeholder")->activeSelf());
    field->SetText("");
    h.Step();
    EXPECT_TRUE(h.Find("Canvas/Name/Placeholder")->activeSelf());
}

TEST_F(FieldFixture, AFieldThatIsHiddenWhileEditingEndsTheEdit) {
    ASSERT_TRUE(h.Tap(field->gameObject()));
    h.TypeText("Ann");
    field->gameObject().SetActive(false);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(log.back(), "lost");
    EXPECT_FALSE(h.TypeText("x"));
}

} // namespace
