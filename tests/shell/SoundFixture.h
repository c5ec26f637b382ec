/*
 * Builds a sound manager on a headless harness and records vibrations in place of a device. SetUp
 * routes each haptic pattern into a list, and MakeManager fills a three-row sound table before the
 * manager starts. Tests then play sounds through the manager and read the list. The rows only
 * point at the clip, which the fixture owns, so a manager must not play after its fixture is gone.
 */
#pragma once
// A headless game with a sound manager that plays short made-up clips (no synthesis, no device).
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/services/Haptics.h"
#include "platform/testing/Harness.h"
#include "shell/SettingManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

struct SoundFixture : ::testing::Test {
    engine::harness::Harness h;
    std::unique_ptr<engine::audio::AudioClip> blip =
        engine::audio::AudioClip::FromMono("blip", std::vector<float>(44100, 0.1f)); // one second
    std::vector<engine::services::HapticPattern> vibrations;
    Kelvane::Common::SettingManager* manager = nullptr;

    void SetUp() override {
        engine::services::Haptics::SetHandler(
            [this](engine::services::HapticPattern p) { vibrations.push_back(p); });
    }
    // The handler captures this fixture, so it has to be removed before the fixture is destroyed.
    void TearDown() override { engine::services::Haptics::SetHandler({}); }

    // A manager with a click (that vibrates), a pawn step and the music; started.
    Kelvane::Common::SettingManager* MakeManager(bool music = true) {
        using namespace Kelvane::Common;
        engine::GameObject* g = engine::GameObject::Create("SettingManager");
        // Kept inactive while the fields are set; on an active object the manager could start with
        // an empty table and the wrong music setting.
        g->SetActive(false);
        SettingManager* m = g->AddComponent<SettingManager>();
        m->MusicOnAwake = music;
        auto data = [&](AudioType type, bool loop, float volume, engine::services::HapticPattern haptic) {
            AudioData d;
            d.AudioType = type;
            d.AudioClip = blip.get();
            d.IsLoop = loop;
            d.Volume = volume;
            d.HapticTypes = haptic;
            return d;
        };
        // Tests index these rows by position, for example AudioDatas[1] for the pawn step, so keep
        // the order.
        m->AudioDatas = {
            data(AudioType::BUTTON_CLICK, false, 0.7f, engine::services::HapticPattern::Selection),
            data(AudioType::MOVE_PAWN, false, 0.6f, engine::services::HapticPattern::None),
            data(AudioType::BACKGROUND, true, 0.4f, engine::services::HapticPattern::None)};
        g->SetActive(true);
        h.Step();
        manager = m;
        return m;
    }
};
