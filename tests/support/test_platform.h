#pragma once
// A whole platform in memory for in-process tests of the interpreter and the viewer: the
// headless platform (typed-ahead keys, virtual time) on files by name (with failures on
// demand) and a printer that keeps its lines.

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frontends/headless/headless_platform.h"
#include "platform/memory_reader.h"
#include "viewer/book_layout.h"

namespace lantern::testing {

class MemoryFiles : public Files {
public:
    std::map<std::string, std::string> files;
    std::map<std::string, int> openErrors;  // name -> PC error number on open
    int readError = 0;                      // set: every read fails with it
    int replaceError = 0;                   // set: replaceWhole fails with it, file untouched
    std::vector<std::string> opened;        // names opened for reading, in order

    // An empty script for every page of a book: "0" ... "72", "help" and "goto".
    void addEmptyBook() {
        for (const std::string& name : bookPageNames(classicBook())) files[name] = "";
    }

    std::unique_ptr<ByteReader> openForReading(std::string_view name, int& error) override {
        const std::string key(name);
        opened.push_back(key);
        if (auto e = openErrors.find(key); e != openErrors.end()) {
            error = e->second;
            return nullptr;
        }
        auto f = files.find(key);
        if (f == files.end()) {
            error = pc_error::kFileNotFound;
            return nullptr;
        }
        auto reader = MemoryReader::copyOf(f->second);
        reader->failWith(readError);
        return reader;
    }

    int replaceWhole(std::string_view name, std::string_view bytes) override {
        if (replaceError != 0) return replaceError;
        files[std::string(name)] = std::string(bytes);
        return 0;
    }

};

class RecordingPrinter : public Printer {
public:
    std::vector<std::string> lines;
    std::vector<size_t> formEnds;  // lines.size() at each endForm
    int failAtLine = -1;  // 0-based index of the first line refused
    int failWith = 160;
    int endFormError = 0;

    int printLine(std::string_view text) override {
        if (failAtLine >= 0 && int(lines.size()) >= failAtLine) return failWith;
        lines.emplace_back(text);
        return 0;
    }
    int endForm() override {
        formEnds.push_back(lines.size());
        return endFormError;
    }
};

struct TestPlatform {
    MemoryFiles files;
    RecordingPrinter printer;
    HeadlessPlatform headless{files, printer};
    Graphics& graphics = headless.graphics;
    HeadlessConsole& console = headless.console;
    VirtualSpeaker& speaker = headless.speaker;
    RandomSource& random = headless.random;
    Platform& platform = headless.platform;

    // Page scripts are written with CR LF line ends from lines joined by '\n'.
    void addScript(const std::string& name, const std::string& linesJoinedByNewline) {
        std::string bytes;
        for (char c : linesJoinedByNewline) {
            if (c == '\n') bytes += "\r\n"; else bytes += c;
        }
        files.files[name] = bytes;
    }
};

}  // namespace lantern::testing
