/*
 * Records each score, then passes it to the submitter if one is installed; a std::exception it
 * throws is logged, not passed on.
 */
#include "engine/platform/LeaderboardAdapter.h"

#include <exception>

#include "engine/core/Log.h"

namespace Engine {

void LeaderboardAdapter::SubmitScore(std::string_view leaderboardId, std::int64_t score)
{
    Submission submission{std::string(leaderboardId), score, HasSubmitter()};
    // Stores a copy; the id below stays valid even if the submitter submits again.
    submissions_.push_back(submission);
    if (!submitter_) {
        Log::Info("Leaderboard: no submitter installed; score " + std::to_string(score) + " for \"" +
                  submission.leaderboardId + "\" not sent");
        return;
    }
    try {
        submitter_(submission.leaderboardId, score);
    } catch (const std::exception& error) {
        Log::Error(std::string("Leaderboard: submitting a score failed: ") + error.what());
    }
}

} // namespace Engine
