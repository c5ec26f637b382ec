// The sound manager: the three switches, what each lets through, the music's volume, the pool.
#include "shell/SoundFixture.h"

#include "platform/storage/Preferences.h"
#include "shell/SoundSource.h"

#include "shell/SoundSource.h"
#include <fstream>

using namespace Kelvane::Common;
using engine::Preferences;
using engine::services::HapticPattern;

// NONE is no switch of its own and has no row among the three, so asking for it reads as off.
TEST_F(SoundFixture, AFreshInstallHasSoundAndMusicOnAndVibrationOff) {
    SettingManager* m = MakeManager();
    EXPECT_TRUE(m->IsOn(SettingType::SOUND));
    EXPECT_TRUE(m->IsOn(SettingType::MUSIC));
    EXPECT_FALSE(m->IsOn(SettingType::VIBRATION));
    EXPECT_FALSE(m->IsOn(SettingType::NONE));
    // Stops here on a wrong count, since the next lines index the rows. The key names are what the
    // choices are stored under, so a renamed key would lose what a player had saved.
    ASSERT_EQ(m->settingDatas.size(), 3u);
    EXPECT_EQ(m->settingDatas[0].keyName, "setting_data_sound");
    EXPECT_EQ(m->settingDatas[1].keyName, "setting_data_music");
    EXPECT_EQ(m->settingDatas[2].keyName, "setting_data_vibration");
}

TEST_F(SoundFixture, EffectsFollowTheSoundSwitchAndVibrationItsOwn) {
    SettingManager* m = MakeManager(false);
    struct Case {
        bool sound, vibration;
        bool plays;
        size_t vibrations;
    };
    // The third case tells the two switches apart: with sound off and vibration on the click
    // returns null, yet the handler still receives one pattern.
    for (Case c : {Case{true, false, true, 0}, Case{false, false, false, 0}, Case{false, true, false, 1},
                   Case{true, true, true, 1}}) {
        // The fixture's handler only adds to this list, so without the clear each case would also
        // count the vibrations of the cases before it.
        vibrations.clear();
        SettingManager::UpdateSettingData(SettingType::SOUND, c.sound);
        SettingManager::UpdateSettingData(SettingType::VIBRATION, c.vibration);
        SoundSource* s = m->AudioPlay(AudioType::BUTTON_CLICK);
        EXPECT_EQ(s != nullptr, c.plays) << "sound " << c.sound << " vibration " << c.vibration;
        EXPECT_EQ(vibrations.size(), c.vibrations);
        // AudioPlay hands back a source that is still playing; stopping it lets the next case
        // start without this click.
        if (s) s->Stop();
    }
    // A sound without a pattern never vibrates; an unknown sound plays nothing.
    vibrations.clear();
    // Both switches are still on from the last case, so the empty list below comes from the row's
    // None pattern and not from the switch.
    EXPECT_NE(m->AudioPlay(AudioType::MOVE_PAWN, 0.8f), nullptr);
    EXPECT_TRUE(vibrations.empty());
    // The fixture's table has no COIN row, so this is null even with sound on.
    EXPECT_EQ(m->AudioPlay(AudioType::COIN), nullptr);
}

TEST_F(SoundFixture, MusicSwitchSetsTheVolumeWithoutRestarting) {
    SettingManager::SetPlayBackend({});
    // Has to be stored before the manager is made, because the manager takes its switches from the
    // preferences when it starts. Zero is off.
    Preferences::SetInt("setting_data_music", 0);
    SettingManager* m = MakeManager(true);
    SoundSource* music = m->musicSource();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying()) << "the music plays, silently";
    EXPECT_EQ(music->volume(), 0.0f);

    SettingManager::UpdateSettingData(SettingType::MUSIC, true);
    // The same pointer as before shows that the switch changed the volume of the running source
    // and did not start another one.
    EXPECT_EQ(m->musicSource(), music);
    EXPECT_TRUE(music->isPlaying());
    // 0.4 is the volume of the fixture's BACKGROUND row, so switching on returns to the row's own
    // level and not to full volume.
    EXPECT_FLOAT_EQ(music->volume(), 0.4f);
    // The fallback of -1 tells a key that was never written from a stored 0 or 1.
    EXPECT_EQ(Preferences::GetInt("setting_data_music", -1), 1);

    // Sound off leaves the music alone; pausing holds it at silence and resuming brings it back.
    SettingManager::UpdateSettingData(SettingType::SOUND, false);
    EXPECT_TRUE(music->isPlaying());
    m->PauseAudio();
    EXPECT_TRUE(music->paused());
    m->ResumeAudio();
    EXPECT_FALSE(music->paused());
    EXPECT_FLOAT_EQ(music->volume(), 0.4f);
}

TEST_F(SoundFixture, SwitchesSurviveARestart) {
    MakeManager(false);
    SettingManager::UpdateSettingData(SettingType::SOUND, false);
    SettingManager::UpdateSettingData(SettingType::VIBRATION, true);
    ASSERT_TRUE(Preferences::Save());
    // The first manager must be gone before the next is made, because a second manager gives way
    // to a living one. The step lets the destruction take effect.
    engine::GameObject::Destroy(&manager->gameObject());
    h.Step();
    Preferences::Reload();

    SettingManager* again = MakeManager(false);
    EXPECT_FALSE(again->IsOn(SettingType::SOUND));
    // Music was never switched here, so it keeps its default of on.
    EXPECT_TRUE(again->IsOn(SettingType::MUSIC));
    EXPECT_TRUE(again->IsOn(SettingType::VIBRATION));
}

TEST_F(SoundFixture, TheTwentyFirstSoundIsDroppedUntilASourceIsFree) {
    // Started without music, so that kPoolSize pawn steps in a row each find a source.
    SettingManager* m = MakeManager(false);
    ASSERT_EQ(m->AudioSources.size(), size_t(SettingManager::kPoolSize));
    for (int i = 0; i < SettingManager::kPoolSize; ++i)
        ASSERT_NE(m->AudioPlay(AudioType::MOVE_PAWN), nullptr) << i;
    // A full pool refuses the new sound with null; it does not cut off one that is playing.
    EXPECT_EQ(m->AudioPlay(AudioType::MOVE_PAWN), nullptr);
    h.RunFor(1.1); // the one-second clips have ended
    EXPECT_NE(m->AudioPlay(AudioType::MOVE_PAWN), nullptr);
}

TEST_F(SoundFixture, TheStaticFrontReachesTheManagerWhileItLives) {
    SettingManager* m = MakeManager(false);
    EXPECT_TRUE(SettingManager::HasPlayBackend());
    SettingManager::Play(AudioType::MOVE_PAWN, 1.2f);
    // Row 1 is MOVE_PAWN in the fixture's table. Play returns nothing, so the source is read from
    // the row, where the manager keeps it.
    ASSERT_NE(m->AudioDatas[1].AudioSource, nullptr);
    EXPECT_TRUE(m->AudioDatas[1].AudioSource->isPlaying());
    EXPECT_FLOAT_EQ(m->AudioDatas[1].AudioSource->pitch(), 1.2f);

    // A second manager goes at once and leaves the first in charge.
    engine::GameObject* g = engine::GameObject::Create("Second");
    g->AddComponent<SettingManager>();
    // The step lets the second manager's object be removed; the lookup by name below then finds
    // nothing.
    h.Step();
    EXPECT_EQ(SettingManager::Instance, m);
    EXPECT_EQ(engine::GameObject::Find("Second"), nullptr);

    engine::GameObject::Destroy(&m->gameObject());
    h.Step();
    EXPECT_EQ(SettingManager::Instance, nullptr);
    // With the manager gone its backend is gone too, so a later static Play has nothing to call.
    EXPECT_FALSE(SettingManager::HasPlayBackend());
    SettingManager::Play(AudioType::MOVE_PAWN); // dropped, quietly
}

TEST(SoundTable, RowsBecomeSoundsAndBadRowsAreSkipped) {
    engine::harness::Harness h;
    std::string path = h.DataDir() + "/sounds.json";
    {
        // The stream lives in its own block so that it is closed, and the file fully written,
        // before the table is loaded.
        std::ofstream out(path);
        out << R"([{"audioType": "BUTTON_CLICK", "clip": "click", "volume": 0.5, "haptic": "light"},
                   {"audioType": "BACKGROUND", "clip": "music", "loop": true},
                   {"audioType": "NOT_A_SOUND", "clip": "click"}, {"clip": "click"}, 7,
                   {"audioType": "MOVE_PAWN", "clip": 4}, {"audioType": "MOVE_PAWN", "clip": "step", "volume": "loud"}])";
    }
    engine::audio::SoundBank bank; // not built: clips resolve when played
    auto datas = SettingManager::LoadAudioDatas(path, bank);
    // Seven entries, three kept: the click, the music and the last pawn step. The unknown name,
    // the entry without a type, the bare 7 and the clip that is a number are skipped without
    // stopping the load.
    ASSERT_EQ(datas.size(), 3u);
    EXPECT_FLOAT_EQ(datas[2].Volume, 1.0f) << "a volume that is not a number is the default";
    EXPECT_EQ(datas[0].AudioType, AudioType::BUTTON_CLICK);
    EXPECT_FLOAT_EQ(datas[0].Volume, 0.5f);
    EXPECT_EQ(datas[0].HapticTypes, HapticPattern::Light);
    EXPECT_TRUE(datas[1].IsLoop);
    EXPECT_EQ(datas[1].clipName, "music");
    // A missing file gives an empty table, not an exception.
    EXPECT_TRUE(SettingManager::LoadAudioDatas(h.DataDir() + "/missing.json", bank).empty());
}
