#pragma once
// The book's files and the printer in the page. The page fetched the book's pages before
// the program started; files the program writes (the bookmark) go to the browser's
// storage for this book and are read back from there first.

#include "platform/files.h"
#include "platform/printer.h"

namespace lantern {

class WebFiles : public Files {
public:
    std::unique_ptr<ByteReader> openForReading(std::string_view name, int& error) override;
    // A file the browser refuses to store (storage full or blocked) is a write fault.
    int replaceWhole(std::string_view name, std::string_view bytes) override;
};

// Printed lines go to the page's printer panel.
class WebPrinter : public Printer {
public:
    int printLine(std::string_view text) override;
};

}  // namespace lantern
