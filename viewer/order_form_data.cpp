#include "viewer/order_form_data.h"

namespace lantern {

// A made-up seller: the town does not exist and the number is one reserved for fiction.
// The rest of the address on the payment line is the box number, a blank and the town
// line, so that line keeps its width of 61 characters.
const SellerAddress kSellerAddress = {
    "P.O. Box 4417",
    "Alderbend, OR 97399",
    "503-555-0142",
    "Box 4417 Alderbend, OR 97399",
};

const std::array<std::string_view, 7> kCatalogueTitles = {
    "Starlight Typing Tutor",
    "Ledger Keeper Home Accounts",
    "Orchard Garden Planner",
    "Wordsmith Letter Writer",
    "Pocket Astronomy Charts",
    "Kitchen Recipe Filer",
    "Graph Paper Drawing Kit",
};

}  // namespace lantern
