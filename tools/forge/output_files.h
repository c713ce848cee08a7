// Writing the program folder: the image pack with its index, and the text files from data/.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace forge {

// Writes a file through a temporary file beside it and a rename, so a reader never sees half of it.
bool WriteFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes);
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>* bytes);

struct PackEntry {
    std::string name;
    std::vector<uint8_t> bytes;
};

// "images/index.txt" (one "name begin end" line per picture, sorted by 16-bit code units, decimal
// offsets, end exclusive) and "images/pack.pak" (the files one after another) under outDir.
// Entries are sorted here. Returns an empty string or the error.
std::string WriteImagePack(const std::string& outDir, std::vector<PackEntry> entries);

struct PageFont;

// The text files the game reads, from the hand-written sources in dataDir: copied, or converted
// (the quotes to UTF-16, the help pages' "@N" picture rows to page rows laid out with `fonts`),
// and checked against the limits of their readers. Every picture name that the help pages place
// is added to *pageImages; faults go to *errors.
struct TextFile {
    std::string name;
    std::vector<uint8_t> bytes;
};
std::vector<TextFile> PrepareTextFiles(const std::string& dataDir, const std::map<int, PageFont>& fonts,
                                       std::vector<std::string>* pageImages,
                                       std::vector<std::string>* errors);
// Writes them into outDir; returns the faults.
std::vector<std::string> WriteTextFiles(const std::string& outDir, const std::vector<TextFile>& files);

// The checks alone, on file contents (for the tests).
std::vector<std::string> CheckPlanetNames(const std::string& text);
std::vector<std::string> CheckHelpPage(const std::string& text, const std::string& file,
                                       std::vector<std::string>* pageImages);
std::vector<std::string> CheckParameterFile(const std::string& text, const std::string& file);
// UTF-8 quotes (quote line, author line, ...) to the game's UTF-16LE bytes; faults in *errors.
std::vector<uint8_t> ConvertQuotes(const std::string& utf8, std::vector<std::string>* errors);

}  // namespace forge
