// SPDX-License-Identifier: MIT
// Opening, writing and telling of failed writes on the standard streams, all safe from a handler.
#include "console/internal/standard_streams.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <initializer_list>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "console/internal/signals.h"

namespace console {
namespace {

// One line on standard error from its parts, in a fixed buffer: what does
// not fit is cut, the line end stays.
void TellLine(std::initializer_list<std::string_view> parts)
{
    char line[256];
    std::size_t length = 0;
    for (std::string_view part : parts)
        for (char c : part)
            if (length + 1 < sizeof line) line[length++] = c;
    line[length++] = '\n';
    WriteAll(STDERR_FILENO, line, length);
}

} // namespace

bool IsOpen(int fd) { return fcntl(fd, F_GETFD) != -1 || errno != EBADF; }

bool SameTerminal(int fd, int otherFd)
{
    struct stat one {};
    struct stat other {};
    return fstat(fd, &one) == 0 && fstat(otherFd, &other) == 0 && S_ISCHR(one.st_mode) && S_ISCHR(other.st_mode) &&
           one.st_rdev == other.st_rdev;
}

void PrepareStandardStreams()
{
    if (IsOpen(STDIN_FILENO)) return;
    // The lowest free descriptor, 0 itself.
    const int fd = open("/dev/null", O_RDONLY);
    if (fd > STDIN_FILENO) close(fd);
}

int KeepAboveStandardStreams(int fd)
{
    if (fd < 0 || fd > STDERR_FILENO) return fd;
    const int above = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    close(fd);
    return above;
}

int WriteAll(int fd, const char* bytes, std::size_t count)
{
    while (count > 0) {
        if (!WaitForRoom(fd)) return EINTR;
        // A pipe with room takes this much without blocking.
        const ssize_t written = write(fd, bytes, std::min<std::size_t>(count, PIPE_BUF));
        if (written < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (written < 0) return errno;
        if (written == 0) return EIO;
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return 0;
}

void TellOnStandardError(const char* programName, std::string_view text) { TellLine({programName, ": ", text}); }

const char* ErrorDescription(int error)
{
    const char* description = strerrordesc_np(error);
    return description != nullptr ? description : "Unknown error";
}

void TellWriteFailure(const char* programName, const char* what, int error)
{
    TellLine({programName, ": cannot write ", what, ": ", ErrorDescription(error)});
}

} // namespace console
