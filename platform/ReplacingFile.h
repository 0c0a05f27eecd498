#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Writes a new version of a file without destroying the old one: the bytes
// go to a temporary file beside the target, which replaces the target only
// when Commit succeeds. Until then, and after any failure, the target is left
// exactly as it was; the temporary file never outlives the object.
// Saving over a file keeps what the user expects of it: a symbolic link is
// followed (the link stays, the file it leads to is replaced), and the file
// keeps its owner, group and permission bits as far as the process may set
// them. Only a regular file is replaced. Where the folder takes no new file
// but the old file may be written, the bytes go into the old file itself,
// which is cut to the new length in Commit; a failure part-way may then leave
// it damaged, as any plain overwrite would.
// Writes are buffered, so many small writes make few system calls.
class ReplacingFile {
public:
    explicit ReplacingFile(std::string target);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // 0 or the error number of the first failure; after a failure every
    // further call fails with it.
    int Error() const { return error_; }
    // How many of the bytes written have reached the file; after a failure,
    // those before the first byte that did not.
    std::uint64_t Stored() const { return stored_; }

    bool Write(const void* bytes, std::size_t count);
    bool Write(std::string_view bytes) { return Write(bytes.data(), bytes.size()); }
    // Flushes, syncs and renames the temporary file over the target.
    bool Commit();

private:
    bool Flush();
    void Fail(int error);

    std::string target_;     // the file replaced, at the end of any symbolic links
    std::string temporary_;  // empty while writing in place
    int fd_ = -1;
    int error_ = 0;
    std::uint64_t stored_ = 0;
    std::string buffer_;
};

// The error of a target that is neither a regular file nor missing, such as
// a FIFO or a device, whose open or writes could wait for ever.
inline constexpr int kNotRegularFileError = EINVAL;

}  // namespace platform
