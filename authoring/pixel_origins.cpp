/*
 * Maps each screen pixel to the script command that last changed it by drawing the script again up
 * to the end of each command and comparing each picture with the one before. of() builds the map
 * once from the script's bytes, and at() answers clicks from it.
 */
#include "authoring/pixel_origins.h"

#include "authoring/preview.h"
#include "authoring/script_outline.h"
#include "frontends/headless/headless_platform.h"

namespace lantern {

std::optional<DrawnBy> PixelOrigins::at(int x, int y) const {
    // An empty map belongs to a default-constructed PixelOrigins that of() never filled; it
    // answers nothing, like a pixel off the screen.
    if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight || commandOfPixel_.empty()) return std::nullopt;
    const int32_t command = commandOfPixel_[size_t(y) * kScreenWidth + size_t(x)];
    if (command < 0) return std::nullopt;
    return commands_[size_t(command)];
}

PixelOrigins PixelOrigins::of(const std::filesystem::path& folder, const std::string& name, std::string_view bytes) {
    PixelOrigins origins;
    origins.commandOfPixel_.assign(size_t(kScreenWidth) * kScreenHeight, -1);
    HeadlessPlatform offline;
    const CheckedScript checked = checkScriptWithOutline(offline.platform, name, bytes, true);
    // Each prefix is drawn as the whole script would be, so the picture before the first
    // command is the page's start: what is there already belongs to no command.
    Bitmap before = drawPreview(folder, name, std::string_view{}, name).screen;
    // Each command's prefix is drawn again from the page's start, so a script of N commands costs
    // N+1 whole drawings.
    for (const OutlineCommand& command : checked.outline.commands) {
        const Bitmap after = drawPreview(folder, name, bytes.substr(0, command.endOffset), name).screen;
        const auto index = int32_t(origins.commands_.size());
        origins.commands_.push_back({command.line, std::string(command.command->keyword)});
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x)
                if (after.get(x, y) != before.get(x, y))
                    origins.commandOfPixel_[size_t(y) * kScreenWidth + size_t(x)] = index;
        before = after;
    }
    return origins;
}

std::string describeDrawnBy(std::string_view fileLabel, const DrawnBy& drawnBy) {
    return std::string(fileLabel) + ":" + std::to_string(drawnBy.line) + ": " + drawnBy.keyword;
}

}  // namespace lantern
