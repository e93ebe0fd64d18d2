#include <gtest/gtest.h>

#include <string>

#include "backend/PostgresConnection.h"
#include "backend/PostgresError.h"

namespace {

// The library is opened by the first connection; a server that refuses still fails as a store
// error the service reports, never as a crash.
TEST(PostgresConnectionTest, AServerThatRefusesFailsAsAStoreErrorThatSaysSo)
{
    try {
        Backend::PostgresConnection connection("postgresql://kick@127.0.0.1:1/kick?connect_timeout=2");
        FAIL() << "connected to a port nothing listens on";
    } catch (const Backend::PostgresError& error) {
        EXPECT_EQ(std::string(error.what()).rfind("cannot connect: ", 0), 0u) << error.what();
        EXPECT_GT(std::string(error.what()).size(), std::string("cannot connect: ").size());
    }
}

} // namespace
