#pragma once
// The start option that opens the game straight into a match:
//   --match TYPE:SEATS:MODE[:COLOUR][:team]
//   TYPE computer | pvp | online; SEATS 2 to 6; MODE classic | battle | quick | mini;
//   COLOUR red | blue | yellow | green | purple | pink (default red); "team" plays in teams
//   (four or six seats); "watch" lets the computer play the local seat too (a match to watch).
//   MINI is played with 2 to 4 seats on the small board.
#include "match/SelectionData.h"

#include <memory>
#include <string>

namespace Kelvane::GamePlay {

class MatchStart {
public:
    // The configuration, or null with a one-line explanation in `error` naming the accepted values.
    static std::shared_ptr<SelectionData> Parse(const std::string& option, std::string& error,
                                                bool* watch = nullptr);
    static std::string HelpLines();
    // Computer against the local player, four seats, classic, red.
    static std::shared_ptr<SelectionData> Default();
};

} // namespace Kelvane::GamePlay
