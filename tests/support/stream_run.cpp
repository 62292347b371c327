// SPDX-License-Identifier: MIT
// Programs run with piped (or closed, or failing) standard streams and no terminal.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <system_error>

#include "tests/support/file_descriptor.h"
#include "tests/support/internal/child_process.h"
#include "tests/support/pty_session.h"

namespace testing_support {
namespace {

using Clock = std::chrono::steady_clock;

// A program that stops reading its input early must not kill the test with SIGPIPE:
// the signal is held back while feeding it and any one raised is taken away unseen.
class SigpipeHeldBack {
public:
    // The mask belongs to the calling thread, which is also the one that writes, and a SIGPIPE
    // from a write goes to the writing thread. The old mask is kept so that the destructor can
    // tell whether anything was changed.
    SigpipeHeldBack()
    {
        sigset_t pipeOnly = PipeOnly();
        pthread_sigmask(SIG_BLOCK, &pipeOnly, &previous_);
    }
    ~SigpipeHeldBack()
    {
        // SIGPIPE was blocked before this object came, so the mask did not change and a pending
        // signal may be the caller's own: nothing is taken away or restored.
        if (sigismember(&previous_, SIGPIPE) == 1) {
            return;
        }
        sigset_t pipeOnly = PipeOnly();
        const timespec noWait{0, 0};
        // Drained before the mask is restored, since a signal still pending would be delivered at
        // that moment and by default end the process. The zero timeout makes the call fail at once
        // when none is pending.
        while (sigtimedwait(&pipeOnly, nullptr, &noWait) == SIGPIPE) {
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    SigpipeHeldBack(const SigpipeHeldBack&) = delete;
    SigpipeHeldBack& operator=(const SigpipeHeldBack&) = delete;

private:
    static sigset_t PipeOnly()
    {
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGPIPE);
        return set;
    }
    sigset_t previous_{};
};

FileDescriptor OpenDevFull()
{
    // Writes to /dev/full fail with ENOSPC, which gives the child an output that opens but takes
    // nothing.
    const int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        throw std::system_error(errno, std::generic_category(), "open /dev/full");
    }
    return FileDescriptor(fd);
}

// Feeds one child and collects what it writes. The constructor makes the pipes and starts the
// child; Run then alternates between reaping and Exchange. The input is held as a view, so the
// caller's text must outlive the object.
class StreamFeeder {
public:
    StreamFeeder(const std::string& program, const std::vector<std::string>& arguments, std::string_view input,
                 StreamSetup setup)
        : unsent_(input)
    {
        // Ends that are not moved into members below stay in these locals and do not outlast the
        // constructor. A write end kept here would keep the matching read end from ever reporting
        // its end.
        Pipe in = MakePipe();
        Pipe out = MakePipe();
        Pipe err = MakePipe();
        FileDescriptor full;
        int childOutput = out.writeEnd.Get();
        switch (setup.output) {
        case StreamOutput::Pipe: break;
        case StreamOutput::Closed:
            childOutput = -1;
            out.readEnd.Close();
            break;
        case StreamOutput::Full:
            full = OpenDevFull();
            childOutput = full.Get();
            out.readEnd.Close();
            break;
        // Closed before the child starts, so even its first write finds no reader.
        case StreamOutput::PipeWithoutReader: out.readEnd.Close(); break;
        }
        const int childInput = setup.input == StreamInput::Closed ? -1 : in.readEnd.Get();
        pid_ = SpawnChild(program, ChildStreams{childInput, childOutput, err.writeEnd.Get(), false}, arguments);
        if (setup.input == StreamInput::Pipe) {
            input_ = std::move(in.writeEnd);
            // A blocking write to a full pipe could deadlock: the child may itself be stuck
            // writing output that is read by this same thread.
            SetNonBlocking(input_.Get());
        }
        output_ = std::move(out.readEnd);
        error_ = std::move(err.readEnd);
        if (output_.IsOpen()) {
            SetNonBlocking(output_.Get());
        }
        SetNonBlocking(error_.Get());
        // Empty input is closed right away, so the child reads end of file instead of waiting.
        CloseInputIfDone();
    }

    // The timeout bounds the child's life, not the pipes. With 1000ms and an exit seen at 990ms,
    // the loop may run past the deadline until the pipes end or PipeGraceAfterExit is over. A
    // child not reaped in time is killed and gives -1 with the output so far.
    StreamRun Run(std::chrono::milliseconds timeout)
    {
        const auto deadline = Clock::now() + timeout;
        std::optional<int> exitCode;
        Clock::time_point pipesGiveUp = Clock::time_point::max();
        while (output_.IsOpen() || error_.IsOpen() || !exitCode) {
            const auto now = Clock::now();
            if (now >= deadline && !exitCode) {
                KillAndReap(pid_);
                return StreamRun{std::move(collectedOutput_), std::move(collectedError_), -1};
            }
            // A process the child left behind can hold the pipes open for long. This point is set
            // together with exitCode, so the dereference after the loop has a value.
            if (now >= pipesGiveUp) {
                break;
            }
            if (const auto status = exitCode ? std::nullopt : TryReap(pid_)) {
                exitCode = ExitCodeFromWaitStatus(*status);
                pipesGiveUp = now + PipeGraceAfterExit;
            }
            // Poll does not wake for the child's exit, so the wait is short until it is reaped;
            // afterwards just the pipes matter, and they do wake it.
            Exchange(exitCode ? 20ms : 5ms);
        }
        return StreamRun{std::move(collectedOutput_), std::move(collectedError_), *exitCode};
    }

private:
    void Exchange(std::chrono::milliseconds wait)
    {
        pollfd watched[3];
        nfds_t count = 0;
        if (input_.IsOpen()) {
            watched[count++] = pollfd{input_.Get(), POLLOUT, 0};
        }
        for (const FileDescriptor* pipe : {&output_, &error_}) {
            if (pipe->IsOpen()) {
                watched[count++] = pollfd{pipe->Get(), POLLIN, 0};
            }
        }
        // With nothing left to watch, poll only waits, while the child is still being reaped.
        if (::poll(watched, count, static_cast<int>(wait.count())) <= 0) {
            return;
        }
        if (input_.IsOpen()) {
            // Tried whichever descriptor woke poll, which the non-blocking mode allows. With 10
            // bytes unsent, a result of 4 leaves 6; a negative one drops all 10, and the input is
            // then closed.
            const long written = WriteAvailable(input_.Get(), unsent_);
            unsent_.remove_prefix(written < 0 ? unsent_.size() : static_cast<std::size_t>(written));
            CloseInputIfDone();
        }
        for (auto [pipe, sink] : {std::pair{&output_, &collectedOutput_}, std::pair{&error_, &collectedError_}}) {
            // Closing an ended pipe takes it out of the next poll, which would otherwise return at
            // once for it each time, and lets the loop in Run finish.
            if (pipe->IsOpen() && ReadAvailable(pipe->Get(), *sink) == ReadOutcome::Ended) {
                pipe->Close();
            }
        }
    }

    void CloseInputIfDone()
    {
        if (unsent_.empty()) {
            input_.Close();
        }
    }

    std::string_view unsent_;
    pid_t pid_ = -1;
    FileDescriptor input_;
    FileDescriptor output_;
    FileDescriptor error_;
    std::string collectedOutput_;
    std::string collectedError_;
};

} // namespace

StreamRun RunWithInput(const std::string& program, std::string_view input, std::chrono::milliseconds timeout)
{
    return RunWithStreams(program, input, StreamSetup{}, timeout);
}

StreamRun RunWithArguments(const std::string& program, const std::vector<std::string>& arguments,
                           std::string_view input, std::chrono::milliseconds timeout)
{
    // Declared before the feeder and so destroyed after it: the signal stays held back for as long
    // as the feeder exists.
    SigpipeHeldBack sigpipeHeldBack;
    StreamFeeder feeder(program, arguments, input, StreamSetup{});
    return feeder.Run(timeout);
}

StreamRun RunWithStreams(const std::string& program, std::string_view input, StreamSetup setup,
                         std::chrono::milliseconds timeout)
{
    return RunWithStreams(program, {}, input, setup, timeout);
}

StreamRun RunWithStreams(const std::string& program, const std::vector<std::string>& arguments, std::string_view input,
                         StreamSetup setup, std::chrono::milliseconds timeout)
{
    SigpipeHeldBack sigpipeHeldBack;
    StreamFeeder feeder(program, arguments, input, setup);
    return feeder.Run(timeout);
}

} // namespace testing_support
