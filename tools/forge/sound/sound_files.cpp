/*
 * Turns the effect and track recipes into file bytes, either as the game's own files or as WAV
 * previews. The recipe's path is the key throughout: it names the output, is matched against what
 * the user typed, and leads back to the recipe. For the game, effects become WAV and tracks become
 * modules, made by several threads and then written one after another. For previews, a name is
 * first resolved to recipe paths, and a track takes the extra step of being played through the
 * module player.
 */
#include "sound/sound_files.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

#include "output_files.h"
#include "sound/effects.h"
#include "sound/module_render.h"
#include "sound/tracks.h"
#include "sound/wav_file.h"

namespace forge::sound {

namespace {

// Serves both the output path and name matching, which is why a name typed with either slash finds
// the same recipe.
std::string HostRelative(const std::string& gamePath) {
    std::string p = gamePath;
    for (char& c : p)
        if (c == '\\') c = '/';
    return p;
}

std::string FileName(const std::string& gamePath) {
    size_t slash = gamePath.find_last_of("\\/");
    return slash == std::string::npos ? gamePath : gamePath.substr(slash + 1);
}

std::string Stem(const std::string& gamePath) {
    std::string name = FileName(gamePath);
    // The search runs on the file name alone, so a dot in a folder name does not count. Only the
    // last extension goes: "a.b.wav" gives "a.b".
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// Compares the exact spelling in the recipe, backslashes included; looser names have to go through
// MatchSoundNames first. Null means no match.
const EffectRecipe* FindEffect(const std::string& path) {
    for (const EffectRecipe& r : EffectRecipes())
        if (path == r.path) return &r;
    return nullptr;
}

const TrackRecipe* FindTrack(const std::string& path) {
    for (const TrackRecipe& r : TrackRecipes())
        if (path == r.path) return &r;
    return nullptr;
}

std::vector<std::string> AllPaths() {
    std::vector<std::string> paths;
    for (const EffectRecipe& r : EffectRecipes()) paths.push_back(r.path);
    for (const TrackRecipe& r : TrackRecipes()) paths.push_back(r.path);
    return paths;
}

}  // namespace

std::vector<SoundFile> ForgeSoundFiles() {
    // Each file depends on its recipe alone, so they are made side by side.
    const std::vector<EffectRecipe>& effects = EffectRecipes();
    const std::vector<TrackRecipe>& tracks = TrackRecipes();
    // Sized before the threads start: the vector never reallocates under them, and each result
    // lands in its recipe's slot whichever thread finishes first.
    std::vector<SoundFile> files(effects.size() + tracks.size());
    std::atomic<size_t> next{0};
    auto work = [&]() {
        // The atomic increment hands each index to one thread only, and a thread that finishes
        // early simply takes the next. Indices past the effects are tracks: with 3 effects, index
        // 3 is tracks[0].
        for (size_t i = next++; i < files.size(); i = next++) {
            if (i < effects.size()) {
                files[i] = {effects[i].path, EncodeWav(RenderEffect(effects[i]), 1, kRate)};
            } else {
                const TrackRecipe& t = tracks[i - effects.size()];
                files[i] = {t.path, EncodeXm(ComposeTrack(t))};
            }
        }
    };
    // hardware_concurrency may return 0 when the count is unknown, hence the lower bound of 1.
    const unsigned jobs = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    // Counting starts at 1 because the calling thread runs work() too.
    for (unsigned j = 1; j < jobs; ++j) threads.emplace_back(work);
    work();
    // The workers hold references to this function's locals, so they must end before it returns.
    for (std::thread& t : threads) t.join();
    return files;
}

std::vector<std::string> WriteSoundFiles(const std::string& outDir) {
    std::vector<std::string> errors;
    for (const SoundFile& f : ForgeSoundFiles()) {
        const std::string path = outDir + "/" + HostRelative(f.path);
        // A failed write is noted and the loop goes on, so one run reports every file that could
        // not be written.
        if (!WriteFileAtomic(path, f.bytes)) errors.push_back("cannot write " + path);
    }
    return errors;
}

std::vector<std::string> MatchSoundNames(const std::string& name) {
    std::vector<std::string> out;
    const std::string wanted = HostRelative(name);
    for (const std::string& p : AllPaths()) {
        // A bare name shared by an effect and a track picks both.
        if (name == "all" || wanted == HostRelative(p) || wanted == FileName(p) || wanted == Stem(p))
            out.push_back(p);
    }
    return out;
}

std::vector<uint8_t> RenderPreview(const std::string& path, std::string* error) {
    if (const EffectRecipe* e = FindEffect(path)) return EncodeWav(RenderEffect(*e), 1, kRate);
    if (const TrackRecipe* t = FindTrack(path)) {
        std::vector<int16_t> pcm = RenderModule(EncodeXm(ComposeTrack(*t)), kRate, true, error);
        if (pcm.empty()) return {};
        return EncodeWav(pcm, 2, kRate);
    }
    *error = "no sound or track is named " + path;
    return {};
}

int WritePreviews(const std::string& name, const std::string& outDir, bool quiet) {
    const std::vector<std::string> paths = MatchSoundNames(name);
    if (paths.empty()) {
        std::fprintf(stderr, "kovrane-forge: no sound or track is named '%s'\n", name.c_str());
        return 1;
    }
    for (const std::string& p : paths) {
        std::string error;
        std::vector<uint8_t> wav = RenderPreview(p, &error);
        const std::string file =
            (outDir.empty() ? std::string(".") : outDir) + "/" + Stem(p) + "_preview.wav";
        // The first failure ends the run, leaving earlier previews in place. An empty error text
        // here is reported as a failed write.
        if (wav.empty() || !WriteFileAtomic(file, wav)) {
            std::fprintf(stderr, "kovrane-forge: %s: %s\n", p.c_str(),
                         error.empty() ? ("cannot write " + file).c_str() : error.c_str());
            return 1;
        }
        if (!quiet) {
            // Takes off the 44-byte WAV header and divides by 2 bytes per sample, twice that for
            // stereo tracks: 88244 bytes are 2.0 s of a mono effect or 1.0 s of a track.
            const double seconds = static_cast<double>(wav.size() - 44) /
                                   (2.0 * kRate * (p.size() > 4 && p.substr(p.size() - 4) == ".mus" ? 2 : 1));
            std::printf("kovrane-forge: %s -> %s (%.1f s)\n", p.c_str(), file.c_str(), seconds);
        }
    }
    return 0;
}

}  // namespace forge::sound
