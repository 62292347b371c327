/*
 * Writes a whole buffer to a descriptor, carrying on after short or interrupted writes and giving
 * up silently on other failures.
 */
#include <cerrno>
#include <unistd.h>

#include "device.h"

namespace console {

void WriteAll(int fd, const char* bytes, std::size_t count)
{
    while (count > 0) {
        const ssize_t written = write(fd, bytes, count);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
}

} // namespace console
