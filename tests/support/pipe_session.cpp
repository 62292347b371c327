// SPDX-License-Identifier: MIT
// The fed pipe session: input written as the program takes it, output and error read back.
#include "tests/support/pipe_session.h"

#include <algorithm>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <thread>

#include "tests/support/internal/child_process.h"

namespace testing_support {
namespace {

using Clock = std::chrono::steady_clock;

// FIONREAD counts the unread bytes of a pipe from either end, so the session can ask its own write
// end what the program has still to read. A failed call counts as an empty pipe.
int BytesInPipe(int fd)
{
    int count = 0;
    return ::ioctl(fd, FIONREAD, &count) == 0 ? count : 0;
}

}  // namespace

PipeSession::PipeSession(const std::string& program, OutputReading reading,
                         const std::optional<std::string>& terminalType)
    : reading_(reading)
{
    // The program's ends belong to these locals and close when the constructor returns. Were the
    // session to keep a write end of its own, the output pipes would not reach end of file when
    // the program ends.
    Pipe in = MakePipe();
    Pipe out = MakePipe();
    Pipe err = MakePipe();
    pid_ = SpawnChild(program, ChildStreams{in.readEnd.Get(), out.writeEnd.Get(), err.writeEnd.Get(), false}, {},
                      terminalType);
    input_ = std::move(in.writeEnd);
    outputPipe_ = std::move(out.readEnd);
    errorPipe_ = std::move(err.readEnd);
    // Exchange reads until the pipe has nothing left, which would block without this. The two ends
    // of a pipe have separate status flags, so the program's own ends stay blocking.
    for (const FileDescriptor* fd : {&input_, &outputPipe_, &errorPipe_}) {
        SetNonBlocking(fd->Get());
    }
}

PipeSession::~PipeSession()
{
    if (pid_ > 0 && !HasExited()) {
        KillAndReap(pid_);
    }
}

void PipeSession::Type(std::string_view bytes)
{
    pendingInput_.append(bytes);
    Exchange(0ms);
}

bool PipeSession::WaitUntilTaken(std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    // Typed bytes can wait in two places: in pendingInput_ while the pipe has no room, and in the
    // pipe until the program reads them. Both must be empty.
    while (!pendingInput_.empty() || (input_.IsOpen() && BytesInPipe(input_.Get()) > 0)) {
        if (Clock::now() >= deadline || HasExited()) {
            return false;
        }
        Exchange(5ms);
    }
    return true;
}

// Bytes already in the pipe stay readable before the program meets end of file, but those still
// pending are dropped. Call WaitUntilTaken first if all of them matter.
void PipeSession::CloseInput()
{
    pendingInput_.clear();
    input_.Close();
}

bool PipeSession::WaitUntilAsleep(std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (!IsAsleep(pid_)) {
        if (Clock::now() >= deadline || HasExited()) {
            return false;
        }
        Exchange(5ms);
    }
    return true;
}

bool PipeSession::WaitUntilOutputIsFull(std::chrono::milliseconds timeout)
{
    // Writes may leave a page of the pipe part empty.
    const int full = ::fcntl(outputPipe_.Get(), F_GETPIPE_SZ) - PIPE_BUF;
    const auto deadline = Clock::now() + timeout;
    // With a pipe of 65536 bytes and a PIPE_BUF of 4096, 61440 unread bytes count as full. This
    // needs OutputReading::AfterTheEnd, since otherwise Exchange empties the pipe while the loop
    // waits.
    while (BytesInPipe(outputPipe_.Get()) < full || !IsAsleep(pid_)) {
        if (Clock::now() >= deadline || HasExited()) {
            return false;
        }
        Exchange(5ms);
    }
    return true;
}

void PipeSession::DeliverSignal(int signal)
{
    if (!HasExited()) {
        testing_support::DeliverSignal(pid_, signal);
    }
}

void PipeSession::FillOutput() { FillUntilFull(outputPipe_.Get()); }

void PipeSession::SendSignal(int signal)
{
    // Once the child is reaped its number may go to another process, so look before signalling.
    if (!HasExited()) {
        ::kill(pid_, signal);
    }
}

int PipeSession::WaitForExit(std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (!HasExited()) {
        if (Clock::now() >= deadline) {
            return -1;
        }
        Exchange(5ms);
    }
    // From here Exchange reads standard output in either mode, which is how output held back under
    // AfterTheEnd gets collected.
    reading_ = OutputReading::WhileItRuns;
    const auto pipesGiveUp = Clock::now() + PipeGraceAfterExit;
    while ((outputPipe_.IsOpen() || errorPipe_.IsOpen()) && Clock::now() < pipesGiveUp) {
        Exchange(20ms);
    }
    return ExitCodeFromWaitStatus(*waitStatus_);
}

bool PipeSession::EndedBySignal() const { return waitStatus_ && WIFSIGNALED(*waitStatus_); }

void PipeSession::Exchange(std::chrono::milliseconds wait)
{
    pollfd watched[3];
    nfds_t count = 0;
    if (input_.IsOpen() && !pendingInput_.empty()) {
        watched[count++] = pollfd{input_.Get(), POLLOUT, 0};
    }
    for (const FileDescriptor* pipe : {&outputPipe_, &errorPipe_}) {
        if (pipe->IsOpen() && (pipe == &errorPipe_ || reading_ == OutputReading::WhileItRuns)) {
            watched[count++] = pollfd{pipe->Get(), POLLIN, 0};
        }
    }
    // Without a descriptor to wait on, sleep instead, so that the callers' loops keep their pace.
    if (count == 0) {
        std::this_thread::sleep_for(wait);
        return;
    }
    if (::poll(watched, count, static_cast<int>(wait.count())) <= 0) {
        return;
    }
    if (input_.IsOpen() && !pendingInput_.empty()) {
        const long written = WriteAvailable(input_.Get(), pendingInput_);
        pendingInput_.erase(0, written < 0 ? pendingInput_.size() : static_cast<std::size_t>(written));
    }
    for (auto [pipe, sink] : {std::pair{&outputPipe_, &output_}, std::pair{&errorPipe_, &error_}}) {
        if (!pipe->IsOpen() || (pipe == &outputPipe_ && reading_ == OutputReading::AfterTheEnd)) {
            continue;
        }
        if (ReadAvailable(pipe->Get(), *sink) == ReadOutcome::Ended) {
            pipe->Close();
        }
    }
}

bool PipeSession::HasExited()
{
    // A child can be reaped only once, so the status is kept and later calls answer from it.
    if (!waitStatus_) {
        waitStatus_ = TryReap(pid_);
    }
    return waitStatus_.has_value();
}

}  // namespace testing_support
