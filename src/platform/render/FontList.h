#pragma once
// The chain of fonts texts are drawn with. The first face draws everything it has glyphs for; a face
// that names scripts is asked first for characters of those scripts; any other character goes to the
// first face in the chain that has it. Files live in <asset root>/fonts/; a missing file is skipped
// with a warning.
#include "platform/render/ScriptRuns.h"

#include <string>
#include <vector>

namespace engine::render {

struct FontFace {
    std::string file;     // regular weight, under fonts/
    int index = 0;        // face inside a collection file
    std::string boldFile; // empty: the regular face made bold by the rasteriser
    int boldIndex = 0;
    std::vector<Script> scripts; // scripts this face is preferred for
    bool colour = false;         // coloured glyphs: drawn untinted
};

// The chain the game ships with: DejaVu first, then Noto faces for the scripts it lacks, then emoji.
const std::vector<FontFace>& DefaultFontList();

} // namespace engine::render
