/*
 * Builds sounds as interleaved 16-bit stereo and prepares them for the mixer. FromMono and
 * FromStereo convert float samples and hand them to the constructor; AtPitch derives resampled
 * clips, which the original owns. Chunk wraps the samples for playback without copying them, so
 * the sample vector must stay unchanged and alive as long as the chunk does.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

namespace {

// Clamping comes first because a value beyond 1 would not fit in 16 bits. The ends map to -32767
// and 32767.
int16_t ToS16(float v) {
    return int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

} // namespace

AudioClip::AudioClip(std::string name, std::vector<int16_t> interleavedStereo)
    : name_(std::move(name)), samples_(std::move(interleavedStereo)) {
    // An odd count gets one zero, so the last frame has both channels.
    if (samples_.size() % kChannels) samples_.push_back(0);
}

AudioClip::~AudioClip() {
    // Freeing the chunk also stops any channel still playing it.
    if (chunk_) Mix_FreeChunk(chunk_);
}

std::unique_ptr<AudioClip> AudioClip::FromMono(std::string name, const std::vector<float>& mono) {
    std::vector<int16_t> s(mono.size() * 2);
    for (size_t i = 0; i < mono.size(); ++i)
        s[2 * i] = s[2 * i + 1] = ToS16(mono[i]);
    return std::make_unique<AudioClip>(std::move(name), std::move(s));
}

std::unique_ptr<AudioClip> AudioClip::FromStereo(std::string name, const std::vector<float>& left,
                                                 const std::vector<float>& right) {
    // The shorter side is filled with silence up to the longer one's length.
    size_t n = std::max(left.size(), right.size());
    std::vector<int16_t> s(n * 2);
    for (size_t i = 0; i < n; ++i) {
        s[2 * i] = ToS16(i < left.size() ? left[i] : 0.0f);
        s[2 * i + 1] = ToS16(i < right.size() ? right[i] : 0.0f);
    }
    return std::make_unique<AudioClip>(std::move(name), std::move(s));
}

float AudioClip::RoundPitch(float pitch) {
    if (!std::isfinite(pitch)) return 1.0f;
    pitch = std::clamp(pitch, 0.25f, 4.0f);
    return std::round(pitch / 0.05f) * 0.05f;
}

const AudioClip& AudioClip::AtPitch(float pitch) const {
    // The whole-number step is the cache key, avoiding float comparison: pitch 1.52 rounds to step
    // 30, ratio 1.5. Step 20 is pitch 1.
    int step = int(std::lround(RoundPitch(pitch) / 0.05f));
    if (step == 20) return *this;
    auto it = pitched_.find(step);
    if (it != pitched_.end()) return *it->second;

    double ratio = step * 0.05;
    size_t frames = Frames();
    // At ratio 1.5, 300 frames become 200. At least one frame is made, so an empty clip yields one
    // silent frame.
    size_t outFrames = std::max<size_t>(1, size_t(std::floor(double(frames) / ratio)));
    std::vector<int16_t> out(outFrames * kChannels);
    for (size_t i = 0; i < outFrames; ++i) {
        // Linear interpolation: at ratio 1.5, output frame 1 reads position 1.5, halfway between
        // frames 1 and 2. Both indexes stop at the last frame.
        double pos = double(i) * ratio;
        size_t a = std::min(frames ? frames - 1 : 0, size_t(pos));
        size_t b = std::min(frames ? frames - 1 : 0, a + 1);
        double t = pos - double(a);
        for (int c = 0; c < kChannels; ++c) {
            double va = frames ? samples_[a * kChannels + c] : 0;
            double vb = frames ? samples_[b * kChannels + c] : 0;
            out[i * kChannels + c] = int16_t(std::lround(va + (vb - va) * t));
        }
    }
    auto copy = std::make_unique<AudioClip>(name_, std::move(out));
    const AudioClip& ref = *copy;
    pitched_.emplace(step, std::move(copy));
    return ref;
}

Mix_Chunk* AudioClip::Chunk() const {
    if (chunk_) return chunk_;
    // A null result is not remembered, so a later call can succeed once the device is open.
    if (!AudioDevice::IsOpen() || samples_.empty()) return nullptr;
    chunk_ = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(samples_.data())),
                               Uint32(samples_.size() * sizeof(int16_t)));
    return chunk_;
}

} // namespace engine::audio
