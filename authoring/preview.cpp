/*
 * Turns one page script into the picture and findings `lantern preview` shows. The file overload
 * reads the script and hands its bytes to the bytes overload. That overload checks the bytes and
 * draws them on a headless platform. Its files serve those same bytes for the script's own name
 * and serve every other file from the folder. FileWatch compares successive looks at the file's
 * time and size.
 */
#include "authoring/preview.h"

#include <variant>

#include "frontends/headless/headless_platform.h"
#include "host/directory_files.h"
#include "platform/memory_reader.h"
#include "platform/halt.h"
#include "viewer/menu_bar.h"
#include "viewer/page_presenter.h"

namespace lantern {

namespace {

// The book's files, but for the previewed script the bytes that were checked.
class CheckedScriptFiles : public Files {
public:
    CheckedScriptFiles(const std::filesystem::path& folder, std::string_view name, std::string_view bytes)
        : folder_(folder), name_(name), bytes_(bytes) {}

    std::unique_ptr<ByteReader> openForReading(std::string_view name, int& error) override {
        // Only the previewed name is answered from memory. bytes_ is a view, so the caller's bytes
        // must outlive this object.
        if (name == name_) return std::make_unique<MemoryReader>(bytes_);
        return folder_.openForReading(name, error);
    }
    int replaceWhole(std::string_view name, std::string_view bytes) override {
        return folder_.replaceWhole(name, bytes);
    }

private:
    DirectoryFiles folder_;
    std::string_view name_;
    std::string_view bytes_;
};

}  // namespace

PreviewPicture drawPreview(const std::filesystem::path& folder, const std::string& name, const std::string& fileLabel) {
    const auto read = readScriptFile(folder / name);
    // The second alternative holds the reason the file could not be read, as text.
    if (read.index() == 1) {
        // Between an editor's delete and rename, or replaced by a folder: say why and draw
        // nothing, so the last picture stays up.
        PreviewPicture picture;
        picture.failure = "cannot read " + fileLabel + ": " + std::get<1>(read);
        return picture;
    }
    return drawPreview(folder, name, std::get<0>(read), fileLabel);
}

PreviewPicture drawPreview(const std::filesystem::path& folder, const std::string& name, std::string_view bytes,
                           const std::string& fileLabel) {
    PreviewPicture picture;
    picture.findings = checkScript(fileLabel, bytes, isShownWithMenuBar(name));

    CheckedScriptFiles files(folder, name, bytes);
    HeadlessPlatform headless(files);
    Viewer viewer(headless.platform);
    // A name that is not a page number, such as "goto", runs with page 0.
    viewer.state.currentPage = int16_t(pageNumberOf(name).value_or(0));
    try {
        // The screen at the first key the page waits for: the bar with NEXT highlighted.
        presentPage(viewer, name, MenuBar::Shown);
        if (isShownWithMenuBar(name)) highlightMenuItem(viewer);
    } catch (const Halt& halt) {
        picture.failure = "\"" + name + "\" cannot be drawn: " + halt.consoleText;
    }
    picture.screen = headless.graphics.screen();
    return picture;
}

std::optional<std::string> neighbourPage(std::string_view name, int step) {
    const std::optional<int> page = pageNumberOf(name);
    // For example, "5" with +1 gives "6", and "0" with -1 gives nothing.
    if (!page || *page + step < 0) return std::nullopt;
    return std::to_string(*page + step);
}

FileWatch::FileWatch(std::filesystem::path file) : file_(std::move(file)), last_(look()) {}

FileWatch::Look FileWatch::look() const {
    Look now;
    std::error_code error;
    now.modified = std::filesystem::last_write_time(file_, error);
    // If the time cannot be read, the look is a default one with exists false. Two looks at a
    // missing file are therefore equal, so a deletion is reported once and a reappearance once.
    if (error) return {};
    now.size = std::filesystem::file_size(file_, error);
    // A size that cannot be read still keeps the time read but marks the file as absent.
    now.exists = !error;
    return now;
}

bool FileWatch::changed() {
    const Look now = look();
    // The first call compares with the look taken when the watch was built.
    if (now == last_) return false;
    last_ = now;
    return true;
}

}  // namespace lantern
