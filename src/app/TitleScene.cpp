/*
 * Registers a builder for the start-up scene, which puts a background sprite behind a canvas
 * holding the logo and the version text. The builder is handed over by name, so Register has to
 * run before that scene is loaded.
 */
#include "app/TitleScene.h"

#include "platform/core/Device.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

#include <fmt/format.h>

namespace Kelvane {

namespace {

void BuildTitle(engine::Scene&) {
    using namespace engine;
    using namespace engine::ui;

    GameObject* background = GameObject::Create("Background");
    auto* sprite = background->AddComponent<SpriteRenderer>();
    sprite->SetSprite("art/background.svg");
    sprite->size = {10.8f, 19.2f};
    // A sorting order this low keeps the picture behind sprites left at higher orders.
    sprite->sortingOrder = -100;

    Canvas* canvas = CreateCanvas("TitleCanvas");
    GameObject* root = &canvas->gameObject();
    Image* logo = CreateImage("Logo", root, "art/logo.svg", {960, 416}, {0, 260});
    // The art keeps its own proportions inside the 960 by 416 box instead of being stretched to
    // it.
    logo->preserveAspect = true;
    logo->raycastTarget = false;
    Text* version = CreateText("Version", root, fmt::format("v{}", Device::ApplicationVersion()), 30,
                               Color{1, 1, 1, 0.7f}, {600, 50}, {0, -880});
    version->SetAlignment(TextAnchor::MiddleCenter);
}

} // namespace

void TitleScene::Register() {
    engine::SceneManager::Register(kName, BuildTitle);
}

} // namespace Kelvane
