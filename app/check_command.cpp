// `lantern check [--fix] [PATH...]`: one line per finding, FILE:LINE:COLUMN: warning: ...,
// for script files and book folders (the book `lantern` would open by default). Exit 1 when
// a warning or an error was found, 0 when clean or with notes only, 2 when a path cannot be
// read or a fix not written.

#include <cstdio>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "app/commands.h"
#include "authoring/check.h"
#include "authoring/file_rewrite.h"

namespace lantern {

namespace {

namespace fs = std::filesystem;

constexpr int kClean = 0;
constexpr int kFound = 1;
constexpr int kUnreadable = 2;

struct CheckRun {
    bool fix = false;
    std::FILE* output = stdout;
    bool found = false;
    bool errors = false;
    bool unreadable = false;
};

void complain(const std::string& message) { std::fprintf(stderr, "lantern check: %s\n", message.c_str()); }

void print(CheckRun& run, const std::vector<Finding>& findings) {
    std::string lines;
    for (const Finding& finding : findings) appendFinding(lines, finding);
    std::fwrite(lines.data(), 1, lines.size(), run.output);
    for (const Finding& finding : findings) {
        if (finding.severity != Severity::Note) run.found = true;
        if (finding.severity == Severity::Error) run.errors = true;
    }
}

// Line feeds without carriage returns become CR LF, and nothing else. The file keeps its
// mode and a link stays a link, its target rewritten (authoring/file_rewrite.h); a link
// found in a book that leads out of it is not followed, so a book cannot make --fix rewrite
// a file elsewhere (`help -> ~/.bashrc`).
bool fixLineEnds(const fs::path& file, const fs::path* book, std::string& bytes) {
    std::string fixed = withCarriageReturns(bytes);
    if (fixed == bytes) return true;
    std::string reason;
    const fs::path target = rewriteTarget(file, reason);
    if (target.empty()) {
        complain("cannot rewrite " + file.string() + ": " + reason);
        return false;
    }
    if (book != nullptr && !liesInside(target, *book)) {
        complain("not rewritten: " + file.string() + " is a link to " + target.string() + ", outside the book");
        return false;
    }
    if (reason = rewriteKeepingMode(target, fixed); !reason.empty()) {
        complain("cannot rewrite " + file.string() + ": " + reason);
        return false;
    }
    std::fprintf(stderr, "lantern check: %s: line ends rewritten as CR LF\n", file.string().c_str());
    bytes = std::move(fixed);
    return true;
}

// book: the folder the file was found in, when it was.
void checkFile(CheckRun& run, const fs::path& file, const std::string& label, const fs::path* book = nullptr) {
    const bool withMenuBar = isShownWithMenuBar(file.filename().string());
    if (!run.fix) {
        // Streamed: memory stays flat however large the file is.
        auto checked = checkScriptFile(file, label, withMenuBar);
        if (checked.index() == 1) {
            complain("cannot read " + file.string() + ": " + std::get<1>(checked));
            run.unreadable = true;
            return;
        }
        print(run, std::get<0>(checked));
        return;
    }
    // A fix rewrites the file whole, so it holds the file in memory.
    auto read = readScriptFile(file);
    if (read.index() == 1) {
        complain("cannot read " + file.string() + ": " + std::get<1>(read));
        run.unreadable = true;
        return;
    }
    std::string& bytes = std::get<0>(read);
    if (!fixLineEnds(file, book, bytes)) run.unreadable = true;
    print(run, checkScript(label, bytes, withMenuBar));
}

// The book as a whole (its book file, the pages it lacks), then every page script of it.
void checkFolder(CheckRun& run, const fs::path& folder) {
    const BookFindings whole = checkBookFolder(folder, folder.string());
    print(run, whole.findings);
    if (!whole.book) return;
    for (const std::string& name : bookPageNames(whole.book->layout)) {
        const fs::path script = folder / name;
        std::error_code error;
        if (!fs::is_regular_file(script, error)) continue;
        checkFile(run, script, folder == "." ? name : script.string(), &folder);
    }
}

}  // namespace

CheckSummary runCheck(const CheckRequest& request, std::FILE* output) {
    CheckRun run;
    run.fix = request.fix;
    run.output = output;
    for (const fs::path& path : request.paths) {
        std::error_code error;
        if (fs::is_directory(path, error)) checkFolder(run, path);
        else if (fs::exists(path, error)) checkFile(run, path, path.string());
        else {
            complain("cannot read " + path.string() + ": no such file or folder");
            run.unreadable = true;
        }
    }
    std::fflush(output);
    return {run.found, run.errors, run.unreadable};
}

int runCheckCommand(const CheckRequest& request) {
    const CheckSummary summary = runCheck(request, stdout);
    if (summary.unreadable) return kUnreadable;
    return summary.found ? kFound : kClean;
}

}  // namespace lantern
