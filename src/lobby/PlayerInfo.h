#pragma once
// The identity of one seat of a match: name, player id and the ids of its items. An empty text
// means "none". Made fresh for each request and owned by the caller.
#include <string>

namespace Kelvane {

class PlayerInfo {
public:
    std::string playerName; // empty for seats that get no name here
    std::string playerId;   // kBotPlayerId for every seat that is not the human
    std::string avatarId;
    std::string frameId;
    std::string pawnId;
    std::string diceId;
    std::string boardId;

    static constexpr const char* kBotPlayerId = "aaa";
    bool operator==(const PlayerInfo&) const = default;
};

} // namespace Kelvane
