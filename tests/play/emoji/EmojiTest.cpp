/*
 * Exercises the emoji bubbles from their artwork up to the seat panel. A holder keeps one template
 * for each kind and hands out copies of them, remembering the latest as currentEmoji; pins and
 * seat panels then show such a copy for a limited time. Most tests build a holder or pin under the
 * canvas root, ask for an emoji and move the clock to just before and just after a phase should
 * end. Counting the live copies shows whether an earlier emoji was cleared away.
 */
#include "play/PlayerUI.h"
#include "play/emoji/EmojiAnimation.h"
#include "play/emoji/EmojiHolder.h"
#include "play/emoji/EmojiManager.h"
#include "play/emoji/EmojiPin.h"

#include "platform/CanvasFixture.h"
#include "platform/core/DataPaths.h"
#include "platform/core/Random.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

using namespace EmojiSystem;

namespace {

struct Emoji : CanvasFixture {
    // Draws forced by a test and left unused would otherwise decide the random choices of the next
    // one.
    void TearDown() override { engine::Random::ClearForced(); }
    // Live copies under a holder (the templates live under "Templates").
    static int Copies(EmojiHolder& holder) {
        // A child already marked for destruction is skipped, so a copy that has been given up does
        // not count even if it is still attached.
        int n = 0;
        for (engine::GameObject* child : holder.gameObject().Children())
            if (!child->IsDestroying() && child->GetComponent<EmojiAnimation>()) ++n;
        return n;
    }
};

TEST_F(Emoji, EveryKindHasAnimatedArtOfItsOwn) {
    for (EmojiType type :
         {EmojiType::IDLE, EmojiType::HAPPY, EmojiType::ANGRY, EmojiType::SAD, EmojiType::CRY}) {
        auto frames = EmojiAnimation::FramesOf(type);
        ASSERT_GE(frames.size(), 2u) << int(type);
        for (const auto& f : frames)
            EXPECT_TRUE(std::filesystem::exists(engine::DataPaths::Assets() + "/" + f.path)) << f.path;
    }
    EXPECT_TRUE(EmojiAnimation::FramesOf(EmojiType::NONE).empty());

    // A shown copy runs through its frames and keeps looping.
    EmojiHolder* holder = EmojiHolder::Create(root);
    EmojiAnimation* a = holder->EmojiShow({EmojiType::CRY});
    ASSERT_NE(a, nullptr);
    h.Step();
    EXPECT_EQ(a->CurrentFrame(), 0);
    // Samples in the middle of a frame, clear of the moment of change. At 1.5 frame times the
    // index is 1; two more make 3.5, so index 3, which wraps to 0 in a loop of three frames.
    h.RunFor(EmojiAnimation::kFrameSeconds * 1.5);
    EXPECT_EQ(a->CurrentFrame(), 1);
    h.RunFor(EmojiAnimation::kFrameSeconds * 2);
    EXPECT_EQ(a->CurrentFrame(), 0);
    EXPECT_EQ(a->image->sprite(), a->frames[0]);
}

TEST_F(Emoji, TheHolderCopiesTheTemplateAskedFor) {
    EmojiHolder* holder = EmojiHolder::Create(root);
    const int n = int(holder->emojiAnimations.size());
    ASSERT_EQ(n, 5);
    // The index of a template equals its position in the list, the rule that lets a caller ask for
    // a template by number.
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(holder->emojiAnimations[size_t(i)]->index, i);

    EmojiAnimation* sad = holder->GetEmojiAnimation(3);
    ASSERT_NE(sad, nullptr);
    EXPECT_EQ(sad->emojiType, EmojiType::SAD);
    EXPECT_EQ(holder->currentEmoji.Get(), sad);
    EXPECT_NE(sad, holder->emojiAnimations[3].Get());
    EXPECT_EQ(&sad->gameObject().Parent()->transform(), &holder->transform());
    // The templates run from 0 to n - 1, so n is the first index past the end and gives null. By
    // contrast -1, used below, means a random one.
    EXPECT_EQ(holder->GetEmojiAnimation(n), nullptr);
    // A draw of 0.99 over five templates gives 0.99 * 5 = 4.95, so index 4, the last.
    engine::Random::PushForced({0.99});
    EmojiAnimation* any = holder->GetEmojiAnimation(-1);
    ASSERT_NE(any, nullptr);
    EXPECT_EQ(any->emojiType, EmojiType::CRY); // the last template, by the forced draw
    EXPECT_EQ(holder->GetRandomEmojiAnimation({}), nullptr);

    holder->AllDeactivate();
    h.Step();
    // Two copies were made above, the sad one and then the crying one. The crying one was current
    // and goes, so the sad one remains.
    EXPECT_EQ(Copies(*holder), 1); // only the copy made last is the one AllDeactivate destroys
    EXPECT_EQ(holder->currentEmoji.Get(), nullptr);
}

TEST_F(Emoji, APinShowsItsEmojiBrieflyAndTheLastShowWins) {
    EmojiPin* pin = EmojiPin::Create(root, {0, 0});
    h.Step();
    EXPECT_FALSE(pin->IsShowing());
    pin->Show({EmojiType::SAD});
    // Asked for before the first show has had a frame to run. The sad copy must be gone, leaving a
    // single one of the two kinds named here.
    pin->Show({EmojiType::HAPPY, EmojiType::IDLE});
    h.Step();
    EmojiHolder& holder = *pin->emojiHolder.Get();
    EXPECT_EQ(Copies(holder), 1);
    const EmojiType shown = holder.currentEmoji->emojiType;
    EXPECT_TRUE(shown == EmojiType::HAPPY || shown == EmojiType::IDLE);
    EXPECT_TRUE(pin->IsShowing());
    EXPECT_FLOAT_EQ(pin->transform().localScale().y, 0); // grows after a short pause
    h.RunFor(EmojiPin::kGrowDelay + EmojiPin::kGrowSeconds + 0.02);
    EXPECT_NEAR(pin->transform().localScale().y, 1, 1e-3);
    // The last run ended 0.02 s into the stay, so this one stops about 0.08 s before its end and
    // the pin must still show. The next run ends about 0.07 s after the shrinking is over.
    h.RunFor(EmojiPin::kStaySeconds - 0.1);
    EXPECT_TRUE(pin->IsShowing());
    h.RunFor(0.1 + EmojiPin::kShrinkSeconds + 0.05);
    EXPECT_FALSE(pin->IsShowing());
    EXPECT_FLOAT_EQ(pin->transform().localScale().x, 0);
    // A pin shrunk to nothing must also stop catching touches, or it would block whatever lies
    // beneath it.
    EXPECT_FALSE(pin->canvasGroup->blocksRaycasts);
}

TEST_F(Emoji, APinAskedForKindsItLacksStaysEmptyForThose) {
    EmojiPin* pin = EmojiPin::Create(root, {0, 0});
    EmojiHolder& holder = *pin->emojiHolder.Get();
    // Only the crying template is left.
    std::vector<engine::Ref<EmojiAnimation>> onlyCry;
    for (auto& t : holder.emojiAnimations)
        if (t->emojiType == EmojiType::CRY) onlyCry.push_back(t);
    holder.emojiAnimations = onlyCry;
    // Puts the index back in step with the position, since the crying template now stands first in
    // the list.
    holder.emojiAnimations[0]->index = 0;
    int crying = 0;
    const int asks = 300;
    // The kind is drawn from the three asked for, before looking whether a template exists, so
    // about 300 / 3 = 100 asks should show the crying one. Choosing among the existing templates
    // instead would give 300. The margin of 35 is over four standard deviations, about 8.2 each,
    // so chance alone hardly ever fails the test.
    for (int i = 0; i < asks; ++i) {
        pin->Show({EmojiType::SAD, EmojiType::CRY, EmojiType::ANGRY});
        if (EmojiAnimation* a = holder.currentEmoji.Get()) {
            EXPECT_EQ(a->emojiType, EmojiType::CRY);
            ++crying;
            EXPECT_TRUE(pin->background->activeSelf());
        } else {
            EXPECT_FALSE(pin->background->activeSelf()); // no empty bubble over the pawn
        }
        h.Step();
    }
    EXPECT_GT(crying, asks / 3 - 35);
    EXPECT_LT(crying, asks / 3 + 35);
}

TEST_F(Emoji, TheSeatPanelBubblePopsStaysAndGoes) {
    EmojiHolder* holder = EmojiHolder::Create(root);
    holder->PanelPlay(nullptr); // nothing for none
    EmojiAnimation* a = holder->GetRandomEmojiAnimation({EmojiType::HAPPY});
    // Switched off first, so the check below shows that PanelPlay itself turns the bubble on.
    holder->gameObject().SetActive(false);
    holder->PanelPlay(a);
    EXPECT_TRUE(holder->gameObject().activeSelf());
    EXPECT_TRUE(a->gameObject().activeSelf());
    h.RunFor(EmojiHolder::kPanelGrowSeconds + 0.02);
    EXPECT_NEAR(a->transform().localScale().x, 1, 1e-3);
    h.RunFor(EmojiHolder::kPanelStaySeconds - 0.1);
    EXPECT_TRUE(holder->gameObject().activeSelf());
    h.RunFor(0.1 + EmojiHolder::kPanelShrinkSeconds + 0.05);
    EXPECT_FALSE(holder->gameObject().activeSelf());
}

TEST_F(Emoji, TheEmojiMenuStaysHidden) {
    auto* menu = engine::GameObject::Create("EmojiMenu", root)->AddComponent<EmojiManager>();
    // Asking for the menu to be active must leave its object inactive all the same.
    menu->SetActive(true);
    EXPECT_FALSE(menu->gameObject().activeSelf());
    EmojiManager::Show(Kelvane::PawnColor::RED, {EmojiType::HAPPY}); // no effect, no crash
}

} // namespace

namespace {

TEST_F(Emoji, TheSeatPanelShowsAKindOrATemplateInItsBubble) {
    auto* panel = engine::GameObject::Create("Panel", root)->AddComponent<Kelvane::GamePlay::PlayerUI>();
    panel->ShowEmoji({EmojiType::HAPPY}); // no bubble: nothing, no crash
    EmojiHolder* holder = EmojiHolder::Create(root);
    holder->gameObject().SetActive(false);
    panel->emojiHolder = holder;
    struct Case {
        const char* what;
        int index;                    // ShowEmoji(index) when >= -1
        std::vector<EmojiType> kinds; // else ShowEmoji(kinds)
        bool shown;
        EmojiType kind; // NONE: any
    };
    // An index of -1 asks for any template and -2 selects the call by kinds. Index 5 is one past
    // the five templates, so nothing is shown, just as for an empty list of kinds.
    const Case cases[] = {
        {"a template by its index", 2, {}, true, EmojiType::ANGRY},
        {"any template", -1, {}, true, EmojiType::NONE},
        {"past the last template", 5, {}, false, EmojiType::NONE},
        {"one of the kinds asked", -2, {EmojiType::SAD}, true, EmojiType::SAD},
        {"no kind asked", -2, {}, false, EmojiType::NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.index >= -1)
            panel->ShowEmoji(c.index);
        else
            panel->ShowEmoji(c.kinds);
        h.Step();
        EXPECT_EQ(Copies(*holder), c.shown ? 1 : 0) << "the last copy only";
        EXPECT_EQ(holder->gameObject().activeSelf(), c.shown);
        if (c.shown && c.kind != EmojiType::NONE) {
            EXPECT_EQ(holder->currentEmoji->emojiType, c.kind);
        }
        // Runs past growing, staying and shrinking, so each case leaves the bubble off and the
        // next one starts from a hidden holder.
        h.RunFor(EmojiHolder::kPanelGrowSeconds + EmojiHolder::kPanelStaySeconds +
                 EmojiHolder::kPanelShrinkSeconds + 0.1);
        EXPECT_FALSE(holder->gameObject().activeSelf());
    }
}

} // namespace
