#pragma once
// Which line of a page script drew each pixel of its picture, for `lantern preview`'s
// click: the script is drawn again up to the end of each of its commands, and a pixel
// belongs to the last command that changed it. A pixel a command paints in the colour it
// already had keeps the command that changed it before.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lantern {

struct DrawnBy {
    int line = 0;         // the command's keyword line, from 1
    std::string keyword;  // the command
};

class PixelOrigins {
public:
    // The command that last changed the pixel; nothing for a pixel no command changed (the
    // screen as the page starts: black, the menu bar, the index page's frame).
    std::optional<DrawnBy> at(int x, int y) const;

    // folder/name drawn as drawPreview draws it, from its bytes.
    static PixelOrigins of(const std::filesystem::path& folder, const std::string& name, std::string_view bytes);

private:
    std::vector<DrawnBy> commands_;
    std::vector<int32_t> commandOfPixel_;  // an index into commands_, or -1
};

// The line a click names, as compilers name places: "book/12:31: circle".
std::string describeDrawnBy(std::string_view fileLabel, const DrawnBy& drawnBy);

}  // namespace lantern
