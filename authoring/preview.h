#pragma once
// What `lantern preview` shows and when, without the window: one script drawn as the
// reader sees it at the start of a run, its findings, the neighbouring page numbers, and
// a watch on the file that tells when it was saved again.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/check.h"
#include "pc/bitmap.h"
#include "pc/graphics.h"

namespace lantern {

struct PreviewPicture {
    Bitmap screen{kScreenWidth, kScreenHeight};
    std::vector<Finding> findings;
    std::string failure;  // why the script could not be drawn; empty when it was
};

// Draws folder/name on a cleared screen with a fresh interpreter, as at the start of a
// run: a numbered page under the menu bar (NEXT highlighted), the index page in its
// double frame. fileLabel names the script in the findings.
PreviewPicture drawPreview(const std::filesystem::path& folder, const std::string& name, const std::string& fileLabel);
// The same for a script already read: bytes are checked and drawn as folder/name, so the
// picture and the findings are of one and the same text even when the file is saved again
// in between. Other files the page opens come from folder.
PreviewPicture drawPreview(const std::filesystem::path& folder, const std::string& name, std::string_view bytes,
                           const std::string& fileLabel);

// The page step pages away from a numbered page ("5", +1 gives "6"); nothing for a name
// that is not a page number, or below page 0.
std::optional<std::string> neighbourPage(std::string_view name, int step);

// Notices a save: the file's modification time or size differ from the last look.
class FileWatch {
public:
    explicit FileWatch(std::filesystem::path file);
    // True once for each change since the last call (or since the watch began).
    bool changed();

private:
    struct Look {
        std::filesystem::file_time_type modified{};
        std::uintmax_t size = 0;
        bool exists = false;
        bool operator==(const Look&) const = default;
    };
    Look look() const;

    std::filesystem::path file_;
    Look last_;
};

}  // namespace lantern
