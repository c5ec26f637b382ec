#pragma once
// Easing curves: map a tween's normalised time (0..1) to its progress (0 at the start, 1 at the end;
// back and elastic curves overshoot). Every tweener starts with Ease::Default (out-quad); a sequence
// starts linear.
namespace engine::tween {

// The overshoot every Back ease uses unless told otherwise (about 10 % past the end).
constexpr float kDefaultOvershoot = 1.70158f;

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InCirc,
    OutCirc,
    InOutCirc,
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
    // Flashes: the value goes to the end and back, `overshoot` times in all (its whole part, at least 1;
    // so the default overshoot means one flash, which ends at 1). An odd count ends at 1, an even count
    // back at 0. `period` in [-1, 1] weights the peaks: above 0 each peak is lower than the one before
    // (the first reaches 1), below 0 each is higher (the last reaches 1), 0 keeps them all at 1.
    // Flash rises linearly, InFlash and OutFlash with a quad curve (OutFlash with one flash is out-quad,
    // a fine flight ease), InOutFlash with an in-out quad.
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
    // The smooth ease a tween gets unless told otherwise.
    Default = OutQuad,
};

// Progress at normalised time t (clamped to 0..1). Back eases use `overshoot`; elastic ones use it as
// the amplitude (below 1 counts as 1) and `period` as the period (0 means 0.3); flashes as above.
float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot, float period = 0);

} // namespace engine::tween
