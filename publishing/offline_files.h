#pragma once
// What makes a published site readable offline and installable: the list of its files
// with a version made from their content (site-files.js, read by the bundle's service
// worker, which caches them all under that version), and the web app manifest.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lantern {

// The names and bytes of a site's files, as they are written, folded into a version: any
// change of a file's bytes or of the set of names gives another one.
class SiteVersion {
public:
    void addFile(std::string_view name);
    void addBytes(const void* bytes, size_t size);
    // 16 hexadecimal digits.
    std::string version() const;
    const std::vector<std::string>& files() const { return files_; }

private:
    uint32_t crc_ = 0;
    uint32_t adler_ = 1;
    std::vector<std::string> files_;
};

// The site's files for the service worker: `self.lanternSite = {"version": ..., "files": [...]};`.
std::string siteFilesScript(const SiteVersion& site);

// The web app manifest (manifest.webmanifest) of a book titled title.
std::string webAppManifest(const std::string& title);

// Files of the bundle that the service worker does not keep: itself and its list.
bool isOfflineMachinery(std::string_view name);

}  // namespace lantern
