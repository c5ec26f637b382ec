/*
 * Registers two scenes that put the widgets on a board and run them without a match. Each scene
 * function builds its widgets and stores them in a WidgetPreview, whose Start then drives whatever
 * it was given. Callbacks passed to the widgets are empty, so taps play out but change nothing
 * else.
 */
#include "play/widgets/WidgetScenes.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "play/emoji/EmojiHolder.h"
#include "play/emoji/EmojiPin.h"
#include "play/widgets/BoardTimer.h"
#include "play/widgets/DiceSixButton.h"
#include "play/widgets/DiceSixPopupPanel.h"
#include "play/widgets/ProfileSearch.h"
#include "play/widgets/SearchTimer.h"

#include <vector>

namespace Kelvane::GamePlay {

namespace {

namespace ui = engine::ui;
using EmojiSystem::EmojiType;

// Starts everything once the scene is up, and shows the emoji again every few seconds.
class WidgetPreview final : public engine::Component {
public:
    // A scene fills in only the widgets it shows; Start skips pointers left null and empty lists.
    BoardTimer* clock = nullptr;
    DiceSixButton* six = nullptr;
    SearchTimer* search = nullptr;
    ui::Image* board = nullptr;
    std::vector<ProfileSearch*> roulettes;
    std::vector<std::pair<EmojiSystem::EmojiPin*, EmojiType>> pins;
    DiceSixPopupPanel* offer = nullptr;

protected:
    // The scene functions set the fields after AddComponent has returned, so the work is done in
    // Start; in Awake the pointers could still be null.
    void Start() override {
        if (clock) {
            clock->SetActive(true);
            clock->SetTime(125);
        }
        // Arms the button so that it shows its enabled look and a press runs through the advert
        // request; the answer is ignored.
        if (six) six->GetDiceSixNumber([](bool) {});
        if (search) {
            // Setup has to come first, because StartSearching reads the board to tint it.
            search->Setup(board);
            search->StartSearching(true);
        }
        // The strips keep scrolling after the 60 seconds: the empty action does nothing, and
        // StopSearching is not called here.
        for (ProfileSearch* r : roulettes)
            r->StartSearching(60, {});
        // The choice is ignored and Hide is not called, so the popup stays open for inspection
        // whichever button is tapped.
        if (offer) offer->Show([](bool) {});
        ShowPins();
    }
    void ShowPins() {
        for (auto& [pin, type] : pins)
            pin->Show({type});
        // Each call schedules the next one 2.5 seconds later. Without pins, as in the offer scene,
        // no timer is started.
        if (!pins.empty()) Invoke([this] { ShowPins(); }, 2.5f);
    }
};

// Adds the background before the board so that the board lies on top, and returns only the board,
// which is the picture the search darkens.
ui::Image* Board(ui::Canvas* c) {
    ui::Image* bg = ui::CreateImage("Background", &c->gameObject(), "art/background.svg",
                                    {ui::kCanvasWidth, ui::kCanvasHeight});
    bg->rectTransform().SetStretch();
    return ui::CreateImage("Board", &c->gameObject(), "art/boards/board_four.svg", {1040, 1040}, {0, 0});
}

} // namespace

void RegisterWidgetScenes() {
    engine::SceneManager::Register("MatchWidgets", [](engine::Scene&) {
        ui::Canvas* c = ui::CreateCanvas("Board", 0);
        engine::GameObject* root = &c->gameObject();
        auto* preview = engine::GameObject::Create("Preview")->AddComponent<WidgetPreview>();
        preview->board = Board(c);
        preview->clock = BoardTimer::Create(root, {0, 720});
        preview->six = DiceSixButton::Create(root, {400, -720});
        preview->search = SearchTimer::Create(root, {0, -130});
        // Two opponents' avatar windows, searching.
        const std::vector<engine::Sprite> avatars = {"art/avatar_default.svg", "art/icon_profile.svg",
                                                     "art/icon_computer.svg", "art/icon_people.svg",
                                                     "art/icon_globe.svg"};
        // One opponent on each side of the clock. The 140 roulette leaves a margin of 15 all round
        // inside the 170 frame.
        for (float x : {-330.f, 330.f}) {
            ui::Image* frame = ui::CreateImage("Frame", root, "art/frame_default.svg", {170, 170}, {x, 720});
            preview->roulettes.push_back(ProfileSearch::Create(&frame->gameObject(), {140, 140}, avatars));
        }
        // One pawn of each colour wearing the emoji it gets in a match.
        const std::pair<const char*, EmojiType> pawns[] = {{"art/pawn_red.svg", EmojiType::HAPPY},
                                                           {"art/pawn_blue.svg", EmojiType::IDLE},
                                                           {"art/pawn_green.svg", EmojiType::ANGRY},
                                                           {"art/pawn_yellow.svg", EmojiType::SAD},
                                                           {"art/pawn_purple.svg", EmojiType::CRY}};
        // Steps of 200 from -400 put the five pawns at -400, -200, 0, 200 and 400, centred on the
        // board.
        float x = -400;
        for (auto [art, type] : pawns) {
            ui::Image* pawn = ui::CreateImage("Pawn", root, art, {100, 130}, {x, 250});
            // The emoji type is kept beside its pin so that ShowPins can show the same one on
            // every round.
            preview->pins.push_back({EmojiSystem::EmojiPin::Create(&pawn->gameObject(), {0, 50}), type});
            x += 200;
        }
    });
    engine::SceneManager::Register("DiceSixOffer", [](engine::Scene&) {
        ui::Canvas* c = ui::CreateCanvas("Board", 0);
        auto* preview = engine::GameObject::Create("Preview")->AddComponent<WidgetPreview>();
        // Serves only as a backdrop here: Start uses the board for the search, and this scene has
        // none.
        preview->board = Board(c);
        preview->offer = DiceSixPopupPanel::Create(&c->gameObject());
    });
}

} // namespace Kelvane::GamePlay
