/*
 * Runs the HTTP client against a local server in the same process and checks results, failures,
 * limits and shutdown. Requests are carried out in the background; a finished response is counted
 * as ready and waits until Poll, called by the test or by a scene tick, hands it to its callback.
 * The server's routes echo, stall, send bodies of a chosen size or throttle. Waiting loops have a
 * deadline of 20 s, so a lost response fails the test and does not hang it.
 */
#include "engine/platform/HttpClient.h"

#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <httplib.h>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/platform/HttpSystem.h"
#include "tests/support/ClosedPort.h"

namespace Engine {
namespace {

using namespace std::chrono_literals;

// Response limit for the fixture's client, kept small so that a body over the limit is cheap to
// produce.
constexpr std::size_t Cap = 4096;

using TestSupport::ClosedPort;

// A small HTTP server on 127.0.0.1 with one route per behaviour the client must handle.
class LocalServer {
public:
    // Registers the routes, then binds before starting the thread so that port_ is known and fixed
    // by the time the thread runs. It returns once the server is running, so a test can send
    // requests straight away.
    LocalServer()
    {
        // Answers "body|X-Test|Content-Type", which lets one comparison check all three as the
        // server received them.
        server_.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.body + "|" + request.get_header_value("X-Test") + "|" +
                                     request.get_header_value("Content-Type"),
                                 "text/plain");
        });
        server_.Post("/slow", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(mutex_);
            // Holds the answer until the destructor sets release_, or for 10 s at most. The
            // predicate also covers a request that arrives after the release.
            released_.wait_for(lock, 10s, [this] { return release_; });
            response.set_content("late", "text/plain");
        });
        server_.Post("/sized", [](const httplib::Request& request, httplib::Response& response) {
            const auto size = static_cast<std::size_t>(std::stoul(request.get_param_value("n")));
            // A chunked answer carries no Content-Length, so the client can't turn it down from
            // the headers and has to count bytes as they arrive.
            if (request.get_param_value("chunked") == "1") {
                response.set_chunked_content_provider(
                    "text/plain", [size](std::size_t offset, httplib::DataSink& sink) {
                        if (offset >= size) {
                            sink.done();
                            return true;
                        }
                        // The provider is called again with a growing offset: 12288 bytes go out
                        // as twelve chunks of 1000 and a last one of 288.
                        const std::string chunk(std::min<std::size_t>(1000, size - offset), 'b');
                        return sink.write(chunk.data(), chunk.size());
                    });
            } else {
                response.set_content(std::string(size, 'b'), "text/plain");
            }
        });
        server_.Post("/throttle", [](const httplib::Request&, httplib::Response& response) {
            response.status = 429;
            response.set_header("Retry-After", "7");
            response.set_content(R"({"code":429,"retryAfterSeconds":7})", "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    }

    // The slow handlers are released first, because stopping and joining would otherwise wait for
    // them for up to 10 s. The flag is set under the mutex so that a handler about to wait cannot
    // miss it.
    ~LocalServer()
    {
        {
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

class HttpClientTest : public ::testing::Test {
protected:
    static HttpClient::Options SmallCap()
    {
        HttpClient::Options options;
        options.maxResponseBytes = Cap;
        return options;
    }

    // Polls until the callback of the request has run (or a generous deadline passes).
    std::optional<HttpResponse> PostAndWait(const std::string& url, HttpHeaders headers = {},
                                            double timeoutSeconds = 5.0)
    {
        std::optional<HttpResponse> result;
        // The body is a fixed "{}"; tests that need another one call Post themselves.
        client_.Post(url, std::move(headers), "{}", timeoutSeconds, [&](const HttpResponse& r) { result = r; });
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!result && std::chrono::steady_clock::now() < deadline) {
            // Callbacks run inside Poll, so without this call result would stay empty until the
            // deadline.
            client_.Poll();
            std::this_thread::sleep_for(2ms);
        }
        return result;
    }

    // Waits without polling, so finished responses stay undelivered and a test can look at the
    // state just before the callback. It returns quietly at the deadline; the caller has to check
    // the count.
    void WaitUntilReady(std::size_t count)
    {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (client_.ReadyCount() < count && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(2ms);
    }

    // Declared before the client so that it is destroyed after it, which keeps the server up while
    // the client shuts down.
    LocalServer server_;
    HttpClient client_{SmallCap()};
};

TEST_F(HttpClientTest, CallbackRunsOnlyInsidePollOnThePollingThread)
{
    int calls = 0;
    std::thread::id callbackThread;
    HttpResponse response;
    client_.Post(server_.Url("/echo"), {{"X-Test", "hello"}}, R"({"TitleId":"ABCDE"})", 5.0,
                 [&](const HttpResponse& r) {
                     ++calls;
                     // Recorded here and compared after Poll, to show that the callback runs on
                     // the test's thread and not on a background one.
                     callbackThread = std::this_thread::get_id();
                     response = r;
                 });
    WaitUntilReady(1);
    ASSERT_EQ(client_.ReadyCount(), 1u);
    EXPECT_EQ(calls, 0) << "the callback ran before Poll";

    client_.Poll();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_TRUE(response.Succeeded());
    EXPECT_EQ(response.statusCode, 200);
    // The client adds the JSON content type itself; the request above sets just X-Test.
    EXPECT_EQ(response.body, R"({"TitleId":"ABCDE"}|hello|application/json)");
    EXPECT_EQ(client_.PendingCount(), 0u);

    client_.Poll();
    EXPECT_EQ(calls, 1) << "a callback runs once";
}

TEST_F(HttpClientTest, FailuresReachTheCallbackAsReadableErrors)
{
    struct Case {
        const char* name;
        std::string url;
        double timeoutSeconds;
        HttpFailure failure;
        const char* errorText;
    };
    // The limits are tight on purpose: 4097 bytes against a cap of 4096, and a time-out of 0.3 s
    // against a handler that holds on for up to 10 s.
    const Case cases[] = {
        {"server slower than the time-out", server_.Url("/slow"), 0.3, HttpFailure::Timeout, "timed out"},
        {"body one byte over the cap", server_.Url("/sized?n=" + std::to_string(Cap + 1)), 5.0, HttpFailure::TooLarge,
         "response too large"},
        {"chunked body over the cap", server_.Url("/sized?chunked=1&n=" + std::to_string(Cap * 3)), 5.0,
         HttpFailure::TooLarge, "response too large"},
        {"connection refused", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/Client/LoginWithCustomID", 5.0,
         HttpFailure::Connection, ""},
        {"not an http URL", "file:///etc/passwd", 5.0, HttpFailure::InvalidRequest, "invalid URL"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so a warning left by an earlier case can't satisfy the
        // check.
        LogCapture log;
        const auto response = PostAndWait(c.url, {{"X-Authorization", "secret-session-ticket"}}, c.timeoutSeconds);
        ASSERT_TRUE(response) << c.name;
        EXPECT_EQ(response->failure, c.failure) << c.name;
        // The status stays 0 even for the oversized bodies, where the server did answer: a failed
        // transfer never looks like a partial success.
        EXPECT_EQ(response->statusCode, 0) << c.name;
        EXPECT_FALSE(response->error.empty()) << c.name;
        EXPECT_NE(response->error.find(c.errorText), std::string::npos) << c.name << ": " << response->error;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "HTTP: POST")) << c.name;
        // The authorization header sent with the request must not show up in any log line, even
        // when the request fails.
        for (const auto& line : log.Texts()) EXPECT_EQ(line.find("secret-session-ticket"), std::string::npos) << line;
    }
}

// The cap is inclusive: exactly 4096 bytes pass, while one more is refused in the failure table
// above.
TEST_F(HttpClientTest, BodyAtTheCapArrivesWhole)
{
    const auto response = PostAndWait(server_.Url("/sized?n=" + std::to_string(Cap)));
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->Succeeded()) << response->error;
    EXPECT_EQ(response->body.size(), Cap);
}

TEST_F(HttpClientTest, ThrottledAnswerCarriesRetryAfter)
{
    const auto response = PostAndWait(server_.Url("/throttle"));
    ASSERT_TRUE(response);
    // An error status still counts as answered, so the body and the Retry-After value remain
    // available although Succeeded is false.
    EXPECT_TRUE(response->Answered());
    EXPECT_FALSE(response->Succeeded());
    EXPECT_EQ(response->statusCode, 429);
    EXPECT_EQ(response->retryAfterSeconds, 7);
    EXPECT_NE(response->body.find("retryAfterSeconds"), std::string::npos);
}

TEST_F(HttpClientTest, HeaderWithLineBreakIsRefused)
{
    // Sent as it stands, the line break would end X-Test and start a second header, so the request
    // is refused and reported through the callback.
    const auto response = PostAndWait(server_.Url("/echo"), {{"X-Test", "a\r\nX-Injected: 1"}});
    ASSERT_TRUE(response);
    EXPECT_EQ(response->failure, HttpFailure::InvalidRequest);
}

TEST_F(HttpClientTest, CancelledAndShutDownRequestsNeverCallBack)
{
    int calls = 0;
    const auto cancelled = client_.Post(server_.Url("/echo"), {}, "{}", 5.0, [&](const HttpResponse&) { ++calls; });
    client_.Cancel(cancelled);
    client_.Post(server_.Url("/slow"), {}, "{}", 30.0, [&](const HttpResponse&) { ++calls; });
    // The cancelled request no longer counts, which leaves the slow one.
    EXPECT_EQ(client_.PendingCount(), 1u);

    client_.Shutdown(); // the slow one is still in flight
    client_.Poll();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(client_.PendingCount(), 0u);
    // After Shutdown a new request is turned down with id 0, and its callback is not kept.
    EXPECT_EQ(client_.Post(server_.Url("/echo"), {}, "{}", [&](const HttpResponse&) { ++calls; }), 0u);
}

TEST_F(HttpClientTest, DestroyingTheClientMidTransferIsSafe)
{
    int calls = 0;
    {
        HttpClient client;
        // The transfer is still held by the server when the scope ends, so the destructor has to
        // give it up without running the callback, which refers to a local variable of the test.
        client.Post(server_.Url("/slow"), {}, "{}", 30.0, [&](const HttpResponse&) { ++calls; });
    }
    EXPECT_EQ(calls, 0);
}

// Through the scene, callbacks run inside Tick (stage 3), not in between frames.
TEST_F(HttpClientTest, HttpSystemDeliversDuringTheFrame)
{
    Scene scene;
    auto& http = scene.AddSystem<HttpSystem>();
    int calls = 0;
    http.Client().Post(server_.Url("/echo"), {}, "{}", 5.0, [&](const HttpResponse& r) {
        EXPECT_TRUE(r.Succeeded());
        ++calls;
    });
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    // Waits for the response without ticking the scene, so the zero below proves that a finished
    // request is not delivered on its own.
    while (http.Client().ReadyCount() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(2ms);
    EXPECT_EQ(calls, 0);
    scene.Tick(1.0f / 60);
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace Engine
