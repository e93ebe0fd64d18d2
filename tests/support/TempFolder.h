#pragma once
// A fresh folder of its own under the system's temporary folder, made at construction and removed
// with everything in it at destruction.
#include <filesystem>
#include <string>

namespace TestSupport {

class TempFolder {
public:
    // The folder's name starts with `prefix` and ends in random letters.
    explicit TempFolder(const std::string& prefix = "kick-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

} // namespace TestSupport
