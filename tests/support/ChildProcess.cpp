/*
 * Runs a test body in a forked child under resource limits and returns the string the body
 * produced, passed back through a pipe, together with how the child ended. The other helpers read
 * this process's sizes from /proc/self/status.
 */
#include "tests/support/ChildProcess.h"

#include <csignal>
#include <exception>
#include <fstream>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {
namespace {

// A size line of /proc/self/status, such as "VmSize:", in bytes; -1 when the
// kernel gives none.
long StatusBytes(std::string_view field)
{
    // Takes the first line that starts with field; for "VmRSS:   2048 kB" stol skips the spaces
    // and stops at " kB", giving 2048 * 1024. A missing file or field gives -1.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field))
            return std::stol(line.substr(field.size())) * 1024;  // the kernel counts in kB
    return -1;
}

void WriteAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            return;
        done += static_cast<std::size_t>(n);
    }
}

// A negative size sets no limit. Soft and hard limits are both set, so the body cannot raise them
// again.
void SetLimit(int resource, long bytes)
{
    if (bytes < 0)
        return;
    rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
    setrlimit(resource, &limit);
}

}  // namespace

ChildResult RunInChild(const ChildLimits& limits, const std::function<std::string()>& body)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        // Going past RLIMIT_FSIZE raises SIGXFSZ, which would kill the child; with it ignored, the
        // write fails instead.
        std::signal(SIGXFSZ, SIG_IGN);
        if (limits.dropRoot && ::geteuid() == 0) {
            // The group changes first, because after setuid the process may no longer change its
            // group.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(3);
        }
        SetLimit(RLIMIT_FSIZE, limits.fileSizeLimit);
        SetLimit(RLIMIT_AS, limits.addressSpaceLimit);
        int code = 0;
        std::string output;
        try {
            output = body();
        } catch (const std::exception& e) {
            output = std::string("exception: ") + e.what();
            code = 1;
        } catch (...) {
            output = "exception";
            code = 1;
        }
        WriteAll(fds[1], output);
        ::close(fds[1]);
        ::_exit(code);
    }
    ::close(fds[1]);
    ChildResult result;
    char buffer[4096];
    ssize_t n;
    // read returns 0 only once every write end is closed, so the parent closes its own end first.
    // Draining the pipe before waitpid keeps a large result from stalling the child.
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0)
        result.output.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.exitedNormally = WIFEXITED(status);
    // -1 when a signal ended the child.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

long AddressSpaceInUse() { return StatusBytes("VmSize:"); }

long ResidentBytes() { return StatusBytes("VmRSS:"); }

bool AddressSpaceLimitsWork()
{
#if defined(__SANITIZE_ADDRESS__)
    return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return false;
#else
    return true;
#endif
#else
    return true;
#endif
}

}  // namespace testing_support
