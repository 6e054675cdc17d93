#pragma once
// A fresh folder for a test, named after it and removed afterwards, with the files a test
// writes and reads back byte for byte. TestFolder is the folder itself; ScratchFolder is
// the fixture for tests that need one each.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace lantern::testing {

class TestFolder {
public:
    // tag tells apart several folders of one test.
    explicit TestFolder(std::string_view tag = "") {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "lantern_" + std::to_string(::getpid());
        if (test != nullptr) name += std::string("_") + test->test_suite_name() + "_" + test->name();
        if (!tag.empty()) name += "_" + std::string(tag);
        for (char& c : name)
            if (c == '/') c = '_';  // parameterised tests are named "Suite/Name/0"
        path_ = std::filesystem::path(::testing::TempDir()) / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TestFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

    void write(const std::filesystem::path& name, const std::string& bytes) const {
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }
    std::string read(const std::filesystem::path& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path path_;
};

class ScratchFolder : public ::testing::Test {
protected:
    void SetUp() override {}

    void write(const std::string& name, const std::string& bytes) { scratch_.write(name, bytes); }
    std::string read(const std::string& name) { return scratch_.read(name); }

    TestFolder scratch_;
    const std::filesystem::path folder_ = scratch_.path();
};

}  // namespace lantern::testing
