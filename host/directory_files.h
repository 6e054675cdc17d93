#pragma once
// The host's files: one folder of the machine Lantern runs on, read and written with the
// host's own calls, failures turned into the PC's error numbers.

#include <filesystem>
#include <memory>
#include <string_view>

#include "host/host_file_calls.h"
#include "platform/files.h"

namespace lantern {

// The PC error number for a host errno, for a read (kDiskReadError) or write failure.
int pcErrorFromErrno(int hostErrno, int otherwise);

// How a folder's files are opened. Only regular files are read or written: a FIFO, a
// device or a folder under a file's name is "access denied" at once, never a wait for a
// writer or an endless read. A book's pages may be links (a page shared by two books);
// the bookmark is not read through one, and is private in a state folder.
struct FolderRules {
    bool followLinks = true;
    mode_t newFileMode = 0644;  // a file made by replaceWhole, before the umask
};

// The files of one folder of the host, by name. A file is replaced by writing a side file
// of this process beside it (created afresh, never through a link) and renaming it over
// the old one (a link under the name is replaced, not followed); side files that a killed
// run left behind are removed. When no side file can be made (a full disk, a folder that
// may not be written) an existing regular file is rewritten in place if the new bytes fit
// in the space it already holds.
class DirectoryFiles : public Files {
public:
    explicit DirectoryFiles(std::filesystem::path folder, const HostFileCalls& calls = HostFileCalls::host(),
                            FolderRules rules = {});
    std::unique_ptr<ByteReader> openForReading(std::string_view name, int& error) override;
    int replaceWhole(std::string_view name, std::string_view bytes) override;
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    HostFileCalls calls_;
    FolderRules rules_;
};

}  // namespace lantern
