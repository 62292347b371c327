// A program started through a symbolic link of another name, so that a test
// sees the name the program gives itself rather than the one it was started by.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace testing_support {

// The link lives in a private temporary directory, removed with the object.
class ProgramLink {
public:
    explicit ProgramLink(const std::string& program, const std::string& name = "renamed") {
        std::string pattern = (std::filesystem::temp_directory_path() / "program_link.XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        directory_ = pattern;
        path_ = directory_ / name;
        std::filesystem::create_symlink(std::filesystem::absolute(program), path_);
    }
    ~ProgramLink() {
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }
    ProgramLink(const ProgramLink&) = delete;
    ProgramLink& operator=(const ProgramLink&) = delete;

    std::string Path() const { return path_.string(); }

private:
    std::filesystem::path directory_;
    std::filesystem::path path_;
};

}  // namespace testing_support
