#pragma once
// A game's data folder that does not exist yet, as on a first start: a path inside a fresh
// temporary folder, removed with it afterwards. The game makes the folder when it first starts.
#include <filesystem>
#include <string>

#include "tests/support/TempFolder.h"

namespace TestSupport {

class DataFolder {
public:
    explicit DataFolder(const std::string& prefix = "kick-data") : parent_(prefix), path_(parent_ / "data") {}

    const std::filesystem::path& Path() const { return path_; }

private:
    TempFolder parent_;
    std::filesystem::path path_;
};

} // namespace TestSupport
