#pragma once
// One piece of the prize wheel.
#include "economy/CurrencyType.h"
#include "platform/core/Math.h"
#include "platform/core/Sprite.h"

namespace Kelvane {

struct WheelPieceInfo {
    int index = 0;                 // place on the wheel, from 0 (computed)
    engine::Color backgroundColor; // the piece's face
    float angle = 0;               // degrees clockwise from the pointer (computed)
    float chance = 0;              // weight; 0 never wins
    CurrencyType currencyType = CurrencyType::COIN;
    int amount = 0;
    engine::Sprite icon;
    double _weight = 0; // running total of the chances up to and including this piece (computed)
};

} // namespace Kelvane
