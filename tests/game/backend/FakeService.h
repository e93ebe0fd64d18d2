#pragma once
// A tiny stand-in for the backend on a loopback port, for answers the real service never gives.
// Each call is forwarded to an upstream service (the real local one) unless the test gave it a
// canned answer; a held call waits with its answer (already computed, so it reflects the backend
// at request time) until the test releases it. Every request is recorded.
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace BackendTests {

class FakeService {
public:
    struct Answer {
        int status = 200;
        std::string body;
    };
    struct Request {
        std::string call;
        std::string body;
        std::string authorization; // the X-Authorization header, "" when absent
    };

    // An empty upstream answers every call without a canned answer with 404.
    explicit FakeService(std::string upstreamBaseUrl = "");
    ~FakeService(); // releases every held answer, then stops
    FakeService(const FakeService&) = delete;
    FakeService& operator=(const FakeService&) = delete;

    std::string BaseUrl() const;

    void SetAnswer(const std::string& call, Answer answer);
    // A successful envelope around `data`.
    void SetData(const std::string& call, const std::string& dataJson);
    void Hold(const std::string& call);
    void Release(const std::string& call);

    std::vector<Request> Requests() const;
    int Count(const std::string& call) const;
    // Answers of `call` waiting for Release.
    int Waiting(const std::string& call) const;

private:
    Answer Handle(const std::string& call, const std::string& body, const std::string& authorization);
    Answer Forward(const std::string& call, const std::string& body, const std::string& authorization) const;

    std::string upstream_;
    std::unique_ptr<httplib::Server> server_;
    std::thread listener_;
    int port_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable released_;
    std::map<std::string, Answer> canned_;
    std::map<std::string, bool> held_;
    std::map<std::string, int> waiting_;
    std::vector<Request> requests_;
    bool stopping_ = false;
};

} // namespace BackendTests
