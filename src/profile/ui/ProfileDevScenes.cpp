/*
 * Builds a small lobby around the profile and inventory screens so that each can be opened on its
 * own. Registering a scene stores a callback that runs Build with the screen to open. Build makes
 * the player data objects if there are none, then the canvas, its buttons and both screens, and
 * last the DevLobby component. From then on DevLobby waits in Update until the player data is
 * ready, opens the chosen screen and refreshes the header on the roster's events.
 */
#include "profile/ui/ProfileDevScenes.h"

#include "economy/AssetsManager.h"
#include "economy/InventoryManager.h"
#include "economy/ui/InventoryScreen.h"
#include "economy/ui/ShopStyle.h"
#include "lobby/PlayerDataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "profile/JsonDataContext.h"
#include "profile/PlayerLogin.h"
#include "profile/PlayerRepository.h"
#include "profile/ui/PlayerProfile.h"
#include "profile/ui/PlayerProfileMenu.h"

namespace Profile::UI {

namespace {

namespace ui = engine::ui;
using Kelvane::PlayerDataManager;
using Kelvane::PlayerProfile::PlayerLogin;
using Kelvane::PlayerProfile::PlayerRepository;

// Waits for the login, then loads the inventory as the lobby does and opens the screen asked for.
class DevLobby : public engine::Component {
public:
    // Empty when Build found player data already in place; Update then waits only for the roster.
    engine::Ref<PlayerLogin> login;
    engine::Ref<PlayerProfile> header;
    bool openProfile = false, openInventory = false;

protected:
    void Update() override {
        if (done_) return;
        PlayerLogin* l = login.Get();
        PlayerDataManager* roster = PlayerDataManager::Instance;
        // Tried again each frame until the roster exists and the login, if there is one, has
        // finished.
        if ((l && !l->LoggedIn()) || !roster) return;
        // Set before the work below, so that this block runs once however many frames follow.
        done_ = true;
        roster->LoadInventory();
        // The subscriptions come after this, so the header's first fill is asked for directly.
        Refresh();
        // The handlers hold a Ref and look it up on each event, so they do nothing once this
        // component is gone.
        engine::Ref<DevLobby> self(this);
        roster->OnProfileUpdate.Subscribe(this, [self] {
            if (DevLobby* me = self.Get()) me->Refresh();
        });
        roster->OnCurrencyUpdate.Subscribe(this, [self](const Kelvane::CurrencyData&) {
            if (DevLobby* me = self.Get()) me->Refresh();
        });
        if (openProfile) PlayerProfileMenu::Open();
        if (openInventory)
            if (auto* shop = InventorySystem::InventoryScreen::Instance) shop->Show();
    }
    void OnDestroy() override {
        // The roster may have been destroyed first; otherwise both handlers are dropped by the
        // owner they were subscribed with.
        if (PlayerDataManager* roster = PlayerDataManager::Instance) {
            roster->OnProfileUpdate.Unsubscribe(this);
            roster->OnCurrencyUpdate.Unsubscribe(this);
        }
    }

private:
    void Refresh() {
        PlayerDataManager* roster = PlayerDataManager::Instance;
        if (PlayerProfile* h = header.Get(); h && roster) h->Setup(roster->GetProfileViewInfo(""));
    }
    bool done_ = false;
};

void Build(bool openProfile, bool openInventory) {
    using namespace InventorySystem::ShopStyle;
    PlayerLogin* login = nullptr;
    // An existing repository stands for the whole set: none of the data components is then added,
    // and login stays null.
    if (!PlayerRepository::Instance) {
        engine::GameObject* data = engine::GameObject::Create("PlayerData");
        auto* manager = data->AddComponent<Persistence::Data::ContextManager>();
        auto* context = data->AddComponent<Persistence::Data::JsonDataContext>();
        // The manager gets its data context before the repository is added.
        manager->dataContext = context;
        data->AddComponent<PlayerRepository>();
        data->AddComponent<InventorySystem::InventoryManager>();
        data->AddComponent<Kelvane::AssetsManager>();
        data->AddComponent<PlayerDataManager>();
        login = data->AddComponent<PlayerLogin>();
    }

    ui::Canvas* canvas = ui::CreateCanvas("DevLobby", 0);
    engine::GameObject* c = &canvas->gameObject();
    ui::Image* bg = ui::CreateImage("Background", c, "art/background.svg", {1080, 1920});
    ui::RectTransform::Of(bg->gameObject())->SetStretch();
    ui::RectTransform* top = ui::CreateRect("Top", c, {1080, 300});
    top->Place({0.5f, 1}, {0.5f, 1}, {0, -40}, {1080, 300});
    PlayerProfile* header = PlayerProfile::Create(&top->gameObject(), {0, 0}, 1000);
    header->OnButtonClicked.Subscribe(header, [] { PlayerProfileMenu::Open(); });
    Picture(c, "Logo", "art/logo.svg", {840, 364}, {0, 260});
    ui::Button* profile = ui::CreateButton("ProfileButton", c, "art/button_secondary.svg", "Profile",
                                           {480, 144}, {0, -160}, 52);
    profile->onClick.AddListener([] { PlayerProfileMenu::Open(); });
    ui::Button* shop = ui::CreateButton("InventoryButton", c, "art/button_primary.svg", "Inventory",
                                        {480, 144}, {0, -360}, 52);
    shop->onClick.AddListener([] {
        if (auto* screen = InventorySystem::InventoryScreen::Instance) screen->Show();
    });

    // Both screens are created before DevLobby's first Update can ask to open them.
    PlayerProfileMenu::Create(nullptr);
    InventorySystem::InventoryScreen::Create(nullptr);

    auto* lobby = c->AddComponent<DevLobby>();
    lobby->login = login;
    lobby->header = header;
    lobby->openProfile = openProfile;
    lobby->openInventory = openInventory;
}

} // namespace

void RegisterProfileDevScenes() {
    engine::SceneManager::Register(kProfileDevScene, [](engine::Scene&) { Build(true, false); });
    engine::SceneManager::Register(kInventoryDevScene, [](engine::Scene&) { Build(false, true); });
}

} // namespace Profile::UI
