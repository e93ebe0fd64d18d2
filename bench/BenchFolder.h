#pragma once
// A fresh folder under the system's temporary folder for one benchmark run, removed with
// everything in it when the run ends. `name` starts the folder's name ("kick-save-bench").
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace Bench {

class BenchFolder {
public:
    explicit BenchFolder(const std::string& name)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
        path_ =
            ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::temp_directory_path() / name;
        std::filesystem::create_directories(path_);
    }
    ~BenchFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace Bench
