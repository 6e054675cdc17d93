// Where the program finds its book, web bundle and window: around an installed program
// (bin/ and libexec/lantern/ of any prefix), in a build tree by its marker, and end to end
// with a copy of the real program in a prefix of its own.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/install_layout.h"
#include "publishing/web_site.h"
#include "support/process.h"
#include "support/scratch_folder.h"

namespace lantern::testing {
namespace {

namespace fs = std::filesystem;

class InstallLayoutTest : public ScratchFolder {};

TEST_F(InstallLayoutTest, AnInstalledProgramFindsShareAndLibexecBesideItsOwnFolder) {
    const fs::path prefix = folder_ / "prefix";
    const InstallLayout fromBin = layoutAround(prefix / "bin/lantern", ProgramPlace::Commands);
    const InstallLayout fromLibexec = layoutAround(prefix / "libexec/lantern/lantern-window", ProgramPlace::Window);
    for (const InstallLayout& layout : {fromBin, fromLibexec}) {
        EXPECT_EQ(layout.book, prefix / "share/lantern/book");
        EXPECT_EQ(layout.webBundle, prefix / "share/lantern/web");
        EXPECT_EQ(layout.windowProgram, prefix / "libexec/lantern/lantern-window");
    }
}

TEST_F(InstallLayoutTest, ABuildTreeIsReadFromTheMarkerBesideThePrograms) {
    fs::create_directories(folder_ / "build/app");
    write("build/app/lantern-build-tree", "book=/src/book\nweb=/src/build-web/cross/web\nsomething=else\n");
    for (const ProgramPlace place : {ProgramPlace::Commands, ProgramPlace::Window}) {
        const InstallLayout layout = layoutAround(folder_ / "build/app/lantern", place);
        EXPECT_EQ(layout.book, "/src/book");
        EXPECT_EQ(layout.webBundle, "/src/build-web/cross/web");
        EXPECT_EQ(layout.windowProgram, folder_ / "build/app/lantern-window");
    }
}

// The build's own program copied into a prefix, far from the build tree and its marker.
class CopiedProgram : public ScratchFolder {
protected:
    void SetUp() override {
        fs::create_directories(folder_ / "prefix/bin");
        fs::create_directories(folder_ / "prefix/share/lantern/book");
        fs::create_directories(folder_ / "run");
        fs::copy_file(LANTERN_BINARY, folder_ / "prefix/bin/lantern");
        write("prefix/share/lantern/book/0", "");
        setenv("XDG_STATE_HOME", (folder_ / "state").c_str(), 1);
    }
    void TearDown() override { unsetenv("XDG_STATE_HOME"); }
    ProcessResult run(const std::string& arguments) {
        const std::string program = (folder_ / "prefix/bin/lantern").string();
        return runProgram("'" + program + "' " + arguments, (folder_ / "run").string());
    }
};

TEST_F(CopiedProgram, OpensThePrefixBookAndPublishesWithThePrefixBundle) {
    EXPECT_EQ(run("--where").output.substr(0, 6 + (folder_ / "prefix/share/lantern/book").string().size()),
              "book: " + (folder_ / "prefix/share/lantern/book").string());

    const ProcessResult without = run("publish -o site");
    EXPECT_EQ(without.exitCode, 1);
    EXPECT_NE(without.output.find("no web bundle in '" + (folder_ / "prefix/share/lantern/web").string() + "'"),
              std::string::npos)
        << without.output;

    fs::create_directories(folder_ / "prefix/share/lantern/web");
    for (const char* name : kWebBundleEntryFiles) write(std::string("prefix/share/lantern/web/") + name, name);
    const ProcessResult published = run("publish --force -o site");  // a book of one page
    EXPECT_EQ(published.exitCode, 0) << published.output;
    EXPECT_EQ(read("run/site/lantern.wasm"), "lantern.wasm");
    EXPECT_TRUE(fs::is_regular_file(folder_ / "run/site/book/0"));
}

}  // namespace
}  // namespace lantern::testing
