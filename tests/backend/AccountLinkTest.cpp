// Linking and unlinking login ids, and the move of progress to another device that is built on
// them: a transfer code linked as the account's custom id, read by a login that never creates.
#include <chrono>

#include "BackendFixture.h"

namespace Backend::Testing {
namespace {

using namespace std::chrono_literals;

class AccountLinkTest : public BackendFixture {
protected:
    void SetUp() override
    {
        // Has to be set before StartService, which hands the options to the service. These tests
        // log in with one id several times while the manual clock stands still.
        options.loginRatePerIdPerSecond = 0;
        StartService();
    }

    // Unlike the fixture's Login, this does not create an account by default, so an unknown id is
    // answered with AccountNotFound and leaves no new account behind.
    Reply CustomLogin(const std::string& id, bool create = false)
    {
        return Call("LoginWithCustomID", {{"TitleId", "KICK0"}, {"CustomId", id}, {"CreateAccount", create}});
    }
    Reply LinkCustom(const Player& player, const std::string& id, bool force = false)
    {
        return Call("LinkCustomID", {{"CustomId", id}, {"ForceLink", force}}, player.ticket);
    }
    // The default body names no id, which drops whatever custom id the account has. With an id in
    // the body, the call is refused unless the account holds that one.
    Reply UnlinkCustom(const Player& player, const nlohmann::json& body = nlohmann::json::object())
    {
        return Call("UnlinkCustomID", body, player.ticket);
    }
    // Gives an empty string when the account has no such entry, which is how a new account is told
    // from the one holding "900".
    std::string Soft(const Player& player)
    {
        const Reply data = Call("GetUserData", nlohmann::json::object(), player.ticket);
        return data.Data()["Data"].value("currency_soft", nlohmann::json::object()).value("Value", "");
    }
};

TEST_F(AccountLinkTest, ACodeLeadsAnotherDeviceToTheAccountOnceAndThenNoLoginReachesIt)
{
    const Player a = Login("device-a");
    ASSERT_EQ(Call("UpdateUserData", {{"Data", {{"currency_soft", "900"}}}}, a.ticket).status, 200);

    // The account's one custom id is the device's: a second one is refused until it is unlinked.
    const Reply second = LinkCustom(a, "move-7KQ2M9XD4TPA");
    EXPECT_EQ(second.status, 400);
    EXPECT_EQ(second.Error(), "AccountAlreadyLinked");
    EXPECT_EQ(second.body["errorCode"], 1011);
    // The order matters: the old id has to go before the code can be linked. From here on the code
    // is the account's only custom id, so "device-a" finds nothing.
    ASSERT_EQ(UnlinkCustom(a).status, 200);
    ASSERT_EQ(LinkCustom(a, "move-7KQ2M9XD4TPA").status, 200);
    EXPECT_EQ(CustomLogin("device-a").Error(), "AccountNotFound");
    // The device that made the code logs in with it while it waits.
    EXPECT_EQ(CustomLogin("move-7KQ2M9XD4TPA").Data()["PlayFabId"], a.playFabId);

    // The other device reads the account through the code, then closes every way in.
    const Reply byCode = CustomLogin("move-7KQ2M9XD4TPA");
    ASSERT_EQ(byCode.status, 200) << byCode.body.dump();
    EXPECT_EQ(byCode.Data()["PlayFabId"], a.playFabId);
    EXPECT_FALSE(byCode.Data()["NewlyCreated"].get<bool>());
    // Built by hand from the reply, because Login would ask for an account to be created.
    const Player moved{byCode.Data()["SessionTicket"], a.playFabId, false};
    EXPECT_EQ(Soft(moved), "900");
    // The session outlives the id it was opened with: the next call still uses this ticket and
    // gets AccountNotLinked, not a 401.
    ASSERT_EQ(UnlinkCustom(moved, {{"CustomId", "move-7KQ2M9XD4TPA"}}).status, 200);
    EXPECT_EQ(Call("UnlinkAndroidDeviceID", nlohmann::json::object(), moved.ticket).Error(), "AccountNotLinked");
    EXPECT_EQ(CustomLogin("move-7KQ2M9XD4TPA").Error(), "AccountNotFound");

    // The old device's id is free again: its next login starts a new, empty account.
    const Player aAgain = Login("device-a");
    EXPECT_TRUE(aAgain.newlyCreated);
    EXPECT_NE(aAgain.playFabId, a.playFabId);
    EXPECT_EQ(Soft(aAgain), "");
}

TEST_F(AccountLinkTest, LinksFollowTheRulesOfOneIdPerKindAndOneAccountPerId)
{
    const Player p = Login("phone-1");
    const Player other = Login("phone-2");
    struct Case {
        const char* what;
        std::string call;
        nlohmann::json body;
        const Player* caller;
        int status;
        std::string error;
    };
    // The cases run in order on the same two accounts and build on each other. "droid-1" is linked
    // to p, refused to other, taken over by other with ForceLink, found missing by p and finally
    // unlinked, so a case that is moved or removed changes what later ones should expect.
    const Case cases[] = {
        {"relinking its own id is a no-op", "LinkCustomID", {{"CustomId", "phone-1"}}, &p, 200, ""},
        {"an android id next to the custom one", "LinkAndroidDeviceID", {{"AndroidDeviceId", "droid-1"}}, &p, 200, ""},
        {"a second android id",
         "LinkAndroidDeviceID",
         {{"AndroidDeviceId", "droid-2"}},
         &p,
         400,
         "AccountAlreadyLinked"},
        {"another account's android id",
         "LinkAndroidDeviceID",
         {{"AndroidDeviceId", "droid-1"}},
         &other,
         400,
         "LinkedAccountAlreadyClaimed"},
        {"unlinking an id the account does not hold",
         "UnlinkAndroidDeviceID",
         {{"AndroidDeviceId", "droid-9"}},
         &p,
         400,
         "AccountNotLinked"},
        {"unlinking a kind the account has none of", "UnlinkIOSDeviceID", nlohmann::json::object(), &p, 400,
         "AccountNotLinked"},
        {"an empty id", "UnlinkCustomID", {{"CustomId", ""}}, &p, 400, "InvalidParams"},
        {"a missing id", "LinkCustomID", {{"ForceLink", true}}, &p, 400, "InvalidParams"},
        {"an id too long", "LinkIOSDeviceID", {{"DeviceId", std::string(129, 'x')}}, &p, 400, "InvalidParams"},
        {"ForceLink that is not true or false",
         "LinkIOSDeviceID",
         {{"DeviceId", "i"}, {"ForceLink", "yes"}},
         &p,
         400,
         "InvalidParams"},
        {"ForceLink takes the id over",
         "LinkAndroidDeviceID",
         {{"AndroidDeviceId", "droid-1"}, {"ForceLink", true}},
         &other,
         200,
         ""},
        {"the first holder lost it",
         "UnlinkAndroidDeviceID",
         {{"AndroidDeviceId", "droid-1"}},
         &p,
         400,
         "AccountNotLinked"},
        {"unlinking the android id", "UnlinkAndroidDeviceID", {{"AndroidDeviceId", "droid-1"}}, &other, 200, ""},
    };
    for (const Case& c : cases) {
        const Reply reply = Call(c.call, c.body, c.caller->ticket);
        EXPECT_EQ(reply.status, c.status) << c.what << ": " << reply.body.dump();
        // Error() is empty when the body has no error field, so successful cases are compared with
        // "".
        EXPECT_EQ(reply.Error(), c.error) << c.what;
    }
    // The last case left "droid-1" without an account, and this login does not ask for a new one.
    EXPECT_EQ(Call("LoginWithAndroidDeviceID", {{"TitleId", "KICK0"}, {"AndroidDeviceId", "droid-1"}}).Error(),
              "AccountNotFound");
    // Every link call needs a session, and changes only the caller's own account.
    EXPECT_EQ(Call("LinkCustomID", {{"CustomId", "x"}}).status, 401);
    // p holds "phone-1". Naming the other player's id must fail, and the login after it shows that
    // the link is still in place.
    EXPECT_EQ(Call("UnlinkCustomID", {{"CustomId", "phone-2"}}, p.ticket).Error(), "AccountNotLinked");
    EXPECT_EQ(CustomLogin("phone-2").Data()["PlayFabId"], other.playFabId);
}

TEST_F(AccountLinkTest, FailedLoginsFromOneAddressAreThrottledUntilTheAllowanceRefills)
{
    // SetUp has already started the service with the default limits, so it is stopped and started
    // again to take the new ones.
    StopService();
    options.failedLoginBurstPerAddress = 3;
    // At 0.1 per second, one failed login is earned back in 10 seconds, which is the wait the
    // refusal below has to name.
    options.failedLoginRatePerAddressPerSecond = 0.1;
    StartService();
    const Player owner = Login("device-c");
    ASSERT_EQ(UnlinkCustom(owner).status, 200);
    ASSERT_EQ(LinkCustom(owner, "code-RIGHT").status, 200);
    ASSERT_EQ(CustomLogin("code-RIGHT").status, 200); // a found account costs nothing
    // Three misses use up the burst of 3. The next login is refused even though its code is right,
    // so the limit applies before the account is looked up.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(CustomLogin("code-WRONG" + std::to_string(i)).Error(), "AccountNotFound") << i;
    }
    const Reply refused = CustomLogin("code-RIGHT");
    EXPECT_EQ(refused.status, 429);
    EXPECT_EQ(refused.Error(), "APIClientRequestRateLimitExceeded");
    EXPECT_EQ(refused.retryAfter, "10");
    EXPECT_EQ(refused.body["retryAfterSeconds"], 10);
    // Logins that may create an account guess nothing and go on.
    EXPECT_EQ(CustomLogin("device-d", true).status, 200);
    // 10 seconds at 0.1 per second give back one failed login. The right code costs nothing, the
    // wrong one spends it, and the right code is then refused again.
    clock.Advance(10s);
    EXPECT_EQ(CustomLogin("code-RIGHT").status, 200);
    EXPECT_EQ(CustomLogin("code-WRONG").Error(), "AccountNotFound");
    EXPECT_EQ(CustomLogin("code-RIGHT").status, 429);
}

} // namespace
} // namespace Backend::Testing
