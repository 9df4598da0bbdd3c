/*
 * Puts a run's report into words and keeps its notes free of repeats. ToString gives the totals on
 * one line, then the goals reached, the stuck places and the notes, leaving out whatever is empty.
 */
#include "bot/bot_report.h"

#include <fmt/format.h>

#include <algorithm>

namespace playtest {

const char* OutcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Playing: return "playing";
        case Outcome::Won: return "won";
        case Outcome::GameEnded: return "game ended";
        case Outcome::Stuck: return "stuck";
        case Outcome::TimedOut: return "timed out";
    }
    // Reached only by a value outside the enum.
    return "?";
}

std::string BotReport::ToString() const {
    std::string out =
        fmt::format("{}: {} after {:.1f} s; kills {}/{}, secrets {}/{}, damage taken {}, deaths {}, lives {}\n", level,
                    OutcomeName(outcome), seconds, kills, monsters, secrets, secretsTotal, damageTaken, deaths, lives);
    if (!goalsReached.empty()) {
        out += "  reached:";
        for (const std::string& g : goalsReached) out += " " + g + ";";
        out += "\n";
    }
    for (const StuckPlace& s : stuck) {
        out += fmt::format("  stuck at ({:.1f}, {:.1f}, {:.1f}) going to {} at ({:.1f}, {:.1f}, {:.1f}): {}\n",
                           s.position.x, s.position.y, s.position.z, s.goal, s.goalAt.x, s.goalAt.y, s.goalAt.z,
                           s.reason);
    }
    for (const std::string& n : notes) out += "  note: " + n + "\n";
    return out;
}

void BotReport::Note(const std::string& note) {
    // Whole texts are compared, so the same finding with a coordinate rounded to another tenth is
    // a new note.
    if (std::find(notes.begin(), notes.end(), note) == notes.end()) notes.push_back(note);
}

}  // namespace playtest
