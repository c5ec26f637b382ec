#include "play/MatchScene.h"

#include "board/BoardBuilder.h"
#include "board/BoardDataHelper.h"
#include "board/BoardGeometry.h"
#include "lobby/SelectionManager.h"
#include "match/GameUtility.h"
#include "match/GameplayHelper.h"
#include "match/Player.h"
#include "match/Point.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Collider2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "play/BattleInfo.h"
#include "play/BoardInfo.h"
#include "play/BoardManager.h"
#include "play/Dice.h"
#include "play/Dice3D.h"
#include "play/EmojiPicker.h"
#include "play/FeelText.h"
#include "play/GameplayController.h"
#include "play/GameplayManager.h"
#include "play/MatchResults.h"
#include "play/PawnHouse.h"
#include "play/PawnPicker.h"
#include "play/PawnView.h"
#include "play/PlayerModifyManager.h"
#include "play/PlayerUI.h"
#include "play/WinParticles.h"
#include "play/emoji/EmojiHolder.h"
#include "play/emoji/EmojiManager.h"
#include "play/widgets/BoardTimer.h"
#include "play/widgets/DiceSixButton.h"
#include "play/widgets/ProfileSearch.h"
#include "play/widgets/SearchTimer.h"
#include "shell/AdPlacementType.h"
#include "shell/AdsSystem.h"
#include "shell/LoadingMenu.h"
#include "shell/SceneController.h"
#include "shell/SceneData.h"
#include "shell/SettingManager.h"
#include "shell/SettingMenu.h"
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Kelvane::GamePlay {

using namespace engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

bool gVisuals = true;
bool gWatch = false;
std::shared_ptr<SelectionData> gPending;
std::string gLoaded;

// Half the width the board picture takes on the canvas, in world units (100 canvas px each).
constexpr float kBoardHalf = 5.3f;
// Canvas heights (from the centre) of the seat panel rows and the top bar.
constexpr float kPanelRow = 705;
constexpr float kTopBar = 885;
constexpr Vec2 kPanelSize{340, 220};

const Color kInk = Color::Hex(0x2b2d5b);
const Color kPanel = Color::Hex(0xfafbff);
const Color kPanelEdge = Color::Hex(0xc8d0f2);

Color BaseColor(PawnColor c) {
    const BoardPalette palette = BoardPalette::Default();
    return palette.Of(c).base;
}

// Where the panel of a seat place stands on the canvas.
Vec2 PanelPlace(PlayerPosition p) {
    switch (p) {
    case PlayerPosition::BOTTOM_LEFT:
        return {-355, -kPanelRow};
    case PlayerPosition::BOTTOM_RIGHT:
        return {355, -kPanelRow};
    case PlayerPosition::BOTTOM_CENTER:
        return {0, -kPanelRow};
    case PlayerPosition::TOP_LEFT:
        return {-355, kPanelRow};
    case PlayerPosition::TOP_RIGHT:
        return {355, kPanelRow};
    case PlayerPosition::TOP_CENTER:
        return {0, kPanelRow};
    default:
        return {};
    }
}

bool RightSide(PlayerPosition p) {
    return p == PlayerPosition::BOTTOM_RIGHT || p == PlayerPosition::TOP_RIGHT;
}

int SeatCountOf(BoardType type) {
    switch (type) {
    case BoardType::FIVE_PLAYER:
        return 5;
    case BoardType::SIX_PLAYER:
        return 6;
    default:
        return 4;
    }
}

Text* Label(GameObject* parent, const std::string& name, std::string text, int size, Color color, Vec2 box,
            Vec2 at, bool bold = true) {
    Text* t = CreateText(name, parent, std::move(text), size, color, box, at);
    t->SetAlignment(TextAnchor::MiddleCenter);
    t->SetBold(bold);
    t->raycastTarget = false;
    return t;
}

Image* Picture(GameObject* parent, const std::string& name, engine::Sprite sprite, Vec2 size, Vec2 at = {}) {
    Image* i = CreateImage(name, parent, std::move(sprite), size, at);
    i->raycastTarget = false;
    return i;
}

// How far the seat panel's emoji bubble stands from the avatar's centre.
constexpr float kPanelEmojiLift = 150;

// The faces the opponent search rolls through: the default avatar first (the roulette never shows it
// while it runs), then the generated players' avatars.
std::vector<engine::Sprite> SearchAvatars() {
    std::vector<engine::Sprite> out{engine::Sprite("art/avatar_default.svg")};
    for (int i = 1; i <= 12; ++i) {
        out.emplace_back(fmt::format("art/items/avatar_female_{:02}.svg", i));
        out.emplace_back(fmt::format("art/items/avatar_male_{:02}.svg", i));
    }
    return out;
}

// One seat panel: avatar in its frame with the turn timer around it, the dice beside it (towards
// the middle of the screen), the team badge and the auto-play icon; the board label under it.
PlayerUI* BuildPanel(GameObject* canvas, PlayerPosition place, bool visuals) {
    RectTransform* rect = CreateRect("PlayerUI", canvas, kPanelSize, PanelPlace(place));
    GameObject* g = &rect->gameObject();
    GameObject* content = &CreateRect("Holder", g, kPanelSize)->gameObject();
    auto* group = content->AddComponent<CanvasGroup>();
    const bool right = RightSide(place);
    const float side = right ? 1.0f : -1.0f;
    const Vec2 avatarAt{side * 82, 14};
    const Vec2 diceAt{-side * 92, 14};

    // The panel's tap area (the whole panel) and its look; a match nobody sees is never tapped.
    if (visuals) {
        Image* back = CreatePanel("Background", content, kPanel.WithAlpha(0.16f), kPanelSize, {}, 44);
        back->raycastTarget = true;
        back->outlineWidth = 3;
        back->outlineColor = Color(1, 1, 1, 0.35f);
    }

    auto* ui = g->AddComponent<PlayerUI>();
    ui->playerPosition = place;
    ui->m_Holder = &content->transform();
    ui->m_CanvasGroup = group;
    ui->isPositionMove = false;

    // The dice and its parts.
    GameObject* diceRoot = &CreateRect("Dice", content, {150, 150}, diceAt)->gameObject();
    ui->m_DiceTransform = &diceRoot->transform();
    auto* dice = diceRoot->AddComponent<Dice>();
    ui->dice = dice;
    GameObject* tumble = &CreateRect("Dice3D", diceRoot, {130, 130})->gameObject();
    auto* d3 = tumble->AddComponent<Dice3D>();
    dice->diceHolder = d3;
    if (visuals) {
        Picture(diceRoot, "Shadow", "art/dice_shadow.svg", {150, 56}, {0, -62});
        Image* face = Picture(tumble, "Face", "art/dice_6.svg", {128, 128});
        d3->face = face;
        dice->diceRenderer = face;
        dice->idleRenderer = Picture(diceRoot, "Idle", "art/dice_6.svg", {128, 128});
        Image* dark = CreatePanel("Dark", diceRoot, Color(0.08f, 0.08f, 0.2f, 0.0f), {122, 122}, {}, 26);
        dark->raycastTarget = false;
        dice->darkRenderer = dark;
        Image* hand = Picture(diceRoot, "Hand", "art/hand_tap.svg", {96, 96}, {side * -8, -78});
        dice->handHolder = &hand->gameObject();
        hand->gameObject().SetActive(false);
    }

    if (visuals) {
        // Avatar, its timer ring and frame.
        Image* ringBack = CreatePanel("TimerBack", content, Color(0, 0, 0, 0.25f), {176, 176}, avatarAt);
        ringBack->shape = Image::Shape::Circle;
        ringBack->raycastTarget = false;
        Image* timer = Picture(content, "TurnTimer", "art/timer_ring.svg", {176, 176}, avatarAt);
        timer->type = Image::Type::Filled;
        timer->fillMethod = Image::FillMethod::Radial360;
        timer->SetFillAmount(0);
        ui->turnTimer = timer;
        ui->m_ProfileImage = Picture(content, "Avatar", "art/avatar_default.svg", {134, 134}, avatarAt);
        ui->frameImage = Picture(content, "Frame", "art/frame_default.svg", {156, 156}, avatarAt);
        Image* badge =
            CreatePanel("Team", content, Color::Hex(0x5447d6), {56, 56}, avatarAt + Vec2{side * -58, 58});
        badge->shape = Image::Shape::Circle;
        badge->outlineWidth = 4;
        badge->outlineColor = Color::White();
        badge->raycastTarget = false;
        ui->playerGroupImage = badge;
        ui->playerGroupText = Label(&badge->gameObject(), "Letter", "A", 30, Color::White(), {56, 56}, {});
        badge->gameObject().SetActive(false);
        Image* bot =
            Picture(content, "AutoPlay", "art/icon_computer.svg", {58, 58}, avatarAt + Vec2{side * 58, 58});
        ui->botModeIcon = &bot->gameObject();
        bot->gameObject().SetActive(false);
        // The roulette of the opponent search stands beside the content, which fades out under it.
        ui->profileSearch = ProfileSearch::Create(g, {134, 134}, SearchAvatars(), avatarAt);
        // The avatar frame stays round the rolling faces (in the roulette's own units, inside its window).
        Picture(&ui->profileSearch->gameObject(), "Frame", "art/frame_default.svg", {100, 100});
    }
    return ui;
}

// The emoji bubble of a seat panel, in a layer over the panels and labels: above the avatar for the
// bottom row, below it (its tail turned up) for the top row, so that it always points at the board.
EmojiSystem::EmojiHolder* BuildPanelEmoji(GameObject* layer, PlayerPosition place) {
    const Vec2 at = PanelPlace(place);
    const bool top = at.y > 0;
    const float side = RightSide(place) ? 1.0f : -1.0f;
    const Vec2 avatar = at + Vec2{side * 82, 14};
    constexpr float kBubble = 150;
    const Vec2 bubbleAt = avatar + Vec2{0, top ? -kPanelEmojiLift : kPanelEmojiLift};
    auto* holder = EmojiSystem::EmojiHolder::Create(layer, {kBubble * 0.72f, kBubble * 0.72f}, bubbleAt);
    Image* bubble = Picture(&holder->gameObject(), "Bubble", "art/emoji/emoji_bubble.svg",
                            {kBubble, kBubble * 170 / 160}, {0, -kBubble * 0.05f});
    bubble->transform().SetSiblingIndex(0);
    if (top) bubble->transform().SetLocalScale({1, -1, 1});
    holder->gameObject().SetActive(false);
    return holder;
}

// The local player's emoji button beside their avatar (towards the dice) and the row of emoji it
// opens over the board label, kept inside the screen.
EmojiPicker* AttachEmojiPicker(GameObject* layer, PlayerUI& panel) {
    const Vec2 at = PanelPlace(panel.playerPosition);
    const bool top = at.y > 0;
    const float side = RightSide(panel.playerPosition) ? 1.0f : -1.0f;
    const Vec2 avatar = at + Vec2{side * 82, 14};
    const Vec2 buttonAt = avatar + Vec2{-side * 58, top ? 62.0f : -62.0f};
    const float halfRow = (EmojiPicker::kChoiceSize * float(EmojiPicker::Kinds().size()) + 32) / 2;
    const float rowX = std::clamp(at.x, -kCanvasWidth / 2 + halfRow + 10, kCanvasWidth / 2 - halfRow - 10);
    const Vec2 rowAt{rowX, at.y + (top ? -165.0f : 165.0f)};
    return EmojiPicker::Create(layer, panel, buttonAt, rowAt);
}

// A board label: the seat's name and progress (or capture tally), and its place once finished.
BoardInfo* BuildLabel(GameObject* parent, Vec2 at, bool right) {
    GameObject* g = &CreateRect("BoardInfo", parent, {340, 70}, at)->gameObject();
    auto* info = g->AddComponent<BoardInfo>();
    info->canvasGroup = g->AddComponent<CanvasGroup>();
    Image* plate = CreatePanel("Plate", g, Color(0.08f, 0.07f, 0.3f, 0.55f), {340, 66}, {}, 33);
    plate->raycastTarget = false;
    const float side = right ? 1.0f : -1.0f;
    info->PlayerNameText = Label(g, "Name", "", 32, Color::White(), {184, 60}, {side * 74, 0});
    info->PlayerNameText->SetEffect(Text::Effect::Outline, Color::Hex(0x1e2150), 2);
    // Names keep to the outer end of the plate, leaving room for the tally next to them.
    info->PlayerNameText->SetAlignment(right ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft);
    info->CompletePercentText =
        Label(g, "Percent", "0%", 30, Color::Hex(0xffd95a), {120, 60}, {-side * 96, 0});
    Image* placeBack = Picture(g, "PositionBackground", "art/place_ribbon.svg", {150, 64}, {-side * 100, 0});
    info->positionBackground = placeBack;
    placeBack->gameObject().SetActive(false);
    info->PositionText =
        Label(&placeBack->gameObject(), "Position", "", 32, Color::White(), {140, 60}, {0, 2});
    info->PositionText->SetEffect(Text::Effect::Outline, Color::Hex(0x9c430a), 2);
    // The capture tally of BATTLE matches takes the percent's place.
    // Icon, tally and place fit in the inner half, clear of the name.
    GameObject* battle = &CreateRect("BattleInfo", g, {136, 60}, {-side * 96, 0})->gameObject();
    auto* bi = battle->AddComponent<BattleInfo>();
    bi->battleIcon = Picture(battle, "Icon", "art/skull.svg", {36, 36}, {-48, 0});
    bi->killCountText = Label(battle, "Kills", "0", 30, Color::White(), {40, 56}, {-8, 0});
    bi->positionText = Label(battle, "Place", "-", 26, Color::Hex(0xffd95a), {54, 56}, {40, 0});
    info->battleInfo = bi;
    battle->SetActive(false);
    // Hidden until a seat takes the place.
    info->canvasGroup->alpha = 0;
    return info;
}

void BuildTopBar(GameObject* canvas, GameplayController* controller) {
    RectTransform* barRect = CreateRect("TopMenu", canvas, {1080, 170});
    // The bar keeps to the top edge of the screen, however tall the phone.
    barRect->Place({0.5f, 1.0f}, {0.5f, 0.5f}, {0, kTopBar - kCanvasHeight / 2}, {1080, 170});
    GameObject* bar = &barRect->gameObject();
    controller->topMenu = bar->AddComponent<CanvasGroup>();
    controller->topMenu->alpha = 0;
    controller->LobbyButton =
        CreateButton("LobbyButton", bar, "art/round_back.svg", "", {110, 110}, {-465, 0});
    controller->gameplaySettingButton =
        CreateButton("SettingButton", bar, "art/round_settings.svg", "", {110, 110}, {465, 0});
    controller->playerTypeText = Label(bar, "PlayerType", "", 40, Color::White(), {700, 56}, {0, 26});
    controller->playerTypeText->SetEffect(Text::Effect::Outline, Color::Hex(0x1e2150), 3);
    controller->gameModeText = Label(bar, "GameMode", "", 32, Color::Hex(0xffd95a), {700, 48}, {0, -26});
    controller->gameModeText->SetEffect(Text::Effect::Outline, Color::Hex(0x1e2150), 3);
}

FeelText* BuildFeelText(GameObject* canvas) {
    GameObject* g = &CreateRect("FeelText", canvas, {520, 120}, {0, 0})->gameObject();
    auto* feel = g->AddComponent<FeelText>();
    feel->canvasGroup = g->AddComponent<CanvasGroup>();
    feel->canvasGroup->alpha = 0;
    feel->canvasGroup->blocksRaycasts = false;
    Image* back = CreatePanel("Background", g, Color::White(), {520, 120}, {}, 60);
    back->raycastTarget = false;
    back->outlineWidth = 6;
    back->outlineColor = Color::White();
    feel->background = back;
    feel->messageText = Label(g, "Message", "super", 64, Color::White(), {500, 110}, {});
    feel->messageText->SetEffect(Text::Effect::Outline, Color::Hex(0x1e2150), 4);
    for (PawnColor c : kAllPawnColors)
        feel->feelTextData.push_back({c, BaseColor(c)});
    g->transform().SetLocalScale(0.0f);
    return feel;
}

// The pictures of the board: the picture itself, a glow on every track and home point for the
// move hint, the house slot discs and the yard highlights.
void DressBoard(BoardManager& board, const BoardGeometry& geo) {
    GameObject* root = &board.BoardImage->gameObject();
    GameObject* pic = GameObject::Create("Picture", root);
    pic->transform().SetSiblingIndex(0);
    auto* r = pic->AddComponent<SpriteRenderer>();
    r->size = {geo.pictureHalfSize * 2, geo.pictureHalfSize * 2};
    r->sortingOrder = 0;
    board.boardPicture = r;

    auto glow = [](Point* p, const char* art, float size, int order, bool tint) {
        GameObject* g = GameObject::Create("Glow", &p->gameObject());
        auto* s = g->AddComponent<SpriteRenderer>();
        s->SetSprite(art);
        s->size = {size, size};
        s->sortingOrder = order;
        s->SetColor(p->imageColor);
        if (tint) p->onImageColor = [s](Color c) { s->SetColor(c); };
    };
    for (Point* p : board.CommonPoints)
        glow(p, "art/point_glow.svg", 1.0f, 2, true);
    for (PointData& d : board.PointDatas)
        for (Point* p : d.HomePoints)
            glow(p, "art/point_glow.svg", 1.0f, 2, true);
    for (PawnHouse* house : board.PawnHouses) {
        for (Point* slot : house->DeathPoints)
            glow(slot, "art/house_slot.svg", 1.05f, 1, false);
        const BoardGeometry::ColorSlot* slot = geo.Slot(house->PawnColor);
        if (!slot) continue;
        GameObject* g = GameObject::Create("Highlight", &house->gameObject());
        g->transform().SetLocalPosition(Vec3{slot->yardCenter});
        auto* s = g->AddComponent<SpriteRenderer>();
        s->SetSprite("art/yard_glow.svg");
        s->size = {slot->yardRadius * 2.3f, slot->yardRadius * 2.3f};
        s->sortingOrder = 1;
        s->SetAlpha(0);
        house->Background = s;
    }
}

// The in-match widgets: the BATTLE clock, the get-a-six button and the opponent-search tint, wired
// to the match through its seams (they belong to this scene and go with it).
void BuildWidgets(GameObject* canvas, GameplayManager& manager, BoardManager& board) {
    BoardTimer* timer = BoardTimer::Create(canvas, {0, -878});
    timer->SetActive(false);
    DiceSixButton* six = DiceSixButton::Create(canvas, {405, -880});
    six->SetActive(false);
    // The clock and the get-a-six button keep to the bottom edge of the screen.
    for (GameObject* g : {&timer->gameObject(), &six->gameObject()})
        if (RectTransform* r = RectTransform::Of(*g)) {
            const Vec3 at = r->transform().localPosition();
            r->Place({0.5f, 0.0f}, r->pivot(), {at.x, at.y + kCanvasHeight / 2}, r->size());
        }
    SearchTimer* search = SearchTimer::Create(canvas, {0, 0});
    // The search darkens the board through a shade laid over it, under the seat panels (the board
    // itself is drawn in the world, not on this canvas).
    Image* shade = CreatePanel("SearchShade", canvas, Color(1, 1, 1, 1),
                               {kBoardHalf * 200 + 20, kBoardHalf * 200 + 20}, {}, 36);
    shade->raycastTarget = false;
    shade->transform().SetSiblingIndex(0);
    search->normalColor = Color(0.04f, 0.03f, 0.18f, 0.0f);
    search->searchColor = Color(0.04f, 0.03f, 0.18f, 0.45f);
    shade->SetColor(search->normalColor);
    search->Setup(shade);
    const engine::ObjectId timerId = timer->Id(), sixId = six->Id(), searchId = search->Id();
    auto find = [](engine::ObjectId id, auto* type) {
        return static_cast<decltype(type)>(engine::Object::Find(id));
    };
    GameplayManager::Seams& seams = GameplayManager::seams;
    seams.boardTimerShow = [timerId, find](bool on) {
        if (auto* t = find(timerId, (BoardTimer*)nullptr)) t->SetActive(on);
    };
    seams.boardTimerSet = [timerId, find](int seconds) {
        if (auto* t = find(timerId, (BoardTimer*)nullptr)) t->SetTime(float(seconds));
    };
    seams.diceSixButtonShow = [sixId, find](bool on) {
        if (auto* b = find(sixId, (DiceSixButton*)nullptr)) b->SetActive(on);
    };
    seams.diceSixButtonArm = [sixId, find](std::function<void()> onSix) {
        if (auto* b = find(sixId, (DiceSixButton*)nullptr))
            b->GetDiceSixNumber([onSix](bool success) {
                if (success && onSix) onSix();
            });
    };
    seams.diceSixButtonDisable = [sixId, find] {
        if (auto* b = find(sixId, (DiceSixButton*)nullptr)) b->ButtonSetEnable(false);
    };
    board.searchTimerHook = [searchId, find](bool on) {
        if (auto* s = find(searchId, (SearchTimer*)nullptr)) s->StartSearching(on);
    };
    (void)manager;
}

void BuildMatch(engine::Scene&, BoardType type) {
    const bool visuals = gVisuals;
    const BoardGeometry& geo = BoardGeometry::Get(type);
    GameObject* match = GameObject::Create("Match");
    match->AddComponent<GameplayHelper>();

    if (visuals) {
        GameObject* bg = GameObject::Create("Background");
        auto* s = bg->AddComponent<SpriteRenderer>();
        s->SetSprite("art/match_background.svg");
        s->size = {11.63f, 25.2f}; // the tallest screen's height, at the picture's own aspect
        s->sortingOrder = -100;
    }

    // The board: the turning part (picture and points) and, above it, the pawns, which stay upright.
    GameObject* boardObject = GameObject::Create("BoardManager");
    auto* board = boardObject->AddComponent<BoardManager>();
    BuiltBoard built = BoardBuilder::Build(type, boardObject);
    const float scale = geo.empty() ? 1.0f : kBoardHalf / geo.pictureHalfSize;
    // Pawns sharing a point spread over most of its cell (world units).
    built.activePawnRadius = 0.3f * scale;
    built.defaultPawnRadius = 0.2f * scale;
    board->BoardImage = &built.root->transform();
    built.root->transform().SetLocalScale(scale);
    GameObject* pawnLayer = GameObject::Create("PawnHolder", boardObject);
    pawnLayer->transform().SetLocalScale(scale);
    if (built.pawnHolder) GameObject::Destroy(built.pawnHolder);
    board->PawnHolder = &pawnLayer->transform();
    for (const BuiltBoard::PawnHouse& h : built.PawnHouses) {
        GameObject* yard = h.DeathPoints.empty() ? nullptr : h.DeathPoints.front()->gameObject().Parent();
        auto* house = (yard ? yard : built.root)->AddComponent<PawnHouse>();
        house->PawnColor = h.pawnColor;
        house->DeathPoints = h.DeathPoints;
        board->PawnHouses.push_back(house);
    }
    board->Adopt(std::move(built));
    if (visuals) {
        DressBoard(*board, geo);
        board->pawnPictures = true;
        GameObject* burst = GameObject::Create("WinParticles", boardObject);
        board->ParticleSystem = burst->AddComponent<WinParticles>();
    }

    GameObject* players = GameObject::Create("Players", match);
    auto* manager = match->AddComponent<GameplayManager>();
    manager->m_PlayerHolder = &players->transform();
    if (gWatch)
        manager->OnGameStartEvent.Subscribe(manager, [manager] {
            for (Player* p : manager->allPlayers)
                p->SetAI(true);
        });

    // Taps on the board pick the nearest selectable pawn.
    if (visuals) {
        GameObject* touch = GameObject::Create("BoardTouch", boardObject);
        auto* area = touch->AddComponent<BoxCollider2D>();
        area->size = {kBoardHalf * 2, kBoardHalf * 2};
        touch->AddComponent<PawnPicker>()->pawns = &manager->allPawns;
    }

    Canvas* canvas = CreateCanvas("MatchCanvas", 0);
    GameObject* ui = &canvas->gameObject();
    auto* controller = ui->AddComponent<GameplayController>();
    controller->boardManager = board;
    manager->gameplayController = controller;
    // The top bar (leave, settings, the match's captions) is for a player looking at the screen.
    if (visuals) BuildTopBar(ui, controller);

    // Seat panels, one per seat place of the board; labels under them (five- and six-seat labels
    // belong to a colour and move to the panel of the seat that has it).
    const int seatCount = SeatCountOf(type);
    const bool byColour = type == BoardType::FIVE_PLAYER || type == BoardType::SIX_PLAYER;
    const auto places = BoardDataHelper::SeatPlaces(seatCount);
    const auto cycle = BoardDataHelper::ColorCycle(seatCount);
    for (size_t i = 0; i < places.size(); ++i) {
        PlayerUI* panel = BuildPanel(ui, places[i], visuals);
        board->PlayerUIList.push_back(panel);
        if (!visuals) continue;
        const Vec2 at = PanelPlace(places[i]);
        const bool top = at.y > 0;
        BoardInfo* label = BuildLabel(ui, at + Vec2{0, top ? -150.0f : 150.0f}, RightSide(places[i]));
        if (byColour) {
            label->pawnColor = cycle[i];
            label->gameObject().transform().SetLocalScale(0.95f);
        } else {
            label->playerPosition = places[i];
        }
        board->BoardInfoes.push_back(label);
    }
    if (visuals) {
        GameObject* emojiLayer = &CreateRect("SeatEmoji", ui, {kCanvasWidth, kCanvasHeight})->gameObject();
        for (PlayerUI* panel : board->PlayerUIList)
            panel->emojiHolder = BuildPanelEmoji(emojiLayer, panel->playerPosition);
        // The board's emoji menu is switched off (it hides itself); the local player's own emoji
        // come from the picker on their panel, attached once the seats are known.
        board->emojiManager =
            GameObject::Create("EmojiManager", emojiLayer)->AddComponent<EmojiSystem::EmojiManager>();
        GameObject* pickerLayer =
            &CreateRect("EmojiPickers", ui, {kCanvasWidth, kCanvasHeight})->gameObject();
        GameplayManager::seams.attachEmojiPanel = [layer = engine::Ref<GameObject>(pickerLayer),
                                                   board = engine::Ref<BoardManager>(board)](Player& local) {
            GameObject* l = layer.Get();
            BoardManager* b = board.Get();
            if (!l || !b) return;
            if (PlayerUI* panel = b->GetPlayerUI(local.PlayerPosition(), false)) AttachEmojiPicker(l, *panel);
        };
    }
    if (byColour && visuals)
        board->onBoardTurned = [board](float) {
            for (BoardInfo* label : board->BoardInfoes)
                for (const BoardData& seat : board->BoardDatas)
                    if (seat.pawnColor == label->pawnColor) {
                        const Vec2 at = PanelPlace(seat.playerPosition);
                        label->transform().SetLocalPosition(Vec3{at + Vec2{0, at.y > 0 ? -150.0f : 150.0f}});
                    }
        };

    auto* modify = ui->AddComponent<PlayerModifyManager>();
    modify->boardManager = board;
    if (visuals) {
        BuildWidgets(ui, *manager, *board);
        manager->feelText = BuildFeelText(ui);
        if (MatchScene::buildGameOver)
            MatchScene::buildGameOver(ui);
        else
            MatchResults::Build(ui);
    }
}

} // namespace

std::string MatchScene::SceneName(BoardType boardType) {
    switch (boardType) {
    case BoardType::FOUR_PLAYER:
        return "FourBoard";
    case BoardType::FIVE_PLAYER:
        return "FiveBoard";
    case BoardType::SIX_PLAYER:
        return "SixBoard";
    case BoardType::MINI:
        return "MiniBoard";
    default:
        return {};
    }
}

void MatchScene::SetWatch(bool watch) {
    gWatch = watch;
}

void MatchScene::SetVisuals(bool visuals) {
    gVisuals = visuals;
}

bool MatchScene::Visuals() {
    return gVisuals;
}

std::string MatchScene::LoadedSceneName() {
    return gLoaded;
}

void MatchScene::Register() {
    for (BoardType type :
         {BoardType::FOUR_PLAYER, BoardType::FIVE_PLAYER, BoardType::SIX_PLAYER, BoardType::MINI})
        engine::SceneManager::Register(SceneName(type), [type](engine::Scene& s) { BuildMatch(s, type); });
    GameplayManager::Seams& seams = GameplayManager::seams;
    // The services of the system scene when it runs; otherwise what this room can do alone.
    if (!seams.selectionData)
        seams.selectionData = [] {
            if (gPending) return gPending;
            return Lobby::SelectionManager::GetSelectionData();
        };
    if (!seams.showInterstitialAd)
        seams.showInterstitialAd = [](const std::string& placement, int level,
                                      std::function<void(bool)> done) {
            Ads::AdsSystem* ads = Ads::AdsSystem::Instance;
            if (!ads) {
                if (done) done(false);
                return;
            }
            ads->ShowInterstitialAd(placement == "GameEnd" ? Ads::AdPlacementType::GameEnd
                                                           : Ads::AdPlacementType::PlayerWin,
                                    level, std::move(done));
        };
    if (!seams.loadingScreen)
        seams.loadingScreen = [](bool show) {
            if (show)
                Common::LoadingMenu::Show();
            else
                Common::LoadingMenu::Hide();
        };
    if (!seams.resumeAudio)
        seams.resumeAudio = [] {
            if (Common::SettingManager::Instance) Common::SettingManager::Instance->ResumeAudio();
        };
    if (!GameplayController::ShowSettingMenu)
        GameplayController::ShowSettingMenu = [](bool inMatch) { Common::SettingMenu::Show(inMatch); };
    if (!seams.reloadMatchScene) seams.reloadMatchScene = [] { Start(GameplayManager::statiSelectionData); };
    if (!seams.openLobby)
        seams.openLobby = [] {
            // Until the lobby is part of the game, leaving starts the same kind of match afresh.
            if (engine::SceneManager::IsRegistered("Lobby")) {
                if (!gLoaded.empty()) engine::SceneManager::UnloadSceneAsync(gLoaded);
                gLoaded.clear();
                engine::SceneManager::LoadScene("Lobby");
                return;
            }
            Start(GameplayManager::statiSelectionData);
        };
    MatchResults::Install();
    if (!GameplayHelper::OpenLobby) GameplayHelper::OpenLobby = [] { GameplayManager::seams.openLobby(); };
}

bool MatchScene::Start(std::shared_ptr<SelectionData> selectionData) {
    if (!selectionData) return false;
    const std::string name = SceneName(GameUtility::GetBoardType(*selectionData));
    if (name.empty() || !engine::SceneManager::IsRegistered(name)) {
        engine::Log::Error("MatchScene: no board scene for {} seats", selectionData->playerCount);
        return false;
    }
    gPending = std::move(selectionData);
    GameplayManager::isAgainPlay = false;
    const std::string previous = gLoaded;
    gLoaded = name;
    if (previous.empty() || !engine::SceneManager::GetSceneByName(previous)) {
        engine::SceneManager::LoadScene(name);
        return true;
    }
    auto op = engine::SceneManager::UnloadSceneAsync(previous);
    if (!op) {
        engine::SceneManager::LoadScene(name);
        return true;
    }
    op->completed = [name] { engine::SceneManager::LoadScene(name); };
    return true;
}

} // namespace Kelvane::GamePlay
