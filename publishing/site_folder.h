#pragma once
// A folder of a site being written, held open by its descriptor. Every file is written as
// a new file: a side file of this process, created afresh, then renamed over the name. A
// link planted under a file's name (`site/index.html -> ~/.bashrc`) is so replaced, never
// written through, and a reader of the site meets the old file or the new one, whole.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "publishing/owned_fd.h"

namespace lantern {

class SiteFolder {
public:
    // The site's folder, made (with its parents) when missing. A link there is refused: it
    // could lead anywhere, and the site goes into the folder the user names, not through it.
    static std::optional<SiteFolder> open(const std::filesystem::path& path, std::string& error);

    // Its subfolder name, made when missing. A link under that name is not the site's own
    // folder: it is replaced by one (replacedLink says so).
    std::optional<SiteFolder> subfolder(const std::string& name, bool& replacedLink, std::string& error) const;

    // The file name with what source holds from where it stands to its end; sourceLabel
    // names the source in an error. copied, when given, sees the bytes as they are written.
    bool copyFile(const std::string& name, int source, const std::filesystem::path& sourceLabel, std::string& error,
                  const std::function<void(const char*, size_t)>& copied = {}) const;
    bool writeFile(const std::string& name, std::string_view bytes, std::string& error) const;

    const std::filesystem::path& path() const { return path_; }

private:
    SiteFolder(OwnedFd fd, std::filesystem::path path) : fd_(std::move(fd)), path_(std::move(path)) {}
    // Writes a new file under name with fill, then renames it over name.
    template <typename Fill>
    bool replaceWith(const std::string& name, Fill fill, std::string& error) const;

    OwnedFd fd_;
    std::filesystem::path path_;
};

}  // namespace lantern
