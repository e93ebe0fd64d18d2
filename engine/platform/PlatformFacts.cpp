/*
 * Asks uname for the system's facts and builds the display texts from them. The result sits in a
 * function-local static, whose initialisation C++ makes thread-safe, so later calls return the
 * same object without another system call. If uname fails, the fallback texts apply.
 */
#include "engine/platform/PlatformFacts.h"

#include <utility>

#include <sys/utsname.h>

namespace Engine {
namespace {

PlatformFacts ReadFacts()
{
    utsname info{};
    if (::uname(&info) != 0) return PlatformFacts("", "", "");
    return PlatformFacts(info.sysname, info.release, info.machine);
}

} // namespace

PlatformFacts::PlatformFacts(std::string osName, std::string osVersion, std::string machine)
    : osName_(std::move(osName)), osVersion_(std::move(osVersion)), machine_(std::move(machine))
{}

const PlatformFacts& PlatformFacts::Current()
{
    static const PlatformFacts facts = ReadFacts();
    return facts;
}

std::string PlatformFacts::OperatingSystem() const
{
    if (osName_.empty()) return "unknown";
    return osVersion_.empty() ? osName_ : osName_ + " " + osVersion_;
}

std::string PlatformFacts::DeviceModel() const { return machine_.empty() ? "desktop" : machine_ + " desktop"; }

} // namespace Engine
