#include "platform/ReplacingFile.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

constexpr std::size_t kBufferSize = 1 << 20;
// As many links as the system itself follows in one path.
constexpr int kMaxLinks = 40;

std::string FolderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file a chain of symbolic links ends at (the name itself when it is no
// link, or names nothing); empty with ELOOP in error for a loop.
std::string FollowLinks(std::string path, int& error)
{
    for (int links = 0; links < kMaxLinks; ++links) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        std::vector<char> text(PATH_MAX + 1);
        const ssize_t length = ::readlink(path.c_str(), text.data(), text.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= text.size())
            return path;
        const std::string next(text.data(), static_cast<std::size_t>(length));
        path = next.front() == '/' ? next : FolderOf(path) + next;
    }
    error = ELOOP;
    return {};
}

// A new file in the folder, under a short name, so that a target name of
// NAME_MAX bytes still leaves room for it. Never follows a name that exists.
int CreateTemporary(const std::string& folder, std::string& name)
{
    static std::atomic<unsigned> counter{0};
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        name = folder + ".lsv" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        name.clear();
    return fd;
}

// The saved-over file's owner, group and permission bits, each as far as
// the process may set it (the group alone when the owner may not be given).
void TakeOwnerAndMode(int fd, const struct stat& old)
{
    if (::fchown(fd, old.st_uid, old.st_gid) != 0)
        (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    (void)::fchmod(fd, old.st_mode & 07777);
}

}  // namespace

ReplacingFile::ReplacingFile(std::string target)
{
    target_ = FollowLinks(std::move(target), error_);
    if (error_ != 0)
        return;
    // An existing target that the user may not write stays unwritten, as if
    // it were overwritten in place.
    struct stat old {};
    const bool exists = ::stat(target_.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) {
        error_ = EISDIR;
        return;
    }
    if (exists && !S_ISREG(old.st_mode)) {
        error_ = kNotRegularFileError;
        return;
    }
    if (exists && ::access(target_.c_str(), W_OK) != 0) {
        error_ = errno;
        return;
    }
    fd_ = CreateTemporary(FolderOf(target_), temporary_);
    if (fd_ < 0 && exists) {
        // The folder takes no new file; the file itself may be written.
        fd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd_ >= 0) {
            struct stat opened {};
            if (::fstat(fd_, &opened) != 0 || !S_ISREG(opened.st_mode)) {
                ::close(fd_);
                fd_ = -1;
                errno = kNotRegularFileError;
            }
        }
    } else if (fd_ >= 0 && exists) {
        TakeOwnerAndMode(fd_, old);
    }
    if (fd_ < 0) {
        error_ = errno;
        return;
    }
    buffer_.reserve(kBufferSize);
}

ReplacingFile::~ReplacingFile()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
}

void ReplacingFile::Fail(int error)
{
    if (error_ == 0)
        error_ = error ? error : EIO;
}

bool ReplacingFile::Flush()
{
    std::size_t done = 0;
    while (done < buffer_.size()) {
        const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            Fail(n < 0 ? errno : ENOSPC);
            return false;
        }
        done += static_cast<std::size_t>(n);
        stored_ += static_cast<std::uint64_t>(n);
    }
    buffer_.clear();
    return true;
}

bool ReplacingFile::Write(const void* bytes, std::size_t count)
{
    if (fd_ < 0 || error_ != 0)
        return false;
    const char* data = static_cast<const char*>(bytes);
    while (count > 0) {
        const std::size_t room = kBufferSize - buffer_.size();
        const std::size_t part = count < room ? count : room;
        buffer_.append(data, part);
        data += part;
        count -= part;
        if (buffer_.size() == kBufferSize && !Flush())
            return false;
    }
    return true;
}

bool ReplacingFile::Commit()
{
    if (fd_ < 0 || error_ != 0)
        return false;
    if (!Flush())
        return false;
    // Written in place, the old file may be longer than the new one.
    if (temporary_.empty() && ::ftruncate(fd_, static_cast<off_t>(stored_)) != 0) {
        Fail(errno);
        return false;
    }
    if (::fsync(fd_) != 0) {
        Fail(errno);
        return false;
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        Fail(errno);
        return false;
    }
    if (temporary_.empty())
        return true;
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        Fail(errno);
        return false;
    }
    temporary_.clear();
    return true;
}

}  // namespace platform
