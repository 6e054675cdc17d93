/*
 * Runs the viewer once on a headless platform, opening every output file before it starts and
 * finishing each one after it stops. playHeadless wraps the caller's files and printer so that the
 * Recorder sees what they do, then types the given keys. startViewer then runs until a Halt, keys
 * running out or a bad key script ends it, and each of these endings fills in the PlayResult.
 * finishOutputs closes the GIF, trace, screen picture and WAV, collecting each failure as an
 * error.
 */
#include "frontends/headless/headless_play.h"

#include <cstdio>
#include <memory>
#include <optional>

#include "frontends/headless/png_file.h"
#include "frontends/headless/recorder.h"
#include "frontends/headless/wav_file.h"
#include "platform/halt.h"
#include "viewer/end_report.h"
#include "viewer/viewer.h"

namespace lantern {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using TraceFile = std::unique_ptr<std::FILE, FileCloser>;

// Every output is finished even when one before it failed, so each failure is reported. The GIF is
// told whether the run stopped while waiting for keys.
void finishOutputs(const PlayOptions& options, Recorder& recorder, const VirtualSpeaker& speaker, TraceFile trace,
                   WavStream* wav, GifRecording* gif, PlayResult& result) {
    std::string error;
    if (gif != nullptr && !recorder.finishGif(result.exitCode == kKeysRanOutExitCode, error))
        result.errors.push_back(error);
    if (trace) {
        // Write errors show in ferror before the close. release hands the FILE to fclose so that
        // FileCloser does not close it again.
        const bool written = !std::ferror(trace.get());
        if (std::fclose(trace.release()) != 0 || !written)
            result.errors.push_back("cannot write " + options.traceFile->string());
    }
    if (!recorder.screenError().empty()) result.errors.push_back(recorder.screenError());
    if (options.screenFile) {
        // A program that ended before it ever waited for a key leaves its screen as it stands.
        const Frame last = recorder.lastPicture() ? *recorder.lastPicture() : recorder.currentPicture();
        if (!writeFramePng(*options.screenFile, last, error)) result.errors.push_back(error);
    }
    if (wav != nullptr && !wav->finish(speaker.now_us(), error)) result.errors.push_back(error);
}

}  // namespace

PlayResult playHeadless(const PlayOptions& options, Files& files, Printer& printer) {
    PlayResult result;
    // Each output is made before the viewer runs, so a run whose results could not be kept never
    // starts. Each such failure returns exit code 1 at once.
    if (options.screensFolder) {
        std::error_code failed;
        std::filesystem::create_directories(*options.screensFolder, failed);
        if (failed) {
            result.exitCode = kOutputFailedExitCode;
            result.errors.push_back("cannot create " + options.screensFolder->string() + ": " + failed.message());
            return result;
        }
    }

    TraceFile trace;
    if (options.traceFile) {
        trace.reset(std::fopen(options.traceFile->c_str(), "wbe"));
        if (!trace) {
            result.exitCode = kOutputFailedExitCode;
            result.errors.push_back("cannot write " + options.traceFile->string());
            return result;
        }
    }
    std::optional<WavStream> wav;
    if (options.wavFile) {
        std::string error;
        if (!wav.emplace().open(*options.wavFile, error)) {
            result.exitCode = kOutputFailedExitCode;
            result.errors.push_back(error);
            return result;
        }
    }

    std::unique_ptr<GifRecording> gif;
    if (options.gifFile) {
        std::string error;
        gif = GifRecording::create(*options.gifFile, false, error);
        if (!gif) {
            result.exitCode = kOutputFailedExitCode;
            result.errors.push_back(error);
            return result;
        }
    }

    Recorder recorder({options.screensFolder, options.screenFile.has_value(), trace.get(), options.keepTrace, gif.get(),
                       options.gifKeyWait_ms});
    TracingFiles tracingFiles(files, recorder);
    TracingPrinter tracingPrinter(printer, recorder);
    HeadlessPlatform headless(tracingFiles, tracingPrinter);
    recorder.listenTo(headless.graphics, headless.console, headless.speaker);
    // The trace and the sound go to their files as they happen; without them nothing of a
    // long run piles up.
    if (wav) headless.speaker.streamToneChanges([&wav](const ToneChange& change) { wav->toneChanged(change); });
    else headless.speaker.streamToneChanges({});
    for (const TypedKey& key : options.keys) headless.console.type(key);
    if (options.moreKeys != nullptr) headless.console.typeFrom(*options.moreKeys);

    try {
        startViewer(headless.platform, options.layout);
    } catch (const Halt& halt) {
        result.exitCode = halt.exitCode;
        result.consoleText = halt.consoleText;
        // When a page could not be opened, the line saying so is shown on the screen and pictured,
        // so the recording ends on it.
        result.unopenedPage = unopenedPageLine(halt, (options.bookFolder / halt.unopenedScript).string());
        if (!result.unopenedPage.empty()) {
            showUnopenedPage(headless.platform, result.unopenedPage);
            recorder.takePicture();
        }
        recorder.exited(halt.exitCode);
    } catch (const KeysRanOut&) {
        result.exitCode = kKeysRanOutExitCode;
        result.stoppedAt = recorder.waitingPlace();
    } catch (const KeyScriptStopped&) {
        result.exitCode = kBadKeysExitCode;
        result.keyScriptStopped = true;
    }
    finishOutputs(options, recorder, headless.speaker, std::move(trace), wav ? &*wav : nullptr, gif.get(), result);
    // Any output error makes the exit code 1, but a stopped key script keeps its 2.
    if (!result.errors.empty() && !result.keyScriptStopped) result.exitCode = kOutputFailedExitCode;
    result.trace = recorder.trace();
    return result;
}

}  // namespace lantern
