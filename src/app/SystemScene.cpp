#include "app/SystemScene.h"

#include "app/MatchWiring.h"

#include "economy/AssetsManager.h"
#include "economy/InventoryManager.h"
#include "lobby/PlayerDataManager.h"
#include "lobby/SelectionManager.h"
#include "lobby/ui/LobbyScene.h"
#include "platform/app/StartupMarks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/SceneRenderer.h"
#include "platform/ui/UiFactory.h"
#include "profile/JsonDataContext.h"
#include "profile/PlayerLogin.h"
#include "profile/PlayerRepository.h"
#include "profile/SaveBanner.h"
#include "results/GameplaySaveManager.h"
#include "shell/AdsSystem.h"
#include "shell/CommonManager.h"
#include "shell/LoadingMenu.h"
#include "shell/SceneController.h"
#include "shell/ShellServices.h"

#include <cmath>

namespace Kelvane {

namespace {

using Kelvane::Common::SceneController;

// The desktop stand-ins of the store and the advert service have nothing to wait for: the store
// is ready as soon as it starts, the adverts once the advert service exists.
class StartupServices final : public engine::Component {
protected:
    void Start() override {
        // The first scene in (the lobby, or the board of a --match start) is timed once it is drawn.
        SceneController::onCompleteEvent.Subscribe(
            this, [] { engine::app::StartupMarks::AfterNextFrame("scene-ready"); });
        SceneController::ReportServiceReady(SceneController::kStoreService);
        if (Ads::AdsSystem::Instance)
            SceneController::ReportServiceReady(SceneController::kAdvertService);
        else
            SceneController::ReportServiceFailed(SceneController::kAdvertService,
                                                 "no advert service in the scene");
    }
};

// Above the screens, popups and toasts (up to 120), below the advert panels (200).
constexpr int kSaveStatusSortingOrder = 150;

void BuildSystemScene(engine::Scene&) {
    // The player's data: store, login, inventory, pictures by item and the roster.
    engine::GameObject* data = engine::GameObject::Create("PlayerData");
    auto* manager = data->AddComponent<Persistence::Data::ContextManager>();
    auto* context = data->AddComponent<Persistence::Data::JsonDataContext>();
    manager->dataContext = context;
    data->AddComponent<Kelvane::PlayerProfile::PlayerRepository>();
    data->AddComponent<InventorySystem::InventoryManager>();
    data->AddComponent<Kelvane::AssetsManager>();
    data->AddComponent<Kelvane::PlayerDataManager>();
    data->AddComponent<Kelvane::PlayerProfile::PlayerLogin>();

    engine::GameObject* shell = engine::GameObject::Create("Shell");
    Common::AddShellServices(*shell, SystemScene::shellOptions);

    engine::GameObject* flow = engine::GameObject::Create("SceneFlow");
    flow->AddComponent<SceneController>();
    flow->AddComponent<Kelvane::Lobby::SelectionManager>();
    flow->AddComponent<Kelvane::GamePlay::GameplaySaveManager>();
    flow->AddComponent<StartupServices>();
    Kelvane::Common::LoadingMenu::Create();

    MatchWiring::Connect();

    // "Progress could not be saved: ..." over every screen while saving fails, under the adverts.
    engine::ui::Canvas* status = engine::ui::CreateCanvas("SaveStatus", kSaveStatusSortingOrder);
    Profile::SaveBanner::Create(&status->gameObject());

    // Last: it covers the screen and starts the first load.
    auto* start = engine::GameObject::Create("CommonManager")->AddComponent<Kelvane::Common::CommonManager>();
    if (std::shared_ptr<SelectionData> match = SystemScene::startMatch) {
        Lobby::SelectionManager::SetSelectionData(match);
        start->firstScene = MatchWiring::SceneFor(*match);
    }
}

// Rasterises a picture of an incoming scene into the window's texture cache, at its drawn size.
void PrepareAsset(const std::string& path, float width, float height) {
    engine::render::Renderer* renderer = engine::ui::SceneRenderer::ActiveRenderer();
    if (!renderer || renderer->IsHeadless()) return;
    const float px = renderer->PixelScale(); // pictures are made at their size in the window's pixels
    renderer->Textures().Get(path, int(std::ceil(width * px)), int(std::ceil(height * px)));
}

// Pictures asked for by PrepareAsset that the workers have not finished; -1 when there are no
// workers (each picture is done when PrepareAsset returns).
int PendingAssets() {
    engine::render::Renderer* renderer = engine::ui::SceneRenderer::ActiveRenderer();
    if (!renderer || renderer->IsHeadless() || !renderer->Textures().IsAsync()) return -1;
    return renderer->Textures().Pending();
}

} // namespace

void SystemScene::Register() {
    if (engine::SceneManager::IsRegistered(SceneController::systemSceneName)) return;
    engine::SceneManager::Register(SceneController::systemSceneName, BuildSystemScene);
    engine::SceneManager::Register("Lobby", Kelvane::Lobby::BuildLobbyScene);
    SceneController::PrepareAsset = PrepareAsset;
    SceneController::PendingAssets = PendingAssets;
}

} // namespace Kelvane
