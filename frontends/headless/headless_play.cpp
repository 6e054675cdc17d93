#include "frontends/headless/headless_play.h"

#include <cstdio>
#include <fstream>

#include "frontends/headless/recorder.h"
#include "frontends/headless/virtual_speaker.h"
#include "frontends/headless/wav_file.h"
#include "platform/halt.h"
#include "platform/random.h"
#include "viewer/viewer.h"

namespace lantern {

namespace {

bool writeText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
    out.close();
    return bool(out);
}

void writeOutputs(const PlayOptions& options, const Recorder& recorder, const VirtualSpeaker& speaker,
                  PlayResult& result) {
    std::string error;
    if (options.traceFile && !writeText(*options.traceFile, recorder.trace()))
        result.errors.push_back("cannot write " + options.traceFile->string());
    if (!recorder.screenError().empty()) result.errors.push_back(recorder.screenError());
    if (options.screenFile) {
        // A program that ended before it ever waited for a key leaves its screen as it stands.
        const Picture last = recorder.lastPicture() ? *recorder.lastPicture() : recorder.currentPicture();
        if (!writePicture(*options.screenFile, last, error)) result.errors.push_back(error);
    }
    if (options.wavFile && !writeSpeakerWav(*options.wavFile, speaker.toneChanges(), speaker.now_us(), error))
        result.errors.push_back(error);
}

}  // namespace

PlayResult playHeadless(const PlayOptions& options, Files& files, Printer& printer) {
    PlayResult result;
    if (options.screensFolder) {
        std::error_code failed;
        std::filesystem::create_directories(*options.screensFolder, failed);
        if (failed) {
            result.exitCode = kOutputFailedExitCode;
            result.errors.push_back("cannot create " + options.screensFolder->string() + ": " + failed.message());
            return result;
        }
    }

    Graphics graphics;
    HeadlessConsole console;
    VirtualSpeaker speaker;
    RandomSource random;
    Recorder recorder(graphics, console, {options.screensFolder, options.screenFile.has_value()});
    TracingFiles tracingFiles(files, recorder);
    TracingPrinter tracingPrinter(printer, recorder);
    graphics.setDisplayListener(&recorder);
    console.setObserver(&recorder);
    speaker.setObserver(&recorder);
    for (const TypedKey& key : options.keys) console.type(key);
    Platform platform{graphics, console, speaker, tracingPrinter, tracingFiles, random};

    try {
        startViewer(platform);
    } catch (const Halt& halt) {
        result.exitCode = halt.exitCode;
        result.consoleText = halt.consoleText;
        recorder.exited(halt.exitCode);
    } catch (const KeysRanOut&) {
        result.exitCode = kKeysRanOutExitCode;
        result.stoppedAt = recorder.waitingPlace();
    }
    writeOutputs(options, recorder, speaker, result);
    if (!result.errors.empty()) result.exitCode = kOutputFailedExitCode;
    result.trace = recorder.trace();
    return result;
}

}  // namespace lantern
