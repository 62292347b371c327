// SPDX-License-Identifier: MIT
// The process's standard streams as the layer finds them and writes to them.
#pragma once

#include <cerrno>
#include <cstddef>
#include <string_view>

namespace console {

bool IsOpen(int fd);
// Whether both are open on one terminal device.
bool SameTerminal(int fd, int otherFd);

// A closed standard input reads as empty, as </dev/null does. Closed
// standard output and error stay closed, so that writing to them fails
// and is told.
void PrepareStandardStreams();

// The layer's own descriptors never take 0, 1 or 2, which the process may
// have found closed: returns fd, or a copy above 2 with fd closed.
int KeepAboveStandardStreams(int fd);

// Writes all of the bytes, a piece at a time as fd has room for it (see
// WaitForRoom in signals.h). Returns 0; EINTR where an end of the program
// that a signal brought cut the output short; or the errno of the write
// that failed. Safe from a signal handler.
int WriteAll(int fd, const char* bytes, std::size_t count);

// What became of an output's writes: the first that failed, after which no
// more are tried, or an end that a signal brought, which cut the output
// short; the signal itself tells of that end, no failed write does.
struct WriteOutcome {
    int error = 0;
    bool cut = false;

    bool Over() const { return error != 0 || cut; }
    // Of WriteAll's result.
    void Take(int result)
    {
        if (result == EINTR)
            cut = true;
        else
            error = result;
    }
};

// What an errno means, in the C library's words ("Broken pipe"). Safe from a
// signal handler: strerrordesc_np, unlike strerror, reads no locale.
const char* ErrorDescription(int error);

// One line on standard error: "<program>: <text>". Safe from a signal handler.
void TellOnStandardError(const char* programName, std::string_view text);
// "<program>: cannot write <what>: <error>". Safe from a signal handler.
void TellWriteFailure(const char* programName, const char* what, int error);

} // namespace console
