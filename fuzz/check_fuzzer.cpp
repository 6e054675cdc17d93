// `lantern check` on the bytes, once as a page with the menu bar and once as one without,
// then the same bytes as `check --fix` writes them back. The platform the check measures
// big text on is made once for the process: the check sets every text setting it measures
// with and draws nothing.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "authoring/check.h"
#include "frontends/headless/headless_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static lantern::HeadlessPlatform* const offline = new lantern::HeadlessPlatform;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const bool withMenuBar : {true, false}) {
        for (const lantern::Finding& finding : lantern::checkScript(offline->platform, "0", bytes, withMenuBar))
            (void)lantern::formatFinding(finding);
    }
    // Where every line feed already has its carriage return the fix changes nothing, and
    // those very bytes were checked just above.
    const std::string fixed = lantern::withCarriageReturns(bytes);
    if (fixed != bytes) (void)lantern::checkScript(offline->platform, "0", fixed, true);
    return 0;
}
