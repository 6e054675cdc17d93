#include "authoring/preview.h"

#include <charconv>

#include "authoring/offline_platform.h"
#include "authoring/page_drawing.h"
#include "platform/halt.h"
#include "viewer/menu_bar.h"

namespace lantern {

namespace {

std::optional<int> pageNumber(std::string_view name) {
    int page = -1;
    const auto [end, result] = std::from_chars(name.data(), name.data() + name.size(), page);
    if (result != std::errc() || end != name.data() + name.size() || std::to_string(page) != name) return std::nullopt;
    return page;
}

}  // namespace

PreviewPicture drawPreview(const std::filesystem::path& folder, const std::string& name, const std::string& fileLabel) {
    PreviewPicture picture;
    const auto read = readScriptFile(folder / name);
    if (read.index() == 1) {
        // Between an editor's delete and rename, or replaced by a folder: say why and draw
        // nothing, so the last picture stays up.
        picture.failure = "cannot read " + fileLabel + ": " + std::get<1>(read);
        return picture;
    }
    picture.findings = checkScript(fileLabel, std::get<0>(read), isShownWithMenuBar(name));

    DirectoryFiles files(folder);
    OfflinePlatform offline(&files);
    Viewer viewer(offline.platform);
    try {
        drawPageAsTheViewerDoes(offline.platform, viewer.interpreter, name);
    } catch (const Halt& halt) {
        picture.failure = "\"" + name + "\" cannot be drawn: " + halt.consoleText;
    }
    if (isShownWithMenuBar(name)) {
        viewer.state.currentPage = int16_t(pageNumber(name).value_or(0));
        offline.graphics.setColor(1);
        offline.graphics.rectangle(0, 187, 639, 199);
        drawMenuBar(viewer);
        highlightMenuItem(viewer);
    }
    picture.screen = offline.graphics.screen();
    return picture;
}

std::optional<std::string> neighbourPage(std::string_view name, int step) {
    const std::optional<int> page = pageNumber(name);
    if (!page || *page + step < 0) return std::nullopt;
    return std::to_string(*page + step);
}

FileWatch::FileWatch(std::filesystem::path file) : file_(std::move(file)), last_(look()) {}

FileWatch::Look FileWatch::look() const {
    Look now;
    std::error_code error;
    now.modified = std::filesystem::last_write_time(file_, error);
    if (error) return {};
    now.size = std::filesystem::file_size(file_, error);
    now.exists = !error;
    return now;
}

bool FileWatch::changed() {
    const Look now = look();
    if (now == last_) return false;
    last_ = now;
    return true;
}

}  // namespace lantern
