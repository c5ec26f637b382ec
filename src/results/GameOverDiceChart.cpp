/*
 * Builds one card with a six-bar histogram and refills it for a seat. Create makes the objects
 * once, with placeholder bars; SetSeat then writes the texts, the pawn and the colours, and takes
 * each bar's height from BarHeight. Bars are measured against the largest count of their own row,
 * so equal heights in two rows need not mean equal counts. Faces are indexed 0 to 5 in the code
 * and labelled 1 to 6.
 */
#include "results/GameOverDiceChart.h"

#include "match/PlayerData.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "results/GameOverProfile.h"
#include "shell/ArtPalette.h"

#include <fmt/format.h>

#include <algorithm>

namespace Kelvane::GamePlay {

namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::Vec2;

using namespace Kelvane::Common::Palette;
constexpr Color kSoftInk = Color::Hex(0x6A6F9E);
constexpr Color kRowFill = Color::Hex(0xFFFFFF);
constexpr Color kRowRim = Color::Hex(0xC8D0F2);
constexpr Color kWell = Color::Hex(0xEEF1FC);
constexpr Color kShadow = {0.08f, 0.05f, 0.35f, 0.22f};
constexpr float kBaseY = -30; // the bars stand on this line, the face numbers sit under it
constexpr float kBarsCentreX = 210;

struct SeatColours {
    Color fill, rim;
};

SeatColours ColoursOf(PawnColor color) {
    switch (color) {
    case PawnColor::RED:
        return {Color::Hex(0xE8392F), Color::Hex(0xA3201A)};
    case PawnColor::BLUE:
        return {Color::Hex(0x2A7DE1), Color::Hex(0x15489E)};
    case PawnColor::YELLOW:
        return {Color::Hex(0xFFBE1A), Color::Hex(0xC07C08)};
    case PawnColor::GREEN:
        return {Color::Hex(0x34B547), Color::Hex(0x1C7A2E)};
    case PawnColor::PURPLE:
        return {Color::Hex(0x8A4FE0), Color::Hex(0x55269E)};
    case PawnColor::PINK:
        return {Color::Hex(0xF25A9E), Color::Hex(0xAE2E6A)};
    default:
        return {Color::Hex(0x8A8FB8), Color::Hex(0x5A5F88)};
    }
}

// Centre of a bar for a zero-based face, measured from the row's centre. Bars stand 46 + 14 = 60
// apart and 2.5 is the middle of 0 to 5, so face 0 lies at 210 - 150 = 60 and face 5 at 360.
float BarX(int face) {
    return kBarsCentreX + (float(face) - 2.5f) * (GameOverDiceChart::kBarWidth + GameOverDiceChart::kBarGap);
}

} // namespace

// The number of rolls is the sum over the faces, kept in 64 bits; index 5 holds the sixes. Each
// noun picks its own singular, as in "1 six in 1 roll".
std::string GameOverDiceChart::SixesText(const DiceFaces& faces) {
    int64_t rolls = 0;
    for (int64_t c : faces)
        rolls += c;
    if (rolls <= 0) return "No rolls";
    const int64_t sixes = faces[5];
    return fmt::format("{} {} in {} {}", sixes, sixes == 1 ? "six" : "sixes", rolls,
                       rolls == 1 ? "roll" : "rolls");
}

// With a largest count of 12, a count of 3 gives 54 * 3 / 12 = 13.5. A count of 1 against 48 would
// give about 1.1 and is raised to the minimum of 4; a zero count gets the same stub, and the early
// return also avoids dividing by zero.
float GameOverDiceChart::BarHeight(int64_t count, int64_t largest) {
    if (count <= 0 || largest <= 0) return kBarMinHeight;
    return std::max(kBarMinHeight, kBarMaxHeight * float(count) / float(largest));
}

void GameOverDiceChart::SetSeat(const PlayerData& playerData, const DiceFaces& faces) {
    gameObject().SetActive(true);
    if (ui::Text* t = nameText.Get()) t->SetText(playerData.PlayerName());
    if (ui::Text* t = sixesText.Get()) t->SetText(SixesText(faces));
    if (ui::Image* i = pawnImage.Get())
        i->SetSprite(playerData.pawnIcon ? playerData.pawnIcon
                                         : GameOverProfile::PawnSpriteOf(int(playerData.pawnColor)));
    const SeatColours colours = ColoursOf(playerData.pawnColor);
    const int64_t largest = *std::max_element(faces.begin(), faces.end());
    for (int f = 0; f < 6; ++f) {
        const float h = BarHeight(faces[size_t(f)], largest);
        if (ui::Image* bar = bars[size_t(f)].Get()) {
            bar->rectTransform().SetSizeDelta({kBarWidth, h});
            // The position is the bar's centre, so half the height is added to keep its foot on
            // kBaseY. A full bar of 54 is centred at -3 and reaches from -30 to 24; its count then
            // sits at 37, 13 above the top.
            bar->transform().SetLocalPosition({BarX(f), kBaseY + h * 0.5f, 0});
            bar->SetColor(colours.fill);
            bar->outlineColor = colours.rim;
        }
        if (ui::Text* c = counts[size_t(f)].Get()) {
            c->SetText(fmt::format("{}", faces[size_t(f)]));
            c->transform().SetLocalPosition({BarX(f), kBaseY + h + 13, 0});
        }
    }
}

GameOverDiceChart* GameOverDiceChart::Create(const std::string& name, engine::GameObject* parent,
                                             Vec2 position) {
    const float w = GameOverProfile::kWidth, h = GameOverProfile::kHeight;
    engine::GameObject* row = &ui::CreateRect(name, parent, {w, h}, position)->gameObject();
    ui::CreatePanel("Shadow", row, kShadow, {w, h}, {0, -6}, 30)->raycastTarget = false;
    ui::Image* card = ui::CreatePanel("Card", row, kRowFill, {w, h}, {}, 30);
    card->raycastTarget = false;
    card->outlineWidth = 4;
    card->outlineColor = kRowRim;
    auto* self = row->AddComponent<GameOverDiceChart>();
    self->card = card;

    const float left = -w * 0.5f;
    ui::Image* pawn = ui::CreateImage("Pawn", row, {}, {58, 76}, {left + 60, -4});
    pawn->raycastTarget = false;
    pawn->preserveAspect = true;
    self->pawnImage = pawn;
    ui::Text* nameText = ui::CreateText("Name", row, "", 36, kInk, {340, 50}, {left + 275, 22});
    nameText->SetBold(true);
    nameText->SetAlignment(ui::TextAnchor::MiddleLeft);
    self->nameText = nameText;
    ui::Text* sixes = ui::CreateText("Sixes", row, "", 30, kSoftInk, {330, 42}, {left + 270, -28});
    sixes->SetAlignment(ui::TextAnchor::MiddleLeft);
    self->sixesText = sixes;

    // A soft well behind the bars, the bars themselves and their face numbers.
    const float wellWidth = 6 * (kBarWidth + kBarGap) + 10;
    // This root stays at the row's centre, so BarX values apply to its children unchanged and just
    // the well is shifted by kBarsCentreX. The well is 6 * 60 + 10 = 370 wide, which leaves 12
    // units outside the first and last bar.
    engine::GameObject* barsRoot = &ui::CreateRect("Bars", row, {wellWidth, h - 16}, {})->gameObject();
    ui::CreatePanel("Well", barsRoot, kWell, {wellWidth, h - 16}, {kBarsCentreX, 0}, 18)->raycastTarget =
        false;
    for (int f = 0; f < 6; ++f) {
        // Size, colour and position are placeholders until SetSeat sets them.
        ui::Image* bar = ui::CreatePanel(fmt::format("Bar{}", f + 1), barsRoot, kSoftInk,
                                         {kBarWidth, kBarMinHeight}, {BarX(f), kBaseY}, 8);
        bar->raycastTarget = false;
        bar->outlineWidth = 3;
        self->bars[size_t(f)] = bar;
        ui::Text* count = ui::CreateText(fmt::format("Count{}", f + 1), barsRoot, "0", 20, kInk,
                                         {kBarWidth + kBarGap, 24}, {BarX(f), kBaseY + 17});
        count->SetBold(true);
        self->counts[size_t(f)] = count;
        // The six is set bold and darker because the text beside the bars counts sixes.
        ui::Text* face = ui::CreateText(fmt::format("Face{}", f + 1), barsRoot, fmt::format("{}", f + 1), 22,
                                        f == 5 ? kInk : kSoftInk, {kBarWidth, 24}, {BarX(f), kBaseY - 14});
        face->SetBold(f == 5);
    }
    return self;
}

} // namespace Kelvane::GamePlay
