#pragma once
// The printer as a file: lines are appended to LPT1 in the book's folder, opened at the
// first printed line and flushed line by line.

#include <cstdio>
#include <filesystem>

#include "platform/printer.h"

namespace lantern {

class FilePrinter : public Printer {
public:
    explicit FilePrinter(std::filesystem::path file);
    ~FilePrinter() override;
    FilePrinter(const FilePrinter&) = delete;
    FilePrinter& operator=(const FilePrinter&) = delete;

    int printLine(std::string_view text) override;

private:
    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
};

}  // namespace lantern
