// Scripts no author would write: random bytes, huge lines, numbers at every limit and
// text boxes of every width. The interpreter must draw what it can and never crash or
// touch memory it does not own (the sanitizer build runs these too).

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "interpreter_fixture.h"

namespace lantern::testing {
namespace {

const char* const kKeywords[] = {"draw", "rectangle", "mainrect", "line", "circle", "linestyle",
                                 "ellipse", "flood", "fatbit", "text", "changepattern", "KY",
                                 "KC", "KV", "delay", "bigtext", "KB"};
const char* const kLimitNumbers[] = {"0", "1", "-1", "32767", "-32768", "32768", "65535", "65536",
                                     "2147483647", "-2147483647", "$FFFFFFFF", "$8000", "-$7FFF",
                                     "70000", "-70000", "639", "640", "199", "200", "255", "256"};

// Files whose reads are counted, so a test can tell how often each byte was fetched.
class CountingFiles : public MemoryFiles {
public:
    size_t bytesRead = 0;
    std::unique_ptr<ByteReader> openForReading(std::string_view name, int& error) override {
        auto inner = MemoryFiles::openForReading(name, error);
        if (!inner) return nullptr;
        return std::make_unique<Counter>(std::move(inner), bytesRead);
    }

private:
    class Counter : public ByteReader {
    public:
        Counter(std::unique_ptr<ByteReader> inner, size_t& total) : inner_(std::move(inner)), total_(total) {}
        size_t read(uint8_t* buffer, size_t size, int& error) override {
            const size_t got = inner_->read(buffer, size, error);
            total_ += got;
            return got;
        }

    private:
        std::unique_ptr<ByteReader> inner_;
        size_t& total_;
    };
};

class BadInputTest : public InterpreterTest {
protected:
    std::mt19937 random{20240601};

    std::string pick(const char* const* items, size_t count) { return items[random() % count]; }
    // Random bytes with keywords and limit numbers sprinkled in, so commands really run.
    std::string randomScript(size_t length) {
        std::string bytes;
        while (bytes.size() < length) {
            switch (random() % 4) {
            case 0: bytes += pick(kKeywords, std::size(kKeywords)); break;
            case 1: bytes += pick(kLimitNumbers, std::size(kLimitNumbers)); break;
            default: bytes += char(random() % 256); break;
            }
            bytes += random() % 3 == 0 ? "\r" : "\r\n";
        }
        return bytes;
    }
};

TEST_F(BadInputTest, RandomBytesDrawWithoutHarm) {
    for (int round = 0; round < 300; ++round) {
        const std::string bytes = randomScript(random() % 2000);
        ASSERT_NO_THROW(runBytes(bytes)) << round;
        EXPECT_FALSE(state.pageFile.isOpen());
    }
}

TEST_F(BadInputTest, EveryCommandWithNumbersAtEveryLimit) {
    for (const char* keyword : kKeywords) {
        for (int round = 0; round < 40; ++round) {
            std::string script = std::string(keyword) + "\n";
            for (int argument = 0; argument < 6; ++argument)
                script += pick(kLimitNumbers, std::size(kLimitNumbers)) + "\n";
            script += "Text at the limit~\n\n";
            ASSERT_NO_THROW(run(script)) << script;
        }
    }
}

TEST_F(BadInputTest, TextBoxesOfEveryWidth) {
    const std::string body = "First line\r\n\r\nA much longer second line of text \x80\xFF\r\r\n~";
    for (int width = -300; width <= 3000; width += 7) {
        for (int boxX1 : {-32768, -5, 10, 630, 32700}) {
            state.drawing.lastColumn = uint8_t(width * 31);
            const std::string script = "text\r\n" + std::to_string(boxX1) + "\r\n" + std::to_string(width % 250) +
                                       "\r\n" + std::to_string(boxX1 + width) + "\r\n0\r\n" + body;
            ASSERT_NO_THROW(runBytes(script)) << width << " at " << boxX1;
        }
    }
}

TEST_F(BadInputTest, EveryByteIsFetchedOnceWhateverTheLines) {
    CountingFiles files;
    Platform platform{test.graphics, test.console, test.speaker, test.printer, files, test.random};
    const std::string huge = "bigtext\r\nX\r\n1\r\n0\r\n0\r\n" + std::string(100000, 'w') + "\r\nmainrect\r\n";
    const std::string noise = randomScript(50000);
    for (const std::string& bytes : {huge, noise}) {
        files.files["big"] = bytes;
        files.bytesRead = 0;
        state.pageFile.name = "big";
        runPageScript(platform, state);
        EXPECT_LE(files.bytesRead, bytes.size());  // less when a byte 26 ended it early
    }
    files.files["big"] = huge;
    files.bytesRead = 0;
    runPageScript(platform, state);
    EXPECT_EQ(files.bytesRead, huge.size());
    EXPECT_TRUE(lit(0, 199));  // the huge line was skipped and "mainrect" still found
}

}  // namespace
}  // namespace lantern::testing
