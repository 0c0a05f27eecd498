/*
 * Wraps one POSIX descriptor with one buffer used both as read-ahead and as pending output. For
 * OpenReplacing, it instead forwards writes, Commit and Stored to a platform::ReplacingFile. Read
 * first sends pending bytes, and Write first discards the read-ahead, so only one of the two uses
 * fills the buffer at a time. The descriptor's position then stays consistent with what the caller
 * has read and written. The first failed transfer is kept in error_ through Fail, and every later
 * transfer returns that error. Commit and Close end with Reset.
 */
#include "files/BinaryFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "platform/ReplacingFile.h"

namespace {

// Open sizes buffer_ to this; the replacing path never uses the buffer.
constexpr std::size_t kBufferSize = 1 << 20;

int OpenFlags(BinaryFile::Access access, bool create)
{
    int flags = O_CLOEXEC;
    switch (access) {
    case BinaryFile::Access::Read:
        flags |= O_RDONLY;
        break;
    case BinaryFile::Access::Write:
        flags |= O_WRONLY;
        break;
    case BinaryFile::Access::ReadWrite:
        flags |= O_RDWR;
        break;
    }
    // With create, O_TRUNC also empties an existing file.
    return create ? flags | O_CREAT | O_TRUNC : flags;
}

}  // namespace

BinaryFile::BinaryFile() = default;

BinaryFile::~BinaryFile() { Close(); }

// The moved-from object is left with descriptor -1 and zeroed counts, so its destructor's Close
// neither flushes nor closes anything.
BinaryFile::BinaryFile(BinaryFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      replacing_(std::move(other.replacing_)),
      buffer_(std::move(other.buffer_)),
      readPos_(std::exchange(other.readPos_, 0)),
      readEnd_(std::exchange(other.readEnd_, 0)),
      pending_(std::exchange(other.pending_, 0)),
      stored_(std::exchange(other.stored_, 0)),
      error_(std::exchange(other.error_, 0))
{
}

BinaryFile& BinaryFile::operator=(BinaryFile&& other) noexcept
{
    if (this != &other) {
        // This object's own file is closed first, with its buffered bytes flushed unless a
        // transfer had failed.
        Close();
        fd_ = std::exchange(other.fd_, -1);
        replacing_ = std::move(other.replacing_);
        buffer_ = std::move(other.buffer_);
        readPos_ = std::exchange(other.readPos_, 0);
        readEnd_ = std::exchange(other.readEnd_, 0);
        pending_ = std::exchange(other.pending_, 0);
        stored_ = std::exchange(other.stored_, 0);
        error_ = std::exchange(other.error_, 0);
    }
    return *this;
}

// Open and OpenReplacing each call Close first and set at most one of these two.
bool BinaryFile::IsOpen() const { return fd_ >= 0 || replacing_ != nullptr; }

// Reset does not close the descriptor; Close does that first. buffer_ keeps its allocation for the
// next Open.
void BinaryFile::Reset()
{
    fd_ = -1;
    replacing_.reset();
    readPos_ = readEnd_ = pending_ = 0;
    stored_ = 0;
    error_ = 0;
}

int BinaryFile::Open(const std::string& name, Access access, bool create)
{
    Close();
    // The open does not wait: a FIFO would block it until a writer came. A
    // directory opens for reading but has no bytes to read, and a FIFO or a
    // device may block every read, so only a regular file is kept.
    const int flags = OpenFlags(access, create);
    int fd;
    // An open interrupted by a signal is retried.
    do
        fd = ::open(name.c_str(), flags | O_NONBLOCK, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return errno;
    struct stat info {};
    // refused becomes the fstat error, EISDIR, kNotRegularFileError, or 0 for a regular file.
    int refused = ::fstat(fd, &info) != 0 ? errno
                  : S_ISDIR(info.st_mode)  ? EISDIR
                  : !S_ISREG(info.st_mode) ? platform::kNotRegularFileError
                                           : 0;
    // Clearing O_NONBLOCK makes later reads and writes wait like ordinary blocking calls.
    if (refused == 0 && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        refused = errno;
    if (refused != 0) {
        ::close(fd);
        return refused;
    }
    buffer_.resize(kBufferSize);
    fd_ = fd;
    return 0;
}

int BinaryFile::OpenReplacing(const std::string& name)
{
    Close();
    auto file = std::make_unique<platform::ReplacingFile>(name);
    // EIO stands in when the object failed without reporting an error number.
    if (!file->IsOpen())
        return file->Error() != 0 ? file->Error() : EIO;
    replacing_ = std::move(file);
    return 0;
}

// An error of 0 becomes EIO so the failure still sticks. Resetting the positions discards the
// read-ahead and every pending byte.
int BinaryFile::Fail(int error)
{
    error_ = error != 0 ? error : EIO;
    readPos_ = readEnd_ = pending_ = 0;
    return error_;
}

int BinaryFile::FlushPending()
{
    std::size_t done = 0;
    while (done < pending_) {
        // write may accept fewer bytes than asked, so the loop continues from `done`. stored_
        // counts only the accepted bytes, which is what Stored reports after a failure.
        const ssize_t n = ::write(fd_, buffer_.data() + done, pending_ - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A write that accepts nothing is taken as ENOSPC; retrying it could loop forever.
        if (n <= 0)
            return Fail(n < 0 ? errno : ENOSPC);
        done += static_cast<std::size_t>(n);
        stored_ += static_cast<std::uint64_t>(n);
    }
    pending_ = 0;
    return 0;
}

// Before a write after reads, the file position goes back from the end of
// the read-ahead to where the caller has read.
int BinaryFile::DropReadAhead()
{
    // The descriptor sits at readEnd_, so seeking back by the unread count returns it to the
    // caller's position. Example: after 100 bytes are taken from a 1 MiB fill, it seeks back
    // 1,048,476 bytes.
    const std::size_t unread = readEnd_ - readPos_;
    readPos_ = readEnd_ = 0;
    if (unread > 0 && ::lseek(fd_, -static_cast<off_t>(unread), SEEK_CUR) < 0)
        return Fail(errno);
    return 0;
}

std::size_t BinaryFile::Read(void* bytes, std::size_t count, int& error)
{
    // The replacing path has no descriptor, so Read there reports EBADF. Pending bytes are sent
    // first so they reach the file at the position where they were written.
    error = fd_ < 0 ? EBADF : error_;
    if (error == 0 && pending_ > 0)
        error = FlushPending();
    if (error != 0)
        return 0;
    char* out = static_cast<char*>(bytes);
    std::size_t done = 0;
    while (done < count) {
        if (readPos_ == readEnd_) {
            ssize_t n;
            do
                n = ::read(fd_, buffer_.data(), buffer_.size());
            while (n < 0 && errno == EINTR);
            if (n < 0) {
                // Bytes copied before the failure are still counted in the return value.
                error = Fail(errno);
                return done;
            }
            if (n == 0)
                break;  // the end of the file
            readPos_ = 0;
            readEnd_ = static_cast<std::size_t>(n);
        }
        const std::size_t part = std::min(count - done, readEnd_ - readPos_);
        std::memcpy(out + done, buffer_.data() + readPos_, part);
        readPos_ += part;
        done += part;
    }
    return done;
}

std::size_t BinaryFile::Write(const void* bytes, std::size_t count, int& error)
{
    if (replacing_) {
        error = replacing_->Error();
        if (error != 0)
            return 0;
        if (!replacing_->Write(bytes, count))
            error = replacing_->Error() != 0 ? replacing_->Error() : EIO;
        // count is returned even when this write failed; only error shows the failure.
        return count;
    }
    error = fd_ < 0 ? EBADF : error_;
    if (error == 0)
        error = DropReadAhead();
    if (error != 0)
        return 0;
    const char* in = static_cast<const char*>(bytes);
    for (std::size_t done = 0; done < count;) {
        // Each pass fills the buffer as far as it goes. A 3 MiB write on an empty buffer causes
        // three flushes.
        const std::size_t part = std::min(count - done, buffer_.size() - pending_);
        std::memcpy(buffer_.data() + pending_, in + done, part);
        pending_ += part;
        done += part;
        if (pending_ == buffer_.size() && (error = FlushPending()) != 0)
            break;  // the rest goes the way of the buffer, which a failure drops
    }
    return count;
}

int BinaryFile::Commit()
{
    if (replacing_) {
        if (!replacing_->Commit())
            return replacing_->Error() != 0 ? replacing_->Error() : EIO;
        replacing_.reset();
        return 0;
    }
    if (fd_ < 0)
        return EBADF;
    if (error_ != 0)
        return error_;
    if (const int error = FlushPending(); error != 0)
        return error;
    // A failed fsync is made sticky through Fail like any other transfer failure.
    return ::fsync(fd_) == 0 ? 0 : Fail(errno);
}

std::uint64_t BinaryFile::Stored() const { return replacing_ ? replacing_->Stored() : stored_; }

int BinaryFile::Close()
{
    int error = 0;
    if (fd_ >= 0) {
        // After a failure, Fail has already emptied the buffer, so nothing is sent and that
        // failure is not reported again.
        if (error_ == 0)
            error = FlushPending();
        if (::close(fd_) != 0 && error == 0)
            error = errno;
    }
    Reset();  // an uncommitted new version is removed with its object
    return error;
}
