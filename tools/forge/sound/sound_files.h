// The program folder's sounds and music: every effect and track generated, written under the
// output folder, and rendered to plain WAV previews for listening.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace forge::sound {

struct SoundFile {
    std::string path;  // as the game names it, with backslashes ("sound\\buy.wav")
    std::vector<uint8_t> bytes;
};

// Every effect (".wav") and track (".mus"), in the order of the recipes.
std::vector<SoundFile> ForgeSoundFiles();

// Writes every file under outDir (backslashes become folders); one message per fault.
std::vector<std::string> WriteSoundFiles(const std::string& outDir);

// The recipe paths that `name` picks: a full path with either slash, a file name or a bare
// name ("music\\menu.mus", "music/menu.mus", "menu.mus", "menu"); "all" picks every one.
std::vector<std::string> MatchSoundNames(const std::string& name);

// A listening copy of one effect or track: 16-bit RIFF PCM at 22050 Hz (mono effects, stereo
// tracks played once through as the game plays them). Empty with *error set on failure.
std::vector<uint8_t> RenderPreview(const std::string& path, std::string* error);

// Writes the previews of every sound `name` picks into outDir as "<name>_preview.wav"; prints
// a line per file unless quiet. Returns the exit status.
int WritePreviews(const std::string& name, const std::string& outDir, bool quiet);

}  // namespace forge::sound
