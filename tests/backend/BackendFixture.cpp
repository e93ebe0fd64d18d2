#include "BackendFixture.h"

#include <random>

namespace Backend::Testing {

std::chrono::system_clock::time_point ManualClock::Now() const {
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(millis_.load()));
}

void ManualClock::Advance(std::chrono::milliseconds step) {
    millis_ += step.count();
}

std::vector<std::string> Reply::Details(const std::string& field) const {
    const auto details = body.find("errorDetails");
    if (details == body.end() || !details->contains(field)) {
        return {};
    }
    return details->at(field).get<std::vector<std::string>>();
}

BackendFixture::BackendFixture() {
    std::random_device seed;
    directory_ = std::filesystem::temp_directory_path() / ("kick-backend-test-" + std::to_string(seed()));
    std::filesystem::create_directories(directory_);
    options.databasePath = DatabasePath().string();
    options.clock = [this] { return clock.Now(); };
}

BackendFixture::~BackendFixture() {
    StopService();
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
}

void BackendFixture::StartService() {
    ASSERT_GT(service_.Start(options), 0);
    client_ = std::make_unique<httplib::Client>("127.0.0.1", service_.Port());
    client_->set_keep_alive(true);
    client_->set_tcp_nodelay(true);
}

void BackendFixture::StopService() {
    client_.reset();
    service_.Stop();
}

Reply BackendFixture::Call(const std::string& call, const nlohmann::json& body, const std::string& ticket) {
    httplib::Headers headers;
    if (!ticket.empty()) {
        headers.emplace("X-Authorization", ticket);
    }
    return CallRaw(call, body.dump(), headers);
}

Reply BackendFixture::CallRaw(const std::string& call, const std::string& body, const httplib::Headers& headers) {
    Reply reply;
    auto result = client_->Post(("/Client/" + call).c_str(), headers, body, "application/json");
    if (!result) {
        ADD_FAILURE() << call << ": no answer (" << httplib::to_string(result.error()) << ")";
        return reply;
    }
    reply.status = result->status;
    reply.body = nlohmann::json::parse(result->body, nullptr, false);
    EXPECT_FALSE(reply.body.is_discarded()) << call << " answered a body that is not JSON: " << result->body;
    reply.retryAfter = result->get_header_value("Retry-After");
    return reply;
}

Player BackendFixture::Login(const std::string& customId, const std::string& titleId) {
    const Reply reply =
        Call("LoginWithCustomID", {{"TitleId", titleId}, {"CustomId", customId}, {"CreateAccount", true}});
    Player player;
    EXPECT_EQ(reply.status, 200) << reply.body.dump();
    if (reply.status == 200) {
        player.ticket = reply.Data().at("SessionTicket");
        player.playFabId = reply.Data().at("PlayFabId");
        player.newlyCreated = reply.Data().at("NewlyCreated");
    }
    return player;
}

} // namespace Backend::Testing
