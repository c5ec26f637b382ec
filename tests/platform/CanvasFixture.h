#pragma once
// A headless game with the presentation layer attached and one canvas to build widgets on.
#include "platform/core/GameObject.h"
#include "platform/input/EventSystem.h"
#include "platform/testing/Harness.h"
#include "platform/testing/HarnessPresentation.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"

#include <gtest/gtest.h>

struct CanvasFixture : ::testing::Test {
    engine::harness::Harness h;
    engine::GameObject* root = nullptr;
    void SetUp() override {
        engine::harness::AttachPresentation(h);
        root = &engine::ui::CreateCanvas("Canvas")->gameObject();
    }
    engine::input::EventSystem& es() { return *engine::input::EventSystem::Instance; }
};
