// Shell scripts as programs under test, for tests that need a body of their own.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace testing_support {

// A /bin/sh script in a private temporary directory, so a test can start a child
// with a body of its own through a program path; removed with the object.
class ShellScript {
public:
    explicit ShellScript(const std::string& body) {
        std::string pattern = (std::filesystem::temp_directory_path() / "pty_session_test.XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        directory_ = pattern;
        path_ = directory_ / "script";
        {
            std::ofstream file(path_);
            file << "#!/bin/sh\n" << body << "\n";
        }
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
    }
    ~ShellScript() {
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }
    ShellScript(const ShellScript&) = delete;
    ShellScript& operator=(const ShellScript&) = delete;

    std::string Path() const { return path_.string(); }

private:
    std::filesystem::path directory_;
    std::filesystem::path path_;
};

}  // namespace testing_support
