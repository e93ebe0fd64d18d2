#include "backend/ServiceMetrics.h"

#include <algorithm>
#include <cstdio>

namespace Backend {

namespace {

const std::string kOther = "other";

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

} // namespace

template <std::size_t N>
void ServiceMetrics::Histogram<N>::Add(const std::array<double, N>& bounds, double value)
{
    const auto bucket = std::lower_bound(bounds.begin(), bounds.end(), value) - bounds.begin();
    ++counts[static_cast<std::size_t>(bucket)];
    sum += value;
    ++total;
}

void ServiceMetrics::SetCalls(const std::vector<std::string>& calls)
{
    std::lock_guard lock(mutex_);
    for (const std::string& call : calls) {
        calls_.emplace(call, CallCounters{});
    }
    calls_.emplace(kOther, CallCounters{});
}

void ServiceMetrics::RecordRequest(const std::string& call, int status, std::chrono::nanoseconds took)
{
    std::lock_guard lock(mutex_);
    auto found = calls_.find(call);
    CallCounters& counters = found != calls_.end() ? found->second : calls_[kOther];
    ++counters.requests;
    if (status >= 400) {
        ++counters.errorsByStatus[status];
    }
    counters.latency.Add(kLatencyBounds, std::chrono::duration<double>(took).count());
}

void ServiceMetrics::RecordCommit(std::size_t writes, std::chrono::nanoseconds took)
{
    std::lock_guard lock(mutex_);
    commitWrites_.Add(kWriteBounds, static_cast<double>(writes));
    commitSeconds_.Add(kLatencyBounds, std::chrono::duration<double>(took).count());
}

template <std::size_t N>
void ServiceMetrics::RenderHistogram(std::string& out, const std::string& name, const std::string& labels,
                                     const std::array<double, N>& bounds, const Histogram<N>& histogram)
{
    const std::string prefix = labels.empty() ? "{" : "{" + labels + ",";
    std::uint64_t cumulative = 0;
    for (std::size_t i = 0; i < N; ++i) {
        cumulative += histogram.counts[i];
        out += name + "_bucket" + prefix + "le=\"" + Number(bounds[i]) + "\"} " + std::to_string(cumulative) + "\n";
    }
    cumulative += histogram.counts[N];
    out += name + "_bucket" + prefix + "le=\"+Inf\"} " + std::to_string(cumulative) + "\n";
    const std::string plain = labels.empty() ? "" : "{" + labels + "}";
    out += name + "_sum" + plain + " " + Number(histogram.sum) + "\n";
    out += name + "_count" + plain + " " + std::to_string(histogram.total) + "\n";
}

std::string ServiceMetrics::Render() const
{
    std::lock_guard lock(mutex_);
    std::string out;
    out += "# HELP kick_backend_requests_total Requests answered, by call.\n";
    out += "# TYPE kick_backend_requests_total counter\n";
    for (const auto& [call, counters] : calls_) {
        out += "kick_backend_requests_total{call=\"" + call + "\"} " + std::to_string(counters.requests) + "\n";
    }
    out += "# HELP kick_backend_errors_total Requests answered with an error status, by call and status.\n";
    out += "# TYPE kick_backend_errors_total counter\n";
    for (const auto& [call, counters] : calls_) {
        for (const auto& [status, count] : counters.errorsByStatus) {
            out += "kick_backend_errors_total{call=\"" + call + "\",status=\"" + std::to_string(status) + "\"} " +
                   std::to_string(count) + "\n";
        }
    }
    out += "# HELP kick_backend_request_seconds Time from a whole request to its answer, by call.\n";
    out += "# TYPE kick_backend_request_seconds histogram\n";
    for (const auto& [call, counters] : calls_) {
        RenderHistogram(out, "kick_backend_request_seconds", "call=\"" + call + "\"", kLatencyBounds, counters.latency);
    }
    out += "# HELP kick_backend_store_commit_writes Writes held by each store commit.\n";
    out += "# TYPE kick_backend_store_commit_writes histogram\n";
    RenderHistogram(out, "kick_backend_store_commit_writes", "", kWriteBounds, commitWrites_);
    out += "# HELP kick_backend_store_commit_seconds Time each store commit took, flush included.\n";
    out += "# TYPE kick_backend_store_commit_seconds histogram\n";
    RenderHistogram(out, "kick_backend_store_commit_seconds", "", kLatencyBounds, commitSeconds_);
    return out;
}

} // namespace Backend
