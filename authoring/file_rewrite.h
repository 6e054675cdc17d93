#pragma once
// `lantern check --fix` writing a script anew: the file keeps what it is. A link is
// rewritten at its target and stays a link; the target keeps its mode (a private 0600 page
// stays private) and, where this process may set it, its owner. The new bytes go to a side
// file in the target's folder, created afresh with that mode, synced, and renamed over the
// target: the file is the old one or the new one, whole, whatever happens meanwhile.

#include <filesystem>
#include <string>
#include <string_view>

namespace lantern {

// The file or the file a link leads to; empty, with reason, when it cannot be resolved.
std::filesystem::path rewriteTarget(const std::filesystem::path& file, std::string& reason);

// Whether target lies inside folder (both resolved as rewriteTarget resolves them).
bool liesInside(const std::filesystem::path& target, const std::filesystem::path& folder);

// Replaces target (a resolved path, see rewriteTarget) with bytes. A file this process may
// not write, or no regular file, is refused. Empty, or the reason it was not rewritten.
std::string rewriteKeepingMode(const std::filesystem::path& target, std::string_view bytes);

}  // namespace lantern
