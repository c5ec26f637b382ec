// Checks the layer order of a source tree: reads every #include of every file under the given src/
// folder and fails (exit code 1, one line per fault) when
//   - a file of the engine (platform/) includes anything outside the engine,
//   - an engine folder includes an engine folder later in the engine's order,
//   - a game folder includes a folder later in the game's order,
//   - two folders include each other, directly or round a longer loop,
//   - a folder is not in the order at all.
// Includes are resolved the way the compiler does: a quoted name first next to the including file,
// then from src/, so "../match/Pawn.h" is caught like "match/Pawn.h".
//
//   layer_check path/to/src
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Lowest first. A folder may include itself and the folders before it. A sub-folder that is not
// listed belongs to the nearest listed folder above it (play/widgets is part of play).
const std::vector<std::string> kEngineOrder = {
    "platform/core",  "platform/tween", "platform/storage",  "platform/render", "platform/audio",
    "platform/input", "platform/ui",    "platform/services", "platform/app",    "platform/testing",
};
const std::vector<std::string> kGameOrder = {
    "shell", "match",   "board",      "economy",    "profile",  "lobby", "rewards",
    "play",  "results", "economy/ui", "profile/ui", "lobby/ui", "app",   "",
};

struct Layer {
    bool engine = false;
    int rank = -1;      // position in its order
    std::string listed; // the listed folder it belongs to
};

bool IsUnder(const std::string& folder, const std::string& listed) {
    if (listed.empty()) return folder.empty();
    return folder == listed || folder.rfind(listed + "/", 0) == 0;
}

std::optional<Layer> LayerOf(const std::string& folder) {
    std::optional<Layer> best;
    auto consider = [&](const std::vector<std::string>& order, bool engine) {
        for (size_t i = 0; i < order.size(); ++i)
            if (IsUnder(folder, order[i]) && (!best || order[i].size() > best->listed.size()))
                best = Layer{engine, int(i), order[i]};
    };
    consider(kEngineOrder, true);
    consider(kGameOrder, false);
    return best;
}

std::string Show(const std::string& folder) {
    return folder.empty() ? "src/" : folder + "/";
}

bool IsSource(const fs::path& p) {
    std::string e = p.extension().string();
    return e == ".h" || e == ".hpp" || e == ".cpp" || e == ".cc" || e == ".inl";
}

// The names in the file's #include lines, with the quote style.
std::vector<std::pair<std::string, bool>> Includes(const fs::path& file) {
    std::vector<std::pair<std::string, bool>> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        size_t i = line.find_first_not_of(" \t");
        if (i == std::string::npos || line[i] != '#') continue;
        i = line.find_first_not_of(" \t", i + 1);
        if (i == std::string::npos || line.compare(i, 7, "include") != 0) continue;
        i = line.find_first_not_of(" \t", i + 7);
        if (i == std::string::npos || (line[i] != '"' && line[i] != '<')) continue;
        char close = line[i] == '"' ? '"' : '>';
        size_t end = line.find(close, i + 1);
        if (end == std::string::npos) continue;
        out.emplace_back(line.substr(i + 1, end - i - 1), close == '"');
    }
    return out;
}

// The file under src/ an include names, or nothing for a header from elsewhere.
std::optional<fs::path> Resolve(const fs::path& src, const fs::path& from, const std::string& name,
                                bool quoted) {
    std::vector<fs::path> tries;
    if (quoted) tries.push_back(from.parent_path() / name);
    tries.push_back(src / name);
    for (const fs::path& t : tries) {
        std::error_code ec;
        if (!fs::is_regular_file(t, ec)) continue;
        fs::path canonical = fs::weakly_canonical(t, ec);
        if (ec) continue;
        fs::path rel = canonical.lexically_relative(src);
        if (rel.empty() || *rel.begin() == "..") return std::nullopt; // outside src/
        return rel;
    }
    return std::nullopt;
}

std::string FolderOf(const fs::path& rel) {
    return rel.parent_path().generic_string();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s path/to/src\n", argv[0]);
        return 2;
    }
    std::error_code ec;
    const fs::path src = fs::weakly_canonical(argv[1], ec);
    if (ec || !fs::is_directory(src)) {
        std::fprintf(stderr, "layer_check: %s is not a folder\n", argv[1]);
        return 2;
    }

    std::vector<std::string> faults;
    std::set<std::string> unknown;
    std::map<std::string, std::map<std::string, std::string>> edges; // from -> to -> an example
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(src, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file() && IsSource(it->path())) files.push_back(it->path());
    std::sort(files.begin(), files.end());

    for (const fs::path& file : files) {
        const fs::path rel = file.lexically_relative(src);
        const std::string from = FolderOf(rel);
        std::optional<Layer> fromLayer = LayerOf(from);
        if (!fromLayer) {
            unknown.insert(from);
            continue;
        }
        for (const auto& [name, quoted] : Includes(file)) {
            std::optional<fs::path> target = Resolve(src, file, name, quoted);
            if (!target) continue;
            const std::string to = FolderOf(*target);
            const std::string where = "src/" + rel.generic_string() + ": #include " +
                                      (quoted ? "\"" + name + "\"" : "<" + name + ">");
            if (to != from) edges[from].emplace(to, where);
            std::optional<Layer> toLayer = LayerOf(to);
            if (!toLayer) {
                unknown.insert(to);
                continue;
            }
            if (fromLayer->engine && !toLayer->engine) {
                faults.push_back(where + ": the engine may not include the game (" + Show(to) + ")");
            } else if (fromLayer->engine == toLayer->engine && toLayer->rank > fromLayer->rank) {
                faults.push_back(where + ": " + Show(fromLayer->listed) + " may not include " +
                                 Show(toLayer->listed) + ", which comes later in the layer order");
            }
        }
    }
    for (const std::string& u : unknown)
        faults.push_back(Show(u) + " is not in the layer order; add it to tools/layers/LayerCheck.cpp");

    // Loops between folders (those within one layer, such as play/ and play/widgets/, too).
    std::map<std::string, int> state; // 0 new, 1 on the path, 2 done
    std::vector<std::string> path;
    std::set<std::string> reported;
    auto visit = [&](auto& self, const std::string& f) -> void {
        state[f] = 1;
        path.push_back(f);
        for (const auto& [to, example] : edges[f]) {
            if (state[to] == 1) {
                auto start = std::find(path.begin(), path.end(), to);
                std::string loop;
                for (auto i = start; i != path.end(); ++i)
                    loop += Show(*i) + " -> ";
                loop += Show(to);
                if (reported.insert(loop).second)
                    faults.push_back("folders include each other: " + loop + " (" + example + ")");
            } else if (state[to] == 0) {
                self(self, to);
            }
        }
        path.pop_back();
        state[f] = 2;
    };
    std::vector<std::string> folders;
    for (const auto& [f, _] : edges)
        folders.push_back(f);
    for (const std::string& f : folders)
        if (state[f] == 0) visit(visit, f);

    for (const std::string& f : faults)
        std::printf("%s\n", f.c_str());
    if (!faults.empty()) {
        std::printf("%zu layer faults\n", faults.size());
        return 1;
    }
    std::printf("layers: %zu files, no include runs up the layer order\n", files.size());
    return 0;
}
