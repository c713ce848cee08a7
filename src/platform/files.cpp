#include "platform/files.h"

#include <cstdio>

// Placeholders: the file layer lands with the file work.
namespace {
std::string g_folder = "./";
}
std::u16string GetProgramFilePath() { return u"\\kovrane"; }
void SetProgramFolder(const std::string& hostFolder) { g_folder = hostFolder; }
std::string ToHostPath(const char16_t*) { return {}; }
FILE* OpenGameFile(const char16_t*, const char*) { return nullptr; }
bool DeleteGameFile(const char16_t*) { return false; }
bool ReadGameFile(const char16_t*, size_t, std::vector<uint8_t>*) { return false; }
bool WriteGameFileAtomic(const char16_t*, const void*, size_t) { return false; }
int32_t GetSystemScreenWidth() { return 240; }
uint64_t GetFreeMemoryBytes() { return 0; }
void ShowMessageBox(const char16_t*, const char16_t*) {}
std::string Utf16ToUtf8(const std::u16string&) { return {}; }
std::u16string Utf8ToUtf16(const std::string&) { return {}; }
