/*
 * Holds the settings of one simulator run, with defaults that stand for each option not given, and
 * declares the parser that fills them and the help text.
 */
#pragma once
// Options of ludo-sim.
#include "match/SelectionData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ludo::sim {

struct SimOptions {
    bool help = false;
    int matches = 100;
    int seats = 4;
    Kelvane::GameMode mode = Kelvane::GameMode::CLASSIC;
    Kelvane::PlayerType type = Kelvane::PlayerType::COMPUTER;
    Kelvane::PawnColor colour = Kelvane::PawnColor::RED;
    bool team = false;
    uint64_t seed = 1;
    int jobs = 1;
    std::string dice = "design";     // design | fair
    std::vector<std::string> levels; // per seat: game | random (missing seats: game)

    // Carries over only the match setup; matches, seed, jobs and levels stay here.
    std::shared_ptr<Kelvane::SelectionData> Config() const;
};

bool ParseSimOptions(const std::vector<std::string>& args, SimOptions& out, std::string& error);
std::string SimHelp();

} // namespace ludo::sim
