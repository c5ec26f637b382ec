#pragma once
#include "play/widgets/Chip.h"
