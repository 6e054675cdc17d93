/*
 * Chooses the folder and numbered names for the window's screenshots and GIF recordings and writes
 * them without replacing anything. captureFolderFor derives a file-name stem from the book folder
 * and places it under a lantern folder in the pictures folder. saveScreenshot and startRecording
 * make that folder, start one past highestCaptureNumber, and move to the next number whenever
 * creating the file fails with EEXIST, giving up after kNumbersTried numbers.
 */
#include "app/captures.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frontends/headless/png_file.h"

namespace lantern {

namespace fs = std::filesystem;

namespace {

// A name never has many captures racing for it; past this many taken numbers in a row
// something else is wrong.
constexpr int kNumbersTried = 100;

std::string numbered(const CaptureFolder& captures, int number, const char* ending) {
    char digits[16];
    // The number is padded to at least four digits: stem "tour", 7 and ".png" give
    // "tour-0007.png", while 12345 gives "tour-12345.png".
    std::snprintf(digits, sizeof digits, "-%04d", number);
    return captures.stem + digits + ending;
}

// What `xdg-user-dir PICTURES` prints, or nothing when it cannot be run. It prints the
// home folder when no pictures folder is set, which is not one.
std::optional<fs::path> askXdgUserDir(const fs::path& home) {
    // Standard error of the helper is discarded, and the "e" mode flag keeps the pipe from leaking
    // into other child processes.
    std::FILE* pipe = ::popen("xdg-user-dir PICTURES 2>/dev/null", "re");
    if (pipe == nullptr) return std::nullopt;
    char line[4096];
    std::string said;
    while (std::fgets(line, sizeof line, pipe) != nullptr) said += line;
    // A nonzero exit status discards whatever was printed.
    if (::pclose(pipe) != 0) return std::nullopt;
    while (!said.empty() && (said.back() == '\n' || said.back() == '/')) said.pop_back();
    if (said.empty() || said.front() != '/' || fs::path(said) == home) return std::nullopt;
    return fs::path(said);
}

bool makeFolder(const fs::path& folder, std::string& error) {
    std::error_code failed;
    // create_directories reports no error when the folder already exists, so repeated captures
    // pass here.
    fs::create_directories(folder, failed);
    if (failed) error = "cannot make " + folder.string() + ": " + failed.message();
    return !failed;
}

}  // namespace

fs::path userPicturesFolder() {
    const char* set = std::getenv("XDG_PICTURES_DIR");
    // Only absolute values count; a relative XDG_PICTURES_DIR or HOME is ignored, and HOME falls
    // back to /tmp.
    if (set != nullptr && set[0] == '/') return set;
    const char* homeSet = std::getenv("HOME");
    const fs::path home = homeSet != nullptr && homeSet[0] == '/' ? fs::path(homeSet) : fs::path("/tmp");
    if (std::optional<fs::path> asked = askXdgUserDir(home)) return *asked;
    return home / "Pictures";
}

CaptureFolder captureFolderFor(const fs::path& book) {
    std::error_code error;
    // Normalizing keeps a trailing slash as an empty last element, and this is stepped over.
    // "books/My Tour/" gives "My Tour", then "My-Tour", and "." gives the current folder's name.
    fs::path absolute = fs::absolute(book, error).lexically_normal();
    if (!absolute.has_filename()) absolute = absolute.parent_path();
    std::string stem = absolute.filename().string();
    // Blanks and the like make names that need quoting; letters, digits and .-_ do not.
    for (char& c : stem)
        if (!std::isalnum(uint8_t(c)) && c != '.' && c != '-' && c != '_') c = '-';
    // An empty stem (for example from "/") becomes "book", and a leading dot is kept from hiding
    // the file: ".tour" becomes "book.tour".
    if (stem.empty() || stem.front() == '.') stem = "book" + stem;
    return {userPicturesFolder() / "lantern", stem};
}

int highestCaptureNumber(const CaptureFolder& captures) {
    int highest = 0;
    std::error_code error;
    const std::string prefix = captures.stem + "-";
    // A missing folder sets the error and yields no entries, so the result is 0 and numbering
    // starts at 1.
    for (const auto& entry : fs::directory_iterator(captures.folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        size_t end = prefix.size();
        while (end < name.size() && std::isdigit(uint8_t(name[end]))) ++end;
        // The stem and dash must be followed by 1 to 6 digits and then '.' or '-': "tour-0012.png"
        // and "tour-0012-4x3.png" both give 12, while "tour-x.png" and "tour-1234567.png" are
        // skipped. Six digits keep std::stoi inside int.
        if (end == prefix.size() || end - prefix.size() > 6) continue;
        // When the digits run to the end of the name, name[end] is the string's terminating null,
        // which matches neither character.
        if (name[end] != '.' && name[end] != '-') continue;
        highest = std::max(highest, std::stoi(name.substr(prefix.size(), end - prefix.size())));
    }
    return highest;
}

std::optional<std::vector<fs::path>> saveScreenshot(const CaptureFolder& captures, const Frame& frame,
                                                    std::string& error) {
    if (!makeFolder(captures.folder, error)) return std::nullopt;
    const PngWriting newFile{true, true};
    const int first = highestCaptureNumber(captures) + 1;
    for (int number = first; number < first + kNumbersTried; ++number) {
        const fs::path screen = captures.folder / numbered(captures, number, ".png");
        if (!writeFramePng(screen, frame, error, newFile)) {
            // Only the first file's EEXIST moves on. errno is read right after the failed write.
            if (errno == EEXIST) continue;  // taken meanwhile: the next number
            return std::nullopt;
        }
        const fs::path fourThirds = captures.folder / numbered(captures, number, "-4x3.png");
        // The 4:3 copy takes the same number as the screenshot. If writing it fails, the .png
        // already written stays.
        if (!writeFramePng(fourThirds, enlargeToFourThirds(frame), error, {false, true})) return std::nullopt;
        return std::vector<fs::path>{screen, fourThirds};
    }
    error = "no free number for a picture in " + captures.folder.string();
    return std::nullopt;
}

std::unique_ptr<GifRecording> startRecording(const CaptureFolder& captures, fs::path& file, std::string& error) {
    if (!makeFolder(captures.folder, error)) return nullptr;
    const int first = highestCaptureNumber(captures) + 1;
    for (int number = first; number < first + kNumbersTried; ++number) {
        file = captures.folder / numbered(captures, number, ".gif");
        std::unique_ptr<GifRecording> recording = GifRecording::create(file, true, error);
        // Success ends the loop, and so does any failure other than a taken name, with create's
        // reason left in error.
        if (recording || errno != EEXIST) return recording;
    }
    error = "no free number for a recording in " + captures.folder.string();
    return nullptr;
}

}  // namespace lantern
