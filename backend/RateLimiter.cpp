/*
 * Decides whether a call may go ahead or how many seconds it must wait. TryTake asks the shared
 * store first and uses the in-process map when there is no store or it gives no answer; Wait reads
 * that map alone. No timer adds tokens: Refill credits the elapsed time when a bucket is touched,
 * and its callers hold mutex_.
 */
#include "backend/RateLimiter.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "backend/BackendStore.h"

namespace Backend {

namespace {
// Above this many keys the full buckets are dropped: a full bucket is the same as an unknown key.
constexpr std::size_t kPruneThreshold = 4096;
} // namespace

// A burst below 1 is raised to 1, since a bucket that cannot hold a whole token would refuse every
// call.
RateLimiter::RateLimiter(double perSecond, double burst, BackendStore* shared, std::string scope)
    : perSecond_(perSecond), burst_(std::max(1.0, burst)), shared_(shared), scope_(std::move(scope))
{}

int RateLimiter::TryTake(const std::string& key, TimePoint now)
{
    if (perSecond_ <= 0.0) {
        return 0;
    }
    if (shared_ != nullptr) {
        if (const std::optional<int> retryAfter =
                shared_->TakeAllowance(scope_ + '\n' + key, perSecond_, burst_, now)) {
            return *retryAfter;
        }
    }
    std::lock_guard lock(mutex_);
    // Pruning comes before the lookup, so it cannot erase the bucket referenced below.
    if (buckets_.size() >= kPruneThreshold) {
        ForgetFullBuckets(now);
    }
    // An existing bucket keeps its tokens; the full one is stored only for a new key.
    auto [it, inserted] = buckets_.try_emplace(key, Bucket{burst_, now});
    Bucket& bucket = it->second;
    Refill(bucket, now);
    if (bucket.tokens >= 1.0) {
        bucket.tokens -= 1.0;
        return 0;
    }
    // With 0.25 tokens left at 0.5 per second, 0.75 / 0.5 = 1.5 is rounded up to 2. The answer is
    // at least 1 because 0 means the call may proceed.
    const double wait = (1.0 - bucket.tokens) / perSecond_;
    return std::max(1, static_cast<int>(std::ceil(wait)));
}

int RateLimiter::Wait(const std::string& key, TimePoint now)
{
    if (perSecond_ <= 0.0) {
        return 0;
    }
    std::lock_guard lock(mutex_);
    const auto it = buckets_.find(key);
    if (it == buckets_.end()) {
        return 0;
    }
    Refill(it->second, now);
    if (it->second.tokens >= 1.0) {
        return 0;
    }
    return std::max(1, static_cast<int>(std::ceil((1.0 - it->second.tokens) / perSecond_)));
}

std::size_t RateLimiter::TrackedKeys() const
{
    std::lock_guard lock(mutex_);
    return buckets_.size();
}

void RateLimiter::Refill(Bucket& bucket, TimePoint now) const
{
    // A clock that steps back refills nothing rather than draining the bucket.
    const double elapsed = std::chrono::duration<double>(now - bucket.refilledAt).count();
    if (elapsed > 0.0) {
        bucket.tokens = std::min(burst_, bucket.tokens + elapsed * perSecond_);
        bucket.refilledAt = now;
    }
}

void RateLimiter::ForgetFullBuckets(TimePoint now)
{
    for (auto it = buckets_.begin(); it != buckets_.end();) {
        Refill(it->second, now);
        it = it->second.tokens >= burst_ ? buckets_.erase(it) : std::next(it);
    }
}

} // namespace Backend
