#pragma once
// What the machine says about itself: the operating system's name and version and the device
// model, as the login forms send them (informational for the service). Read once from the kernel;
// a fact the kernel will not give is left empty and the texts fall back to "unknown" / "desktop".
#include <string>

namespace Engine {

class PlatformFacts {
public:
    PlatformFacts(std::string osName, std::string osVersion, std::string machine);

    // This machine's facts, read on first use.
    static const PlatformFacts& Current();

    const std::string& OsName() const { return osName_; }       // "Linux"
    const std::string& OsVersion() const { return osVersion_; } // the kernel release, "6.1.0-18-amd64"
    const std::string& Machine() const { return machine_; }     // the processor architecture, "x86_64"

    // "Linux 6.1.0-18-amd64", or "unknown" without a name.
    std::string OperatingSystem() const;
    // "x86_64 desktop", or "desktop" without an architecture.
    std::string DeviceModel() const;

private:
    std::string osName_;
    std::string osVersion_;
    std::string machine_;
};

} // namespace Engine
