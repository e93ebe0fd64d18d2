// The service's HTTP front under hostile or careless clients: connections that drip their bytes,
// framing that contradicts itself or promises too much, and clients that half-close.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <thread>
#include <vector>

#include "BackendFixture.h"

namespace Backend::Testing {
namespace {

using namespace std::chrono_literals;

// A plain TCP connection to the service, for requests no well-behaved client would send. Every
// read gives up after `guard`, which only keeps a failing test from hanging.
class RawConnection {
public:
    // A refused connection does not throw; it shows in Connected(), or in a later Send that fails.
    explicit RawConnection(int port, std::chrono::seconds guard = 20s) : socket_(::socket(AF_INET, SOCK_STREAM, 0))
    {
        // With this timeout a blocked recv fails once the guard has passed, which ends ReadToClose
        // with whatever had arrived by then.
        timeval timeout{static_cast<time_t>(guard.count()), 0};
        setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawConnection() { ::close(socket_); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Connected() const { return connected_; }
    bool Send(const std::string& text)
    {
        // MSG_NOSIGNAL turns a write to a connection the service has closed into a false result; a
        // SIGPIPE would end the whole test program. A partial send counts as a failure too.
        return ::send(socket_, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
    }
    // Ends the sending direction alone, so the answer can still be read.
    void ShutdownWrite() { ::shutdown(socket_, SHUT_WR); }
    // Everything the service sends until it closes (or the guard runs out).
    std::string ReadToClose()
    {
        std::string received;
        char chunk[4096];
        for (;;) {
            const ssize_t got = ::recv(socket_, chunk, sizeof chunk, 0);
            // Zero is an orderly close and a negative value an error or the timeout. Both end the
            // read, so callers judge by the text received.
            if (got <= 0) {
                return received;
            }
            received.append(chunk, static_cast<std::size_t>(got));
        }
    }

private:
    int socket_;
    bool connected_ = false;
};

// The prefix takes 9 characters and the code the next 3, so "HTTP/1.1 408 ..." gives 408. An empty
// or foreign answer gives 0, which matches no expected status.
int StatusOf(const std::string& answer)
{
    if (!answer.starts_with("HTTP/1.1 ") || answer.size() < 12) {
        return 0;
    }
    return std::stoi(answer.substr(9, 3));
}

// Takes what follows the first blank line without looking at Content-Length, so a second answer on
// the same connection would be part of the result.
std::string BodyOf(const std::string& answer)
{
    const std::size_t end = answer.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : answer.substr(end + 4);
}

// Each header in extraHeaders must bring its own line ending, since the Content-Length header is
// appended directly after it.
std::string LoginRequest(const std::string& customId, const std::string& extraHeaders = "")
{
    const std::string body =
        nlohmann::json{{"TitleId", "KICK0"}, {"CustomId", customId}, {"CreateAccount", true}}.dump();
    return "POST /Client/LoginWithCustomID HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" +
           extraHeaders + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

class HttpServerTest : public BackendFixture {};

TEST_F(HttpServerTest, SlowDrippingConnectionsDoNotStallOtherClients)
{
    // Long enough that every dripper is still connected when the others are done.
    options.requestDeadline = 120s;
    // Far fewer workers than the 64 drippers: if an unfinished request held a worker, the ordinary
    // clients below would find none left.
    options.workerThreads = 4;
    StartService();

    constexpr int kDrippers = 64;
    std::vector<std::unique_ptr<RawConnection>> drippers;
    for (int i = 0; i < kDrippers; ++i) {
        drippers.push_back(std::make_unique<RawConnection>(Port()));
        ASSERT_TRUE(drippers.back()->Connected());
    }
    std::atomic<bool> dripping{true};
    std::thread dripper([&] {
        const std::string request = LoginRequest("dripper");
        // Stops one byte short of the full request, so no dripper ever completes. When the loop
        // ends by itself the connections stay open and waiting.
        for (std::size_t at = 0; dripping && at < request.size() - 1; ++at) {
            for (auto& connection : drippers) {
                connection->Send(request.substr(at, 1));
            }
            std::this_thread::sleep_for(20ms);
        }
    });

    constexpr int kClients = 8;
    constexpr int kCallsEach = 10;
    std::atomic<int> answered{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
        clients.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", Port());
            client.set_read_timeout(20, 0);
            for (int i = 0; i < kCallsEach; ++i) {
                // c * 10 + i runs from 0 to 79 without repeats, so each call creates its own
                // account and no identifier logs in twice.
                const nlohmann::json body = {{"TitleId", "KICK0"},
                                             {"CustomId", "served-" + std::to_string(c * kCallsEach + i)},
                                             {"CreateAccount", true}};
                auto result = client.Post("/Client/LoginWithCustomID", body.dump(), "application/json");
                if (result && result->status == 200) {
                    ++answered;
                }
            }
        });
    }
    for (auto& client : clients) {
        client.join();
    }
    // Clearing the flag lets the thread leave its loop within a round, so the join does not wait
    // for the rest of the request to drip out.
    dripping = false;
    dripper.join();
    EXPECT_EQ(answered, kClients * kCallsEach);
}

TEST_F(HttpServerTest, ARequestSlowerThanItsDeadlineIsRefused)
{
    options.requestDeadline = 300ms;
    StartService();
    RawConnection slow(Port());
    // The blank line that ends the headers is never sent, so the deadline has to cover the headers
    // and not just the body.
    ASSERT_TRUE(slow.Send("POST /Client/LoginWithCustomID HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 40\r\n"));
    const std::string answer = slow.ReadToClose();
    EXPECT_EQ(StatusOf(answer), 408) << answer;
}

TEST_F(HttpServerTest, BadFramingIsRefusedAtOnce)
{
    // A deadline far past the read guard: a refusal that waited for the body would miss the guard.
    options.requestDeadline = 120s;
    StartService();
    const std::string head = "POST /Client/LoginWithCustomID HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    const std::string body = R"({"TitleId":"KICK0","CustomId":"framed","CreateAccount":true})";
    struct Case {
        const char* name;
        std::string request;
        int status;
    };
    // The two size limits are taken from the options, so the cases follow them if they change.
    // maxBodyBytes + 1 is the smallest length that is too large, and the padding alone already
    // fills maxHeaderBytes. The requests expecting 413 carry no body, so the refusal must rest on
    // the announced length.
    const Case cases[] = {
        {"two different lengths",
         head + "Content-Length: " + std::to_string(body.size()) + "\r\nContent-Length: 5\r\n\r\n" + body, 400},
        {"a length and chunks", head + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n" + body, 400},
        {"a length that is not a number", head + "Content-Length: 12abc\r\n\r\n" + body, 400},
        {"a length far over the limit", head + "Content-Length: 999999999999\r\n\r\n", 413},
        {"a length just over the limit",
         head + "Content-Length: " + std::to_string(options.maxBodyBytes + 1) + "\r\n\r\n", 413},
        {"headers over their limit", head + "X-Padding: " + std::string(options.maxHeaderBytes, 'p') + "\r\n\r\n", 431},
        {"not HTTP at all", "HELLO\r\n\r\n", 400},
    };
    for (const Case& c : cases) {
        RawConnection connection(Port());
        ASSERT_TRUE(connection.Send(c.request)) << c.name;
        const std::string answer = connection.ReadToClose();
        EXPECT_EQ(StatusOf(answer), c.status) << c.name << ": " << answer;
        // Even a request with broken framing is answered with the usual JSON envelope, whose code
        // repeats the HTTP status.
        const nlohmann::json envelope = nlohmann::json::parse(BodyOf(answer), nullptr, false);
        EXPECT_EQ(envelope.value("code", 0), c.status) << c.name;
    }
    // None of the refused logins made an account.
    const Reply login =
        Call("LoginWithCustomID", {{"TitleId", "KICK0"}, {"CustomId", "framed"}, {"CreateAccount", true}});
    // Several of the refused requests carried a complete login body for "framed". Had one been
    // acted on, the account would exist and this would be false.
    EXPECT_TRUE(login.Data()["NewlyCreated"].get<bool>());
}

TEST_F(HttpServerTest, AClientThatHalfClosesStillGetsItsAnswer)
{
    StartService();
    RawConnection connection(Port());
    ASSERT_TRUE(connection.Send(LoginRequest("half-closed")));
    // From here the service reads end of file right behind the request, and must not take that for
    // a client that has gone away.
    connection.ShutdownWrite();
    const std::string answer = connection.ReadToClose();
    ASSERT_EQ(StatusOf(answer), 200) << answer;
    const nlohmann::json envelope = nlohmann::json::parse(BodyOf(answer), nullptr, false);
    EXPECT_EQ(envelope["data"]["SessionTicket"].get<std::string>().size(), 64u);
}

TEST_F(HttpServerTest, KeptAliveConnectionsServeCallAfterCall)
{
    options.keepAliveSeconds = 5;
    StartService();
    RawConnection connection(Port());
    // Both requests go out in one write, so the service has to keep the bytes of the second while
    // it answers the first. The second asks for a close, which lets ReadToClose end without
    // waiting for the idle limit.
    ASSERT_TRUE(connection.Send(LoginRequest("kept-1") + LoginRequest("kept-2", "Connection: close\r\n")));
    const std::string answers = connection.ReadToClose();
    EXPECT_EQ(StatusOf(answers), 200) << answers;
    // "HTTP/1.1 200" is 12 characters long, so searching from 12 skips the first status line and
    // finds only a second answer.
    EXPECT_NE(answers.find("HTTP/1.1 200", 12), std::string::npos) << answers;
}

} // namespace
} // namespace Backend::Testing

namespace Backend::Testing {
namespace {

class ConnectionLimitTest : public BackendFixture {};

TEST_F(ConnectionLimitTest, ConnectionsPastTheLimitAreClosedAsTheyArrive)
{
    options.maxConnections = 2;
    // The long deadline keeps the two unfinished requests, and with them both places, occupied
    // while the third client is tried.
    options.requestDeadline = std::chrono::seconds(120);
    StartService();
    RawConnection first(Port());
    RawConnection second(Port());
    // A lone request line leaves the connection waiting for more, so it stays counted.
    ASSERT_TRUE(first.Send("POST /Client/GetUserData HTTP/1.1\r\n"));
    ASSERT_TRUE(second.Send("POST /Client/GetUserData HTTP/1.1\r\n"));
    RawConnection third(Port());
    // The result is ignored because the service may have closed the connection before these bytes
    // go out.
    third.Send(LoginRequest("turned-away"));
    EXPECT_EQ(third.ReadToClose(), "");
    // The two held connections are still served once they finish their requests.
    ASSERT_TRUE(first.Send("Host: 127.0.0.1\r\nContent-Length: 2\r\n\r\n{}"));
    // The request carries no session ticket, so 401 is the proper answer and shows that the held
    // connection was still read and handled.
    EXPECT_EQ(StatusOf(first.ReadToClose()), 401);
}

} // namespace
} // namespace Backend::Testing
