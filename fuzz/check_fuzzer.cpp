// `lantern check` on the bytes: as a page shown with the menu bar, as one shown without,
// or as `check --fix` writes them back. The two ways of showing differ only in whether
// reaching the menu bar is reported, so checking every input both ways would read the same
// script twice for two branches; instead the input's hash picks one of the three, and
// every script the fuzzer keeps has its mutants checked all three ways. The platform the
// check runs the script's commands on, and the buffer the findings are printed to, are
// made once for the process: each check starts from the styles every script starts with.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "authoring/check.h"
#include "frontends/headless/headless_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static lantern::HeadlessPlatform* const offline = new lantern::HeadlessPlatform;
    static std::string* const printed = new std::string;  // as `lantern check` prints them
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto check = [](std::string_view script, bool withMenuBar) {
        printed->clear();
        for (const lantern::Finding& finding : lantern::checkScript(offline->platform, "0", script, withMenuBar))
            lantern::appendFinding(*printed, finding);
    };
    switch (std::hash<std::string_view>{}(bytes) % 3) {
        case 0: check(bytes, true); break;
        case 1: check(bytes, false); break;
        default: check(lantern::withCarriageReturns(bytes), true); break;
    }
    return 0;
}
