// SPDX-License-Identifier: MIT
// Shell scripts as programs under test, for tests that need a body of their own.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/scratch_directory.h"

namespace testing_support {

// A /bin/sh script in a scratch directory, so a test can start a child with a
// body of its own through a program path; removed with the object.
class ShellScript {
public:
    explicit ShellScript(const std::string& body) : path_(directory_.Path() / "script")
    {
        {
            std::ofstream file(path_);
            file << "#!/bin/sh\n" << body << "\n";
        }
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
    }

    std::string Path() const { return path_.string(); }

private:
    ScratchDirectory directory_{"pty_session_test"};
    std::filesystem::path path_;
};

} // namespace testing_support
