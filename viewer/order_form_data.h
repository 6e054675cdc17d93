#pragma once
// The seller's address and the catalogue: the fixed data of the printed order form.

#include <array>
#include <string_view>

namespace lantern {

struct SellerAddress {
    std::string_view postBox;            // line 3: 13 characters
    std::string_view townLine;           // line 4: town, state and ZIP, 19 characters
    std::string_view telephone;          // line 5: NNN-NNN-NNNN
    std::string_view mailingAddressRest; // line 42: after "P.O." ends line 41, up to its comma
};

extern const SellerAddress kSellerAddress;

inline constexpr size_t kCatalogueTitleWidth = 30;
extern const std::array<std::string_view, 7> kCatalogueTitles;

}  // namespace lantern
