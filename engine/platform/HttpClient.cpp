/*
 * Sends HTTP POST requests through libcurl without blocking the thread that makes them. Post
 * checks a request, stores its callback and hands a Transfer to the Worker, whose thread drives
 * the transfers through one curl multi handle and puts each outcome in finished_. Poll swaps that
 * list out and runs the matching callbacks on its own thread. The mutex guards the lists that
 * cross threads and the stop flag; the callbacks stay with the calling side and need no lock.
 * libcurl is opened at run time, and OpenCurl has to succeed before Curl is used.
 */
#include "engine/platform/HttpClient.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cctype>
#include <charconv>
#include <cmath>
#include <ctime>
#include <exception>
#include <map>
#include <mutex>
#include <string_view>
#include <thread>

// The checked forms of curl_easy_setopt and curl_easy_getinfo are macros, which would replace the
// calls through the opened library's functions.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include "engine/core/Log.h"
#include "engine/core/SharedLibrary.h"

namespace Engine {
namespace {

// 86400 seconds, one day: the longest wait that ParseRetryAfter reports.
constexpr int MaxRetryAfterSeconds = 24 * 60 * 60;

// libcurl and the libraries it brings (TLS, HTTP/2, IDN, Kerberos, LDAP, SSH) are opened when the
// first transfer engine starts, on its own thread: none of them is needed to show the first frame.
struct CurlFunctions {
    decltype(&::curl_easy_cleanup) curl_easy_cleanup = nullptr;
    decltype(&::curl_easy_getinfo) curl_easy_getinfo = nullptr;
    decltype(&::curl_easy_init) curl_easy_init = nullptr;
    decltype(&::curl_easy_setopt) curl_easy_setopt = nullptr;
    decltype(&::curl_easy_strerror) curl_easy_strerror = nullptr;
    decltype(&::curl_getdate) curl_getdate = nullptr;
    decltype(&::curl_global_init) curl_global_init = nullptr;
    decltype(&::curl_multi_add_handle) curl_multi_add_handle = nullptr;
    decltype(&::curl_multi_cleanup) curl_multi_cleanup = nullptr;
    decltype(&::curl_multi_info_read) curl_multi_info_read = nullptr;
    decltype(&::curl_multi_init) curl_multi_init = nullptr;
    decltype(&::curl_multi_perform) curl_multi_perform = nullptr;
    decltype(&::curl_multi_poll) curl_multi_poll = nullptr;
    decltype(&::curl_multi_remove_handle) curl_multi_remove_handle = nullptr;
    decltype(&::curl_multi_wakeup) curl_multi_wakeup = nullptr;
    decltype(&::curl_slist_append) curl_slist_append = nullptr;
    decltype(&::curl_slist_free_all) curl_slist_free_all = nullptr;

    // Stops at the first name that does not bind, so one missing function makes the whole library
    // count as unavailable.
    bool BindFrom(Engine::SharedLibrary& library)
    {
        return library.Bind(curl_easy_cleanup, "curl_easy_cleanup") &&
               library.Bind(curl_easy_getinfo, "curl_easy_getinfo") && library.Bind(curl_easy_init, "curl_easy_init") &&
               library.Bind(curl_easy_setopt, "curl_easy_setopt") &&
               library.Bind(curl_easy_strerror, "curl_easy_strerror") && library.Bind(curl_getdate, "curl_getdate") &&
               library.Bind(curl_global_init, "curl_global_init") &&
               library.Bind(curl_multi_add_handle, "curl_multi_add_handle") &&
               library.Bind(curl_multi_cleanup, "curl_multi_cleanup") &&
               library.Bind(curl_multi_info_read, "curl_multi_info_read") &&
               library.Bind(curl_multi_init, "curl_multi_init") &&
               library.Bind(curl_multi_perform, "curl_multi_perform") &&
               library.Bind(curl_multi_poll, "curl_multi_poll") &&
               library.Bind(curl_multi_remove_handle, "curl_multi_remove_handle") &&
               library.Bind(curl_multi_wakeup, "curl_multi_wakeup") &&
               library.Bind(curl_slist_append, "curl_slist_append") &&
               library.Bind(curl_slist_free_all, "curl_slist_free_all");
    }
};

// The functions, initialised once, or nullptr when libcurl cannot be opened or initialised (logged).
const CurlFunctions* OpenCurl()
{
    // The initialiser of a local static runs once even when several threads arrive together; the
    // others wait for it. A failure is kept as nullptr too, so later calls do not try again.
    static const CurlFunctions* const opened = []() -> const CurlFunctions* {
        // Static, like the function table, because the bound pointers are valid only while the
        // library stays loaded.
        static Engine::SharedLibrary library("libcurl.so.4");
        static CurlFunctions functions;
        if (!functions.BindFrom(library)) {
            Log::Error("HTTP: " + library.Error());
            return nullptr;
        }
        if (functions.curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            Log::Error("HTTP: libcurl failed to initialise");
            return nullptr;
        }
        return &functions;
    }();
    return opened;
}

// Only called once a transfer engine exists, so libcurl is open.
const CurlFunctions& Curl()
{
    const CurlFunctions* functions = OpenCurl();
    assert(functions != nullptr);
    return *functions;
}

// An empty prefix matches. The casts are needed because std::tolower is undefined for negative
// char values.
bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// The URL as it may appear in the log: no query or fragment, no user info.
std::string LoggableUrl(std::string_view url)
{
    url = url.substr(0, url.find_first_of("?#"));
    const std::size_t schemeEnd = url.find("://");
    const std::size_t hostStart = schemeEnd == std::string_view::npos ? 0 : schemeEnd + 3;
    // For "u:p@h/x?q" the first cut leaves "u:p@h/x"; the '@' at 3 comes before the '/' at 5, so
    // "h/x" is returned. An '@' after that '/' belongs to the path and stays.
    const std::size_t at = url.find('@', hostStart);
    const std::size_t pathStart = url.find('/', hostStart);
    if (at != std::string_view::npos && (pathStart == std::string_view::npos || at < pathStart))
        return std::string(url.substr(0, hostStart)) + std::string(url.substr(at + 1));
    return std::string(url);
}

bool HasLineBreakOrNul(std::string_view text)
{
    // The explicit length keeps the NUL in the search set; a plain literal would end before it.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// Accepts both forms of the header, a number of seconds or a date, and returns a wait from 0 to
// MaxRetryAfterSeconds: "120" gives 120, "100000" gives 86400, and a date 90 seconds ahead gives
// 90. Empty or unparseable text gives nothing.
std::optional<int> ParseRetryAfter(std::string_view value)
{
    value = Trim(value);
    if (value.empty()) return std::nullopt;
    long long seconds = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
    // The number has to fill the whole text; otherwise, or when it overflows long long, the text
    // is tried as a date.
    if (error == std::errc() && end == value.data() + value.size())
        return static_cast<int>(std::clamp<long long>(seconds, 0, MaxRetryAfterSeconds));
    // curl_getdate needs a terminated string, which a view into the header line is not.
    const std::string date(value);
    const std::time_t when = Curl().curl_getdate(date.c_str(), nullptr);
    if (when < 0) return std::nullopt;
    // A date already past gives a negative difference, which the clamp turns into 0.
    const long long delta = static_cast<long long>(when) - static_cast<long long>(std::time(nullptr));
    return static_cast<int>(std::clamp<long long>(delta, 0, MaxRetryAfterSeconds));
}

// The %g format drops trailing zeros: 10.0 becomes "10" and 2.5 stays "2.5".
std::string SecondsText(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

// One request with its curl state. Post fills in the first group of fields, then ownership moves
// through the queue to the worker thread, which uses the rest. libcurl keeps raw pointers to the
// object, its body, header list and error buffer, so it must stay at one address until the easy
// handle is gone; that is why it is not copyable and travels in a unique_ptr.
struct Transfer {
    HttpClient::RequestId id = 0;
    std::string url;
    std::string body;
    HttpHeaders headers;
    double timeoutSeconds = 10.0;
    std::size_t maxResponseBytes = 0;

    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::string received;
    bool tooLarge = false;
    std::optional<int> retryAfter;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer()
    {
        // Both are only made once libcurl is open.
        if (easy) Curl().curl_easy_cleanup(easy);
        // Freed after the easy handle, which refers to the list without owning a copy.
        if (headerList) Curl().curl_slist_free_all(headerList);
    }
};

// Called by libcurl for each piece of the body. With a limit of 100 and 90 bytes received, a piece
// of 10 is still accepted and one of 11 aborts the transfer. libcurl then reports a general write
// error, so tooLarge keeps the real cause for Complete.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user)
{
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer.received.size() + bytes > transfer.maxResponseBytes) {
        transfer.tooLarge = true;
        return 0; // aborts the transfer
    }
    transfer.received.append(data, bytes);
    return bytes;
}

// Called by libcurl once per header line, status lines included. One transfer can carry several
// responses, such as an interim one before the final one, so a status line clears the earlier
// retryAfter. The line still has its line ending, which ParseRetryAfter trims. Returning the full
// length tells libcurl to go on.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user)
{
    auto& transfer = *static_cast<Transfer*>(user);
    const std::string_view line(data, size * count);
    if (StartsWithNoCase(line, "HTTP/")) transfer.retryAfter.reset(); // a new response begins
    constexpr std::string_view RetryAfter = "retry-after:";
    if (StartsWithNoCase(line, RetryAfter)) transfer.retryAfter = ParseRetryAfter(line.substr(RetryAfter.size()));
    return line.size();
}

// Groups curl codes by what the caller can do about them. An abort made by OnBody would land in
// Other here, so Complete tests tooLarge before calling this.
HttpFailure ClassifyFailure(CURLcode code)
{
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT: return HttpFailure::Timeout;
    case CURLE_FILESIZE_EXCEEDED: return HttpFailure::TooLarge;
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE: return HttpFailure::Connection;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS: return HttpFailure::Tls;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL: return HttpFailure::InvalidRequest;
    default: return HttpFailure::Other;
    }
}

} // namespace

// Owns the curl multi handle and the thread that drives it. Shared with the main thread: the queue
// of new requests, the cancellations, the finished responses and the stop flag, under one mutex.
class HttpClient::Worker {
public:
    // The thread starts last, when multi_ and the other members it uses are ready. Without a multi
    // handle no thread is started and Usable stays false.
    explicit Worker(std::string userAgent) : userAgent_(std::move(userAgent))
    {
        const CurlFunctions* curl = OpenCurl();
        multi_ = curl ? curl->curl_multi_init() : nullptr;
        if (!multi_) {
            Log::Error("HTTP: cannot create the transfer engine; requests will fail");
            return;
        }
        thread_ = std::thread([this] { Run(); });
    }

    ~Worker() { Stop(); }

    bool Usable() const { return multi_ != nullptr; }

    // Takes ownership and hands the transfer to the worker thread. The wakeup cuts short the wait
    // in Run; if the thread is not waiting yet, its next curl_multi_poll returns at once, so the
    // request is not held up.
    void Submit(std::unique_ptr<Transfer> transfer)
    {
        {
            std::lock_guard lock(mutex_);
            queued_.push_back(std::move(transfer));
        }
        Curl().curl_multi_wakeup(multi_);
    }

    void Cancel(RequestId id)
    {
        {
            std::lock_guard lock(mutex_);
            cancelled_.push_back(id);
        }
        Curl().curl_multi_wakeup(multi_);
    }

    // The vector passed in must be empty, because the swap puts its content into finished_, where
    // it would be delivered again. Poll keeps to this by clearing delivering_ after each round.
    void TakeFinished(std::vector<std::pair<RequestId, HttpResponse>>& into)
    {
        std::lock_guard lock(mutex_);
        into.swap(finished_);
    }

    // A response made on the main thread (a request refused before it started) waits for Poll too.
    void AddFinished(RequestId id, HttpResponse response)
    {
        std::lock_guard lock(mutex_);
        finished_.emplace_back(id, std::move(response));
    }

    std::size_t FinishedCount() const
    {
        std::lock_guard lock(mutex_);
        return finished_.size();
    }

    // The order matters: the flag is set before the wakeup so the thread sees it, and the thread
    // is joined before the multi handle it uses is destroyed. Setting multi_ to null makes a
    // second call return at once, which happens when the destructor follows Shutdown.
    void Stop()
    {
        if (!multi_) return;
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        Curl().curl_multi_wakeup(multi_);
        if (thread_.joinable()) thread_.join();
        Curl().curl_multi_cleanup(multi_);
        multi_ = nullptr;
        std::lock_guard lock(mutex_);
        queued_.clear();
        finished_.clear();
    }

private:
    // The worker thread's loop: take over new requests and cancellations under the lock, then run
    // curl without it, so the main thread never waits for network work. On stop it drops what is
    // still active without delivering a response.
    void Run()
    {
        std::vector<std::unique_ptr<Transfer>> incoming;
        std::vector<RequestId> cancels;
        for (;;) {
            {
                std::lock_guard lock(mutex_);
                if (stop_) break;
                incoming.swap(queued_);
                cancels.swap(cancelled_);
            }
            // Starts come before cancellations, so a request posted and cancelled within the same
            // pass is already in active_ when Abort looks for it.
            for (auto& transfer : incoming) Start(std::move(transfer));
            incoming.clear();
            for (RequestId id : cancels) Abort(id);
            cancels.clear();

            int running = 0;
            Curl().curl_multi_perform(multi_, &running);
            // The perform call just above is what queues the completion messages read here.
            CollectDone();
            // Sleeps until a socket is ready, curl has a timer due, a wakeup arrives or 1000 ms
            // pass.
            Curl().curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        // Handles have to leave the multi handle before they are cleaned up, which the Transfer
        // destructors do in the clear below.
        for (auto& [id, transfer] : active_) Curl().curl_multi_remove_handle(multi_, transfer->easy);
        active_.clear();
    }

    // Both failures report a response through Finish, so the request still gets its callback; the
    // transfer is destroyed on return. Only a transfer that curl accepted enters active_.
    void Start(std::unique_ptr<Transfer> transfer)
    {
        CURL* easy = Curl().curl_easy_init();
        if (!easy) {
            Finish(*transfer, HttpFailure::Other, "cannot create a transfer");
            return;
        }
        transfer->easy = easy;
        Configure(*transfer);
        if (Curl().curl_multi_add_handle(multi_, easy) != CURLM_OK) {
            Finish(*transfer, HttpFailure::Other, "cannot start the transfer");
            return;
        }
        const RequestId id = transfer->id;
        active_.emplace(id, std::move(transfer));
    }

    void Configure(Transfer& t)
    {
        bool hasContentType = false;
        for (const auto& header : t.headers) {
            hasContentType = hasContentType || StartsWithNoCase(header.name, "content-type");
            t.headerList = Curl().curl_slist_append(t.headerList, (header.name + ": " + header.value).c_str());
        }
        // The list so far holds only the caller's headers, so the default is added just when none
        // of them sets the type.
        if (!hasContentType) t.headerList = Curl().curl_slist_append(t.headerList, "Content-Type: application/json");
        t.headerList = Curl().curl_slist_append(t.headerList, "Expect:"); // no 100-continue round trip

        const auto timeoutMs = static_cast<long>(std::lround(t.timeoutSeconds * 1000.0));
        CURL* e = t.easy;
        Curl().curl_easy_setopt(e, CURLOPT_URL, t.url.c_str());
        Curl().curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        Curl().curl_easy_setopt(e, CURLOPT_POST, 1L);
        // With the size given, the body may contain NUL bytes; otherwise libcurl would measure it
        // as a C string. The body itself is not copied and has to live as long as the transfer.
        Curl().curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size()));
        Curl().curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.body.data());
        Curl().curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);
        Curl().curl_easy_setopt(e, CURLOPT_USERAGENT, userAgent_.c_str());
        Curl().curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
        // Connecting may use up the whole time-out, but it counts towards the total limit set
        // above: with 2.5 seconds both are 2500 ms.
        Curl().curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
        // Keeps libcurl from using signals for time-outs, which would not suit a process with
        // several threads.
        Curl().curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        // A redirect is handed to the callback as an ordinary response with its 3xx status.
        Curl().curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
        Curl().curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        Curl().curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        Curl().curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        // Refuses early when the server announces a larger body; OnBody enforces the limit when no
        // size is announced.
        Curl().curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxResponseBytes));
        Curl().curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
        Curl().curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        Curl().curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
        Curl().curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
        Curl().curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    }

    // Runs on the worker thread, without the lock held by Run, since the second path takes the
    // same non-recursive mutex. An id that is in neither place is ignored.
    void Abort(RequestId id)
    {
        const auto it = active_.find(id);
        if (it != active_.end()) {
            Curl().curl_multi_remove_handle(multi_, it->second->easy);
            active_.erase(it);
            return;
        }
        // Finished before the cancellation arrived: its response must not reach a callback either.
        std::lock_guard lock(mutex_);
        std::erase_if(finished_, [id](const auto& entry) { return entry.first == id; });
    }

    void CollectDone()
    {
        int left = 0;
        while (CURLMsg* message = Curl().curl_multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            // Copied now because the message is no longer valid once its handle is removed from
            // the multi handle.
            const CURLcode code = message->data.result;
            // active_ is keyed by request id while curl reports the easy handle, hence the linear
            // search.
            const auto it =
                std::find_if(active_.begin(), active_.end(),
                             [easy = message->easy_handle](const auto& entry) { return entry.second->easy == easy; });
            if (it == active_.end()) continue;
            std::unique_ptr<Transfer> transfer = std::move(it->second);
            active_.erase(it);
            Curl().curl_multi_remove_handle(multi_, transfer->easy);
            Complete(*transfer, code);
        }
    }

    // Turns a finished transfer into one response. CURLE_OK means that an HTTP answer arrived,
    // whatever its status, so a 404 or 500 takes the first branch and carries no failure set here.
    void Complete(Transfer& t, CURLcode code)
    {
        if (code == CURLE_OK) {
            HttpResponse response;
            Curl().curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &response.statusCode);
            response.body = std::move(t.received);
            response.retryAfterSeconds = t.retryAfter;
            Deliver(t.id, std::move(response));
            return;
        }
        if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            Finish(t, HttpFailure::TooLarge, "response too large");
            return;
        }
        const HttpFailure failure = ClassifyFailure(code);
        if (failure == HttpFailure::Timeout) {
            Finish(t, failure, "timed out after " + SecondsText(t.timeoutSeconds) + " s");
            return;
        }
        // The error buffer has the more specific text but may be left empty; then the general text
        // for the code is used.
        Finish(t, failure,
               t.errorBuffer[0] ? std::string(t.errorBuffer) : std::string(Curl().curl_easy_strerror(code)));
    }

    // Reports a failed transfer. The message is logged before it is moved into the response.
    void Finish(const Transfer& t, HttpFailure failure, std::string error)
    {
        Log::Warning("HTTP: POST " + LoggableUrl(t.url) + " failed: " + error);
        HttpResponse response;
        response.failure = failure;
        response.error = std::move(error);
        Deliver(t.id, std::move(response));
    }

    void Deliver(RequestId id, HttpResponse response)
    {
        std::lock_guard lock(mutex_);
        finished_.emplace_back(id, std::move(response));
    }

    std::string userAgent_;
    CURLM* multi_ = nullptr;
    std::thread thread_;
    std::map<RequestId, std::unique_ptr<Transfer>> active_; // worker thread only

    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<Transfer>> queued_;
    std::vector<RequestId> cancelled_;
    std::vector<std::pair<RequestId, HttpResponse>> finished_;
    bool stop_ = false;
};

bool HttpClient::OpenLibrary() { return OpenCurl() != nullptr; }

HttpClient::HttpClient() : HttpClient(Options{}) {}

// options_ is declared before worker_, so it is already initialised when the worker reads the user
// agent from it.
HttpClient::HttpClient(Options options)
    : options_(std::move(options)), worker_(std::make_unique<Worker>(options_.userAgent))
{}

HttpClient::~HttpClient() { Shutdown(); }

HttpClient::RequestId HttpClient::Post(std::string url, HttpHeaders headers, std::string body, Callback callback)
{
    return Post(std::move(url), std::move(headers), std::move(body), options_.defaultTimeoutSeconds,
                std::move(callback));
}

HttpClient::RequestId HttpClient::Post(std::string url, HttpHeaders headers, std::string body, double timeoutSeconds,
                                       Callback callback)
{
    if (shutDown_) {
        Log::Warning("HTTP: POST " + LoggableUrl(url) + " refused: the client has shut down");
        return 0;
    }
    const RequestId id = nextId_++;
    // Registered before the checks, so a refused request also reports through a later Poll and its
    // callback never runs inside Post.
    callbacks_.emplace_back(id, std::move(callback));

    // Configure joins name and value into one line, so a line break would start another header, a
    // NUL would cut the line short and a colon in the name would move the start of the value.
    const bool badHeader = std::any_of(headers.begin(), headers.end(), [](const HttpHeader& h) {
        return h.name.empty() || HasLineBreakOrNul(h.name) || HasLineBreakOrNul(h.value) ||
               h.name.find(':') != std::string::npos;
    });
    // The scheme test is case-sensitive: an upper-case "HTTP" is refused.
    const bool badUrl = !(url.starts_with("http://") || url.starts_with("https://")) || HasLineBreakOrNul(url);
    if (badHeader || badUrl || !worker_->Usable()) {
        HttpResponse refused;
        refused.failure = worker_->Usable() ? HttpFailure::InvalidRequest : HttpFailure::Other;
        refused.error = badUrl ? "invalid URL" : badHeader ? "invalid header" : "no transfer engine";
        Log::Warning("HTTP: POST " + LoggableUrl(url) + " refused: " + refused.error);
        worker_->AddFinished(id, std::move(refused));
        return id;
    }

    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->url = std::move(url);
    transfer->headers = std::move(headers);
    transfer->body = std::move(body);
    // Zero, negative, infinite and NaN values fall back to the default.
    transfer->timeoutSeconds =
        (timeoutSeconds > 0.0 && std::isfinite(timeoutSeconds)) ? timeoutSeconds : options_.defaultTimeoutSeconds;
    transfer->maxResponseBytes = options_.maxResponseBytes;
    worker_->Submit(std::move(transfer));
    return id;
}

void HttpClient::Poll()
{
    // A callback may call Poll again; the inner call returns here, as it would otherwise swap
    // delivering_ while the outer loop walks through it.
    if (shutDown_ || polling_) return;
    polling_ = true;
    worker_->TakeFinished(delivering_);
    for (auto& [id, response] : delivering_) {
        if (shutDown_) break; // a callback shut the client down
        const auto it = std::find_if(callbacks_.begin(), callbacks_.end(),
                                     [id = id](const auto& entry) { return entry.first == id; });
        if (it == callbacks_.end()) continue; // cancelled
        // Moved out and erased before the call, because the callback may call Post or Cancel,
        // which change callbacks_ and would invalidate the iterator. It also ensures that the
        // callback cannot run twice.
        Callback callback = std::move(it->second);
        callbacks_.erase(it);
        if (!callback) continue;
        // An exception stops here, so the remaining responses are still delivered and polling_ is
        // reset.
        try {
            callback(response);
        } catch (const std::exception& error) {
            Log::Error(std::string("HTTP: a response handler failed: ") + error.what());
        } catch (...) {
            Log::Error("HTTP: a response handler failed");
        }
    }
    delivering_.clear();
    polling_ = false;
}

void HttpClient::Cancel(RequestId id)
{
    const auto it =
        std::find_if(callbacks_.begin(), callbacks_.end(), [id](const auto& entry) { return entry.first == id; });
    if (it == callbacks_.end()) return;
    // Erasing the callback is what guarantees that it never runs, even if Poll has already taken
    // the response. The worker stops the transfer later, in its next pass.
    callbacks_.erase(it);
    worker_->Cancel(id);
}

// Blocks until the worker thread has ended. It may be called from within a callback: the flag, set
// first, makes the loop in Poll stop before the next response.
void HttpClient::Shutdown()
{
    if (shutDown_) return;
    shutDown_ = true;
    worker_->Stop();
    callbacks_.clear();
    if (!polling_) delivering_.clear(); // else Poll, which called us through a callback, clears it
}

// Poll erases a callback before running it, so a callback does not count its own request.
std::size_t HttpClient::PendingCount() const { return callbacks_.size(); }

// Responses that Poll has already taken are not counted; a cancelled one may be until the worker
// removes it.
std::size_t HttpClient::ReadyCount() const { return worker_->FinishedCount(); }

} // namespace Engine
