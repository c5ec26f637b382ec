/*
 * Turns the command line of the simulator into a checked SimOptions and that into the
 * SelectionData a match is set up from. ParseSimOptions walks the arguments once, checking each
 * value by itself, then checks the combinations when the loop is over. Config relies on those
 * checks and makes none of its own, so it belongs after a successful parse.
 */
#include "SimOptions.h"

#include "board/BoardDataHelper.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace ludo::sim {

using namespace Kelvane;

namespace {
// The cast to unsigned char matters because std::toupper is undefined for negative values, which a
// plain char can hold.
std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}
// True only when the whole text is one number that fits T. "12x" stops at the x, so p is short of
// the end and it fails; an empty text, a leading space or a plus sign fails as well.
template <class T> bool Number(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
} // namespace

std::string SimHelp() {
    return "Usage: ludo-sim [options]\n"
           "  --matches N        matches to play (default 100)\n"
           "  --seats S          2 to 6 (default 4)\n"
           "  --mode M           classic, battle, quick or mini (default classic)\n"
           "  --type T           computer, pvp or online (default computer; every seat is played by the "
           "computer)\n"
           "  --colour C         the first seat's colour (default red)\n"
           "  --team             teams of two (4 or 6 seats)\n"
           "  --seed K           random seed of the first job (default 1)\n"
           "  --jobs J           processes side by side, job j with seed K + j (default 1)\n"
           "  --dice D           design (the game's dice source) or fair (default design)\n"
           "  --levels L,L,...   computer level per seat in turn order: easy, normal or hard (default "
           "normal)\n";
}

// Builds a new SelectionData on every call, so a change to one result leaves the options as they
// were.
std::shared_ptr<SelectionData> SimOptions::Config() const {
    auto s = std::make_shared<SelectionData>(seats, colour);
    s->gameMode = mode;
    s->playerType = type;
    s->isTeam = team;
    s->fairDice = dice == "fair";
    // Every colour gets an entry, whatever the number of seats.
    for (PawnColor c : kAllPawnColors)
        s->selectionPlayers.emplace_back(c, "");
    return s;
}

// Writes into out as it goes, so after a false return out may hold the options read before the bad
// one. The returns use the comma operator: error is set, then false is returned.
bool ParseSimOptions(const std::vector<std::string>& args, SimOptions& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string v;
        // Takes the next argument as the option's value and moves i past it, so that the loop does
        // not read it again as an option. False when the option comes last.
        auto value = [&] {
            if (i + 1 >= args.size()) return false;
            v = args[++i];
            return true;
        };
        if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--matches") {
            if (!value() || !Number(v, out.matches) || out.matches < 1)
                return error = "--matches needs a number of 1 or more", false;
        } else if (a == "--seats") {
            if (!value() || !Number(v, out.seats) || out.seats < 2 || out.seats > 6)
                return error = "--seats needs 2, 3, 4, 5 or 6", false;
        } else if (a == "--mode") {
            // A missing value becomes NONE, so one test covers both that and a name parsed as
            // NONE. Upper makes the case irrelevant here, while --dice and --levels must be in
            // lower case.
            out.mode = value() ? ParseGameMode(Upper(v)) : GameMode::NONE;
            if (out.mode == GameMode::NONE)
                return error = "--mode needs classic, battle, quick or mini", false;
        } else if (a == "--type") {
            out.type = value() ? ParsePlayerType(Upper(v)) : PlayerType::NONE;
            if (out.type != PlayerType::COMPUTER && out.type != PlayerType::PVP &&
                out.type != PlayerType::ONLINE)
                return error = "--type needs computer, pvp or online", false;
        } else if (a == "--colour" || a == "--color") {
            out.colour = value() ? ParsePawnColor(Upper(v)) : PawnColor::NONE;
            if (out.colour == PawnColor::NONE)
                return error = "--colour needs red, blue, yellow, green, purple or pink", false;
        } else if (a == "--team") {
            out.team = true;
        } else if (a == "--seed") {
            if (!value() || !Number(v, out.seed)) return error = "--seed needs a whole number", false;
        } else if (a == "--jobs") {
            if (!value() || !Number(v, out.jobs) || out.jobs < 1 || out.jobs > 256)
                return error = "--jobs needs a number from 1 to 256", false;
        } else if (a == "--dice") {
            if (!value() || (v != "design" && v != "fair"))
                return error = "--dice needs design or fair", false;
            out.dice = v;
        } else if (a == "--levels") {
            if (!value()) return error = "--levels needs a list such as game,random", false;
            // A repeated --levels replaces the earlier list, defaults included.
            out.levels.clear();
            size_t from = 0;
            // For "easy,hard" the comma is at 4, so "easy" is stored and from becomes 5; no comma
            // follows, so "hard" ends the loop. The <= lets "easy," reach an empty last entry,
            // which is refused.
            while (from <= v.size()) {
                const size_t at = v.find(',', from);
                std::string level = v.substr(from, at == std::string::npos ? std::string::npos : at - from);
                if (level != "easy" && level != "normal" && level != "hard")
                    return error = "--levels takes easy, normal or hard per seat", false;
                out.levels.push_back(level);
                if (at == std::string::npos) break;
                from = at + 1;
            }
        } else {
            return error = "unknown option: " + a, false;
        }
    }
    // These checks wait for the end because options come in any order: --seats may follow --mode
    // or --team.
    if (out.mode == GameMode::MINI && out.seats > 4)
        return error = "--mode mini is played with 2 to 4 seats", false;
    if (out.team && out.seats != 4 && out.seats != 6) return error = "--team needs 4 or 6 seats", false;
    // Two to four seats share the four-colour board, so 3 seats are looked up as 4, while 5 and 6
    // use their own. A negative index means the colour is not on that board.
    if (Kelvane::GamePlay::BoardDataHelper::CycleIndex(out.seats < 5 ? 4 : out.seats, out.colour) < 0)
        return error = "--colour: that board has no such colour", false;
    return true;
}

} // namespace ludo::sim
