// SPDX-License-Identifier: MIT
// A program started through a symbolic link of another name, so that a test
// sees the name the program gives itself rather than the one it was started by.
#pragma once

#include <filesystem>
#include <string>

#include "tests/support/scratch_directory.h"

namespace testing_support {

// The link lives in a scratch directory, removed with the object.
class ProgramLink {
public:
    explicit ProgramLink(const std::string& program, const std::string& name = "renamed")
        : path_(directory_.Path() / name)
    {
        std::filesystem::create_symlink(std::filesystem::absolute(program), path_);
    }

    std::string Path() const { return path_.string(); }

private:
    ScratchDirectory directory_{"program_link"};
    std::filesystem::path path_;
};

} // namespace testing_support
