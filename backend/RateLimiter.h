#pragma once
// Token buckets keyed by an opaque name (the digest of a session ticket). Each key starts full with
// `burst` tokens, refills at `perSecond`, and a call takes one token. With a shared store, the
// buckets are the store's (when it keeps them), so every node behind a proxy counts the same.
// Thread-safe.
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace Backend {

class BackendStore;

class RateLimiter {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // perSecond <= 0 lets every call through. `shared` (which must outlive the limiter) keeps the
    // buckets when it can, under `scope` so limiters of one store do not share keys.
    RateLimiter(double perSecond, double burst, BackendStore* shared = nullptr, std::string scope = {});

    // 0 when the call may go ahead (a token was taken), else the whole seconds until a token is back.
    int TryTake(const std::string& key, TimePoint now);

    // The whole seconds until `key` has a token, 0 when it has one now; takes nothing. Counts this
    // node's buckets only (a shared store's are not read).
    int Wait(const std::string& key, TimePoint now);

    std::size_t TrackedKeys() const;

private:
    struct Bucket {
        double tokens;
        TimePoint refilledAt;
    };

    void Refill(Bucket& bucket, TimePoint now) const;
    void ForgetFullBuckets(TimePoint now);

    double perSecond_;
    double burst_;
    BackendStore* shared_;
    std::string scope_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

} // namespace Backend
