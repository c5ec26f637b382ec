/*
 * Turns registered sound recipes into playable clips. SetRecipes fills one process-wide store
 * behind a mutex; Build reads it, finishes the effects on the calling thread and starts the music
 * on another. The music comes back through a future that Music collects on first request. Recipes
 * must be registered before Build, and a later change is heard only after another Build.
 */
#include "platform/audio/SoundBank.h"

#include "platform/audio/Synth.h"

#include <chrono>
#include <mutex>

namespace engine::audio {

using namespace synth;

namespace {

struct Recipes {
    std::mutex mutex;
    std::vector<SoundBank::EffectRecipe> effects;
    SoundBank::MusicRecipe music;
};

Recipes& Registered() {
    static Recipes r;
    return r;
}

} // namespace

void SoundBank::SetRecipes(std::vector<EffectRecipe> effects, MusicRecipe music) {
    Recipes& r = Registered();
    std::lock_guard lock(r.mutex);
    r.effects = std::move(effects);
    r.music = std::move(music);
}

std::vector<std::string> SoundBank::EffectNames() {
    Recipes& r = Registered();
    std::lock_guard lock(r.mutex);
    std::vector<std::string> out;
    for (const EffectRecipe& e : r.effects)
        out.push_back(e.name);
    return out;
}

// Copies the recipe out under the lock and runs it after the lock is released, so a slow recipe
// holds up no other caller. When two effects share a name, the last one registered is used.
std::vector<float> SoundBank::Synthesize(std::string_view name) {
    std::function<std::vector<float>()> make;
    float peak = 0;
    {
        Recipes& r = Registered();
        std::lock_guard lock(r.mutex);
        for (const EffectRecipe& e : r.effects)
            if (e.name == name) {
                make = e.make;
                peak = e.peak;
            }
    }
    if (!make) return {};
    return FinishEffect(make(), peak);
}

void SoundBank::SynthesizeMusic(std::vector<float>& left, std::vector<float>& right) {
    MusicRecipe music;
    {
        Recipes& r = Registered();
        std::lock_guard lock(r.mutex);
        music = r.music;
    }
    left.clear();
    right.clear();
    if (music) music(left, right);
    // Channels of unequal length cannot form one stereo loop, so both are dropped and Build ends
    // up with no music clip.
    if (left.size() != right.size()) {
        left.clear();
        right.clear();
    }
}

SoundBank::~SoundBank() {
    if (pendingMusic_.valid()) pendingMusic_.wait();
}

// Waits for an earlier music task before starting over. Clearing the clips invalidates the
// pointers Find and Music gave out before.
void SoundBank::Build() {
    if (pendingMusic_.valid()) pendingMusic_.wait();
    pendingMusic_ = {};
    music_.reset();
    clips_.clear();
    for (const std::string& name : EffectNames()) {
        Buffer samples = Synthesize(name);
        clips_[name] = AudioClip::FromMono(name, samples);
    }
    // Pure computation on its own buffers: nothing is shared with the main thread until it is handed over.
    pendingMusic_ = std::async(std::launch::async, []() -> std::unique_ptr<AudioClip> {
        Buffer left, right;
        SynthesizeMusic(left, right);
        if (left.empty()) return nullptr;
        return AudioClip::FromStereo("music", left, right);
    });
}

bool SoundBank::IsMusicReady() const {
    return music_ || (pendingMusic_.valid() &&
                      pendingMusic_.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
}

const AudioClip* SoundBank::Music() const {
    // get() blocks until the task is done and leaves the future invalid, so later calls skip it
    // and return the kept clip, or null when there was no music.
    if (!music_ && pendingMusic_.valid()) music_ = pendingMusic_.get();
    return music_.get();
}

const AudioClip* SoundBank::Find(std::string_view name) const {
    if (name == "music") return Music();
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second.get();
}

} // namespace engine::audio
