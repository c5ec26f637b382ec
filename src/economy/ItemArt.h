#pragma once
// The pictures of the cosmetic items, drawn from parameters: avatars (face, skin, hair, clothes),
// animal mascots, computer-player robots, pawn sets in the six colours, dice skins, avatar frames, pawn
// holders, battle badges, and the board skins (the board geometry's picture in each skin's palette).
//
// The files in assets/art/items/ are this code's output. After changing a parameter, write them
// again with the art generator:  ludo_art write assets   (ctest's art_pictures fails until then)
// Every picture keeps to what the renderer draws: paths, circles, ellipses, rects and polygons
// with linear and radial gradients; no filters, masks, clip paths or text.
#include "board/BoardGeometry.h"

#include <string>
#include <utility>
#include <vector>

namespace Kelvane::ItemArt {

struct File {
    std::string path; // relative to the asset folder ("art/items/...")
    std::string svg;
};

// Every item picture, in a fixed order.
std::vector<File> AllFiles();

// The board skins: id suffix ("classic") and palettes for the normal and the battle picture.
struct BoardSkin {
    std::string id;
    GamePlay::BoardPalette normal;
    GamePlay::BoardPalette battle;
};
std::vector<BoardSkin> BoardSkins();

// "art/items/board_<skin>_<kind>[_battle].svg" for FOUR_PLAYER -> "four", and so on.
std::string BoardFile(const std::string& skin, BoardType boardType, bool battle);

} // namespace Kelvane::ItemArt
