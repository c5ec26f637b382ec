/*
 * Builds the lobby's interface in code, with no layout asset behind it: a root canvas with the
 * main menu, the match selection popup on a canvas of its own above it, and the screens that other
 * systems supply. BuildLobbyScene adds the LobbyManager first, and the builders then store the
 * widgets they create in its fields, which is how behaviour code reaches them. The small factories
 * at the top give labels, tiles and buttons one look and return the component that callers go on
 * to fill. BuildHeader has to run before BuildOtherScreens, which hands the header's coin widget
 * to the reward code. The LobbyHooks callbacks are assigned near the end and connect the lobby to
 * screens it does not own.
 */
#include "lobby/ui/LobbyScene.h"

#include "economy/CurrencyUI.h"
#include "economy/ui/InventoryScreen.h"
#include "lobby/ui/BottomSection.h"
#include "lobby/ui/GamePlayButton.h"
#include "lobby/ui/LobbyHooks.h"
#include "lobby/ui/LobbyManager.h"
#include "lobby/ui/MainMenu.h"
#include "lobby/ui/SelectionEntryFee.h"
#include "lobby/ui/SelectionItemUI.h"
#include "lobby/ui/SelectionMenu.h"
#include "lobby/ui/TeamNameHolder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiFactory.h"
#include "profile/ui/PlayerProfileMenu.h"
#include "rewards/CoinSpawnSystem.h"
#include "rewards/DailyBonusManager.h"
#include "rewards/FreeCoinMenu.h"
#include "rewards/RewardCoinAward.h"
#include "rewards/SpringWheelManager.h"
#include "shell/AdsSystem.h"
#include "shell/NetworkConnection.h"
#include "shell/RateUsMenu.h"
#include "shell/SettingMenu.h"
#include "shell/ToastMessage.h"
#include "shell/UrlManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace Kelvane::Lobby {

using namespace engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

const Color kInk = Color::Hex(0x2b2d5b);
// Also the default outline of Label(), so a caller that names no outline gets white or coloured
// text edged in this tone.
const Color kNavy = Color::Hex(0x1e2150);
const Color kIndigo = Color::Hex(0x5447d6);
const Color kIndigoDark = Color::Hex(0x3a2fa8);
const Color kIndigoEdge = Color::Hex(0x241b6e);
const Color kPanel = Color::Hex(0xfafbff);
const Color kPanelEdge = Color::Hex(0xc8d0f2);
const Color kGold = Color::Hex(0xffc928);

// The main lobby canvas is created with 0, so this larger value puts the selection popup in front
// of it.
constexpr int kPopupSorting = 100;

RectTransform* Rect(GameObject& g) {
    return RectTransform::Of(g);
}

// Makes bold text that ignores raycasts, so a press on a caption reaches the button beneath it.
// The outline is applied only when its alpha is above zero, which is why callers pass
// Color::Clear() to get plain text.
Text* Label(GameObject* parent, const std::string& name, const std::string& text, int size, Color color,
            Vec2 box, Vec2 at = {}, TextAnchor align = TextAnchor::MiddleCenter, Color outline = kNavy) {
    Text* t = CreateText(name, parent, text, size, color, box, at);
    t->SetAlignment(align);
    t->SetBold(true);
    if (outline.a > 0) t->SetEffect(Text::Effect::Outline, outline, 4);
    t->raycastTarget = false;
    return t;
}

// Turns an enum name into the lower-case form used in art file names. The lambda takes unsigned
// char because std::tolower has undefined behaviour for negative char values.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// A row laid out by its children's own sizes, centred.
GameObject* Row(GameObject* parent, const std::string& name, Vec2 size, float spacing) {
    RectTransform* r = CreateRect(name, parent, size);
    auto* row = r->gameObject().AddComponent<HorizontalLayoutGroup>();
    row->spacing = spacing;
    row->childAlignment = TextAnchor::MiddleCenter;
    return &r->gameObject();
}

// A section of the popup: a small title over its content, one block of the popup's column.
GameObject* Section(GameObject* parent, const std::string& name, const std::string& title, float height) {
    // The 860 width is the popup's inner width: the 980 frame less 28 of padding on both sides
    // gives the 924 content panel, and 32 on both sides of that leaves 860. A wider section would
    // run into the padding.
    RectTransform* r = CreateRect(name, parent, {860, height});
    // The title's centre lies half its own 44 height below the top edge. For a height of 190 that
    // is 95 - 22 = 73, so the title spans 51 to 95, and a 124 high row placed at -22 ends at 40,
    // clear of it. An empty title adds no text object.
    if (!title.empty())
        Label(&r->gameObject(), "Title", title, 34, kInk, {860, 44}, {0, height * 0.5f - 22},
              TextAnchor::MiddleCenter, Color::Clear());
    return &r->gameObject();
}

// A round picture button (close, settings, plus, minus).
Button* RoundButton(GameObject* parent, const std::string& name, const std::string& art, float size) {
    Button* b = CreateButton(name, parent, art, "", {size, size});
    b->pressedScale = 0.92f;
    return b;
}

// A column of name rows under a title, as tall as the rows shown.
GameObject* NameSection(GameObject* parent, const std::string& name, const std::string& title) {
    RectTransform* r = CreateRect(name, parent, {860, 400});
    auto* col = r->gameObject().AddComponent<VerticalLayoutGroup>();
    col->spacing = 14;
    col->childAlignment = TextAnchor::UpperCenter;
    // The height of 400 given above is just a starting value; the fitter replaces it with the
    // height the layout asks for.
    r->gameObject().AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    // The title is itself a child of the layout group, so it needs no position: being created
    // first, it takes the top slot and the rows follow.
    Label(&r->gameObject(), "Title", title, 34, kInk, {860, 44}, {}, TextAnchor::MiddleCenter,
          Color::Clear());
    return &r->gameObject();
}

// Shared base of the count, colour, mode and level choices. It sets the item type, while the
// caller adds the picture or text and fills in the part of ItemInfo that belongs to that type.
SelectionItemUI* Tile(GameObject* parent, const std::string& name, Vec2 size, SelectionItemType type) {
    Button* b = CreateButton(name, parent, "art/tile_idle.svg", "", size);
    b->pressedScale = 0.94f;
    // The chosen tile cannot be pressed again, but it is the brightest one, not a dimmed one.
    b->colors.disabled = Color::White();
    auto* item = b->gameObject().AddComponent<SelectionItemUI>();
    item->ItemInfo.ItemType = type;
    item->Button = b;
    // The cast is unchecked and relies on CreateButton using an Image as the target graphic. A
    // button with another kind of graphic would make this pointer invalid.
    item->Background = static_cast<Image*>(b->targetGraphic());
    // The label that comes with the button is switched off because callers add their own text or
    // icon to the tile.
    if (GameObject* label = b->gameObject().FindChild("Label")) label->SetActive(false);
    return item;
}

// Hangs an arrow below a tile and leaves it hidden, with bottomArrow as the handle for showing it.
// The anchor is the tile's bottom centre and the pivot the arrow's top, so it starts 2 units under
// the tile. Seat count and game mode tiles get one; colour and level tiles do not.
void Marker(SelectionItemUI* item, float height) {
    Image* m = CreateImage("Marker", &item->gameObject(), "art/select_marker.svg", {48, 30});
    Rect(m->gameObject())->Place({0.5f, 0}, {0.5f, 1}, {0, -2}, {48, 30});
    m->raycastTarget = false;
    m->gameObject().SetActive(false);
    item->bottomArrow = &m->gameObject();
    (void)height;
}

// One name entry: a text field with a round pawn badge at its left end. The SelectionItemUI sits
// on the outer box, not on the field, so its game object covers the badge and the field together.
SelectionItemUI* NameField(GameObject* parent, const std::string& name, PawnColor color) {
    RectTransform* box = CreateRect(name, parent, {410, 110});
    TextField* field = CreateTextField("Field", &box->gameObject(), "Enter Player Name", {410, 110}, {}, 29);
    Rect(field->gameObject())->SetStretch();
    if (Text* t = field->textComponent()) {
        // The left inset keeps typed text clear of the badge. The box is 410 wide and the badge
        // centre is at -150, which is 55 from the left edge; half of 84 more puts the badge's
        // right side at 97, so text starts at 98. Moving or resizing the badge means changing this
        // inset and the placeholder's.
        Rect(t->gameObject())->SetStretch(98, 0, 16, 0);
        t->SetColor(kInk);
    }
    if (Text* p = field->placeholder()) {
        // "Enter Player Name 6" must fit beside the pawn badge at every screen size.
        Rect(p->gameObject())->SetStretch(98, 0, 12, 0);
        p->SetFontSize(25);
    }
    // The corner radius of 42 is half of 84, which makes the panel a circle. The same half-height
    // rule gives the pills and round badges elsewhere in the lobby their shape.
    Image* holder =
        CreatePanel("IconHolder", &box->gameObject(), Color::Hex(0xe1e6fa), {84, 84}, {-150, 0}, 42);
    holder->raycastTarget = false;
    // The file name is built from the colour's name, so a new PawnColor needs a matching pawn
    // picture in lower case.
    Image* icon = CreateImage("Icon", &holder->gameObject(),
                              fmt::format("art/pawn_{}.svg", Lower(ToString(color))), {60, 78});
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    auto* item = box->gameObject().AddComponent<SelectionItemUI>();
    item->ItemInfo.ItemType = SelectionItemType::NAME;
    item->ItemInfo.pawnColor = color;
    item->InputField = field;
    item->Icon = icon;
    item->IconHolder = holder;
    return item;
}

// The big lobby play buttons.
GamePlayButton* PlayButton(GameObject* parent, const std::string& name, const std::string& art,
                           const std::string& icon, const std::string& text, PlayerType type, float y,
                           LobbyManager* lobby) {
    Button* b = CreateButton(name, parent, art, "", {820, 180});
    Rect(b->gameObject())->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, {820, 180});
    b->pressedScale = 0.96f;
    // The built-in label is hidden because the caption below is shifted right to make room for the
    // icon.
    if (GameObject* l = b->gameObject().FindChild("Label")) l->SetActive(false);
    Image* badge = CreatePanel("IconBack", &b->gameObject(), {1, 1, 1, 0.25f}, {130, 130}, {-300, 6}, 65);
    badge->raycastTarget = false;
    Image* pic = CreateImage("Icon", &b->gameObject(), icon, {112, 112}, {-300, 6});
    pic->raycastTarget = false;
    // The outline colour follows the button art, found by searching the path.
    // "art/button_primary.svg" contains "primary" and gets 0x1b5e14, "art/button_red.svg" gets
    // 0x7e1512, and any other path, such as "art/button_secondary.svg", falls through to 0x123f8a.
    // Renaming the art files can therefore change the outline without any error.
    Label(&b->gameObject(), "Text", text, 62, Color::White(), {560, 100}, {70, 8}, TextAnchor::MiddleCenter,
          Color::Hex(art.find("primary") != std::string::npos ? 0x1b5e14
                     : art.find("red") != std::string::npos   ? 0x7e1512
                                                              : 0x123f8a));
    auto* play = b->gameObject().AddComponent<GamePlayButton>();
    play->playerType = type;
    play->button = b;
    lobby->gamePlayButtons.push_back(play);
    // The tag shown while a match of this kind waits to be resumed.
    Image* tag = CreatePanel("ResumeTag", &b->gameObject(), kGold, {190, 56}, {300, 74}, 28);
    tag->outlineWidth = 4;
    tag->outlineColor = Color::Hex(0xa35f00);
    tag->raycastTarget = false;
    Label(&tag->gameObject(), "Text", "RESUME", 30, kInk, {190, 56}, {}, TextAnchor::MiddleCenter,
          Color::Clear());
    // Hidden from the start; the entry added next pairs the tag with its player type, so the lobby
    // can find the right tag when it has to show one.
    tag->gameObject().SetActive(false);
    lobby->resumeBadges.emplace_back(type, &tag->gameObject());
    return play;
}

// A reward shortcut with an icon on the left and a caption that may wrap, since "DAILY BONUS" and
// "FREE COINS" share a 190 wide box with shorter texts. The click is not wired here; the caller
// stores the returned button in the lobby.
Button* RewardTile(GameObject* parent, const std::string& name, const std::string& icon,
                   const std::string& text) {
    Button* b = CreateButton(name, parent, "art/button_secondary.svg", "", {300, 120});
    b->pressedScale = 0.95f;
    if (GameObject* l = b->gameObject().FindChild("Label")) l->SetActive(false);
    CreateImage("Icon", &b->gameObject(), icon, {84, 84}, {-92, 4})->raycastTarget = false;
    Label(&b->gameObject(), "Text", text, 32, Color::White(), {190, 90}, {44, 4}, TextAnchor::MiddleCenter,
          Color::Hex(0x123f8a))
        ->SetWrap(true);
    return b;
}

BottomButton* BarButton(GameObject* parent, const std::string& name, const std::string& icon,
                        const std::string& text, BottomButtonType type) {
    Button* b = CreateButton(name, parent, {}, "", {250, 150});
    // There is no picture for this button, so its graphic is made transparent while remaining the
    // button's target. What the player sees is the icon and name in the holder.
    b->targetGraphic()->SetColor(Color::Clear());
    b->pressedScale = 0.94f;
    if (GameObject* l = b->gameObject().FindChild("Label")) l->SetActive(false);
    // Icon and name share this holder so that they can be moved or scaled as one without changing
    // the button's own press area.
    RectTransform* holder = CreateRect("Holder", &b->gameObject(), {250, 150});
    Image* pic = CreateImage("Icon", &holder->gameObject(), icon, {84, 84}, {0, 22});
    pic->raycastTarget = false;
    Text* label = Label(&holder->gameObject(), "Name", text, 30, Color::White(), {250, 44}, {0, -46});
    auto* bb = b->gameObject().AddComponent<BottomButton>();
    bb->buttonType = type;
    bb->button = b;
    bb->icon = pic;
    bb->nameText = label;
    bb->holder = &holder->gameObject();
    return bb;
}

void BuildHeader(GameObject* root, LobbyManager* lobby) {
    RectTransform* header = CreateRect("Header", root, {1080, 160});
    header->Place({0.5f, 1}, {0.5f, 1}, {0, -36}, {1040, 160});
    GameObject* h = &header->gameObject();

    Button* profile = CreateButton("Profile", h, {}, "", {520, 150});
    profile->targetGraphic()->SetColor(Color::Clear());
    Rect(profile->gameObject())->Place({0, 0.5f}, {0, 0.5f}, {0, 0}, {520, 150});
    if (GameObject* l = profile->gameObject().FindChild("Label")) l->SetActive(false);
    Image* avatar =
        CreateImage("Avatar", &profile->gameObject(), "art/avatar_default.svg", {118, 118}, {-185, 0});
    avatar->raycastTarget = false;
    // Frame and avatar share a centre, and the frame is 142 against 118, which leaves a ring of 12
    // units around the photo. It is created after the avatar so that it lies over the photo's
    // edge.
    Image* frame =
        CreateImage("Frame", &profile->gameObject(), "art/frame_default.svg", {142, 142}, {-185, 0});
    frame->raycastTarget = false;
    Image* plate =
        CreatePanel("NamePlate", &profile->gameObject(), {0.12f, 0.1f, 0.4f, 0.55f}, {330, 76}, {85, 0}, 38);
    plate->raycastTarget = false;
    Text* name = Label(&profile->gameObject(), "Name", "Player", 40, Color::White(), {300, 70}, {85, 0},
                       TextAnchor::MiddleLeft);
    lobby->profileButton = profile;
    lobby->playerNameText = name;
    lobby->playerPhoto = avatar;
    lobby->photoFrame = frame;

    CurrencyUI* coins = CurrencyUI::Create("Coins", h, {0, 0}, CurrencyType::COIN, {330, 110});
    // Pivot and anchor are both at the right edge, so the coin widget ends 140 in from it. The
    // settings button takes up the last 116, which leaves a gap of 24 between them.
    Rect(coins->gameObject())->Place({1, 0.5f}, {1, 0.5f}, {-140, 0}, {330, 110});
    lobby->coinUI = coins;

    Button* settings = RoundButton(h, "Settings", "art/round_settings.svg", 116);
    Rect(settings->gameObject())->Place({1, 0.5f}, {1, 0.5f}, {0, 0}, {116, 116});
    lobby->settingButton = settings;
}

// Builds the fee stepper and the prize line below it, then hands the buttons and texts to
// SelectionEntryFee. Nothing is computed or wired here; the texts set below are what shows until
// that component changes them.
SelectionEntryFee* BuildEntryFee(GameObject* column) {
    GameObject* section = Section(column, "EntryFee", "ENTRY FEE", 250);
    auto* fee = section->AddComponent<SelectionEntryFee>();
    Button* minus = CreateButton("Minus", section, "art/button_red.svg", "-", {150, 110}, {-300, 6}, 64);
    Button* plus = CreateButton("Plus", section, "art/button_primary.svg", "+", {150, 110}, {300, 6}, 64);
    Image* pill = CreatePanel("Fee", section, kIndigoDark, {400, 110}, {0, 6}, 55);
    pill->outlineWidth = 5;
    pill->outlineColor = kIndigoEdge;
    pill->raycastTarget = false;
    CreateImage("Coin", &pill->gameObject(), "art/coin.svg", {76, 76}, {-140, 0})->raycastTarget = false;
    Text* amount = Label(&pill->gameObject(), "Amount", "500", 52, Color::White(), {260, 90}, {30, 0});
    Text* win = Label(section, "Win", "", 38, kGold, {560, 60}, {40, -92}, TextAnchor::MiddleCenter,
                      Color::Hex(0xa35f00));
    Label(section, "WinLabel", "WIN", 34, kInk, {140, 60}, {-200, -92}, TextAnchor::MiddleRight,
          Color::Clear());
    CreateImage("WinCoin", section, "art/coin.svg", {56, 56}, {-100, -92})->raycastTarget = false;
    // Replaces the centred position given at creation with a left pivot at x = -60, so the prize
    // grows to the right as it gets longer. The coin beside it is centred at -100 and 56 wide,
    // ending at -72, which leaves 12 units between coin and number.
    Rect(win->gameObject())->Place({0.5f, 0.5f}, {0, 0.5f}, {-60, -92}, {400, 60});
    win->SetAlignment(TextAnchor::MiddleLeft);
    fee->plusButton = plus;
    fee->minusButton = minus;
    fee->entryFeeText = amount;
    fee->winnerText = win;
    return fee;
}

void BuildSelectionMenu(GameObject* root, LobbyManager* lobby) {
    Canvas* canvas = CreateCanvas("SelectionMenu", kPopupSorting, root);
    GameObject* c = &canvas->gameObject();
    auto* group = c->AddComponent<CanvasGroup>();
    // Closed until the lobby opens it.
    group->alpha = 0;
    // Zero alpha alone would leave an invisible popup that still takes input. Turning off
    // interaction and raycasts lets presses through to the main menu while the popup is closed.
    group->interactable = false;
    group->blocksRaycasts = false;
    // Unlike the decorative images, this one keeps its raycast target, so with the popup open it
    // catches presses that miss the popup and would otherwise land on the main menu.
    Image* dim = CreatePanel("Dim", c, {0.04f, 0.03f, 0.2f, 0.72f}, {1080, 1920});
    Rect(dim->gameObject())->SetStretch();

    // The popup: an indigo frame around a light column that sizes itself to what is shown.
    Image* frame = CreatePanel("Popup", c, kIndigo, {980, 1400}, {0, -20}, 56);
    frame->outlineWidth = 8;
    frame->outlineColor = kIndigoEdge;
    GameObject* popup = &frame->gameObject();
    auto* outer = popup->AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom. The top value makes room for the ribbon, whose centre
    // is 14 below the top edge: half of its 164 height reaches 96 down, so 110 leaves 14 units
    // before the content.
    outer->padding = {28, 28, 110, 32};
    outer->childAlignment = TextAnchor::UpperCenter;
    // Two fitters are nested: the content panel takes the height of its active sections, and this
    // one takes the content's height plus padding. Switching a section on or off therefore resizes
    // the whole popup, and the heights passed to CreatePanel do not last.
    auto* fit = popup->AddComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;

    Image* content = CreatePanel("Content", popup, kPanel, {924, 1200}, {}, 38);
    content->outlineWidth = 5;
    content->outlineColor = kPanelEdge;
    GameObject* column = &content->gameObject();
    auto* col = column->AddComponent<VerticalLayoutGroup>();
    col->padding = {32, 32, 28, 32};
    col->spacing = 22;
    col->childAlignment = TextAnchor::UpperCenter;
    auto* colFit = column->AddComponent<ContentSizeFitter>();
    colFit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;

    // Header ribbon over the top edge, with the kind of match as the title.
    Image* ribbon = CreateImage("Header", popup, "art/popup_header.svg", {820, 164});
    Rect(ribbon->gameObject())->Place({0.5f, 1}, {0.5f, 0.5f}, {0, -14}, {820, 164});
    // The popup stacks its children in a column, so without this flag the ribbon would be laid out
    // as another block and lose the position set above. The two corner buttons need the flag for
    // the same reason.
    ribbon->gameObject().AddComponent<LayoutElement>()->ignoreLayout = true;
    ribbon->raycastTarget = false;
    Text* title = Label(&ribbon->gameObject(), "Title", "VS COMPUTER", 54, Color::White(), {600, 80}, {0, 18},
                        TextAnchor::MiddleCenter, Color::Hex(0x9c430a));

    Button* close = RoundButton(popup, "Close", "art/round_close.svg", 116);
    // The centre is 44 in from both edges and half the button is 58, so it sticks out 14 units
    // past the corner. The settings button mirrors this on the left.
    Rect(close->gameObject())->Place({1, 1}, {0.5f, 0.5f}, {-44, -44}, {116, 116});
    close->gameObject().AddComponent<LayoutElement>()->ignoreLayout = true;
    Button* settings = RoundButton(popup, "Settings", "art/round_settings.svg", 116);
    Rect(settings->gameObject())->Place({0, 1}, {0.5f, 0.5f}, {44, -44}, {116, 116});
    settings->gameObject().AddComponent<LayoutElement>()->ignoreLayout = true;

    auto* menu = c->AddComponent<SelectionMenu>();
    menu->canvasGroup = group;
    menu->popupPanel = popup;
    menu->titleText = title;
    menu->CloseButton = close;
    menu->settingButton = settings;
    menu->yellowSprite = "art/tile_selected.svg";
    // This is the same picture that Tile() starts with, so a tile switched back to it looks as it
    // did when first built. Change the two together.
    menu->graySprite = "art/tile_idle.svg";

    // Seats.
    GameObject* players = Section(column, "Players", "PLAYERS", 190);
    GameObject* countRow = Row(players, "Row", {860, 124}, 14);
    Rect(*countRow)->SetAnchoredPosition({0, -22});
    // Five tiles of 150 with four gaps of 14 come to 806, which fits the 860 row. A sixth tile of
    // this size would need 970 and overflow.
    for (int n = 2; n <= 6; ++n) {
        SelectionItemUI* item =
            Tile(countRow, fmt::format("Count{}", n), {150, 120}, SelectionItemType::COUNT);
        Text* t = Label(&item->gameObject(), "Index", fmt::format("{}p", n), 50, kInk, {150, 110}, {0, 4},
                        TextAnchor::MiddleCenter, Color::Clear());
        item->IndexText = t;
        Marker(item, 120);
        // The tiles are added in ascending order, so index i stands for i + 2 seats: index 0 is
        // the "2p" tile and index 4 the "6p" tile.
        menu->playerCountButtons.push_back(item);
    }

    // The local colour.
    GameObject* colors = Section(column, "Colors", "YOUR COLOUR", 190);
    GameObject* colorRow = Row(colors, "Row", {860, 124}, 12);
    Rect(*colorRow)->SetAnchoredPosition({0, -22});
    for (PawnColor color : kAllPawnColors) {
        SelectionItemUI* item =
            Tile(colorRow, "Color" + ToString(color), {128, 120}, SelectionItemType::COLOR);
        Image* icon = CreateImage("Icon", &item->gameObject(),
                                  fmt::format("art/pawn_{}.svg", Lower(ToString(color))), {70, 90}, {0, 4});
        icon->preserveAspect = true;
        icon->raycastTarget = false;
        item->Icon = icon;
        item->ItemInfo.pawnColor = color;
        // The order follows kAllPawnColors, the same array that supplies the name fields below, so
        // equal indices in both lists mean the same colour.
        menu->colorButtons.push_back(item);
    }
    menu->colorSelection = colors;

    // Pass-and-play names, two to a row; a row with no seat folds away.
    GameObject* names = NameSection(column, "Names", "PLAYER NAMES");
    for (int row = 0; row < 3; ++row) {
        GameObject* r = Row(names, fmt::format("Row{}", row), {860, 110}, 24);
        for (int k = 0; k < 2; ++k) {
            // Walks the colours in pairs: row 0 takes indices 0 and 1, row 1 takes 2 and 3, row 2
            // takes 4 and 5. The array must hold at least six colours.
            PawnColor color = kAllPawnColors[row * 2 + k];
            SelectionItemUI* f = NameField(r, "Name" + ToString(color), color);
            menu->playerNameInputFields.push_back(f);
        }
    }
    menu->nameSelection = names;

    // Team names: a row per team.
    GameObject* teams = NameSection(column, "TeamNames", "TEAM NAMES");
    auto* holder = teams->AddComponent<TeamNameHolder>();
    for (int pair = 0; pair < 3; ++pair) {
        // 'A' + pair is an int, so without the cast to char the name would be formatted as a
        // number. With it, pair 1 gives "TeamB".
        GameObject* r = Row(teams, fmt::format("Team{}", char('A' + pair)), {860, 110}, 24);
        // Teammates get neighbouring colours in kAllPawnColors, so team B, pair 1, has indices 2
        // and 3. The list is flat: the two fields of team t are at 2t and 2t + 1.
        for (int k = 0; k < 2; ++k)
            holder->playerNameInputFields.push_back(
                NameField(r, fmt::format("Name{}", k + 1), kAllPawnColors[pair * 2 + k]));
        // The third row is also kept on its own so that it can be shown or hidden apart from the
        // first two.
        if (pair == 2) holder->thirdPair = r;
    }
    // Starts inactive, so the team fields take no space in the column until they are switched on.
    teams->SetActive(false);
    menu->teamNameHolder = holder;

    // Modes.
    GameObject* modes = Section(column, "Modes", "GAME MODE", 190);
    GameObject* modeRow = Row(modes, "Row", {860, 124}, 12);
    Rect(*modeRow)->SetAnchoredPosition({0, -22});
    // std::pair deduces const char* from the literals, which gives all four entries one type
    // despite their different lengths. A braced list in a range-based for needs that.
    for (auto [mode, text] : {std::pair{GameMode::CLASSIC, "CLASSIC"}, std::pair{GameMode::QUICK, "QUICK"},
                              std::pair{GameMode::BATTLE, "BATTLE"}, std::pair{GameMode::MINI, "MINI"}}) {
        // The text is a const char*, so a std::string has to start the concatenation; the first
        // tile is named "ModeCLASSIC".
        SelectionItemUI* item =
            Tile(modeRow, std::string("Mode") + text, {200, 120}, SelectionItemType::GAME_MODE);
        item->ItemInfo.gameMode = mode;
        Label(&item->gameObject(), "Text", text, 36, kInk, {190, 110}, {0, 4}, TextAnchor::MiddleCenter,
              Color::Clear());
        Marker(item, 120);
        menu->gameModeButtons.push_back(item);
    }

    // Team play switch.
    RectTransform* team = CreateRect("Team", column, {860, 120});
    // The group covers the icon, caption and switch, so the menu can fade or disable the whole row
    // through teamToggleInfo rather than the toggle alone.
    auto* teamGroup = team->gameObject().AddComponent<CanvasGroup>();
    CreateImage("Icon", &team->gameObject(), "art/icon_team.svg", {90, 90}, {-300, 0})->raycastTarget = false;
    Label(&team->gameObject(), "Text", "TEAM UP", 44, kInk, {300, 80}, {-100, 0}, TextAnchor::MiddleLeft,
          Color::Clear());
    Toggle* toggle = CreateToggle("Toggle", &team->gameObject(), "art/toggle_off.svg", "art/toggle_on.svg",
                                  "art/toggle_knob.svg", {210, 110}, {270, 0});
    menu->teamToggle = toggle;
    menu->teamToggleInfo = teamGroup;

    // Fair dice: a uniform die instead of the game's own dice.
    RectTransform* fair = CreateRect("FairDice", column, {860, 120});
    CreateImage("Icon", &fair->gameObject(), "art/dice_6.svg", {84, 84}, {-300, 0})->raycastTarget = false;
    Label(&fair->gameObject(), "Text", "FAIR DICE", 44, kInk, {300, 80}, {-100, 0}, TextAnchor::MiddleLeft,
          Color::Clear());
    menu->fairDiceToggle = CreateToggle("Toggle", &fair->gameObject(), "art/toggle_off.svg",
                                        "art/toggle_on.svg", "art/toggle_knob.svg", {210, 110}, {270, 0});

    // How the computer plays (matches against the computer only).
    GameObject* levels = Section(column, "Levels", "COMPUTER", 190);
    GameObject* levelRow = Row(levels, "Row", {860, 124}, 12);
    Rect(*levelRow)->SetAnchoredPosition({0, -22});
    for (auto [level, text] : {std::pair{GamePlay::ComputerLevel::EASY, "EASY"},
                               std::pair{GamePlay::ComputerLevel::NORMAL, "NORMAL"},
                               std::pair{GamePlay::ComputerLevel::HARD, "HARD"}}) {
        SelectionItemUI* item =
            Tile(levelRow, std::string("Level") + text, {270, 120}, SelectionItemType::GAME_MODE);
        // Level tiles share the GAME_MODE item type with the mode tiles. The mode is therefore set
        // to NONE, and the level is carried in Index as the enum's integer value, so code that
        // reads a level must cast it back to ComputerLevel.
        item->ItemInfo.gameMode = GameMode::NONE;
        item->ItemInfo.Index = int(level);
        Label(&item->gameObject(), "Text", text, 36, kInk, {260, 110}, {0, 4}, TextAnchor::MiddleCenter,
              Color::Clear());
        menu->computerLevelButtons.push_back(item);
    }
    menu->computerLevelSelection = levels;

    menu->entryFee = BuildEntryFee(column);
    // The fee block is built with the rest but left inactive, so the popup opens without it unless
    // the menu turns it on.
    menu->entryFee->gameObject().SetActive(false);

    // Play and resume.
    GameObject* actions = Row(column, "Actions", {860, 140}, 28);
    Button* resume =
        CreateButton("Resume", actions, "art/button_secondary.svg", "RESUME", {400, 130}, {}, 50);
    Button* play = CreateButton("Play", actions, "art/button_primary.svg", "PLAY", {400, 130}, {}, 56);
    // These two buttons keep their built-in label, as their caption was passed to CreateButton, so
    // the label is looked up and styled afterwards. The outlines are the ones PlayButton() uses
    // for the same art.
    for (Button* b : {resume, play}) {
        b->pressedScale = 0.95f;
        if (GameObject* l = b->gameObject().FindChild("Label"))
            if (auto* t = l->GetComponent<Text>()) {
                t->SetBold(true);
                t->SetEffect(Text::Effect::Outline, Color::Hex(b == play ? 0x1b5e14 : 0x123f8a), 4);
            }
    }
    menu->PlayButton = play;
    menu->lastPlayButton = resume;
    // With this button inactive the centred row holds just the play button, which then sits in the
    // middle.
    resume->gameObject().SetActive(false);

    lobby->selectionMenu = menu;
}

// Maps the placement names passed through the hook to the ad system's enum. The match is exact and
// case-sensitive, so "GameStart" is recognised while "gamestart" gives None, as does any other
// unknown name. A new placement needs a line here.
Ads::AdPlacementType Placement(const std::string& placement) {
    if (placement == "GameStart") return Ads::AdPlacementType::GameStart;
    if (placement == "LobbyFreeCoin") return Ads::AdPlacementType::LobbyFreeCoin;
    return Ads::AdPlacementType::None;
}

// The screens of the lobby scene that other parts of the game provide, and the hooks that open them.
void BuildOtherScreens(GameObject* root, LobbyManager* lobby) {
    DailyBonusManager::Create(root);
    FreeCoinMenu::Create(root)->Init();
    SpringWheelManager::Create(root);
    InventorySystem::InventoryScreen* inventory = InventorySystem::InventoryScreen::Create(root);
    Profile::UI::PlayerProfileMenu::Create(root);
    CoinSpawnSystem* fly = CoinSpawnSystem::Create(root);
    RewardCoinAward::SetCoinWidget(lobby->coinUI.Get());
    RewardCoinAward::SetCoinFly(fly);
    // Closing the inventory brings the main menu back.
    inventory->OnBack.Subscribe(lobby, [lobby] { lobby->MainMenuShow(true); });

    // The callback also runs when there is no ad system: it gets false at once, so a caller that
    // continues inside done is not left waiting. Otherwise ownership of the callback moves to the
    // ad system.
    LobbyHooks::ShowInterstitialAd = [](const std::string& placement, std::function<void(bool)> done) {
        if (Ads::AdsSystem* ads = Ads::AdsSystem::Instance)
            ads->ShowInterstitialAd(Placement(placement), 0, std::move(done));
        else
            done(false);
    };
    // None of the hook lambdas captures anything; they go through static functions or look up an
    // Instance when called. The hooks therefore hold no pointers into this scene's objects.
    LobbyHooks::OpenSettings = [] { Common::SettingMenu::Show(false); };
    LobbyHooks::OpenFreeCoins = [] { FreeCoinMenu::Show(); };
    LobbyHooks::OpenDailyBonus = [] { DailyBonusManager::Show(); };
    LobbyHooks::OpenSpinWheel = [] { SpringWheelManager::Open(); };
    LobbyHooks::OpenInventory = [] {
        // The main menu is hidden only once the inventory is known to exist, because the OnBack
        // subscription above is what brings it back. Hiding it without a screen to close would
        // leave the player with no menu.
        if (auto* screen = InventorySystem::InventoryScreen::Instance) {
            if (LobbyManager* lobby = LobbyManager::Instance) lobby->MainMenuShow(false);
            screen->Show();
        }
    };
    LobbyHooks::OpenProfile = [] { Profile::UI::PlayerProfileMenu::Open(); };
    LobbyHooks::OpenRateUs = [] {
        if (Common::RateUsMenu* rate = Common::RateUsMenu::Instance) rate->Show();
    };
    LobbyHooks::OpenStoreRating = [] { Common::UrlManager::Open(Common::UrlType::RATE_US); };
    // With no NetworkConnection object the player counts as online. If there is one and it reports
    // no connection, the call also shows a red toast before returning false, so it suits a check
    // made on a player's action and not one repeated in a loop.
    LobbyHooks::IsOnline = [] {
        if (!Common::NetworkConnection::Instance || Common::NetworkConnection::IsAvailable) return true;
        Common::ToastMessage::Show("Internet Not Available ! ", {1, 0, 0, 1}, 2);
        return false;
    };
    // This menu is not created here and may be absent, so it is set up only if present. It is
    // hidden at once, and the submitted star count goes to the lobby.
    if (Common::RateUsMenu* rate = Common::RateUsMenu::Instance) {
        rate->Hide(0);
        rate->OnSubmitButtonClicked.Subscribe(lobby, [lobby](int stars) { lobby->OnRateSubmit(stars); });
    }
}

} // namespace

void BuildLobbyScene(engine::Scene& /*scene*/) {
    Canvas* canvas = CreateCanvas("Lobby", 0);
    GameObject* root = &canvas->gameObject();
    auto* lobby = root->AddComponent<LobbyManager>();

    // A plain colour behind the background picture, stretched like it to fill the canvas.
    Image* base = CreatePanel("Base", root, Color::Hex(0x2a2490), {1080, 1920});
    Rect(base->gameObject())->SetStretch();
    Image* bg = CreateImage("Background", root, "art/background.svg", {1080, 1920});
    Rect(bg->gameObject())->SetStretch();
    bg->raycastTarget = false;

    // Everything but the background fades with the main menu.
    RectTransform* main = CreateRect("MainMenu", root, {1080, 1920});
    main->SetStretch();
    auto* mainGroup = main->gameObject().AddComponent<CanvasGroup>();
    auto* mainMenu = main->gameObject().AddComponent<MainMenu>();
    mainMenu->canvasGroup = mainGroup;
    lobby->mainMenu = mainMenu;
    GameObject* m = &main->gameObject();

    BuildHeader(m, lobby);

    Image* logo = CreateImage("Logo", m, "art/logo.svg", {800, 347});
    // The logo's top is 215 below the screen's top edge. The header starts at 36 and is 160 high,
    // ending at 196, so 19 units separate them.
    Rect(logo->gameObject())->Place({0.5f, 1}, {0.5f, 1}, {0, -215}, {800, 347});
    logo->preserveAspect = true;
    logo->raycastTarget = false;

    RectTransform* plays = CreateRect("Play", m, {1080, 620});
    plays->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -10}, {1080, 620});
    // The three buttons are 180 high and placed 205 apart, at 205, 0 and -205, which leaves 25
    // units between neighbours. They enter the lobby's button list in this order.
    PlayButton(&plays->gameObject(), "Computer", "art/button_primary.svg", "art/icon_computer.svg",
               "VS COMPUTER", PlayerType::COMPUTER, 205, lobby);
    PlayButton(&plays->gameObject(), "PassAndPlay", "art/button_secondary.svg", "art/icon_people.svg",
               "PASS & PLAY", PlayerType::PVP, 0, lobby);
    PlayButton(&plays->gameObject(), "Online", "art/button_red.svg", "art/icon_globe.svg", "PLAY ONLINE",
               PlayerType::ONLINE, -205, lobby);

    RectTransform* rewards = CreateRect("Rewards", m, {1000, 130});
    // The row's lower edge is 215 above the bottom of the screen and the bar below is 180 high, so
    // there is a gap of 35. Changing the bar's height means moving this row as well.
    rewards->Place({0.5f, 0}, {0.5f, 0}, {0, 215}, {1000, 130});
    auto* rewardRow = rewards->gameObject().AddComponent<HorizontalLayoutGroup>();
    rewardRow->spacing = 20;
    rewardRow->childAlignment = TextAnchor::MiddleCenter;
    lobby->dailyBonusButton =
        RewardTile(&rewards->gameObject(), "DailyBonus", "art/icon_calendar.svg", "DAILY BONUS");
    lobby->spinWheelButton = RewardTile(&rewards->gameObject(), "SpinWheel", "art/icon_wheel.svg", "SPIN");
    lobby->freeCoinButton =
        RewardTile(&rewards->gameObject(), "FreeCoins", "art/icon_gift.svg", "FREE COINS");

    // The bottom bar.
    Image* bar = CreatePanel("BottomBar", m, kIndigoDark, {1080, 180});
    Rect(bar->gameObject())->Place({0.5f, 0}, {0.5f, 0}, {0, 0}, {1080, 180});
    // Anchoring to both bottom corners makes the bar follow the screen's width. The size is then
    // relative to the anchors, so a width of 0 means the full parent width, and it has to be set
    // after them to replace the fixed 1080. The edge strip is treated the same way.
    Rect(bar->gameObject())->SetAnchors({0, 0}, {1, 0});
    Rect(bar->gameObject())->SetSizeDelta({0, 180});
    Image* edge = CreatePanel("Edge", &bar->gameObject(), kIndigoEdge, {1080, 8});
    Rect(edge->gameObject())->Place({0.5f, 1}, {0.5f, 1}, {0, 0}, {1080, 8});
    Rect(edge->gameObject())->SetAnchors({0, 1}, {1, 1});
    Rect(edge->gameObject())->SetSizeDelta({0, 8});
    // Four buttons of 250 with three gaps of 10 need 1030 of the 1040 available, so a fifth would
    // not fit at this size.
    GameObject* barRow = Row(&bar->gameObject(), "Buttons", {1040, 160}, 10);
    auto* section = bar->gameObject().AddComponent<BottomSection>();
    BottomButton* shop = BarButton(barRow, "Shop", "art/icon_shop.svg", "SHOP", BottomButtonType::INVENTORY);
    BottomButton* home = BarButton(barRow, "Home", "art/icon_home.svg", "HOME", BottomButtonType::HOME);
    BottomButton* profile =
        BarButton(barRow, "Me", "art/icon_profile.svg", "PROFILE", BottomButtonType::NONE);
    BottomButton* rate =
        BarButton(barRow, "Rate", "art/icon_star_rate.svg", "RATE US", BottomButtonType::NONE);
    // Profile and rate both have the type NONE, so the type cannot tell them apart. They are
    // reached by pointer instead: rate and shop through the lobby fields set below, profile and
    // home through the click listeners added here.
    section->buttons = {shop, home, profile, rate};
    lobby->bottomSection = section;
    lobby->inventoryButton = shop->button;
    lobby->rateUsButton = rate->button;
    // The profile entry of the bar works like the header.
    if (Button* b = profile->button.Get())
        b->onClick.AddListener([lobby] { lobby->OnProfileButtonClicked(); });
    if (Button* b = home->button.Get()) b->onClick.AddListener([lobby] { lobby->MainMenuShow(true); });

    // The popup is a child of the root and not of the main menu object, so fading the main menu's
    // canvas group leaves it untouched.
    BuildSelectionMenu(root, lobby);
    BuildOtherScreens(root, lobby);
}

} // namespace Kelvane::Lobby
