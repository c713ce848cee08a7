// Files as the game names them: the program folder followed by a relative name, with
// backslashes as separators. The kit maps them to the host's paths.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The program file's full path in the game's convention (backslashes), e.g.
// "\home\me\kovrane\build\game\kovrane". With --data DIR the folder part is DIR.
std::u16string GetProgramFilePath();
// Kit side: set from argv[0] or --data before the game object is built.
void SetProgramFolder(const std::string& hostFolder);

// A game path (UTF-16, backslashes) as a host path (UTF-8, slashes).
std::string ToHostPath(const char16_t* gamePath);

// fopen on a game path; nullptr when it cannot be opened.
FILE* OpenGameFile(const char16_t* path, const char* mode);
// True when a file was there and is gone.
bool DeleteGameFile(const char16_t* path);
// Reads at most maxBytes of a file; false when it cannot be opened.
bool ReadGameFile(const char16_t* path, size_t maxBytes, std::vector<uint8_t>* bytes);
// Writes a temporary file beside the target and renames it over the target, so a crash never
// leaves a half-written file; false when nothing was written.
bool WriteGameFileAtomic(const char16_t* path, const void* data, size_t size);

// What the system reports of the device.
int32_t GetSystemScreenWidth();
uint64_t GetFreeMemoryBytes();

// A message box that waits for OK (a line on stderr in headless runs).
void ShowMessageBox(const char16_t* title, const char16_t* text);

// UTF-16 <-> UTF-8 for the kit's own use and for tests.
std::string Utf16ToUtf8(const std::u16string& text);
std::u16string Utf8ToUtf16(const std::string& text);
