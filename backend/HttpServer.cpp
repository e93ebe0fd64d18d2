/*
 * Serves HTTP/1.1 with two sets of threads: network threads run the socket work, and a separate
 * pool runs the handler, so a slow call does not hold up other connections. A Connection reads a
 * request, posts it to the pool, gets the answer back on its own strand, writes it, and then
 * either reads again or lingers and closes. Pending operations hold shared pointers to the
 * Connection, so it ends when a step starts nothing further. The in-flight count ties this to
 * Stop, which waits for it to reach zero before ending the threads.
 */
#include "backend/HttpServer.h"

#include <atomic>
#include <optional>
#include <thread>
#include <vector>

#include <boost/asio/bind_executor.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "engine/core/Log.h"

namespace Backend {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

// How long a closing connection keeps reading what the client still sends, so that closing does
// not reset the connection before the client has read its answer.
constexpr auto kLingerTime = std::chrono::seconds(1);
// Checked along with the time limit, so a client that sends quickly cannot keep a closing
// connection reading without end.
constexpr std::size_t kLingerBytes = 256 * 1024;

std::string HeaderValue(const http::request<http::string_body>& request, http::field field)
{
    const auto found = request.find(field);
    return found == request.end() ? std::string() : std::string(found->value());
}

std::string HeaderValue(const http::request<http::string_body>& request, const char* name)
{
    const auto found = request.find(name);
    return found == request.end() ? std::string() : std::string(found->value());
}

// Refusals for framing the parser rejects, by what went wrong.
int RefusalStatus(const beast::error_code& error)
{
    if (error == http::error::body_limit) {
        return 413;
    }
    if (error == http::error::header_limit) {
        return 431;
    }
    return 400;
}

} // namespace

struct HttpServer::Impl {
    // Declared before the io context: connections the context destroys on shutdown still count down.
    std::atomic<int> connections{0};
    // Raised when a request is handed to the pool or refused, lowered once in OnWrite. Each path
    // that raises it must reach Write, or Stop waits out its whole drain limit.
    std::atomic<int> inFlight{0};
    // Read by network threads and set by Stop; once true, connections are no longer kept alive and
    // new ones are not taken.
    std::atomic<bool> stopping{false};

    HttpServerSettings settings;
    Handler handler;
    Refusal refusal;
    int port = 0;

    asio::io_context io;
    // Keeps the network threads running while the acceptor is closed and answers are still due.
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> keepRunning;
    tcp::acceptor acceptor{io};
    std::unique_ptr<asio::thread_pool> calls;
    std::vector<std::thread> network;

    void Accept();
    void OnAccept(beast::error_code error, tcp::socket socket);
    HttpAnswer Answer(const HttpExchange& exchange) const;
};

// One client connection. Its handlers run on the strand the socket was accepted with, so its
// members need no lock; code on the pool must post back to that strand before touching them.
class HttpServer::Connection : public std::enable_shared_from_this<HttpServer::Connection> {
public:
    Connection(tcp::socket socket, HttpServer::Impl& server)
        : stream_(std::move(socket)), server_(server), deadline_(stream_.get_executor())
    {
        ++server_.connections;
    }
    ~Connection() { --server_.connections; }

    void Start() { ReadRequest(); }

private:
    void ReadRequest();
    void OnRead(beast::error_code error, std::size_t bytes);
    void RunCall();
    void Write(HttpAnswer answer);
    void OnWrite(beast::error_code error, std::size_t bytes);
    void Refuse(int status, const std::string& reason);
    void Linger();
    void OnLinger(beast::error_code error, std::size_t bytes);

    beast::tcp_stream stream_;
    HttpServer::Impl& server_;
    // The request's deadline cancels the read rather than closing the socket, so the client still
    // hears why.
    asio::steady_timer deadline_;
    // Tells a read cancelled by the deadline apart from a socket that failed by itself.
    bool timedOut_ = false;
    // Kept between requests, because a read may already have taken in the start of the next one.
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    http::response<http::string_body> response_;
    std::vector<char> discard_;
    std::size_t lingered_ = 0;
    int served_ = 0;
    bool keepAlive_ = false;
};

void HttpServer::Connection::ReadRequest()
{
    // A parser handles one message only, so each request gets a new one, and the limits have to be
    // set again.
    parser_.emplace();
    parser_->body_limit(server_.settings.maxBodyBytes);
    parser_->header_limit(static_cast<std::uint32_t>(server_.settings.maxHeaderBytes));
    timedOut_ = false;
    // A kept-alive connection may idle before its next request, for as long as the server keeps it.
    auto deadline = server_.settings.requestDeadline;
    if (served_ > 0) {
        deadline =
            std::max<std::chrono::milliseconds>(deadline, std::chrono::seconds(server_.settings.keepAliveSeconds));
    }
    deadline_.expires_after(deadline);
    // The weak pointer keeps the timer from prolonging the connection's life. When OnRead cancels
    // the timer, the wait ends with an error and does nothing.
    deadline_.async_wait([weak = weak_from_this()](beast::error_code error) {
        if (const auto self = weak.lock(); self && !error) {
            self->timedOut_ = true;
            beast::error_code ignored;
            self->stream_.socket().cancel(ignored);
        }
    });
    http::async_read(stream_, buffer_, *parser_, beast::bind_front_handler(&Connection::OnRead, shared_from_this()));
}

void HttpServer::Connection::OnRead(beast::error_code error, std::size_t)
{
    deadline_.cancel();
    // Both conditions matter: if the deadline fires just as the request completes, the read has no
    // error and the request is still answered.
    if (timedOut_ && error) {
        // A request that did not arrive whole in time; an idle keep-alive connection closes quietly.
        if (parser_->got_some()) {
            Refuse(408, "The request did not arrive in time");
        }
        return;
    }
    if (error == http::error::end_of_stream || error == asio::error::eof || error == http::error::partial_message) {
        return; // the client closed before a whole request; nobody is left to answer
    }
    // Matches any error of the HTTP parser, not just the body limit. End of stream and partial
    // message are in the same category, so they have to be sorted out before this test.
    if (error.category() == make_error_code(http::error::body_limit).category()) {
        Refuse(RefusalStatus(error), error.message());
        return;
    }
    if (error) {
        return; // reset or other socket failure
    }
    RunCall();
}

void HttpServer::Connection::RunCall()
{
    const http::request<http::string_body>& request = parser_->get();
    ++served_;
    // The count already includes this request. With a maximum of 2, the first request gives 1 < 2
    // and stays open, while the second gives 2 < 2 and closes.
    keepAlive_ = request.keep_alive() && server_.settings.keepAliveSeconds > 0 && !server_.stopping &&
                 served_ < std::max(1, server_.settings.keepAliveMaxRequests);

    HttpExchange exchange;
    exchange.method = std::string(request.method_string());
    exchange.target = std::string(request.target());
    exchange.contentType = HeaderValue(request, http::field::content_type);
    exchange.authorization = HeaderValue(request, "X-Authorization");
    exchange.authentication = HeaderValue(request, "X-Authentication");
    exchange.forwardedFor = HeaderValue(request, "X-Forwarded-For");
    exchange.requestId = HeaderValue(request, "X-Request-Id");
    beast::error_code ignored;
    // The overload taking an error code does not throw when the client has already gone.
    const tcp::endpoint peer = stream_.socket().remote_endpoint(ignored);
    exchange.peerAddress = peer.address().to_string();
    // The body is moved to avoid a copy, so the parser's request has none from here on.
    exchange.body = std::move(parser_->get().body());

    // Counted before posting, so Stop also waits for calls still queued in the pool.
    ++server_.inFlight;
    // The worker only computes the answer. Writing is posted to the connection's strand, and self
    // keeps the connection alive across both hops.
    asio::post(*server_.calls, [self = shared_from_this(), exchange = std::move(exchange)] {
        HttpAnswer answer = self->server_.Answer(exchange);
        asio::post(self->stream_.get_executor(),
                   [self, answer = std::move(answer)]() mutable { self->Write(std::move(answer)); });
    });
}

void HttpServer::Connection::Refuse(int status, const std::string& reason)
{
    // After a framing error the start of the next request cannot be found, so the connection
    // closes after this answer. The count is raised here because OnWrite lowers it.
    keepAlive_ = false;
    ++server_.inFlight;
    Write(server_.refusal(status, reason));
}

void HttpServer::Connection::Write(HttpAnswer answer)
{
    // The response is a member because the asynchronous write uses it until OnWrite; resetting it
    // drops the headers of the previous answer.
    response_ = {};
    response_.version(11);
    response_.result(static_cast<unsigned>(answer.status));
    response_.set(http::field::content_type, answer.contentType);
    if (answer.retryAfterSeconds > 0) {
        response_.set(http::field::retry_after, std::to_string(answer.retryAfterSeconds));
    }
    if (!answer.requestId.empty()) {
        response_.set("X-Request-Id", answer.requestId);
    }
    response_.body() = std::move(answer.body);
    response_.keep_alive(keepAlive_);
    // Sets Content-Length from the body, so it must come after the body is assigned.
    response_.prepare_payload();
    stream_.expires_after(server_.settings.requestDeadline);
    http::async_write(stream_, response_, beast::bind_front_handler(&Connection::OnWrite, shared_from_this()));
}

void HttpServer::Connection::OnWrite(beast::error_code error, std::size_t)
{
    // Lowered before the error check, so a failed write also counts as finished.
    --server_.inFlight;
    if (error) {
        return;
    }
    // Stop may have begun since RunCall decided to keep the connection, so the flag is read again.
    if (keepAlive_ && !server_.stopping) {
        ReadRequest();
        return;
    }
    Linger();
}

void HttpServer::Connection::Linger()
{
    beast::error_code ignored;
    // Closing only the sending side tells the client the answer is complete while its remaining
    // bytes can still be read.
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    discard_.resize(4096);
    // Set once and not renewed in OnLinger, so the limit covers the whole linger and not each
    // read.
    stream_.expires_after(kLingerTime);
    stream_.async_read_some(asio::buffer(discard_),
                            beast::bind_front_handler(&Connection::OnLinger, shared_from_this()));
}

void HttpServer::Connection::OnLinger(beast::error_code error, std::size_t bytes)
{
    lingered_ += bytes;
    // Reads are at most 4096 bytes, so 64 full ones reach 262144 exactly and the next one ends the
    // linger.
    if (error || lingered_ > kLingerBytes || server_.stopping) {
        return; // the last reference goes and the socket closes
    }
    stream_.async_read_some(asio::buffer(discard_),
                            beast::bind_front_handler(&Connection::OnLinger, shared_from_this()));
}

HttpAnswer HttpServer::Impl::Answer(const HttpExchange& exchange) const
{
    // Whatever happens, the request gets an answer: the in-flight count and the drain depend on it.
    try {
        return handler(exchange);
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("Backend: a request failed with an unexpected exception: ") + error.what());
    } catch (...) {
        Engine::Log::Error("Backend: a request failed with an unexpected exception");
    }
    // The refusal callback may throw as well; a bare 503 without a body is then the last resort.
    try {
        return refusal(503, "The service failed; try again later");
    } catch (...) {
        HttpAnswer answer;
        answer.status = 503;
        return answer;
    }
}

void HttpServer::Impl::Accept()
{
    // Each socket gets a strand of its own, so connections run in parallel while the handlers of
    // one do not overlap. OnAccept starts the next accept, so one is pending at a time.
    acceptor.async_accept(asio::make_strand(io), beast::bind_front_handler(&Impl::OnAccept, this));
}

void HttpServer::Impl::OnAccept(beast::error_code error, tcp::socket socket)
{
    if (stopping || !acceptor.is_open()) {
        return;
    }
    if (!error) {
        if (connections.load() >= settings.maxConnections) {
            beast::error_code ignored;
            // At the limit the new socket is closed without an answer, and accepting goes on so
            // that later clients get in once others leave.
            socket.close(ignored);
        } else {
            // Small answers go out without waiting to be merged with later data; if the option
            // cannot be set, the connection is served anyway.
            socket.set_option(tcp::no_delay(true), error);
            std::make_shared<Connection>(std::move(socket), *this)->Start();
        }
    } else if (error == asio::error::no_descriptors) {
        // Out of file descriptors: back off for a moment rather than spin on the failing accept.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Accept();
}

HttpServer::HttpServer() = default;

HttpServer::~HttpServer() { Stop(std::chrono::milliseconds(0)); }

// Returns the bound port, or 0 when listening fails. A second call while running ignores its
// arguments and returns the current port. The state is built in a local and kept only on success,
// so Start can be called again after a failure.
int HttpServer::Start(const HttpServerSettings& settings, Handler handler, Refusal refusal)
{
    if (impl_) {
        return impl_->port;
    }
    auto impl = std::make_unique<Impl>();
    impl->settings = settings;
    impl->handler = std::move(handler);
    impl->refusal = std::move(refusal);
    beast::error_code error;
    const asio::ip::address address = asio::ip::make_address(settings.bindAddress, error);
    // The port range is checked before the cast below, which would otherwise wrap 65536 to 0.
    if (error || settings.port < 0 || settings.port > 65535) {
        Engine::Log::Error("Backend: cannot listen on " + settings.bindAddress + ":" + std::to_string(settings.port));
        return 0;
    }
    const tcp::endpoint endpoint(address, static_cast<unsigned short>(settings.port));
    impl->acceptor.open(endpoint.protocol(), error);
    if (!error) {
        // Plain SO_REUSEADDR: a restart may rebind at once, but no second process can share the port.
        impl->acceptor.set_option(asio::socket_base::reuse_address(true), error);
    }
    if (!error) {
        impl->acceptor.bind(endpoint, error);
    }
    if (!error) {
        impl->acceptor.listen(settings.listenBacklog, error);
    }
    if (error) {
        Engine::Log::Error("Backend: cannot listen on " + settings.bindAddress + ":" + std::to_string(settings.port) +
                           ": " + error.message());
        return 0;
    }
    // Asked of the socket because a configured port of 0 lets the system choose one.
    impl->port = impl->acceptor.local_endpoint().port();
    impl->calls = std::make_unique<asio::thread_pool>(static_cast<std::size_t>(std::max(1, settings.callThreads)));
    impl->keepRunning.emplace(impl->io.get_executor());
    // The first accept is queued before the threads start. It keeps a raw pointer to Impl, which
    // stays valid because moving the unique_ptr does not move the object.
    impl->Accept();
    for (int i = 0; i < std::max(1, settings.networkThreads); ++i) {
        impl->network.emplace_back([&io = impl->io] { io.run(); });
    }
    impl_ = std::move(impl);
    return impl_->port;
}

void HttpServer::Stop(std::chrono::milliseconds drainLimit)
{
    if (!impl_) {
        return;
    }
    impl_->stopping = true;
    // The acceptor is closed from a network thread, where its accepts complete, rather than from
    // the caller's.
    asio::post(impl_->io, [&impl = *impl_] {
        beast::error_code ignored;
        impl.acceptor.close(ignored);
    });
    const auto giveUpAt = std::chrono::steady_clock::now() + drainLimit;
    // A drain limit of 0, as the destructor passes, skips the wait.
    while (impl_->inFlight.load() > 0 && std::chrono::steady_clock::now() < giveUpAt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (impl_->inFlight.load() > 0) {
        Engine::Log::Warning("Backend: stopped with " + std::to_string(impl_->inFlight.load()) +
                             " requests still unanswered");
    }
    impl_->keepRunning.reset();
    // Network threads leave run() even with work pending. The pool is joined next, since running
    // handlers still use Impl; answers they post now are not written. Only then can Impl be
    // destroyed.
    impl_->io.stop();
    for (std::thread& thread : impl_->network) {
        thread.join();
    }
    impl_->calls->join();
    impl_.reset();
}

int HttpServer::Port() const { return impl_ ? impl_->port : 0; }

int HttpServer::RequestsInFlight() const { return impl_ ? impl_->inFlight.load() : 0; }

int HttpServer::OpenConnections() const { return impl_ ? impl_->connections.load() : 0; }

} // namespace Backend
