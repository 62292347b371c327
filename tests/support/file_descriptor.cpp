// SPDX-License-Identifier: MIT
// Thin wrappers over the system calls, failures thrown as std::system_error.
#include "tests/support/file_descriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace testing_support {

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept
{
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

void FileDescriptor::Close()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

Pipe MakePipe()
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        throw std::system_error(errno, std::generic_category(), "pipe2");
    }
    return Pipe{FileDescriptor(ends[0]), FileDescriptor(ends[1])};
}

void SetNonBlocking(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) {
        throw std::system_error(errno, std::generic_category(), "fcntl O_NONBLOCK");
    }
}

void SetCloseOnExec(int fd)
{
    const int flags = ::fcntl(fd, F_GETFD);
    if (flags < 0 || ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC) != 0) {
        throw std::system_error(errno, std::generic_category(), "fcntl FD_CLOEXEC");
    }
}

ReadOutcome ReadAvailable(int fd, std::string& into)
{
    bool gotData = false;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count > 0) {
            into.append(buffer, static_cast<std::size_t>(count));
            gotData = true;
            continue;
        }
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return gotData ? ReadOutcome::GotData : ReadOutcome::NothingYet;
        }
        // End of file, or an error such as EIO on a pty whose other side is gone.
        return gotData ? ReadOutcome::GotData : ReadOutcome::Ended;
    }
}

long WriteAvailable(int fd, std::string_view bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (count > 0) {
            written += static_cast<std::size_t>(count);
            continue;
        }
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;
        }
        return -1;
    }
    return static_cast<long>(written);
}

void FillUntilFull(int fd)
{
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    const FileDescriptor own(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!own.IsOpen()) {
        throw std::system_error(errno, std::generic_category(), "open " + path);
    }
    // Smaller and smaller pieces, down to the last byte of room, until the kernel makes no
    // more room by moving what was written on (a terminal's output moves on to the other
    // side's line discipline a moment later).
    for (;;) {
        long written = 0;
        for (std::size_t piece = 4096; piece > 0; piece /= 16) {
            const std::string filler(piece, '.');
            for (long count; (count = WriteAvailable(own.Get(), filler)) > 0;) {
                written += count;
            }
        }
        pollfd room{own.Get(), POLLOUT, 0};
        if (written == 0 && ::poll(&room, 1, 50) == 0) {
            return;
        }
    }
}

} // namespace testing_support
