/*
 * Checks how logins create and find accounts, and the limits placed on them. The LoginTest cases
 * run once for each login call, with a LoginForm supplying the call and the name of its id field,
 * while LoginKindsTest covers what involves several kinds or several clients. Both start the
 * service in SetUp. LoginLimitTest does not, because its tests set their allowances first and then
 * start it. Those tests move the shared clock by hand, so allowances refill by exact amounts.
 */
#include <set>
#include <thread>
#include <vector>

#include "BackendFixture.h"
#include "engine/crypto/Crypto.h"

namespace Backend::Testing {
namespace {

// Joins a login call with the body field that carries its identifier, the two things in which the
// tested forms differ.
struct LoginForm {
    const char* call;
    const char* idField;
};

class LoginTest : public BackendFixture, public ::testing::WithParamInterface<LoginForm> {
protected:
    void SetUp() override { StartService(); }

    // create is sent even when false, so a missing CreateAccount field is not what this helper
    // tests.
    Reply LoginWith(const std::string& id, bool create, const std::string& title = "KICK0")
    {
        return Call(GetParam().call, {{"TitleId", title}, {GetParam().idField, id}, {"CreateAccount", create}});
    }
};

TEST_P(LoginTest, CreatesTheAccountOnceAndFindsItAfterwards)
{
    const Reply first = LoginWith("device-1", true);
    ASSERT_EQ(first.status, 200) << first.body.dump();
    EXPECT_EQ(first.body["code"], 200);
    EXPECT_EQ(first.body["status"], "OK");
    EXPECT_TRUE(first.Data()["NewlyCreated"].get<bool>());
    const std::string playFabId = first.Data()["PlayFabId"];
    // Account ids are 16 upper-case hex digits and tickets 64 lower-case ones, so a test that
    // mixed up the two would not pass.
    EXPECT_TRUE(Engine::Crypto::IsHex(playFabId, 16, Engine::Crypto::HexCase::Upper)) << playFabId;
    const std::string ticket = first.Data()["SessionTicket"];
    EXPECT_TRUE(Engine::Crypto::IsHex(ticket, 64, Engine::Crypto::HexCase::Lower)) << ticket;
    EXPECT_TRUE(first.Data()["LastLoginTime"].is_string());

    const Reply second = LoginWith("device-1", true);
    // The third login does not ask for creation and still succeeds, because the account is already
    // there.
    const Reply third = LoginWith("device-1", false);
    for (const Reply* again : {&second, &third}) {
        ASSERT_EQ(again->status, 200) << again->body.dump();
        EXPECT_FALSE(again->Data()["NewlyCreated"].get<bool>());
        EXPECT_EQ(again->Data()["PlayFabId"], playFabId);
    }
    // Each login issues a ticket of its own, even for the same account.
    EXPECT_NE(second.Data()["SessionTicket"], first.Data()["SessionTicket"]);
}

TEST_P(LoginTest, UnknownIdWithoutCreateIsAccountNotFound)
{
    const Reply reply = LoginWith("never-seen", false);
    EXPECT_EQ(reply.status, 400);
    EXPECT_EQ(reply.Error(), "AccountNotFound");
    // Clients tell errors apart by this number as well as by the name, so both are pinned.
    EXPECT_EQ(reply.body["errorCode"], 1001);
    // Nothing was created on the way.
    EXPECT_EQ(LoginWith("never-seen", false).Error(), "AccountNotFound");
}

TEST_P(LoginTest, EachTitleKeepsItsOwnAccounts)
{
    const Reply a = LoginWith("device-2", true, "TITLEA");
    // The same identifier under a second title must create a new account instead of finding the
    // first one.
    const Reply b = LoginWith("device-2", true, "TITLEB");
    ASSERT_EQ(a.status, 200);
    ASSERT_EQ(b.status, 200);
    EXPECT_TRUE(b.Data()["NewlyCreated"].get<bool>());
    EXPECT_NE(a.Data()["PlayFabId"], b.Data()["PlayFabId"]);
}

TEST_P(LoginTest, MissingOrMistypedFieldsAreInvalidParams)
{
    struct Case {
        nlohmann::json body;
        std::string field;
    };
    const std::string idField = GetParam().idField;
    // Each body has one fault and names the field that must appear in the error details. A number
    // is not converted into an id, "yes" is not taken as a boolean, and an id of 129 characters is
    // too long.
    const std::vector<Case> cases = {
        {{{idField, "x"}, {"CreateAccount", true}}, "TitleId"},
        {{{"TitleId", ""}, {idField, "x"}}, "TitleId"},
        {{{"TitleId", "KICK0"}, {"CreateAccount", true}}, idField},
        {{{"TitleId", "KICK0"}, {idField, ""}, {"CreateAccount", true}}, idField},
        {{{"TitleId", "KICK0"}, {idField, 42}, {"CreateAccount", true}}, idField},
        {{{"TitleId", "KICK0"}, {idField, std::string(129, 'x')}, {"CreateAccount", true}}, idField},
        {{{"TitleId", "KICK0"}, {idField, "x"}, {"CreateAccount", "yes"}}, "CreateAccount"},
    };
    for (const Case& c : cases) {
        const Reply reply = Call(GetParam().call, c.body);
        EXPECT_EQ(reply.status, 400) << c.body.dump();
        EXPECT_EQ(reply.Error(), "InvalidParams") << c.body.dump();
        EXPECT_EQ(reply.body["errorCode"], 1000);
        EXPECT_FALSE(reply.Details(c.field).empty()) << c.body.dump() << " -> " << reply.body.dump();
    }
}

INSTANTIATE_TEST_SUITE_P(AllForms, LoginTest,
                         ::testing::Values(LoginForm{"LoginWithCustomID", "CustomId"},
                                           LoginForm{"LoginWithAndroidDeviceID", "AndroidDeviceId"},
                                           LoginForm{"LoginWithIOSDeviceID", "DeviceId"}),
                         [](const auto& tested) { return std::string(tested.param.idField); });

class LoginKindsTest : public BackendFixture {
protected:
    void SetUp() override { StartService(); }
};

TEST_F(LoginKindsTest, TheSameIdentifierOfAnotherLoginKindIsAnotherAccount)
{
    // "abc" is used for both kinds on purpose: if accounts were looked up by the identifier alone,
    // the second login would find the first account.
    const Reply custom =
        Call("LoginWithCustomID", {{"TitleId", "KICK0"}, {"CustomId", "abc"}, {"CreateAccount", true}});
    const Reply android =
        Call("LoginWithAndroidDeviceID", {{"TitleId", "KICK0"}, {"AndroidDeviceId", "abc"}, {"CreateAccount", true}});
    ASSERT_EQ(custom.status, 200);
    ASSERT_EQ(android.status, 200);
    EXPECT_TRUE(android.Data()["NewlyCreated"].get<bool>());
    EXPECT_NE(custom.Data()["PlayFabId"], android.Data()["PlayFabId"]);
}

TEST_F(LoginKindsTest, ConcurrentFirstLoginsCreateExactlyOneAccount)
{
    constexpr int kClients = 16;
    // The vector has its full size before the threads start and each thread writes its own slot,
    // so no lock is needed.
    std::vector<nlohmann::json> answers(kClients);
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.emplace_back([&, i] {
            httplib::Client client("127.0.0.1", Port());
            const nlohmann::json body = {{"TitleId", "KICK0"}, {"CustomId", "race"}, {"CreateAccount", true}};
            // A request that fails leaves its slot null, which the check for "data" below reports.
            if (auto result = client.Post("/Client/LoginWithCustomID", body.dump(), "application/json")) {
                answers[static_cast<std::size_t>(i)] = nlohmann::json::parse(result->body, nullptr, false);
            }
        });
    }
    for (auto& client : clients) {
        client.join();
    }
    int created = 0;
    std::set<std::string> ids;
    for (const auto& answer : answers) {
        ASSERT_TRUE(answer.contains("data")) << answer.dump();
        created += answer["data"]["NewlyCreated"].get<bool>() ? 1 : 0;
        ids.insert(answer["data"]["PlayFabId"].get<std::string>());
    }
    // One creation and one id are both needed: a second account would show as another id, and a
    // false report of creation as a higher count.
    EXPECT_EQ(created, 1);
    EXPECT_EQ(ids.size(), 1u);
}

TEST_F(LoginKindsTest, AConfiguredTitleIdRefusesOtherTitles)
{
    // SetUp has already started the service, so it is stopped first and started again with the new
    // title.
    StopService();
    options.titleId = "A1B2C";
    StartService();
    EXPECT_EQ(Login("someone", "A1B2C").newlyCreated, true);
    const Reply other =
        Call("LoginWithCustomID", {{"TitleId", "FFFFF"}, {"CustomId", "someone"}, {"CreateAccount", true}});
    EXPECT_EQ(other.status, 400);
    EXPECT_EQ(other.Error(), "InvalidTitleId");
    EXPECT_EQ(other.body["errorCode"], 1004);
}

} // namespace
} // namespace Backend::Testing

namespace Backend::Testing {
namespace {

using namespace std::chrono_literals;

class LoginLimitTest : public BackendFixture {
protected:
    Reply LoginAs(const std::string& customId, const httplib::Headers& headers = {})
    {
        const nlohmann::json body = {{"TitleId", "KICK0"}, {"CustomId", customId}, {"CreateAccount", true}};
        // CallRaw takes request headers as well, which the forwarded-address test needs.
        return CallRaw("LoginWithCustomID", body.dump(), headers);
    }
};

TEST_F(LoginLimitTest, OneIdentifierLogsInOnlyAsOftenAsItsAllowance)
{
    options.loginBurstPerId = 5;
    // At 0.1 logins per second one login comes back every 10 seconds, which is where the
    // Retry-After of 10 comes from.
    options.loginRatePerIdPerSecond = 0.1;
    StartService();
    for (int i = 0; i < 5; ++i) {
        // The clock does not move during the loop, so the five logins use up the burst with no
        // refill between them.
        ASSERT_EQ(LoginAs("eager").status, 200) << i;
    }
    const Reply throttled = LoginAs("eager");
    EXPECT_EQ(throttled.status, 429);
    EXPECT_EQ(throttled.Error(), "APIClientRequestRateLimitExceeded");
    EXPECT_EQ(throttled.retryAfter, "10");
    // Another identifier is not held back, and the allowance comes back with time.
    EXPECT_EQ(LoginAs("patient").status, 200);
    clock.Advance(10s);
    EXPECT_EQ(LoginAs("eager").status, 200);
    // Ten seconds gave back exactly one login, and the line above has spent it.
    EXPECT_EQ(LoginAs("eager").status, 429);
}

TEST_F(LoginLimitTest, NodesSharingADatabaseShareTheLoginAllowances)
{
    if (!OnPostgres()) {
        GTEST_SKIP() << "one process owns a SQLite file; nodes share a PostgreSQL database";
    }
    options.loginBurstPerId = 4;
    options.loginRatePerIdPerSecond = 0.1;
    StartService();
    LocalBackendService other;
    // The second service starts from the same options, so both nodes use one database and the same
    // allowances.
    ASSERT_GT(other.Start(options), 0);
    httplib::Client otherClient("127.0.0.1", other.Port());
    const std::string body = R"({"TitleId":"KICK0","CustomId":"roamer","CreateAccount":true})";
    // Half the allowance on each node: going round the nodes buys no more logins.
    for (int i = 0; i < 2; ++i) {
        // Two rounds with one login on each node make 4, the whole burst, so the next attempt is
        // refused wherever it arrives.
        ASSERT_EQ(LoginAs("roamer").status, 200) << i;
        const auto there = otherClient.Post("/Client/LoginWithCustomID", body, "application/json");
        ASSERT_TRUE(there);
        ASSERT_EQ(there->status, 200) << i;
    }
    EXPECT_EQ(LoginAs("roamer").status, 429);
    const auto refused = otherClient.Post("/Client/LoginWithCustomID", body, "application/json");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 429);
    EXPECT_EQ(refused->get_header_value("Retry-After"), "10");
    clock.Advance(10s);
    // The one login that 10 seconds restore is spent here, on the other node, so the shared
    // allowance is empty again before the clock steps back.
    const auto back = otherClient.Post("/Client/LoginWithCustomID", body, "application/json");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->status, 200);
    // The clock stepping back refills nothing.
    clock.Advance(-60s);
    // A refill worked out from the size of the time difference, without its sign, would let this
    // login through.
    EXPECT_EQ(LoginAs("roamer").status, 429);
}

TEST_F(LoginLimitTest, OneAddressLogsInOnlyAsOftenAsItsAllowance)
{
    options.loginBurstPerAddress = 4;
    options.loginRatePerAddressPerSecond = 1;
    StartService();
    for (int i = 0; i < 4; ++i) {
        // A different identifier each time keeps the allowance per identifier out of play, so a
        // refusal can come only from the shared address.
        ASSERT_EQ(LoginAs("device-" + std::to_string(i)).status, 200) << i;
    }
    EXPECT_EQ(LoginAs("device-new").status, 429);
    // A forwarded address counts only when the service is told to trust the proxy in front.
    EXPECT_EQ(LoginAs("device-new", {{"X-Forwarded-For", "198.51.100.7"}}).status, 429);
    // The setting is changed while the service is stopped, so the new run starts with it.
    StopService();
    options.trustForwardedFor = true;
    StartService();
    for (int i = 0; i < 4; ++i) {
        // The header lists two addresses and the logins must count against the first. The next
        // check sends that one alone and finds its allowance of 4 used up.
        ASSERT_EQ(LoginAs("proxied-" + std::to_string(i), {{"X-Forwarded-For", "198.51.100.7, 10.0.0.1"}}).status, 200);
    }
    EXPECT_EQ(LoginAs("proxied-new", {{"X-Forwarded-For", "198.51.100.7"}}).status, 429);
    // The same identifier passes from another forwarded address, so it was the address that had
    // been held back.
    EXPECT_EQ(LoginAs("proxied-new", {{"X-Forwarded-For", "198.51.100.8"}}).status, 200);
}

TEST_F(LoginLimitTest, AnAccountKeepsABoundedNumberOfLiveSessionsAndTheOldestEnd)
{
    options.maxSessionsPerAccount = 3;
    StartService();
    std::vector<std::string> tickets;
    for (int i = 0; i < 5; ++i) {
        const Reply login = LoginAs("many-devices");
        ASSERT_EQ(login.status, 200);
        tickets.push_back(login.Data()["SessionTicket"]);
        // One millisecond between logins gives the sessions distinct ages, so it is certain which
        // are the oldest.
        clock.Advance(1ms);
    }
    for (std::size_t i = 0; i < tickets.size(); ++i) {
        // Five logins with room for three end the first two, so tickets 0 and 1 answer 401 and
        // tickets 2 to 4 still work.
        const int expected = i < 2 ? 401 : 200;
        EXPECT_EQ(Call("GetUserData", nlohmann::json::object(), tickets[i]).status, expected) << "ticket " << i;
    }
    // Logins in the same millisecond still keep the newest ticket.
    const Reply latest = LoginAs("many-devices");
    // The clock stands still between this login and the one before it. Ending sessions by time
    // alone could not tell the two apart and might drop the ticket just handed out.
    const Reply newest = LoginAs("many-devices");
    EXPECT_EQ(Call("GetUserData", nlohmann::json::object(), newest.Data()["SessionTicket"]).status, 200);
    EXPECT_EQ(Call("GetUserData", nlohmann::json::object(), latest.Data()["SessionTicket"]).status, 200);
}

} // namespace
} // namespace Backend::Testing
