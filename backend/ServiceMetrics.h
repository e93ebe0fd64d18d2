#pragma once
// What the service has done, for an operator's scraper: requests and errors per call, latency
// histograms per call, and the sizes and durations of the store's commits, rendered in the
// Prometheus text format. Thread-safe; recording is a short critical section.
#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace Backend {

class ServiceMetrics {
public:
    // Names the calls counted under their own label, once, before any request is recorded; any
    // other name counts as "other", so a client cannot grow the label set.
    void SetCalls(const std::vector<std::string>& calls);

    // `status` is the HTTP status answered.
    void RecordRequest(const std::string& call, int status, std::chrono::nanoseconds took);
    void RecordCommit(std::size_t writes, std::chrono::nanoseconds took);

    std::string Render() const;

private:
    static constexpr std::array<double, 12> kLatencyBounds{0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                                           0.05,   0.1,   0.25,   0.5,   1.0,  2.5};
    static constexpr std::array<double, 10> kWriteBounds{1, 2, 4, 8, 16, 32, 64, 128, 256, 512};

    template <std::size_t N>
    struct Histogram {
        std::array<std::uint64_t, N + 1> counts{};
        double sum = 0.0;
        std::uint64_t total = 0;
        void Add(const std::array<double, N>& bounds, double value);
    };

    struct CallCounters {
        std::uint64_t requests = 0;
        std::map<int, std::uint64_t> errorsByStatus;
        Histogram<kLatencyBounds.size()> latency;
    };

    template <std::size_t N>
    static void RenderHistogram(std::string& out, const std::string& name, const std::string& labels,
                                const std::array<double, N>& bounds, const Histogram<N>& histogram);

    mutable std::mutex mutex_;
    std::map<std::string, CallCounters> calls_;
    Histogram<kWriteBounds.size()> commitWrites_;
    Histogram<kLatencyBounds.size()> commitSeconds_;
};

} // namespace Backend
