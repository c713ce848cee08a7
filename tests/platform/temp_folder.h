// A fresh folder under the system's temporary folder for one test, removed with everything in it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files.h"

// Creates a uniquely named directory on construction and deletes its whole tree on destruction.
// The methods build their file names from that one stored path, so the files last only as long as
// the object.
class TempFolder {
  public:
    TempFolder() {
        // mkdtemp overwrites the six X's in place, so the pattern must be a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "kovrane-test-XXXXXX").string();
        // On failure m_path stays empty, which the destructor tests before removing anything.
        if (::mkdtemp(pattern.data())) m_path = pattern;
    }
    ~TempFolder() {
        // The error_code overload reports a failed removal without throwing; an exception leaving
        // a destructor would end the test binary.
        std::error_code error;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, error);
    }
    // A copy would delete the folder while the other object still used it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return m_path; }
    std::string HostPath(const std::string& name) const { return m_path + "/" + name; }
    // The same file named as the game names it: backslashes.
    std::u16string GamePath(const std::string& name) const {
        // An empty name gives the folder itself with a trailing backslash.
        std::u16string path = Utf8ToUtf16(HostPath(name));
        for (char16_t& c : path) {
            if (c == u'/') c = u'\\';
        }
        return path;
    }
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        std::ofstream out(HostPath(name), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // A file that can't be opened reads as empty.
    std::vector<uint8_t> Read(const std::string& name) const {
        std::ifstream in(HostPath(name), std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Lists one level only, subfolders included, in unspecified order; sort before comparing.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_path)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

  private:
    std::string m_path;
};
