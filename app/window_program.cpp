// Where `lantern` finds its window program: beside itself in the build tree, in the
// library folder of an installation.

#include <unistd.h>

#include "app/commands.h"

namespace lantern {

std::filesystem::path windowProgram() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    for (const std::filesystem::path& candidate :
         {self.parent_path() / "lantern-window",
          (self.parent_path() / LANTERN_LIBEXEC_FROM_BIN / "lantern-window").lexically_normal()}) {
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

}  // namespace lantern
