// The process's standard streams as the layer finds them and writes to them.
#pragma once

#include <cstddef>

namespace console {

// A closed standard input reads as empty, as </dev/null does. Closed
// standard output and error stay closed, so that writing to them fails
// and is told.
void PrepareStandardStreams();

// The layer's own descriptors never take 0, 1 or 2, which the process may
// have found closed: returns fd, or a copy above 2 with fd closed.
int KeepAboveStandardStreams(int fd);

// Writes all of the bytes, retrying after interruptions. Returns 0, or the
// errno of the write that failed. Safe from a signal handler.
int WriteAll(int fd, const char* bytes, std::size_t count);

// One line on standard error: "<program>: cannot write <what>: <error>".
// Safe from a signal handler.
void TellWriteFailure(const char* programName, const char* what, int error);

} // namespace console
