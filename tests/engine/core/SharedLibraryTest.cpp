/*
 * Opens shared libraries by name at run time and binds functions from them, checking the pointer
 * that Bind leaves behind and the error text on failure.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "engine/core/SharedLibrary.h"

namespace {

using Engine::SharedLibrary;

TEST(SharedLibraryTest, ABoundFunctionCallsIntoTheOpenedLibrary)
{
    SharedLibrary libc("libc.so.6");
    ASSERT_TRUE(libc.Opened()) << libc.Error();
    std::size_t (*length)(const char*) = nullptr;
    ASSERT_TRUE(libc.Bind(length, "strlen"));
    EXPECT_EQ(length("kick"), 4u);
    EXPECT_TRUE(libc.Error().empty());
}

TEST(SharedLibraryTest, AMissingLibraryOrFunctionBindsNothingAndSaysWhich)
{
    SharedLibrary missing("libkick-no-such-library.so.1");
    EXPECT_FALSE(missing.Opened());
    EXPECT_NE(missing.Error().find("libkick-no-such-library.so.1 cannot be opened"), std::string::npos)
        << missing.Error();
    // Starts as a non-null dummy that is never called, so the null check below proves that a
    // failed Bind clears the pointer.
    int (*function)() = reinterpret_cast<int (*)()>(1);
    EXPECT_FALSE(missing.Bind(function, "strlen"));
    EXPECT_EQ(function, nullptr);

    // This library does open, so the failure comes from the function name alone.
    SharedLibrary libc("libc.so.6");
    EXPECT_FALSE(libc.Bind(function, "kick_no_such_function"));
    EXPECT_EQ(function, nullptr);
    EXPECT_NE(libc.Error().find("kick_no_such_function"), std::string::npos) << libc.Error();
}

} // namespace
