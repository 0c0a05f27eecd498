/*
 * Support shared by the fuzz targets. FuzzEnvironment sets the platform bindings and owns a
 * scratch folder that it removes when destroyed. Require turns a failed check into an abort.
 * FuzzBytes hands out the input a byte or ten bytes at a time. Canonical and SameBits compare
 * extended values, either by what arithmetic sees in them or by their raw bytes.
 */
#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

#include "journal/Progress.h"
#include "journal/Reports.h"
#include "platform/MessageBoxes.h"
#include "platform/Regional.h"
#include "platform/Sleep.h"

namespace fuzzing {

FuzzEnvironment::FuzzEnvironment()
{
    // A folder in memory where there is one: inputs are written there all the time.
    const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/linsys-fuzz-XXXXXX";
    // mkdtemp replaces the six X's in place, so once it succeeds the pattern holds the name of the
    // folder it made.
    Require(::mkdtemp(pattern.data()) != nullptr, "a scratch folder can be made");
    scratch_ = pattern;
    platform::SetMessageBoxes(nullptr);
    platform::SetDecimalSeparator('.');
    platform::SetSleepFunction([](int) {});
    InitReport(&memo_);
    InitProgress(&status_, &bar_);
    SetDebugMode(true);
}

FuzzEnvironment::~FuzzEnvironment()
{
    // The journal and the progress code are unbound before the member controls they point at are
    // destroyed.
    InitProgress(nullptr, nullptr);
    InitReport(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(scratch_, ignored);
}

std::string FuzzEnvironment::WriteScratchFile(const std::string& name, const std::uint8_t* data,
                                              std::size_t size) const
{
    const std::string path = scratch_ + "/" + name;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    Require(fd >= 0, "the scratch file opens");
    std::size_t done = 0;
    // write may take fewer bytes than asked, so the loop goes on from where it stopped; a size of
    // zero leaves an empty file.
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        Require(n > 0, "the scratch file is written");
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return path;
}

void Require(bool holds, const char* invariant)
{
    if (holds)
        return;
    std::fprintf(stderr, "invariant broken: %s\n", invariant);
    std::abort();
}

std::uint8_t FuzzBytes::TakeByte() { return position_ < size_ ? data_[position_++] : 0; }

long double FuzzBytes::TakeExtended()
{
    // The array is zero-filled, so a short tail, for example 3 bytes left, gives those bytes
    // followed by seven zeros.
    std::uint8_t bytes[10] = {};
    const std::size_t count = Remaining() < sizeof bytes ? Remaining() : sizeof bytes;
    std::memcpy(bytes, data_ + position_, count);
    position_ += count;
    long double value = 0;
    std::memcpy(&value, bytes, sizeof bytes);
    return value;
}

long double Canonical(long double value)
{
    // The volatile store and the addition make the value pass through FPU arithmetic instead of
    // being handed on as bytes.
    volatile long double stored = value;
    return stored + 0.0L;
}

bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

}  // namespace fuzzing
