// The widget gallery: every widget of the engine's interface kit in one screen, a few animations, and
// every picture of an art folder. Buttons, toggles, the slider, the name field and the scrolling list
// work with the mouse; Escape is the back key.
//
//   gallery [engine options]        e.g. gallery --headless --screenshot gallery.png --after 2
#include "platform/app/Application.h"
#include "platform/app/Frontend.h"
#include "platform/core/AppInfo.h"
#include "platform/core/DataPaths.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fmt/format.h>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

const Color kInk = Color::Hex(0x2b2770);
const Color kIndigo = Color::Hex(0x5447d6);
const Color kMuted = Color::Hex(0x7a80a8);
const Color kCard = Color::Hex(0xf7f8ff);
const Color kTile = Color::Hex(0xe6e9fb);
// The fourth value is the opacity, so the shadow lets about two thirds of what lies under it show
// through.
const Color kShadow = {0.05f, 0.03f, 0.25f, 0.35f};

// Gathers the text settings that nearly every builder needs. The box is placed by its centre, so
// left-aligned text begins half a box width to the left of the given position. The returned
// pointer lets a caller rename the label or hand it to GalleryMotion.
Text* Label(GameObject* parent, std::string text, int size, Color color, Vec2 box, Vec2 at,
            TextAnchor align = TextAnchor::MiddleLeft, bool bold = false) {
    Text* t = CreateText("Label", parent, std::move(text), size, color, box, at);
    t->SetAlignment(align);
    t->SetBold(bold);
    return t;
}

// A card: a soft shadow, the light panel with an indigo rim, and its title at the top left.
GameObject* Card(GameObject* parent, const std::string& name, const std::string& title, Vec2 centre,
                 Vec2 size) {
    // The shadow is a sibling made before the card, so the card is drawn over it and only the
    // strip shifted 10 units down stays visible. It cannot be a child of the card, as children are
    // drawn on top of their parent.
    Image* shadow = CreatePanel(name + "Shadow", parent, kShadow, size, centre + Vec2{0, -10}, 40);
    // Decoration is taken out of the mouse hit test here and in the builders below, so that it
    // does not catch clicks meant for a widget.
    shadow->raycastTarget = false;
    Image* card = CreatePanel(name, parent, kCard, size, centre, 40);
    card->outlineWidth = 5;
    card->outlineColor = Color::Hex(0xc7cbf4);
    card->raycastTarget = false;
    GameObject* g = &card->gameObject();
    // Positions inside a card count from its centre. On a card 1000 wide the accent stands at x =
    // -466, and the title box, 900 wide and centred at 18, begins at -432, just to the right of
    // it.
    Image* accent = CreatePanel("Accent", g, kIndigo, {10, 36}, {-size.x * 0.5f + 34, size.y * 0.5f - 44}, 5);
    accent->raycastTarget = false;
    Text* t =
        Label(g, title, 34, kInk, {size.x - 100, 50}, {18, size.y * 0.5f - 44}, TextAnchor::MiddleLeft, true);
    t->gameObject().SetName("Title");
    return g;
}

// The layout group places whatever is added to the row, centred and with the given spacing.
// Callers therefore give their buttons a size and leave the position empty.
HorizontalLayoutGroup* Row(GameObject* parent, const std::string& name, Vec2 size, Vec2 at, float spacing) {
    RectTransform* r = CreateRect(name, parent, size, at);
    auto* row = r->gameObject().AddComponent<HorizontalLayoutGroup>();
    row->spacing = spacing;
    row->childAlignment = TextAnchor::MiddleCenter;
    return row;
}

// Everything that moves, started once the scene is up.
class GalleryMotion final : public Component {
public:
    // The builders fill these references while the scene is being made, before Start uses them.
    // Each use tests Get() first, so a picture that was not set or no longer exists is skipped.
    Ref<Image> timer, dice, star;
    Ref<Text> seconds, status, speed;
    Ref<RectTransform> coin;
    Ref<CanvasGroup> fading;
    Ref<GameObject> pawnA, pawnB;
    Ref<Image> soundIcon;
    // Length of one turn in seconds. The ring's tween runs this long and Update multiplies the
    // fill by it, so both must use the same constant for the number to match the ring.
    static constexpr float kTurn = 15;

    void SetStatus(const std::string& s) {
        if (Text* t = status.Get()) t->SetText(s);
    }

protected:
    void Start() override {
        if (Image* t = timer.Get()) {
            t->SetFillAmount(1);
            // The linear ease makes the fill proportional to the time left, which Update relies
            // on. Each loop starts again from the full ring.
            tween::FillAmount(*t, 0, kTurn).SetEase(tween::Ease::Linear).SetLoops(-1);
        }
        if (RectTransform* c = coin.Get())
            tween::Scale(c->transform(), 1.18f, 0.6f)
                .SetEase(tween::Ease::InOutSine)
                .SetLoops(-1, tween::LoopType::Yoyo);
        // FastBeyond360 makes this a whole turn; by the shortest way, -360 degrees would be no
        // movement at all. The linear ease and the incremental loop join the turns without a pause
        // or a jerk.
        if (Image* s = star.Get())
            tween::LocalRotate(s->transform(), {0, 0, -360}, 6, tween::RotateMode::FastBeyond360)
                .SetEase(tween::Ease::Linear)
                .SetLoops(-1, tween::LoopType::Incremental);
        if (CanvasGroup* f = fading.Get())
            tween::Fade(*f, 0.15f, 1.1f).SetEase(tween::Ease::InOutSine).SetLoops(-1, tween::LoopType::Yoyo);
        float delay = 0;
        // Both pawns jump to the place they already stand on, so they hop on the spot. The second
        // starts 0.35 seconds later, half of the 0.7 second hop, so one is at its highest as the
        // other lands.
        for (GameObject* p : {pawnA.Get(), pawnB.Get()}) {
            if (!p) continue;
            Vec3 at = p->transform().localPosition();
            tween::LocalJump(p->transform(), at, 0.35f, 1, 0.7f).SetDelay(delay).SetLoops(-1);
            delay += 0.35f;
        }
        StartCoroutine(RollDice());
        input::Input::OnBack.Subscribe(this, [this] { SetStatus("Back pressed"); });
    }

    void Update() override {
        if (Image* t = timer.Get()) {
            float left = t->fillAmount() * kTurn;
            // Rounds up, so the badge shows 1 until the turn is nearly over. The small subtraction
            // absorbs float error: 14.0005 seconds left shows 14, not 15, while a full ring still
            // gives 15.
            if (Text* s = seconds.Get()) s->SetText(fmt::format("{}", int(std::ceil(left - 1e-3f))));
            // Green while there is time, through amber to red at the end.
            float f = t->fillAmount();
            // Each half of the turn is stretched to a blend from 0 to 1. A fill of 0.75 is halfway
            // between amber and green, 0.25 halfway between red and amber, and both formulas give
            // amber at 0.5, so the colour does not jump.
            Color c = f > 0.5f ? Lerp(Color::Hex(0xf6b81e), Color::Hex(0x3ccf4e), (f - 0.5f) * 2)
                               : Lerp(Color::Hex(0xf04a3e), Color::Hex(0xf6b81e), f * 2);
            t->SetColor(c);
        }
    }

private:
    // Runs as a coroutine for as long as the dice picture exists. The picture is fetched again
    // after every wait, because it may have been destroyed while the routine was suspended, and a
    // pointer kept from before would then dangle.
    Routine RollDice() {
        // Matches the dice_5 picture that BuildMotion puts on the dice, so the first roll carries
        // on from the face on screen.
        int face = 5;
        while (true) {
            co_await WaitForSeconds(1.4);
            Image* d = dice.Get();
            if (!d) co_return;
            // The target is one full turn below the current angle, so the dice comes to rest as it
            // began. The spin takes 0.45 seconds and the next roll begins about 1.8 seconds after
            // this one, so the angle read here is not one in mid-spin.
            tween::LocalRotate(d->transform(), {0, 0, d->transform().localEulerAngles().z - 360}, 0.45f,
                               tween::RotateMode::FastBeyond360)
                .SetEase(tween::Ease::OutQuad);
            for (int i = 0; i < 4; ++i) {
                // Moves on by one face on even steps and by two on odd ones. From 5 the faces are
                // 6, 2, 3 and 5: the steps add up to six, so a roll ends on the face it started
                // from.
                face = face % 6 + 1 + (i % 2);
                // Needed for an odd step from face 5, where 5 + 1 + 1 gives 7, which becomes 1.
                if (face > 6) face -= 6;
                d->SetSprite(fmt::format("art/dice_{}.svg", face));
                co_await WaitForSeconds(0.1);
                d = dice.Get();
                if (!d) co_return;
            }
        }
    }
};

// Lists the .svg and .png files as paths relative to the asset folder, the form the other pictures
// here are named in. A folder that cannot be read gives a warning and whatever was collected until
// then, possibly nothing, and BuildArt copes with an empty list.
std::vector<std::string> ArtFiles() {
    std::vector<std::string> files;
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::path(DataPaths::Assets()) / "art";
    // Opening and stepping both report through the error code instead of throwing. The loop ends
    // at the first error, and the test after it covers both cases.
    for (auto it = std::filesystem::directory_iterator(dir, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        std::string ext = it->path().extension().string();
        // Lower case lets a name such as PHOTO.PNG through as well; the file name itself keeps its
        // spelling. The unsigned char parameter matters, as tolower is undefined for negative
        // values.
        std::transform(ext.begin(), ext.end(), ext.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        if (ext == ".svg" || ext == ".png") files.push_back("art/" + it->path().filename().string());
    }
    if (ec) Log::Warn("Gallery: the art folder '{}' could not be listed: {}", dir.string(), ec.message());
    // Directory order is unspecified, so sorting keeps the grid the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

void BuildButtons(GameObject* root, GalleryMotion* motion) {
    GameObject* card = Card(root, "Buttons", "Buttons", {0, 695}, {1000, 240});
    Text* status = Label(card, "Tap anything", 28, kMuted, {420, 50}, {270, 76}, TextAnchor::MiddleRight);
    status->gameObject().SetName("Status");
    motion->status = status;
    // Makes a click handler for one name. The name is held as a string copy, so the handler does
    // not depend on the caller's variables once this function has returned.
    auto report = [motion](std::string what) {
        return [motion, what] { motion->SetStatus("Tapped " + what); };
    };

    GameObject* top = &Row(card, "Main", {940, 90}, {0, 0}, 26)->gameObject();
    const char* looks[][2] = {{"art/button_primary.svg", "PLAY"},
                              {"art/button_secondary.svg", "ONLINE"},
                              {"art/button_red.svg", "QUIT"}};
    for (auto& l : looks)
        CreateButton(l[1], top, l[0], l[1], {280, 84}, {}, 38)->onClick.AddListener(report(l[1]));

    GameObject* bottom = &Row(card, "Small", {940, 84}, {0, -78}, 22)->gameObject();
    const char* rounds[][2] = {{"art/round_back.svg", "Back"},
                               {"art/round_close.svg", "Close"},
                               {"art/round_settings.svg", "Settings"}};
    for (auto& r : rounds)
        CreateButton(r[1], bottom, r[0], "", {76, 76})->onClick.AddListener(report(r[1]));
    // Has no picture of its own, so its look comes from the colour set on its target graphic. The
    // pill below works the same way.
    Button* flat = CreateButton("Flat", bottom, {}, "Flat", {200, 70}, {}, 32);
    flat->targetGraphic()->SetColor(kIndigo);
    flat->onClick.AddListener(report("Flat"));
    Button* pill = CreateButton("Coins", bottom, {}, "", {210, 70});
    pill->targetGraphic()->SetColor(Color::Hex(0x2f2a86));
    // The coin lies on top of the pill; with its hit test off, a click on it reaches the button
    // beneath.
    CreateImage("Coin", &pill->gameObject(), "art/coin.svg", {50, 50}, {-66, 0})->raycastTarget = false;
    Label(&pill->gameObject(), "12.5K", 32, Color::Hex(0xffd95a), {130, 60}, {24, 0},
          TextAnchor::MiddleCenter, true);
    pill->onClick.AddListener(report("Coins"));
    Button* locked = CreateButton("Locked", bottom, "art/button_primary.svg", "Locked", {210, 70}, {}, 30);
    // Shows the disabled look. The handler is attached all the same, so a click that got through
    // would be seen in the status line.
    locked->SetInteractable(false);
    locked->onClick.AddListener(report("Locked"));
}

void BuildControls(GameObject* root, GalleryMotion* motion) {
    GameObject* card = Card(root, "Controls", "Controls", {-215, 370}, {610, 370});
    struct Switch {
        const char* name;
        const char* icon;
        bool on;
        float y;
    } switches[] = {{"Sound", "art/icon_sound_on.svg", true, 80},
                    {"Vibration", "art/icon_vibrate.svg", false, 5}};
    for (const Switch& s : switches) {
        Image* icon = CreateImage(std::string(s.name) + "Icon", card, s.icon, {56, 56}, {-245, s.y});
        icon->raycastTarget = false;
        Label(card, s.name, 32, kInk, {260, 60}, {-70, s.y});
        Toggle* t = CreateToggle(s.name, card, "art/toggle_off.svg", "art/toggle_on.svg",
                                 "art/toggle_knob.svg", {128, 68}, {215, s.y});
        // Sets the starting position without raising onValueChanged, so building the screen does
        // not put a message in the status line.
        t->SetIsOnWithoutNotify(s.on);
        // The name is a plain character pointer, so it is turned into a string first; comparing
        // the pointers would compare addresses instead of text.
        if (std::string(s.name) == "Sound") {
            motion->soundIcon = icon;
            t->onValueChanged.AddListener([motion](bool on) {
                if (Image* i = motion->soundIcon.Get())
                    i->SetSprite(on ? "art/icon_sound_on.svg" : "art/icon_sound_off.svg");
                motion->SetStatus(on ? "Sound on" : "Sound off");
            });
        }
    }
    Text* speed = Label(card, "Speed 1.0x", 30, kInk, {200, 50}, {-185, -70});
    motion->speed = speed;
    Slider* slider = CreateSlider("Speed", card, "art/slider_track.svg", "art/slider_fill.svg",
                                  "art/slider_knob.svg", {330, 60}, {110, -70});
    // The range comes before the value, so that 1 already lies inside it when it is set.
    slider->SetRange(0.5f, 2);
    slider->SetValueWithoutNotify(1);
    slider->onValueChanged.AddListener([motion](float v) {
        // Rounds once to whole tenths and splits that number, so the carry is right: 0.96 becomes
        // 10 tenths and reads 1.0, and 1.26 becomes 13 and reads 1.3.
        long tenths = std::lround(v * 10);
        if (Text* t = motion->speed.Get()) t->SetText(fmt::format("Speed {}.{}x", tenths / 10, tenths % 10));
    });
    TextField* name = CreateTextField("Name", card, "Enter Player Name 1", {550, 90}, {0, -140}, 36);
    name->SetCharacterLimit(10);
    name->onEndEdit.AddListener(
        [motion](const std::string& s) { motion->SetStatus(s.empty() ? "No name" : "Hello, " + s); });
}

// Stacks the turn timer from back to front: disc, ring, avatar, frame, badge. The order of the
// calls is the drawing order, so moving one changes what covers what.
void BuildTimer(GameObject* root, GalleryMotion* motion) {
    GameObject* card = Card(root, "Timer", "Turn timer", {315, 370}, {370, 370});
    Vec2 at{0, -10};
    CreatePanel("Back", card, Color::Hex(0xdfe3fb), {196, 196}, at)->shape = Image::Shape::Circle;
    Image* ring = CreateImage("Ring", card, "art/timer_ring.svg", {200, 200}, at);
    // The fill amount that GalleryMotion animates shows only on a filled image; Radial360 makes it
    // sweep around the circle.
    ring->type = Image::Type::Filled;
    ring->fillMethod = Image::FillMethod::Radial360;
    ring->raycastTarget = false;
    motion->timer = ring;
    CreateImage("Avatar", card, "art/avatar_default.svg", {138, 138}, at)->raycastTarget = false;
    CreateImage("Frame", card, "art/frame_default.svg", {160, 160}, at)->raycastTarget = false;
    Image* badge = CreatePanel("Badge", card, kIndigo, {64, 64}, at + Vec2{70, -70});
    badge->shape = Image::Shape::Circle;
    badge->outlineWidth = 4;
    badge->outlineColor = Color::White();
    // Stands until the first Update, which replaces it with the seconds worked out from the ring.
    Text* secs = Label(&badge->gameObject(), "15", 30, Color::White(), {64, 64}, {0, 0},
                       TextAnchor::MiddleCenter, true);
    motion->seconds = secs;
    Label(card, "Ava", 30, kInk, {300, 44}, {0, -150}, TextAnchor::MiddleCenter, true);
}

void BuildList(GameObject* root) {
    GameObject* card = Card(root, "List", "Scroll view", {-215, 10}, {610, 310});
    ScrollRect* scroll = CreateScrollView("Players", card, {560, 214}, {0, -30}, 10);
    GameObject* content = &scroll->content()->gameObject();
    const char* names[] = {"Ava", "Noah", "Mia", "Leo", "Zoe", "Kai", "Ivy", "Max", "Lea", "Sam"};
    const char* pawns[] = {"art/pawn_red.svg",   "art/pawn_blue.svg",   "art/pawn_yellow.svg",
                           "art/pawn_green.svg", "art/pawn_purple.svg", "art/pawn_pink.svg"};
    // The bound must equal the number of names. Rows are all created at the same empty position
    // and rely on the scroll view's content to stack them.
    for (int i = 0; i < 10; ++i) {
        Image* row = CreatePanel(fmt::format("Row{}", i), content, i % 2 ? Color::Hex(0xeef0fd) : Color::White(),
                                 {560, 64}, {}, 18);
        row->outlineWidth = 2;
        row->outlineColor = Color::Hex(0xd9dcf6);
        GameObject* r = &row->gameObject();
        Label(r, fmt::format("{}", i + 1), 28, kMuted, {50, 60}, {-245, 0}, TextAnchor::MiddleCenter, true);
        // Six pictures serve ten rows, so the seventh row, with i = 6, starts again at the red
        // pawn.
        CreateImage("Pawn", r, pawns[i % 6], {36, 46}, {-195, 0})->raycastTarget = false;
        Label(r, names[i], 30, kInk, {220, 60}, {-55, 0}, TextAnchor::MiddleLeft, true);
        CreateImage("Coin", r, "art/coin.svg", {38, 38}, {130, 0})->raycastTarget = false;
        // Falls by three per row, from 32K for the first to 5K for the last, so the list reads
        // like a ranking.
        Label(r, fmt::format("{}K", (10 - i) * 3 + 2), 28, kInk, {110, 60}, {215, 0}, TextAnchor::MiddleLeft);
    }
}

// Creates the pictures at rest and stores them in GalleryMotion, which starts their movement later
// in Start.
void BuildMotion(GameObject* root, GalleryMotion* motion) {
    GameObject* card = Card(root, "Motion", "Motion", {315, 10}, {370, 310});
    Image* dice = CreateImage("Dice", card, "art/dice_5.svg", {104, 104}, {-95, 20});
    dice->raycastTarget = false;
    motion->dice = dice;
    Image* coin = CreateImage("Coin", card, "art/coin.svg", {92, 92}, {95, 20});
    coin->raycastTarget = false;
    motion->coin = &coin->rectTransform();
    Image* star = CreateImage("Star", card, "art/star.svg", {70, 70}, {-95, -95});
    star->raycastTarget = false;
    motion->star = star;
    // The group sits on the parent, so one animated opacity fades the pill and its label together.
    RectTransform* fade = CreateRect("Fading", card, {150, 56}, {75, -95});
    motion->fading = fade->gameObject().AddComponent<CanvasGroup>();
    Image* pill = CreatePanel("Pill", &fade->gameObject(), kIndigo, {150, 56}, {}, 28);
    pill->raycastTarget = false;
    Label(&pill->gameObject(), "Fade", 30, Color::White(), {150, 56}, {}, TextAnchor::MiddleCenter, true);
}

void BuildArt(GameObject* root) {
    std::vector<std::string> files = ArtFiles();
    GameObject* card =
        Card(root, "Art", fmt::format("Art kit: {} pictures", files.size()), {0, -555}, {1000, 780});
    // The largest tiles that let every picture fit in the card.
    Vec2 area{950, 680};
    // At least one, so that an empty folder still gives one row and a sensible tile size.
    int n = std::max<int>(1, int(files.size()));
    float cell = 100;
    int columns = 1;
    // Tries sizes from 100 downwards in steps of 2 and keeps the first that fits. With 40
    // pictures, 100 gives 8 columns and 5 rows, 548 high, which fits in 680. With 60 it gives 8
    // rows, 884 high, and the search goes on to 86, with 10 columns and 6 rows. If nothing above
    // 36 fits, 36 is used without a test.
    for (; cell > 36; cell -= 2) {
        float gap = std::round(cell * 0.12f);
        // A row has one gap fewer than tiles, so one gap is added to the width before dividing.
        columns = std::max(1, int((area.x + gap) / (cell + gap)));
        // Division rounded up, so a last row that is only partly filled counts as a whole one.
        int rows = (n + columns - 1) / columns;
        if (rows * (cell + gap) - gap <= area.y) break;
    }
    // Must be the same formula as in the search, or the grid would not have the height that was
    // tested.
    float gap = std::round(cell * 0.12f);
    RectTransform* gridRect = CreateRect("Grid", card, area, {0, -30});
    auto* grid = gridRect->gameObject().AddComponent<GridLayoutGroup>();
    grid->cellSize = {cell, cell};
    grid->spacing = {gap, gap};
    grid->childAlignment = TextAnchor::UpperCenter;
    for (const std::string& f : files) {
        std::string name = std::filesystem::path(f).stem().string();
        Image* tile = CreatePanel(name, &gridRect->gameObject(), kTile, {cell, cell}, {}, cell * 0.18f);
        tile->raycastTarget = false;
        // Leaves a margin of 6 units on each side of the tile, and the aspect setting keeps
        // pictures that are not square from being stretched.
        Image* pic = CreateImage("Picture", &tile->gameObject(), f, {cell - 12, cell - 12});
        pic->preserveAspect = true;
        pic->raycastTarget = false;
    }
}

void BuildTopBar(GameObject* root, GalleryMotion* motion) {
    Image* ribbon = CreateImage("Ribbon", root, "art/popup_header.svg", {600, 120}, {0, 880});
    ribbon->raycastTarget = false;
    Text* title = Label(&ribbon->gameObject(), "WIDGET GALLERY", 44, Color::White(), {560, 100}, {0, 6},
                        TextAnchor::MiddleCenter, true);
    title->SetEffect(Text::Effect::Outline, Color::Hex(0x2b2270), 3);
    CreateButton("Back", root, "art/round_back.svg", "", {100, 100}, {-470, 880})
        ->onClick.AddListener([motion] { motion->SetStatus("Tapped Back"); });
    CreateButton("Settings", root, "art/round_settings.svg", "", {100, 100}, {470, 880})
        ->onClick.AddListener([motion] { motion->SetStatus("Tapped Settings"); });
}

// The world behind the canvas: the background picture and two pawns hopping beside the title.
void BuildWorld(GalleryMotion* motion) {
    // Sizes and positions in this function are in world units, far smaller numbers than the canvas
    // units of the other builders. The low sorting order keeps the background behind the pawns.
    GameObject* bg = GameObject::Create("Background");
    auto* s = bg->AddComponent<SpriteRenderer>();
    s->SetSprite("art/background.svg");
    s->size = {10.8f, 19.2f};
    s->sortingOrder = -100;
    const char* pawns[] = {"art/pawn_red.svg", "art/pawn_green.svg"};
    float xs[] = {-3.55f, 3.55f};
    for (int i = 0; i < 2; ++i) {
        GameObject* p = GameObject::Create(i == 0 ? "PawnRed" : "PawnGreen");
        // GalleryMotion reads this position in Start as the landing point of the hop, so it has to
        // be set while the scene is built.
        p->transform().SetPosition({xs[i], 8.75f, 0});
        auto* r = p->AddComponent<SpriteRenderer>();
        r->SetSprite(pawns[i]);
        r->size = {0.62f, 0.8f};
        r->flipX = i == 1;
        (i == 0 ? motion->pawnA : motion->pawnB) = p;
    }
}

// Creates the motion component first, because the builders store their pictures in it and their
// click handlers keep a pointer to it.
void BuildGallery(Scene&) {
    GameObject* holder = GameObject::Create("Gallery");
    auto* motion = holder->AddComponent<GalleryMotion>();
    BuildWorld(motion);
    Canvas* canvas = CreateCanvas("GalleryCanvas");
    GameObject* root = &canvas->gameObject();
    BuildTopBar(root, motion);
    BuildButtons(root, motion);
    BuildControls(root, motion);
    BuildTimer(root, motion);
    BuildList(root);
    BuildMotion(root, motion);
    BuildArt(root);
}

} // namespace

// Sets the application's identity before anything else, then reads the options. A bad option
// prints the reason and the help to the error stream and returns 2; a request for help prints to
// standard output and returns 0. Neither opens the gallery.
int main(int argc, char** argv) {
    AppInfo info;
    info.organisation = "EngineExamples";
    info.name = "Gallery";
    info.command = "gallery";
    info.envPrefix = "GALLERY";
    info.sourceAssets = EXAMPLE_ASSETS;
    info.logFile = "gallery.log";
    AppInfo::Set(info);

    std::vector<std::string> args(argv + 1, argv + argc);
    app::Options options;
    if (auto error = app::Parse(args, options)) {
        std::fprintf(stderr, "gallery: %s\n\n%s", error->c_str(), app::HelpText().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(app::HelpText().c_str(), stdout);
        return 0;
    }
    app::InstallDefaultFrontend();
    // The scene has to be registered before Run, whose callback loads it by this name.
    SceneManager::Register("Gallery", BuildGallery);
    return app::Run(options, [] { SceneManager::LoadScene("Gallery"); });
}
