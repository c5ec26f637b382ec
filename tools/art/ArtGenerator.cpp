// Writes the pictures the game draws in code: the board pictures (art/boards/) from the board
// geometry, and the cosmetic item pictures (art/items/) from their parameters. "check" compares the
// shipped files with what would be written and names every one that differs, is missing, or is no
// longer made; ctest runs it on the source tree's assets.
//
//   ludo_art check <asset folder>     exit code 1 when a shipped picture is out of date
//   ludo_art write <asset folder>     write every picture again (and remove the ones no longer made)
#include "board/BoardGeometry.h"
#include "economy/ItemArt.h"
#include "match/MatchTypes.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

namespace {

// Relative path -> SVG text of every generated picture.
std::map<std::string, std::string> Generated() {
    using Kelvane::BoardType;
    using Kelvane::GamePlay::BoardGeometry;
    std::map<std::string, std::string> out;
    for (BoardType b :
         {BoardType::FOUR_PLAYER, BoardType::FIVE_PLAYER, BoardType::SIX_PLAYER, BoardType::MINI})
        out["art/boards/" + BoardGeometry::SvgFileName(b)] = BoardGeometry::ToSvg(b);
    for (const Kelvane::ItemArt::File& f : Kelvane::ItemArt::AllFiles())
        out[f.path] = f.svg;
    return out;
}

// The folders whose pictures all come from here.
constexpr const char* kGeneratedFolders[] = {"art/boards", "art/items"};

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc == 3 ? argv[1] : "";
    if (mode != "check" && mode != "write") {
        std::fprintf(stderr, "usage: %s check|write <asset folder>\n", argv[0]);
        return 2;
    }
    const fs::path assets = argv[2];
    const std::map<std::string, std::string> pictures = Generated();
    int faults = 0;

    for (const auto& [path, svg] : pictures) {
        const fs::path file = assets / path;
        std::error_code ec;
        const bool exists = fs::is_regular_file(file, ec);
        if (exists && ReadFile(file) == svg) continue;
        if (mode == "write") {
            fs::create_directories(file.parent_path(), ec);
            std::ofstream(file, std::ios::binary) << svg;
            std::printf("wrote %s\n", path.c_str());
        } else {
            std::printf("%s %s\n", path.c_str(),
                        exists ? "differs from what its generator writes" : "is missing");
            ++faults;
        }
    }
    for (const char* folder : kGeneratedFolders) {
        std::error_code ec;
        for (auto it = fs::directory_iterator(assets / folder, ec); !ec && it != fs::directory_iterator();
             it.increment(ec)) {
            if (it->path().extension() != ".svg") continue;
            const std::string rel = std::string(folder) + "/" + it->path().filename().string();
            if (pictures.count(rel)) continue;
            if (mode == "write") {
                fs::remove(it->path(), ec);
                std::printf("removed %s\n", rel.c_str());
            } else {
                std::printf("%s is no longer made by the generator\n", rel.c_str());
                ++faults;
            }
        }
    }
    if (faults) {
        std::printf("%d pictures out of date; write them again with: ludo_art write %s\n", faults,
                    assets.string().c_str());
        return 1;
    }
    if (mode == "check") std::printf("%zu generated pictures, all up to date\n", pictures.size());
    return 0;
}
