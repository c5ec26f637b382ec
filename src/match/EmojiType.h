#pragma once
// The kinds of emoji a pawn or a seat panel can show.
#include <cstdint>

namespace EmojiSystem {

enum class EmojiType : int32_t { NONE = 0, IDLE = 1, HAPPY = 2, ANGRY = 3, SAD = 4, CRY = 5 };

} // namespace EmojiSystem
