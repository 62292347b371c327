// Opening, writing and telling of failed writes on the standard streams, all safe from a handler.
#include "console/standard_streams.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>

namespace console {
namespace {

bool IsOpen(int fd) { return fcntl(fd, F_GETFD) != -1 || errno != EBADF; }

// A line in a fixed buffer: what does not fit is cut, the line end stays.
class LineBuilder {
public:
    void Append(std::string_view text)
    {
        for (char c : text)
            if (length_ + 1 < sizeof text_) text_[length_++] = c;
    }
    void End() { text_[length_++] = '\n'; }
    const char* Data() const { return text_; }
    std::size_t Length() const { return length_; }

private:
    char text_[256];
    std::size_t length_ = 0;
};

} // namespace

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
        const ssize_t written = write(fd, bytes, count);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        if (written == 0) return EIO;
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return 0;
}

void TellWriteFailure(const char* programName, const char* what, int error)
{
    // strerrordesc_np, unlike strerror, reads no locale: safe in a handler.
    const char* description = strerrordesc_np(error);
    LineBuilder line;
    line.Append(programName);
    line.Append(": cannot write ");
    line.Append(what);
    line.Append(": ");
    line.Append(description != nullptr ? description : "Unknown error");
    line.End();
    WriteAll(STDERR_FILENO, line.Data(), line.Length());
}

} // namespace console
