/*
 * Switches its own object off on every call, ignoring the flag.
 */
#include "play/emoji/EmojiManager.h"

#include "platform/core/GameObject.h"

namespace EmojiSystem {

void EmojiManager::SetActive(bool /*isActive*/) {
    gameObject().SetActive(false);
}

} // namespace EmojiSystem
