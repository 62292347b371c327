// SPDX-License-Identifier: MIT
// Owned file descriptors and pipes, and non-blocking reads and writes on them.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace testing_support {

// Owns one file descriptor and closes it once.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { Close(); }

    int Get() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }
    void Close();

private:
    int fd_ = -1;
};

struct Pipe {
    FileDescriptor readEnd;
    FileDescriptor writeEnd;
};

// Both ends close-on-exec, so no other child inherits them by accident.
Pipe MakePipe();

void SetNonBlocking(int fd);
void SetCloseOnExec(int fd);

enum class ReadOutcome { GotData, NothingYet, Ended };

// Appends what a non-blocking descriptor has ready, without waiting.
ReadOutcome ReadAvailable(int fd, std::string& into);

// Writes filler to what fd leads to (a pipe, a terminal) until it takes no more, through
// a non-blocking description of its own, so that fd's own stays as it is.
void FillUntilFull(int fd);

// Writes as much of `bytes` as a non-blocking descriptor takes now; the count written,
// or -1 when the reader is gone.
long WriteAvailable(int fd, std::string_view bytes);

} // namespace testing_support
