/*
 * Builds one ranking row and lets its parts be changed separately. Create assembles the fixed
 * parts and leaves the row neutral, with no trophy and no prize; the setters then fill it for a
 * seat. Each setter tests the references it uses and skips the empty ones, so a row wired with
 * fewer parts still works. The trophy rule sits in a static function that gets its parts as
 * arguments, which lets a team block apply it too.
 */
#include "results/GameOverProfile.h"

#include "match/PlayerData.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"
#include "shell/ArtPalette.h"

#include <fmt/format.h>

namespace Kelvane::GamePlay {

namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::Vec2;

using namespace Kelvane::Common::Palette;
constexpr Color kRowFill = Color::Hex(0xFFFFFF);
constexpr Color kRowRim = Color::Hex(0xC8D0F2);
constexpr Color kHighlightRim = Color::Hex(0xFFC928);
constexpr Color kHighlightFill = Color::Hex(0xFFFBE8);
constexpr Color kShadow = {0.08f, 0.05f, 0.35f, 0.22f};

// Turns off raycasts so a decorative picture takes no touches, and keeps the aspect ratio so art
// of another shape is not stretched to `size`.
ui::Image* Picture(const char* name, engine::GameObject* parent, engine::Sprite sprite, Vec2 size, Vec2 at) {
    ui::Image* image = ui::CreateImage(name, parent, std::move(sprite), size, at);
    image->raycastTarget = false;
    image->preserveAspect = true;
    return image;
}

} // namespace

// Order and length both matter: a place index selects the picture directly, and an index past the
// end gets no trophy.
std::vector<engine::Sprite> GameOverProfile::DefaultTrophies() {
    return {"art/trophy_1.svg", "art/trophy_2.svg", "art/trophy_3.svg"};
}

// A number outside the listed colours yields an empty sprite.
engine::Sprite GameOverProfile::PawnSpriteOf(int pawnColor) {
    switch (PawnColor(pawnColor)) {
    case PawnColor::RED:
        return "art/pawn_red.svg";
    case PawnColor::BLUE:
        return "art/pawn_blue.svg";
    case PawnColor::YELLOW:
        return "art/pawn_yellow.svg";
    case PawnColor::GREEN:
        return "art/pawn_green.svg";
    case PawnColor::PURPLE:
        return "art/pawn_purple.svg";
    case PawnColor::PINK:
        return "art/pawn_pink.svg";
    default:
        return {};
    }
}

// `index` counts from zero. With three sprites, 0 to 2 show a trophy and size 25 text at the top,
// while 3 or -1 hides the trophy and centres the text at size 40. The wording of `place` is left
// as it was.
void GameOverProfile::ApplyTrophy(ui::Image* trophy, ui::Text* place,
                                  const std::vector<engine::Sprite>& sprites, int index) {
    const bool hasTrophy = index >= 0 && index < int(sprites.size());
    if (trophy) {
        trophy->gameObject().SetActive(hasTrophy);
        if (hasTrophy) trophy->SetSprite(sprites[size_t(index)]);
    }
    if (!place) return;
    place->SetFontSize(hasTrophy ? kTrophyPlaceFontSize : kPlaceFontSize);
    place->SetAlignment(hasTrophy ? ui::TextAnchor::UpperCenter : ui::TextAnchor::MiddleCenter);
}

// Reactivates the row, so one hidden earlier can be reused. Trophy, prize and highlight keep their
// previous state and need their own calls.
void GameOverProfile::SetPlayer(const PlayerData& playerData) {
    gameObject().SetActive(true);
    if (ui::Text* t = nameText.Get()) t->SetText(playerData.PlayerName());
    if (ui::Image* i = profileImage.Get())
        i->SetSprite(playerData.profilePicture ? playerData.profilePicture
                                               : engine::Sprite("art/avatar_default.svg"));
    if (ui::Image* i = frameImage.Get())
        i->SetSprite(playerData.frameIcon ? playerData.frameIcon : engine::Sprite("art/frame_default.svg"));
    if (ui::Image* i = pawnImage.Get()) {
        i->SetSprite(playerData.pawnIcon ? playerData.pawnIcon : PawnSpriteOf(int(playerData.pawnColor)));
        // Stops a fade left from an earlier fill before alpha returns to zero, so two fades don't
        // write the same alpha.
        engine::tween::Kill(i);
        i->SetAlpha(0);
        engine::tween::Fade(*i, 1, kPawnFadeSeconds);
    }
}

void GameOverProfile::SetTrophy(int index) {
    ApplyTrophy(trophyImage.Get(), positionText.Get(), trophySprites, index);
}

// Zero is still a prize and shows as "0"; only negative amounts hide the coin and text.
void GameOverProfile::SetPrize(int amount) {
    const bool show = amount >= 0;
    if (ui::Text* t = prizeText.Get()) {
        t->gameObject().SetActive(show);
        if (show) t->SetText(fmt::format("{}", amount));
    }
    if (ui::Image* i = coinImage.Get()) i->gameObject().SetActive(show);
    if (ui::Text* t = nameText.Get()) {
        // Changes only the height, keeping the horizontal place given in Create.
        engine::Vec3 p = t->transform().localPosition();
        p.y = show ? kNameRaisedY : 0;
        t->transform().SetLocalPosition(p);
    }
}

// The unhighlighted values match those set in Create, so a reused row gets its plain look back.
void GameOverProfile::SetHighlight(bool highlight) {
    if (ui::Image* c = card.Get()) {
        c->outlineColor = highlight ? kHighlightRim : kRowRim;
        c->outlineWidth = highlight ? 7.0f : 4.0f;
        c->SetColor(highlight ? kHighlightFill : kRowFill);
    }
}

// Reads the flag SetPrize leaves on the prize text, so a prize of zero counts; a row without that
// text has none.
bool GameOverProfile::HasPrize() const {
    ui::Text* t = prizeText.Get();
    return t && t->gameObject().activeSelf();
}

GameOverProfile* GameOverProfile::Create(const std::string& name, engine::GameObject* parent, Vec2 position) {
    const float w = kWidth, h = kHeight;
    engine::GameObject* row = &ui::CreateRect(name, parent, {w, h}, position)->gameObject();
    ui::Image* shadow = ui::CreatePanel("Shadow", row, kShadow, {w, h}, {0, -6}, 30);
    shadow->raycastTarget = false;
    ui::Image* card = ui::CreatePanel("Card", row, kRowFill, {w, h}, {}, 30);
    card->raycastTarget = false;
    card->outlineWidth = 4;
    card->outlineColor = kRowRim;
    auto* self = row->AddComponent<GameOverProfile>();
    self->trophySprites = DefaultTrophies();
    self->card = card;

    // Children are placed from the row's centre, so the left edge is -440. The place box, 110 wide
    // at left + 70, spans -425 to -315.
    const float left = -w * 0.5f;
    engine::GameObject* place = &ui::CreateRect("Place", row, {110, h - 12}, {left + 70, 0})->gameObject();
    self->trophyImage = Picture("Trophy", place, {}, {86, 100}, {0, -4});
    ui::Text* pos = ui::CreateText("Position", place, "", kPlaceFontSize, kInk, {110, h - 16});
    pos->SetBold(true);
    pos->SetEffect(ui::Text::Effect::Outline, Color::White(), 3);
    self->positionText = pos;

    ui::Image* frame = Picture("Frame", row, "art/frame_default.svg", {112, 112}, {left + 200, 0});
    self->profileImage = Picture("Avatar", &frame->gameObject(), "art/avatar_default.svg", {92, 92}, {});
    self->profileImage->transform().SetAsFirstSibling();
    self->frameImage = frame;
    self->pawnImage = Picture("Pawn", row, {}, {58, 76}, {left + 300, -4});

    // The name box spans -80 to 360. The coin below starts at -79, nearly flush with it, and the
    // prize text begins at -20, just right of the coin.
    ui::Text* nameText = ui::CreateText("Name", row, "", 46, kInk, {440, 60}, {left + 580, 0});
    nameText->SetBold(true);
    nameText->SetAlignment(ui::TextAnchor::MiddleLeft);
    self->nameText = nameText;
    self->coinImage = Picture("Coin", row, "art/coin.svg", {46, 46}, {left + 384, -28});
    ui::Text* prize = ui::CreateText("Prize", row, "", 42, kGold, {300, 52}, {left + 570, -28});
    prize->SetBold(true);
    prize->SetAlignment(ui::TextAnchor::MiddleLeft);
    prize->SetEffect(ui::Text::Effect::Outline, kGoldOutline, 3);
    self->prizeText = prize;
    // Both calls must follow the assignments above, since the setters skip references that are
    // still empty.
    self->SetPrize(-1);
    self->SetTrophy(-1);
    return self;
}

} // namespace Kelvane::GamePlay
