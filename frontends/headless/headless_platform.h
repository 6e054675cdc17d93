#pragma once
// The platform without a window, the one every headless use builds: `lantern render`,
// `play`, `sheet` and `preview`, the tests, the fuzzers and the benchmarks. Keys are typed
// ahead or read from a key script as they are wanted (when none is left for a wait,
// KeysRanOut is thrown: nobody will type more), time
// is virtual (a "delay" or a siren costs nothing), the graphics screen is started as the
// viewer's start-up starts it. The files and the printer are the caller's.

#include "frontends/headless/key_script.h"
#include "frontends/headless/virtual_speaker.h"
#include "pc/console_model.h"
#include "pc/graphics.h"
#include "pc/random.h"
#include "platform/platform.h"

namespace lantern {

// The program waited for a key and no typed-ahead key was left.
struct KeysRanOut {};

// The key script given with typeFrom stopped at a token it does not understand or could
// not be read; the script's reader says why.
struct KeyScriptStopped {};

class HeadlessConsole : public ConsoleModel {
public:
    // After the keys typed ahead, those of script, read as the program wants them. The
    // queue is topped up with the script's next keys before every read and write, so the
    // program meets the same key at the head of the queue (a Ctrl-Break among them) as if
    // the whole script had been typed ahead, in the memory of one token.
    void typeFrom(KeyScriptReader& script) { script_ = &script; }
    uint8_t readKey() override;

protected:
    void awaitKey() override;
    void takeInputMeanwhile() override { topUp(); }

private:
    void topUp();
    KeyScriptReader* script_ = nullptr;
    std::vector<TypedKey> scriptKeys_;
};

// A printer that takes every line and keeps none, for runs whose printing nobody reads.
class NoPrinter : public Printer {
public:
    int printLine(std::string_view) override { return 0; }
};

// No files at all: every script opened is missing and nothing can be written. For tools
// that hand the interpreter its bytes themselves.
class NoFiles : public Files {
public:
    std::unique_ptr<ByteReader> openForReading(std::string_view name, int& error) override;
    int replaceWhole(std::string_view name, std::string_view bytes) override;
};

// Shared instances of the two above; they keep no state.
NoPrinter& noPrinter();
NoFiles& noFiles();

struct HeadlessPlatform {
    explicit HeadlessPlatform(Files& files = noFiles(), Printer& printer = noPrinter());
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    Graphics graphics;
    HeadlessConsole console;
    VirtualSpeaker speaker;
    RandomSource random;
    Platform platform;
};

}  // namespace lantern
