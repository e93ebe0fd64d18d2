#pragma once
// Submits scores to named leaderboards, fire and forget. The game's backend code installs the
// submitter that sends them; every submission is also recorded (tests read them). Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class LeaderboardAdapter {
public:
    struct Submission {
        std::string leaderboardId;
        std::int64_t score = 0;
        bool sent = false; // a submitter was installed and took it
    };
    using Submitter = std::function<void(const std::string& leaderboardId, std::int64_t score)>;

    void SetSubmitter(Submitter submitter) { submitter_ = std::move(submitter); }
    bool HasSubmitter() const { return static_cast<bool>(submitter_); }

    // Hands the score to the submitter; with none installed, logs that the score stays local.
    void SubmitScore(std::string_view leaderboardId, std::int64_t score);

    const std::vector<Submission>& Submissions() const { return submissions_; }

private:
    Submitter submitter_;
    std::vector<Submission> submissions_;
};

} // namespace Engine
