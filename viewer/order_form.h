#pragma once
// The order form of pages 53 to 72: questions on the text screen, the form on the printer.

#include <string>
#include <vector>

#include "viewer/viewer_state.h"

namespace lantern {

// The reader's answers for one call; empty third and fourth lines and phone mean none.
struct OrderAnswers {
    std::string customerName;
    std::string addressLine1;
    std::string addressLine2;
    std::string addressLine3;
    std::string addressLine4;
    std::string phone;
    char diskSize = '5';  // '5' or '3'
};

// Asks on the text screen whether a printer is ready, then for the answers, prints the
// form and returns to graphics. A line the printer refuses ends the program with the
// run-time error report below "PRINTING".
void runOrderForm(Viewer& viewer);

// The printed form, line by line without line ends: 44 lines with every optional line,
// 41 without any.
std::vector<std::string> orderFormLines(const OrderAnswers& answers);

}  // namespace lantern
