#pragma once
// The tumbling dice of a seat panel. A roll is rollingCountLimit + 1 quick tumbles (a random face,
// a random turn) and a settle onto the face of diceNumber: it always lands on the number it was
// given. Drawn flat: the holder turns and squashes, and the face picture changes per tumble.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <algorithm>
#include <array>
#include <functional>

namespace engine::ui {
class Image;
}

namespace Kelvane::GamePlay {

class Dice3D : public engine::Component {
public:
    static constexpr float kTumbleSeconds = 0.1f;
    static constexpr float kSettleSeconds = 0.1f;
    static constexpr float kGrowSeconds = 0.3f;
    static constexpr float kRollScale = 1.2f;

    int diceNumber = 1;                  // the number shown at the end, 1 to 6
    engine::Transform* holder = nullptr; // turned and scaled (this object when not set)
    engine::ui::Image* face = nullptr;   // the face picture (none on a board without pictures)
    int rollingCount = 0;                // tumbles done in the running roll
    int rollingCountLimit = 5;           // extra tumbles before the final one
    // Orientation of each face (Euler degrees); element k shows the number k + 1 on top.
    std::array<engine::Vec3, 6> rotations{{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}};
    std::function<void()> OnComplete;

    // The face shown now (1 to 6).
    int ShownFace() const { return shownFace_; }
    bool Rolling() const { return rolling_; }

    void DiceRolling(int index, int _rollingCountLimit, std::function<void()> onComplete);
    void DiceRolling();
    // A roll nobody waits for, with nothing drawn: at rest on the chosen face at once, as
    // DiceRolling(index, _rollingCountLimit, nullptr) leaves it then.
    void LandAt(int index, int _rollingCountLimit);
    // A development aid: a roll of a random number with three extra tumbles.
    void DiceRollingTest();
    // Shows a face without rolling.
    void ShowFace(int number) {
        shownFace_ = std::clamp(number, 1, 6);
        if (face) ShowFacePicture();
    }
    // How long a roll with that many extra tumbles takes, tumbles and settle.
    static float RollSeconds(int _rollingCountLimit) {
        return float(std::max(0, _rollingCountLimit) + 1) * kTumbleSeconds + kSettleSeconds;
    }

protected:
    void OnDestroy() override;

private:
    engine::Transform& Holder();
    void ShowFacePicture();
    // The end of a roll: the chosen face up, upright and at rest.
    void Settle();
    engine::Vec3 target_{};
    int shownFace_ = 1;
    bool rolling_ = false;
    bool tweening_ = false;   // the drawn tumbles may have tweens on the holder
    bool landingDue_ = false; // the landing of a roll with nothing drawn is on the scheduler
};

} // namespace Kelvane::GamePlay
