// Files as the game names them: the program folder followed by a relative name, with
// backslashes as separators. The kit maps them to the host's paths.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The program file's full path in the game's convention (backslashes), e.g.
// "\home\me\kovrane\build\game\kovrane": the host folder with each '/' turned into '\', then
// "\kovrane". The game keeps everything up to its last backslash as its folder. With --data DIR
// the folder part is DIR. Until SetProgramFolder is called it is the executable's folder.
std::u16string GetProgramFilePath();
// Kit side: set from the executable's folder or --data before the game object is built. A
// relative folder is made absolute against the current directory.
void SetProgramFolder(const std::string& hostFolder);
// The folder holding the running executable (from /proc/self/exe); "." when it cannot be told.
std::string GetExecutableFolder();

// A game path (UTF-16, backslashes) as a host path (UTF-8, slashes).
std::string ToHostPath(const char16_t* gamePath);

// fopen on a game path; nullptr when it cannot be opened or names a folder (for reading: anything
// but a regular file, which a pipe in its place cannot hold up).
FILE* OpenGameFile(const char16_t* path, const char* mode);
// True when a file was there and is gone.
bool DeleteGameFile(const char16_t* path);
// Reads at most maxBytes of a regular file (the rest is left unread); false when it cannot be
// opened or read, and then *bytes is left as it was.
bool ReadGameFile(const char16_t* path, size_t maxBytes, std::vector<uint8_t>* bytes);
// Writes a temporary file beside the target and renames it over the target, so a crash never
// leaves a half-written file; false when nothing was written.
// durable: the data reaches the disk before the rename (a power loss then leaves the old file or
// the new one). A file the game can do without (a log, a marker) skips that wait, which on a busy
// disk takes longer than the whole start-up; it is still never seen half-written.
bool WriteGameFileAtomic(const char16_t* path, const void* data, size_t size, bool durable = true);

// The steps of WriteGameFileAtomic in their order. The data goes out in chunks of
// kAtomicWriteChunkBytes, with a kDataWritten step after each.
enum class AtomicWriteStep { kStarted, kTempCreated, kDataWritten, kSynced, kClosed, kRenamed };
constexpr size_t kAtomicWriteChunkBytes = 16384;
// A test seam: when set, called after each step (bytes: how much of the data is in the temporary
// file), so a test can stop or kill the writer at that point. Null in play.
using AtomicWriteSeam = void (*)(AtomicWriteStep step, size_t bytes);
void SetAtomicWriteSeam(AtomicWriteSeam seam);
// Removes the temporary files WriteGameFileAtomic leaves when its process dies part-way, from the
// game folder (backslashes, trailing backslash optional): regular files named exactly
// "NAME.tmpPID-N" whose process PID is gone or is this one. Returns how many were removed.
int32_t RemoveStaleTemporaryFiles(const char16_t* gameFolder);

// What the system reports of the device: the handheld's screen width (240), and the memory the
// host could still give (MemAvailable).
int32_t GetSystemScreenWidth();
uint64_t GetFreeMemoryBytes();

// A message box that waits for OK. The text always goes to stderr as "TITLE: TEXT"; the box itself
// is shown only in a window run (not headless, CI unset) and when the host has a display.
void ShowMessageBox(const char16_t* title, const char16_t* text);

// UTF-16 <-> UTF-8 for the kit's own use and for tests. Surrogate pairs become one character;
// a lone surrogate or a broken UTF-8 sequence becomes U+FFFD.
std::string Utf16ToUtf8(const std::u16string& text);
std::u16string Utf8ToUtf16(const std::string& text);
