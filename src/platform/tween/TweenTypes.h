#pragma once
// Small option types shared by tweens and sequences.

namespace engine::tween {

// How a tween with more than one loop plays each loop after the first.
enum class LoopType {
    Restart,     // from the start value again
    Yoyo,        // back and forth; the way back follows the same eased curve in reverse time
    Incremental, // each loop continues from where the last ended (adds end - start every loop)
};

// How a rotation tween reaches its Euler angles.
enum class RotateMode {
    Fast,          // the shortest way per axis; a whole turn (0 -> 360) is no turn at all
    FastBeyond360, // unwrapped from the current angles taken in [0, 360): 0 -> 720 turns twice
    LocalAxisAdd,  // the given angles are added to the current ones
};

enum class PathType {
    Linear,     // straight lines between the points
    CatmullRom, // a smooth curve through every point
};

// Kept for the callers that choose one. Path tweens never turn their object along the path, so both
// modes move it alike.
enum class PathMode {
    Full3D,
    Sidescroller2D,
};

} // namespace engine::tween
