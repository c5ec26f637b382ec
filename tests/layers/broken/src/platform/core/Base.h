#pragma once
// Reaches the game by a relative path and a later engine folder.
#include "../../match/Rules.h"
#include "platform/ui/Widget.h"
