/*
 * Builds one team block of the game-over ranking: a panel with a header band for place, team name
 * and kill count, and two GameOverProfile rows stacked beneath it. Create works from top to
 * bottom, stores the parts that change later in the component's fields, and finishes with
 * SetTrophy. The place is drawn by the same GameOverProfile::ApplyTrophy that GameOverProfile
 * offers for its rows. Create leaves the team and kill texts empty.
 */
#include "results/GameOverTeamProfile.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "results/GameOverProfile.h"
#include "shell/ArtPalette.h"

namespace Kelvane::GamePlay {

namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::Vec2;

constexpr Color kBand = Color::Hex(0x5447D6);
constexpr Color kBandRim = Color::Hex(0x241B6E);
constexpr Color kBlock = Color::Hex(0xE1E6FA);
constexpr Color kBlockRim = Color::Hex(0xC8D0F2);
constexpr Color kKills = Color::Hex(0xFFD35C);
using namespace Kelvane::Common::Palette;

} // namespace

// Must agree with the stacking in Create: header 84, gap 8, row, gap 8, row, gap 8, so 108 plus
// two row heights. Change both together, or the rows no longer fit the panel.
float GameOverTeamProfile::Height() {
    return kHeaderHeight + 2 * (GameOverProfile::kHeight + kRowGap) + kRowGap;
}

void GameOverTeamProfile::SetTrophy(int index) {
    GameOverProfile::ApplyTrophy(trophyImage.Get(), positionText.Get(), trophySprites, index);
}

GameOverTeamProfile* GameOverTeamProfile::Create(const std::string& name, engine::GameObject* parent,
                                                 Vec2 position) {
    // A row is 24 narrower than the block, which leaves 12 on each side.
    const float w = GameOverProfile::kWidth + 24, h = Height();
    engine::GameObject* block = &ui::CreateRect(name, parent, {w, h}, position)->gameObject();
    ui::Image* back = ui::CreatePanel("Back", block, kBlock, {w, h}, {}, 34);
    back->raycastTarget = false;
    back->outlineWidth = 4;
    back->outlineColor = kBlockRim;
    auto* self = block->AddComponent<GameOverTeamProfile>();
    self->trophySprites = GameOverProfile::DefaultTrophies();

    // Positions count from the centre of the parent, so the upper edge is at +h/2. The band is 76
    // high and centred 42 below that edge, which leaves 4 above it.
    const float top = h * 0.5f;
    ui::Image* header = ui::CreatePanel("Header", block, kBand, {w - 16, kHeaderHeight - 8},
                                        {0, top - kHeaderHeight * 0.5f}, 30);
    header->raycastTarget = false;
    header->outlineWidth = 4;
    header->outlineColor = kBandRim;
    engine::GameObject* head = &header->gameObject();
    // Left edge of the band, seen from its centre. The place box ends at left + 110 and the team
    // text starts at left + 130 (centre 320, width 380), so they do not overlap. The kill text
    // ends 20 before the right edge.
    const float left = -(w - 16) * 0.5f;
    engine::GameObject* place =
        &ui::CreateRect("Place", head, {96, kHeaderHeight + 20}, {left + 62, 6})->gameObject();
    ui::Image* trophy = ui::CreateImage("Trophy", place, {}, {76, 88}, {0, -2});
    trophy->raycastTarget = false;
    trophy->preserveAspect = true;
    self->trophyImage = trophy;
    ui::Text* pos = ui::CreateText("Position", place, "", GameOverProfile::kPlaceFontSize, Color::White(),
                                   {110, kHeaderHeight});
    pos->SetBold(true);
    pos->SetEffect(ui::Text::Effect::Outline, kInkOutline, 3);
    self->positionText = pos;
    ui::Text* team =
        ui::CreateText("Team", head, "", 44, Color::White(), {380, kHeaderHeight - 10}, {left + 320, 0});
    team->SetBold(true);
    team->SetAlignment(ui::TextAnchor::MiddleLeft);
    team->SetEffect(ui::Text::Effect::Outline, kInkOutline, 3);
    self->teamText = team;
    ui::Text* kills =
        ui::CreateText("Kills", head, "", 40, kKills, {300, kHeaderHeight - 10}, {-left - 170, 0});
    kills->SetBold(true);
    kills->SetAlignment(ui::TextAnchor::MiddleRight);
    kills->SetEffect(ui::Text::Effect::Outline, kInkOutline, 3);
    self->killText = kills;

    // Centre of the first row: below the header and one gap, then half a row further down.
    float y = top - kHeaderHeight - kRowGap - GameOverProfile::kHeight * 0.5f;
    for (int i = 0; i < 2; ++i) {
        GameOverProfile* row = GameOverProfile::Create(i == 0 ? "Member0" : "Member1", block, {0, y});
        // The team's trophy stands in the header; the rows show no place of their own.
        row->trophySprites.clear();
        self->profiles.push_back(row);
        y -= GameOverProfile::kHeight + kRowGap;
    }
    // Needs the image, the text and the sprites set above, since SetTrophy passes on all three.
    self->SetTrophy(-1);
    return self;
}

} // namespace Kelvane::GamePlay
