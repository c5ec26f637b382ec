/*
 * Turns the text of the start option into a match configuration, or into one line that says what
 * was not accepted. The text is cut at colons, a closing watch word is taken off, then the three
 * required fields are read by position and the rest as optional words. Checks that need several
 * fields together, such as team against seats or colour against board, wait until all the fields
 * are read. The first failure ends the parse with null, so a configuration is built only after
 * every check has passed.
 */
#include "play/MatchStart.h"

#include "board/BoardDataHelper.h"
#include "match/GameUtility.h"
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <vector>

namespace Kelvane::GamePlay {

namespace {

// Empty fields are kept: "a::b" gives "a", "" and "b", and an empty string gives one empty part,
// so the result has at least one element.
std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> parts;
    size_t from = 0;
    while (true) {
        const size_t at = s.find(':', from);
        parts.push_back(s.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + 1;
    }
    return parts;
}

std::string Upper(std::string s) {
    // The parameter is an unsigned char because toupper is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}

} // namespace

std::string MatchStart::HelpLines() {
    return "  --match TYPE:SEATS:MODE[:COLOUR][:team][:fair][:easy|hard][:watch]\n"
           "                         start straight into a match: TYPE computer, pvp or online; SEATS 2 to "
           "6;\n"
           "                         MODE classic, battle, quick or mini (2 to 4 seats); COLOUR red, blue,\n"
           "                         yellow, green, purple or pink (default red); team: teams of two (4 or "
           "6\n"
           "                         seats); fair: a fair die; easy or hard: how the computer plays\n"
           "                         (default normal); watch: the computer plays every seat.\n"
           "                         Example: --match computer:4:classic:fair:hard\n";
}

std::shared_ptr<SelectionData> MatchStart::Default() {
    auto s = std::make_shared<SelectionData>(4, PawnColor::RED);
    s->playerType = PlayerType::COMPUTER;
    s->gameMode = GameMode::CLASSIC;
    for (PawnColor c : kAllPawnColors)
        s->selectionPlayers.emplace_back(c, "");
    return s;
}

// `error` is written only when null is returned. `watch` is reset first and may be true even when
// a later check fails, so the result has to be tested before it is used.
std::shared_ptr<SelectionData> MatchStart::Parse(const std::string& option, std::string& error, bool* watch) {
    std::vector<std::string> parts = Split(option);
    if (watch) *watch = false;
    // Watch counts only as the last field after the three required ones: "computer:4:watch" keeps
    // its three parts and fails as a mode. Taking it off here lets the longest form, eight fields,
    // pass the limit of seven below.
    if (parts.size() > 3 && Upper(parts.back()) == "WATCH") {
        if (watch) *watch = true;
        parts.pop_back();
    }
    if (parts.size() < 3 || parts.size() > 7) {
        error =
            fmt::format("--match '{}': expected TYPE:SEATS:MODE[:COLOUR][:team][:fair][:easy|hard][:watch], "
                        "for example computer:4:classic",
                        option);
        return nullptr;
    }
    const PlayerType type = ParsePlayerType(Upper(parts[0]));
    if (type != PlayerType::COMPUTER && type != PlayerType::PVP && type != PlayerType::ONLINE) {
        error = fmt::format("--match: unknown player type '{}' (accepted: computer, pvp, online)", parts[0]);
        return nullptr;
    }
    int seats = 0;
    // Exactly one digit is accepted, so "04" and "10" fail by length, and the subtraction below
    // gives 2 to 6.
    if (parts[1].size() != 1 || parts[1][0] < '2' || parts[1][0] > '6') {
        error = fmt::format("--match: unknown seat count '{}' (accepted: 2, 3, 4, 5, 6)", parts[1]);
        return nullptr;
    }
    seats = parts[1][0] - '0';
    const GameMode mode = ParseGameMode(Upper(parts[2]));
    if (mode == GameMode::NONE) {
        error = fmt::format("--match: unknown mode '{}' (accepted: classic, battle, quick, mini)", parts[2]);
        return nullptr;
    }
    PawnColor color = PawnColor::RED;
    bool team = false, fair = false;
    ComputerLevel level = ComputerLevel::NORMAL;
    // Team, fair and the level may come in any order and may repeat; the last level wins, so
    // "easy:hard" plays hard.
    for (size_t i = 3; i < parts.size(); ++i) {
        const std::string word = Upper(parts[i]);
        if (word == "TEAM") {
            team = true;
            continue;
        }
        if (word == "FAIR") {
            fair = true;
            continue;
        }
        bool isLevel = false;
        const ComputerLevel named = ParseComputerLevel(word, &isLevel);
        if (isLevel) {
            level = named;
            continue;
        }
        const PawnColor c = ParsePawnColor(Upper(parts[i]));
        // A colour is taken only directly after the mode: in "computer:4:classic:team:blue" the
        // word blue stands at index 4 and is refused.
        if (c == PawnColor::NONE || i != 3) {
            error = fmt::format("--match: unknown field '{}' (accepted: a colour red, blue, yellow, "
                                "green, purple, pink, then team, fair, easy, normal, hard, watch)",
                                parts[i]);
            return nullptr;
        }
        color = c;
    }
    if (mode == GameMode::MINI && seats > 4) {
        error = fmt::format("--match: mini is played with 2 to 4 seats, not {} (accepted: 2, 3, 4)", seats);
        return nullptr;
    }
    if (team && seats != 4 && seats != 6) {
        error = fmt::format("--match: teams need 4 or 6 seats, not {} (accepted: 4, 6)", seats);
        return nullptr;
    }
    // Two and three seats are played on the four-seat layout, so three seats are checked against
    // four colours and purple is refused there.
    const int layoutSeats = seats < 5 ? 4 : seats;
    // A negative index means that the layout lacks the colour. The default red is in all three
    // lists below, so a colour that fails was given in field 3, which the message quotes.
    if (BoardDataHelper::CycleIndex(layoutSeats, color) < 0) {
        error = fmt::format("--match: the {}-seat board has no colour '{}' (accepted: {})", seats, parts[3],
                            layoutSeats == 4   ? "red, blue, yellow, green"
                            : layoutSeats == 5 ? "red, blue, yellow, green, purple"
                                               : "red, blue, yellow, green, purple, pink");
        return nullptr;
    }
    auto s = std::make_shared<SelectionData>(seats, color);
    s->playerType = type;
    s->gameMode = mode;
    s->isTeam = team;
    s->fairDice = fair;
    s->computerLevel = level;
    // One (empty) name per colour, as the selection menu hands them over: seats are then named by
    // the rules of their kind.
    for (PawnColor c : kAllPawnColors)
        s->selectionPlayers.emplace_back(c, "");
    if (type == PlayerType::ONLINE) {
        s->entryFeeAmount = 0;
        s->winAmounts = {};
    }
    return s;
}

} // namespace Kelvane::GamePlay
