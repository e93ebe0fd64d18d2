/*
 * Runs an HTTP server on its own thread and answers client calls with canned replies or with those
 * of an upstream service. A request is recorded first, then its answer is found, and then it waits
 * if its call is held. The test thread and the server's handlers share the maps and the request
 * list under one mutex, and a condition variable wakes waiting handlers. A call has to be given
 * its answer or put on hold before the request arrives for that to take effect on it.
 */
#include "FakeService.h"

#include <optional>
#include <utility>

#include <httplib.h>

namespace BackendTests {

namespace {

// "http://127.0.0.1:1234" -> host and port.
std::pair<std::string, int> HostAndPort(const std::string& baseUrl)
{
    const std::string rest = baseUrl.substr(baseUrl.find("://") + 3);
    const std::size_t colon = rest.rfind(':');
    return {rest.substr(0, colon), std::stoi(rest.substr(colon + 1))};
}

} // namespace

FakeService::FakeService(std::string upstreamBaseUrl)
    : upstream_(std::move(upstreamBaseUrl)), server_(std::make_unique<httplib::Server>())
{
    server_->Post(R"(/Client/(\w+))", [this](const httplib::Request& request, httplib::Response& response) {
        const Answer answer = Handle(request.matches[1], request.body, request.get_header_value("X-Authorization"));
        response.status = answer.status;
        response.set_content(answer.body, "application/json");
    });
    // Binding happens before the thread starts, so port_ is set and BaseUrl is usable once the
    // constructor returns.
    port_ = server_->bind_to_any_port("127.0.0.1");
    listener_ = std::thread([this] { server_->listen_after_bind(); });
}

FakeService::~FakeService()
{
    {
        // Held handlers must be let go before the join, as the listener does not finish while one
        // of them still waits.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    released_.notify_all();
    server_->stop();
    listener_.join();
}

std::string FakeService::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

void FakeService::SetAnswer(const std::string& call, Answer answer)
{
    std::lock_guard lock(mutex_);
    canned_[call] = std::move(answer);
}

void FakeService::SetData(const std::string& call, const std::string& dataJson)
{
    SetAnswer(call, {200, R"({"code":200,"status":"OK","data":)" + dataJson + "}"});
}

void FakeService::Hold(const std::string& call)
{
    std::lock_guard lock(mutex_);
    held_[call] = true;
}

void FakeService::Release(const std::string& call)
{
    {
        std::lock_guard lock(mutex_);
        held_[call] = false;
    }
    released_.notify_all();
}

std::vector<FakeService::Request> FakeService::Requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

int FakeService::Count(const std::string& call) const
{
    std::lock_guard lock(mutex_);
    int count = 0;
    for (const Request& r : requests_) count += r.call == call ? 1 : 0;
    return count;
}

int FakeService::Waiting(const std::string& call) const
{
    std::lock_guard lock(mutex_);
    const auto it = waiting_.find(call);
    return it == waiting_.end() ? 0 : it->second;
}

FakeService::Answer FakeService::Handle(const std::string& call, const std::string& body,
                                        const std::string& authorization)
{
    std::optional<Answer> canned;
    {
        std::lock_guard lock(mutex_);
        requests_.push_back({call, body, authorization});
        if (const auto it = canned_.find(call); it != canned_.end()) canned = it->second;
    }
    // Done without the lock, so a slow upstream does not block other handlers or a test that reads
    // the counts.
    const Answer answer = canned ? *canned : Forward(call, body, authorization);
    std::unique_lock lock(mutex_);
    ++waiting_[call];
    // A call that was never held gets a false entry here and passes at once. The lock is not given
    // up in that case, so Waiting counts handlers that are really blocked.
    released_.wait(lock, [&] { return stopping_ || !held_[call]; });
    --waiting_[call];
    return answer;
}

FakeService::Answer FakeService::Forward(const std::string& call, const std::string& body,
                                         const std::string& authorization) const
{
    if (upstream_.empty()) return {404, R"({"code":404,"status":"NotFound","error":"NotFound","errorCode":1071})"};
    const auto [host, port] = HostAndPort(upstream_);
    // A client per request means that concurrent handlers share nothing but upstream_, which does
    // not change after construction.
    httplib::Client client(host, port);
    httplib::Headers headers;
    if (!authorization.empty()) headers.emplace("X-Authorization", authorization);
    const auto result = client.Post(("/Client/" + call).c_str(), headers, body, "application/json");
    if (!result) return {502, "upstream did not answer"};
    return {result->status, result->body};
}

} // namespace BackendTests
