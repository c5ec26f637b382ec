/*
 * Builds the shell's popups, toast and advert screen in code and connects each one to the
 * component that runs it. The helpers at the top make the shared pieces, such as canvas, backdrop,
 * card, header, buttons and switches, and the Build functions assemble them. Each Build function
 * follows the same order: create a holder and switch it off, create the children, add the
 * controlling component, assign its references, then switch the holder on. The controlling
 * component sits on the holder, above the canvas, so the canvas can be turned off without turning
 * off its controller.
 */
#include "shell/ShellScreens.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "shell/ButtonEffect.h"
#include "shell/ConfirmationMenu.h"
#include "shell/ConfirmationMessagePanel.h"
#include "shell/GameplaySettingHelper.h"
#include "shell/RateStart.h"
#include "shell/RateUsMenu.h"
#include "shell/SettingMenu.h"
#include "shell/ToastMessage.h"
#include "shell/ToggleBackground.h"
#include "shell/ToggleButton.h"

#include <string>

namespace Kelvane::Common {

using namespace engine;
using namespace engine::ui;

namespace {

// Sorting orders: popups over every screen, adverts over popups, and the toast over everything:
// a message raised while an advert is up (the lobby's play buttons ask for one) must not run out
// unseen behind it. The toast takes no taps, so the advert's close button stays usable.
constexpr int kPopupOrder = 100;
// Above the settings at 100 and the rating popup at 105, so a question asked while either is open
// appears in front of it.
constexpr int kConfirmOrder = 110;
constexpr int kRateOrder = 105;
constexpr int kAdvertOrder = 200;
constexpr int kToastOrder = 210;

// Card colours: kInk for main text, kMuted for secondary text, kCard for the surface, kRim for its
// outline and kRow for the strips that hold settings.
const Color kInk = Color::Hex(0x2b2770);
const Color kMuted = Color::Hex(0x6b70a0);
const Color kCard = Color::Hex(0xf7f8ff);
const Color kRim = Color::Hex(0xc7cbf4);
const Color kRow = Color::Hex(0xe9ecfc);
const Color kIndigo = Color::Hex(0x5447d6);

// A screen canvas with a group over all of it; starts transparent and untouchable.
CanvasGroup* PopupCanvas(const std::string& name, GameObject* parent, int order) {
    Canvas* canvas = CreateCanvas(name, order, parent);
    CanvasGroup* g = canvas->gameObject().AddComponent<CanvasGroup>();
    // Fully transparent is not enough on its own: the two flags below also keep an unseen popup
    // from taking taps meant for the screen behind it.
    g->alpha = 0;
    g->interactable = false;
    g->blocksRaycasts = false;
    return g;
}

// The dimmed backdrop over the whole screen; it takes taps so nothing behind is pressed.
Image* Backdrop(GameObject* parent) {
    Image* bg = CreatePanel("Background", parent, {0.03f, 0.02f, 0.12f, 0.8f}, {1080, 1920});
    // The size given above is only a starting value; stretching makes the backdrop follow its
    // canvas on screens of other proportions.
    RectTransform::Of(bg->gameObject())->SetStretch();
    return bg;
}

// The light card with its rim and soft shadow.
GameObject* Card(GameObject* parent, const std::string& name, Vec2 size, Vec2 at = {}) {
    RectTransform* holder = CreateRect(name, parent, size, at);
    GameObject* g = &holder->gameObject();
    Image* shadow = CreatePanel("Shadow", g, {0.02f, 0.01f, 0.2f, 0.45f}, size, {0, -14}, 48);
    shadow->raycastTarget = false;
    // The opposite offsets of -14 and 14 shift the shadow without changing its height. Stretching
    // ties it to the holder, so it keeps fitting when SettingMenu::Show changes the panel's
    // height.
    RectTransform::Of(shadow->gameObject())->SetStretch(0, -14, 0, 14);
    Image* card = CreatePanel("Card", g, kCard, size, {}, 48);
    // The visible card fills the holder for the same reason: callers resize the returned holder,
    // never this image.
    RectTransform::Of(card->gameObject())->SetStretch();
    card->outlineWidth = 6;
    card->outlineColor = kRim;
    return g;
}

// The coloured title band across the top of a card.
void Header(GameObject* card, Vec2 cardSize, const std::string& title) {
    // The band's height is a fifth of the card's width, so a card 900 wide gets a band 180 high.
    Image* band = CreateImage("Header", card, "art/popup_header.svg", {cardSize.x, cardSize.x * 0.2f});
    RectTransform::Of(band->gameObject())
        ->Place({0.5f, 1}, {0.5f, 1}, {0, 0}, {cardSize.x, cardSize.x * 0.2f});
    band->raycastTarget = false;
    // The title is 220 narrower than the card, 680 on a card of 900, which keeps long text away
    // from the corners.
    Text* t = CreateText("Title", &band->gameObject(), title, 64, Color::White(), {cardSize.x - 220, 120});
    t->SetBold(true);
    t->SetEffect(Text::Effect::Shadow, {0, 0, 0, 0.35f}, 4);
    // BuildConfirmationMenu looks this text up by the path Header/Title, so renaming the band or
    // the text means changing that lookup too.
    t->gameObject().SetName("Title");
}

Button* CloseButton(GameObject* card, Vec2 cardSize) {
    (void)cardSize;
    Button* b = CreateButton("CloseButton", card, "art/round_close.svg", "", {112, 112});
    // Anchored to the card's top right corner with the pivot in the button's own centre, so it
    // stays in the corner at either panel height. The centre is 70 in from both edges, and the
    // 112-wide button therefore covers the span from 14 to 126.
    RectTransform::Of(b->gameObject())->Place({1, 1}, {0.5f, 0.5f}, {-70, -70}, {112, 112});
    b->gameObject().AddComponent<ButtonEffect>();
    return b;
}

Button* WideButton(GameObject* parent, const std::string& name, Sprite art, const std::string& label,
                   Vec2 at) {
    Button* b = CreateButton(name, parent, std::move(art), label, {340, 120}, at, 48);
    b->gameObject().AddComponent<ButtonEffect>();
    return b;
}

// A switch of the settings popup: two faces that cross-fade and a knob that slides between them.
ToggleButton* Switch(GameObject* parent, const std::string& name, SettingType type, Vec2 at) {
    const Vec2 size{240, 126};
    RectTransform* root = CreateRect(name, parent, size, at);
    GameObject* g = &root->gameObject();
    Image* hit = g->AddComponent<Image>();
    // This clear image is the switch's tap surface. Both faces and the knob have raycasts turned
    // off, so a tap anywhere on the switch reaches the one button on the root.
    hit->SetColor(Color::Clear());
    Button* button = g->AddComponent<Button>();
    button->pressedScale = 0.96f;

    // Each face has its own CanvasGroup, so the two can fade independently while lying exactly on
    // top of each other.
    auto face = [&](const char* faceName, Sprite art, bool isOn) {
        Image* img = CreateImage(faceName, g, std::move(art), size);
        img->raycastTarget = false;
        CanvasGroup* group = img->gameObject().AddComponent<CanvasGroup>();
        group->blocksRaycasts = false;
        ToggleBackground* bg = img->gameObject().AddComponent<ToggleBackground>();
        bg->IsOnToggle = isOn;
        bg->canvasGroup = group;
        return bg;
    };
    ToggleBackground* off = face("OffFace", "art/toggle_off.svg", false);
    ToggleBackground* on = face("OnFace", "art/toggle_on.svg", true);
    // Created after both faces, so it is drawn over them. It starts at kKnobTravel, to the right
    // of the centre.
    Image* knob =
        CreateImage("Knob", g, "art/toggle_knob.svg", {120, 120}, {ToggleBackground::kKnobTravel, 0});
    knob->raycastTarget = false;
    // Only the on face is given the knob; one owner keeps the two faces from both moving it.
    on->toggleTransform = &knob->gameObject();

    ToggleButton* t = g->AddComponent<ToggleButton>();
    t->settingType = type;
    t->button = button;
    t->onToggleBackground = on;
    t->offToggleBackground = off;
    return t;
}

// One row of the settings card: an icon, a label and the switch at the right.
ToggleButton* SettingRow(GameObject* parent, const std::string& name, Sprite icon, const std::string& label,
                         SettingType type, float y) {
    Image* row = CreatePanel(name, parent, kRow, {780, 150}, {0, y}, 36);
    row->raycastTarget = false;
    GameObject* g = &row->gameObject();
    // Left edge of the label. An icon starts at 28 and is 96 wide, so it ends at 124, and the
    // label at 148 leaves a gap of 24; without an icon the label moves left to 36.
    float textLeft = 36;
    if (!icon.empty()) {
        Image* i = CreateImage("Icon", g, std::move(icon), {96, 96});
        RectTransform::Of(i->gameObject())->Place({0, 0.5f}, {0, 0.5f}, {28, 0}, {96, 96});
        i->raycastTarget = false;
        textLeft = 148;
    }
    Text* t = CreateText("Label", g, label, 46, kInk, {400, 100});
    RectTransform::Of(t->gameObject())->Place({0, 0.5f}, {0, 0.5f}, {textLeft, 0}, {400, 100});
    t->SetAlignment(TextAnchor::MiddleLeft);
    t->SetBold(true);
    // Measured from the row's centre: the switch is 240 wide and reaches from 130 to 370, which is
    // 20 short of the row's right edge at 390.
    return Switch(g, "Switch", type, {250, 0});
}

} // namespace

SettingMenu* BuildSettingMenu(GameObject* parent) {
    GameObject* holder = GameObject::Create("SettingMenu", parent);
    // Kept off until every reference is assigned. SettingMenu::Start skips references that are not
    // set, so starting too early would silently leave the close button and the switches
    // unconnected.
    holder->SetActive(false);
    CanvasGroup* group = PopupCanvas("SettingCanvas", holder, kPopupOrder);
    GameObject* canvas = &group->gameObject();
    Image* bg = Backdrop(canvas);

    // Tall enough for the match group; the device switches sit at the top.
    const Vec2 size{900, 1560};
    GameObject* card = Card(canvas, "Panel", size, {0, 0});
    Header(card, size, "SETTINGS");
    Button* close = CloseButton(card, size);

    // Everything hangs from the top edge, so the card can be short in the lobby and tall in a match.
    RectTransform* device = CreateRect("DeviceButtons", card, {780, 500});
    // The group starts 230 below the card's top, 50 under the 180-high header, and ends at 730.
    // That fits inside the lobby height of 880 and leaves room for the version line at the bottom.
    device->Place({0.5f, 1}, {0.5f, 1}, {0, -230}, {780, 500});
    GameObject* dg = &device->gameObject();
    std::vector<Ref<ToggleButton>> toggles;
    // Rows are 150 high and 175 apart, which leaves gaps of 25 and exactly fills the group's 500:
    // the top row reaches 175 + 75 = 250 above the centre.
    toggles.push_back(SettingRow(dg, "SoundRow", "art/icon_sound_on.svg", "Sound", SettingType::SOUND, 175));
    toggles.push_back(SettingRow(dg, "MusicRow", "art/icon_music.svg", "Music", SettingType::MUSIC, 0));
    toggles.push_back(
        SettingRow(dg, "VibrationRow", "art/icon_vibrate.svg", "Vibration", SettingType::VIBRATION, -175));

    RectTransform* lobbyGroup = CreateRect("LobbyButtons", card, {780, 10});
    lobbyGroup->Place({0.5f, 1}, {0.5f, 1}, {0, -740}, {780, 10});
    RectTransform* play = CreateRect("GameplayButtons", card, {780, 700});
    // Starts just under the device group and ends at 760 + 700 = 1460, so it fits only in the tall
    // panel. SettingMenu::Show turns this group off when it picks the lobby height.
    play->Place({0.5f, 1}, {0.5f, 1}, {0, -760}, {780, 700});
    GameObject* pg = &play->gameObject();
    Text* heading = CreateText("Heading", pg, "MATCH", 40, kMuted, {780, 60}, {0, 330});
    heading->SetBold(true);
    // The match switches carry NONE and stay out of the toggles list, so SettingMenu neither sets
    // them nor sends their changes to SettingManager. They are given to GameplaySettingHelper
    // further down.
    ToggleButton* shake = SettingRow(pg, "ShakeRow", "", "Shake to roll", SettingType::NONE, 225);
    ToggleButton* instant = SettingRow(pg, "InstantRow", "", "Instant roll", SettingType::NONE, 60);
    ToggleButton* hints = SettingRow(pg, "HintRow", "", "Move hints", SettingType::NONE, -105);
    Image* speedRow = CreatePanel("SpeedRow", pg, kRow, {780, 150}, {0, -270}, 36);
    speedRow->raycastTarget = false;
    Text* speedLabel =
        CreateText("Label", &speedRow->gameObject(), "Pawn speed", 46, kInk, {300, 100}, {-200, 0});
    speedLabel->SetAlignment(TextAnchor::MiddleLeft);
    speedLabel->SetBold(true);
    Slider* slider = CreateSlider("SpeedSlider", &speedRow->gameObject(), "art/slider_track.svg",
                                  "art/slider_fill.svg", "art/slider_knob.svg", {360, 80}, {190, 0});
    // The starting value of 1 is the middle of this range, so the knob begins at the centre of the
    // track.
    slider->SetRange(0.5f, 1.5f);
    slider->SetValueWithoutNotify(1);

    // Only a placeholder; SettingMenuUpdate puts the application's version here. It hangs from the
    // bottom edge, so it moves with the card's height.
    Text* version = CreateText("Version", card, "v", 34, kMuted, {600, 50});
    RectTransform::Of(version->gameObject())->Place({0.5f, 0}, {0.5f, 0}, {0, 30}, {600, 50});

    SettingMenu* menu = holder->AddComponent<SettingMenu>();
    menu->canvasGroup = group;
    menu->backgroundImage = bg;
    menu->popupPanel = card;
    menu->ignoreTimeScale = true;
    menu->closeButton = close;
    menu->canvas = Canvas::Of(*canvas);
    menu->versionText = version;
    menu->toggleButtons = toggles;
    menu->lobbyButtonHolder = &lobbyGroup->gameObject();
    menu->gameplayButtonHolder = pg;
    // Short enough to end below the device switches; the match height is the full card size used
    // for the layout above.
    menu->lobbyHeight = 880;
    menu->gameplayHeight = size.y;

    GameplaySettingHelper* helper = holder->AddComponent<GameplaySettingHelper>();
    helper->shakeToRollToggleButton = shake;
    helper->instantRollToggleButton = instant;
    helper->hintActiveToggleButton = hints;
    helper->speedSlider = slider;
    // Both components have their references by now. SettingMenu::Start then hides the popup and
    // turns its canvas off until Show.
    holder->SetActive(true);
    return menu;
}

ConfirmationMenu* BuildConfirmationMenu(GameObject* parent) {
    GameObject* holder = GameObject::Create("ConfirmationMenu", parent);
    // Off while it is being built, so neither the panel nor the menu runs with half of its
    // references missing.
    holder->SetActive(false);
    CanvasGroup* group = PopupCanvas("ConfirmationCanvas", holder, kConfirmOrder);
    GameObject* canvas = &group->gameObject();
    Image* bg = Backdrop(canvas);

    RectTransform* panelRect = CreateRect("MessagePanel", canvas, {1080, 1920});
    panelRect->SetStretch();
    GameObject* panelObject = &panelRect->gameObject();
    // A second group inside the canvas's own: this one covers the message panel alone, while the
    // outer one also covers the backdrop.
    CanvasGroup* panelGroup = panelObject->AddComponent<CanvasGroup>();
    const Vec2 size{900, 720};
    GameObject* card = Card(panelObject, "Popup", size);
    Header(card, size, "");
    // Header returns nothing, so its text is fetched by path. This has to come after the Header
    // call and depends on the names given there.
    Text* title = card->FindChild("Header/Title")->GetComponent<Text>();
    Text* message = CreateText("Message", card, "", 48, kInk, {780, 300}, {0, 20});
    message->SetWrap(true);
    // The two buttons mirror each other around the card's centre: at 340 wide and 190 off centre,
    // each starts 20 from the middle, leaving 40 between them.
    Button* yes = WideButton(card, "SuccessButton", "art/button_primary.svg", "YES", {-190, -230});
    Button* no = WideButton(card, "CancelButton", "art/button_red.svg", "NO", {190, -230});

    ConfirmationMessagePanel* panel = panelObject->AddComponent<ConfirmationMessagePanel>();
    panel->canvasGroup = panelGroup;
    panel->messagePopupPanel = card;
    panel->titleText = title;
    panel->messageText = message;
    panel->successButton = yes;
    panel->cancelButton = no;
    // The captions are needed as separate texts so the panel can reword the buttons. The lookup
    // relies on the button's text object being named Label.
    panel->successButtonText = yes->gameObject().FindChild("Label")->GetComponent<Text>();
    panel->cancelButtonText = no->gameObject().FindChild("Label")->GetComponent<Text>();

    ConfirmationMenu* menu = holder->AddComponent<ConfirmationMenu>();
    menu->canvasGroup = group;
    menu->backgroundImage = bg;
    menu->messagePanel = panel;
    holder->SetActive(true);
    return menu;
}

ToastMessage* BuildToast(GameObject* parent) {
    GameObject* holderObject = GameObject::Create("ToastMessage", parent);
    // Stays off until the toast has its group, strip and text.
    holderObject->SetActive(false);
    Canvas* canvas = CreateCanvas("ToastCanvas", kToastOrder, holderObject);
    CanvasGroup* group = canvas->gameObject().AddComponent<CanvasGroup>();
    // The strip that slides: its pivot moves between hidden (below the top edge's line) and shown.
    RectTransform* strip = CreateRect("Holder", &canvas->gameObject(), {940, 150});
    // The strip hangs from a line at 82 percent of the canvas height. Sliding changes its pivot,
    // so this anchor stays fixed.
    strip->SetAnchor({0.5f, 0.82f});
    Image* pill = CreatePanel("Pill", &strip->gameObject(), {0.1f, 0.08f, 0.28f, 0.92f}, {940, 150}, {}, 75);
    pill->raycastTarget = false;
    RectTransform::Of(pill->gameObject())->SetStretch();
    pill->outlineWidth = 4;
    pill->outlineColor = {1, 1, 1, 0.25f};
    Text* text = CreateText("Message", &strip->gameObject(), "", 46, ToastMessage::kYellow, {880, 130});
    text->SetBold(true);
    text->SetWrap(true);
    // The insets keep wrapped text off the pill's rounded ends, 30 at the sides and 10 above and
    // below.
    RectTransform::Of(text->gameObject())->SetStretch(30, 10, 30, 10);

    ToastMessage* toast = holderObject->AddComponent<ToastMessage>();
    toast->canvasGroup = group;
    toast->holder = strip;
    toast->messageText = text;
    toast->hidePivot = -1.0f; // below its anchor line, faded out
    // The two pivots are 1.5 strip heights apart, so the 150-high strip travels 225 between hidden
    // and shown.
    toast->showPivot = 0.5f;
    holderObject->SetActive(true);
    return toast;
}

RateUsMenu* BuildRateUsMenu(GameObject* parent) {
    GameObject* holder = GameObject::Create("RateUsMenu", parent);
    // Off until the stars and buttons have been handed to the menu.
    holder->SetActive(false);
    CanvasGroup* group = PopupCanvas("RateUsCanvas", holder, kRateOrder);
    GameObject* canvas = &group->gameObject();
    Image* bg = Backdrop(canvas);
    // The panel rides on its pivot: at 0 it stands in the middle of the screen, at 2 well below it.
    RectTransform* ride = CreateRect("PopupPanel", canvas, {900, 820});
    ride->SetAnchor({0.5f, 0.3f});
    // Starts at the low end of the ride. On a canvas 1920 high the anchor is at 576; with pivot 2
    // the panel's top edge is one height lower, at 576 - 820 = -244, which is wholly off the
    // screen. With pivot 0 it covers 576 to 1396.
    ride->SetPivot({0.5f, 2});
    const Vec2 size{900, 820};
    GameObject* card = Card(&ride->gameObject(), "Panel", size);
    Header(card, size, "RATE US");
    Text* ask =
        CreateText("Ask", card, "Enjoying the game? Tell us how we did!", 44, kInk, {780, 120}, {0, 150});
    ask->SetWrap(true);

    std::vector<Ref<RateStart>> stars;
    for (int i = 0; i < 5; ++i) {
        // Centres the five stars on the card: i = 0 gives -320, i = 2 gives 0 and i = 4 gives 320.
        // A step of 160 leaves 20 between stars 140 wide.
        float x = (float(i) - 2) * 160;
        Image* back =
            CreateImage("Star" + std::to_string(i), card, "art/star_empty.svg", {140, 140}, {x, -10});
        GameObject* sg = &back->gameObject();
        Button* b = sg->AddComponent<Button>();
        b->pressedScale = 0.9f;
        // The lit star lies over the empty one as its child. It ignores raycasts, so taps reach
        // the button on the empty star whether the lit one shows or not.
        Image* lit = CreateImage("Lit", sg, "art/star.svg", {140, 140});
        lit->raycastTarget = false;
        Text* name = CreateText("Name", sg, "", 28, kMuted, {160, 50}, {0, -100});
        RateStart* s = sg->AddComponent<RateStart>();
        s->button = b;
        s->background = back;
        s->starImage = lit;
        s->nameText = name;
        // Stars are stored from left to right, the same order in which they are created.
        stars.push_back(s);
    }
    Button* notNow = WideButton(card, "NotNowButton", "art/button_secondary.svg", "NOT NOW", {-190, -290});
    Button* submit = WideButton(card, "SubmitButton", "art/button_primary.svg", "SUBMIT", {190, -290});

    RateUsMenu* menu = holder->AddComponent<RateUsMenu>();
    menu->canvas = Canvas::Of(*canvas);
    menu->canvasGroup = group;
    menu->background = bg;
    menu->popupPanel = ride;
    menu->submitButton = submit;
    menu->notNowButton = notNow;
    menu->starts = stars;
    // Five names, as many as the stars built by the loop above.
    menu->starNames = {"Bad", "Poor", "Okay", "Good", "Great"};
    holder->SetActive(true);
    // Done after the holder is switched on, and only to the canvas: the menu component on the
    // holder stays active and can turn the canvas back on.
    canvas->SetActive(false);
    return menu;
}

Ads::AdvertStandIn* BuildAdvertStandIn(GameObject* parent, Ads::AdBehaviour behaviour) {
    GameObject* holder = GameObject::Create("AdvertNetwork", parent);
    // Off until the component has its behaviour and all its parts.
    holder->SetActive(false);
    Canvas* canvas = CreateCanvas("AdvertCanvas", kAdvertOrder, holder);
    GameObject* c = &canvas->gameObject();

    // The full-screen panel.
    RectTransform* panelRect = CreateRect("Panel", c, {1080, 1920});
    panelRect->SetStretch();
    GameObject* panel = &panelRect->gameObject();
    // The group sits on the panel, not the canvas, so fading the full-screen advert leaves the
    // banner, a sibling of the panel, untouched.
    CanvasGroup* group = panel->AddComponent<CanvasGroup>();
    Image* back = CreateImage("Poster", panel, "art/advert_poster.svg", {1080, 1920});
    RectTransform::Of(back->gameObject())->SetStretch();
    Text* tag = CreateText("Tag", panel, "AD", 34, Color::White(), {110, 60});
    RectTransform::Of(tag->gameObject())->Place({0, 1}, {0, 1}, {40, -60}, {110, 60});
    tag->SetBold(true);
    Text* title = CreateText("Title", panel, "", 54, Color::White(), {900, 100});
    RectTransform::Of(title->gameObject())->Place({0.5f, 1}, {0.5f, 1}, {0, -200}, {900, 100});
    title->SetBold(true);
    title->SetEffect(Text::Effect::Shadow, {0, 0, 0, 0.4f}, 4);

    // The countdown ring is made of stacked circles: a faint track, the progress fill, then a
    // smaller disc over the middle. With diameters of 260 and 210, a band 25 wide stays visible
    // around the number.
    Image* ring = CreatePanel("CountRing", panel, {1, 1, 1, 0.18f}, {260, 260}, {0, -420}, 130);
    ring->shape = Image::Shape::Circle;
    Image* fill = CreatePanel("Progress", &ring->gameObject(), Color::Hex(0xffc83a), {260, 260}, {}, 130);
    fill->shape = Image::Shape::Circle;
    fill->type = Image::Type::Filled;
    // The fill sweeps round the circle, so changing its amount draws an arc. The disc created next
    // must come later to cover its centre.
    fill->fillMethod = Image::FillMethod::Radial360;
    Image* hole = CreatePanel("Hole", &ring->gameObject(), Color::Hex(0x2b1f6e), {210, 210}, {}, 105);
    hole->shape = Image::Shape::Circle;
    Text* count = CreateText("Countdown", &ring->gameObject(), "", 96, Color::White(), {260, 200});
    count->SetBold(true);
    Text* status = CreateText("Status", panel, "", 42, {1, 1, 1, 0.9f}, {900, 80}, {0, -640});

    Button* close = CreateButton("CloseButton", panel, "art/round_close.svg", "", {120, 120});
    // Here the pivot is the button's own top right corner, so the 40 is the clear margin to both
    // screen edges.
    RectTransform::Of(close->gameObject())->Place({1, 1}, {1, 1}, {-40, -40}, {120, 120});
    close->gameObject().AddComponent<ButtonEffect>();

    // The banner slot along the bottom edge, kept free by every screen.
    RectTransform* banner = CreateRect("BannerSlot", c, {1080, 150});
    // Anchored and pivoted at the bottom centre, so the slot rests on the lower edge and takes up
    // 150 of the height.
    banner->Place({0.5f, 0}, {0.5f, 0}, {0, 0}, {1080, 150});
    Image* bannerBg = CreatePanel("Strip", &banner->gameObject(), Color::Hex(0x1d1650), {1080, 150});
    RectTransform::Of(bannerBg->gameObject())->SetStretch();
    // The strip lets taps through to whatever lies behind it.
    bannerBg->raycastTarget = false;
    Text* bannerText =
        CreateText("Text", &banner->gameObject(), "Your advert here", 40, {1, 1, 1, 0.7f}, {900, 120});
    bannerText->SetBold(true);

    Ads::AdvertStandIn* ads = holder->AddComponent<Ads::AdvertStandIn>();
    ads->behaviour = behaviour;
    ads->canvasGroup = group;
    ads->titleText = title;
    ads->countdownText = count;
    ads->statusText = status;
    ads->closeButton = close;
    ads->progressBar = fill;
    // The component gets the whole slot object, so switching it takes the strip and its text
    // together.
    ads->bannerSlot = &banner->gameObject();
    holder->SetActive(true);
    return ads;
}

} // namespace Kelvane::Common
