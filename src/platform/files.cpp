#include "platform/files.h"

#include <SDL.h>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/game_backend.h"
#include "platform/launch_options.h"

namespace {

// The host folder of the program, absolute, without a trailing slash ("" for the root).
std::string g_hostFolder;
bool g_hostFolderSet = false;

// Temporary files of one process get distinct names even when two writes overlap.
std::atomic<uint32_t> g_tempCounter{0};

// What the name of a temporary file adds to its target's: ".tmp" PID "-" N.
constexpr char kTempMark[] = ".tmp";

AtomicWriteSeam g_atomicWriteSeam = nullptr;

void ReachStep(AtomicWriteStep step, size_t bytes) {
    if (g_atomicWriteSeam) g_atomicWriteSeam(step, bytes);
}

bool AllDigits(const std::string& text, size_t from, size_t to) {
    if (from >= to) return false;
    for (size_t i = from; i < to; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

// The writer's process id when the name is "NAME.tmpPID-N" with a non-empty NAME; 0 otherwise.
long TemporaryFileOwner(const std::string& name) {
    const size_t mark = name.rfind(kTempMark);
    if (mark == std::string::npos || mark == 0) return 0;
    const size_t pidAt = mark + sizeof(kTempMark) - 1;
    const size_t dash = name.find('-', pidAt);
    if (dash == std::string::npos || !AllDigits(name, pidAt, dash) || !AllDigits(name, dash + 1, name.size()))
        return 0;
    if (dash - pidAt > 9) return 0;
    return std::strtol(name.c_str() + pidAt, nullptr, 10);
}

// Another instance may be writing in the same folder: its temporary files are not ours to take.
bool ProcessRunsElsewhere(long pid) {
    if (pid <= 0 || pid == static_cast<long>(::getpid())) return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

constexpr char16_t kReplacement = 0xFFFD;

std::string NormalizeFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::path path = folder.empty() ? std::filesystem::path(".") : std::filesystem::path(folder);
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) absolute = path;
    std::string text = absolute.lexically_normal().string();
    while (!text.empty() && text.back() == '/') text.pop_back();
    return text;
}

const std::string& HostFolder() {
    if (!g_hostFolderSet) {
        g_hostFolder = NormalizeFolder(GetExecutableFolder());
        g_hostFolderSet = true;
    }
    return g_hostFolder;
}

bool WriteAll(int fd, const uint8_t* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const size_t chunk = size - done < kAtomicWriteChunkBytes ? size - done : kAtomicWriteChunkBytes;
        const ssize_t written = ::write(fd, data + done, chunk);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(written);
        ReachStep(AtomicWriteStep::kDataWritten, done);
    }
    return true;
}

void AppendUtf8(uint32_t code, std::string* out) {
    if (code < 0x80) {
        out->push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out->push_back(static_cast<char>(0xC0 | (code >> 6)));
        out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out->push_back(static_cast<char>(0xE0 | (code >> 12)));
        out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out->push_back(static_cast<char>(0xF0 | (code >> 18)));
        out->push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

}  // namespace

std::string GetExecutableFolder() {
    std::vector<char> buffer(4096);
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) return ".";
        if (static_cast<size_t>(length) < buffer.size()) {
            const std::string path(buffer.data(), static_cast<size_t>(length));
            const size_t slash = path.rfind('/');
            if (slash == std::string::npos) return ".";
            return slash == 0 ? "/" : path.substr(0, slash);
        }
        if (buffer.size() >= (size_t{1} << 20)) return ".";
        buffer.resize(buffer.size() * 2);
    }
}

void SetProgramFolder(const std::string& hostFolder) {
    g_hostFolder = NormalizeFolder(hostFolder);
    g_hostFolderSet = true;
}

std::u16string GetProgramFilePath() {
    std::u16string path = Utf8ToUtf16(HostFolder());
    for (char16_t& c : path) {
        if (c == u'/') c = u'\\';
    }
    return path + u"\\kovrane";
}

std::string ToHostPath(const char16_t* gamePath) {
    if (!gamePath) return {};
    std::string path = Utf16ToUtf8(gamePath);
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    return path;
}

FILE* OpenGameFile(const char16_t* path, const char* mode) {
    if (!path || !mode) return nullptr;
    const std::string hostPath = ToHostPath(path);
    if (hostPath.empty()) return nullptr;
    // Opening a pipe for reading waits for a writer that never comes: a read looks first,
    // without blocking, and takes only a regular file.
    if (mode[0] == 'r' && !std::strchr(mode, '+')) {
        const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) return nullptr;
        struct stat info {};
        const int flags = ::fcntl(fd, F_GETFL);
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || flags < 0 ||
            ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
            ::close(fd);
            return nullptr;
        }
        FILE* file = ::fdopen(fd, mode);
        if (!file) ::close(fd);
        return file;
    }
    FILE* file = std::fopen(hostPath.c_str(), mode);
    if (!file) return nullptr;
    // A folder opens for reading on this system, but it is no file of the game's.
    struct stat info {};
    if (::fstat(::fileno(file), &info) != 0 || S_ISDIR(info.st_mode)) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

bool DeleteGameFile(const char16_t* path) {
    if (!path) return false;
    const std::string hostPath = ToHostPath(path);
    return !hostPath.empty() && ::unlink(hostPath.c_str()) == 0;
}

bool ReadGameFile(const char16_t* path, size_t maxBytes, std::vector<uint8_t>* bytes) {
    if (!path || !bytes) return false;
    const std::string hostPath = ToHostPath(path);
    if (hostPath.empty()) return false;
    // Non-blocking, so a pipe put in place of a file cannot hang the game; it is refused below.
    const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    std::vector<uint8_t> content;
    const size_t expected = info.st_size > 0 ? static_cast<size_t>(info.st_size) : 0;
    content.resize(expected < maxBytes ? expected : maxBytes);
    size_t filled = 0;
    bool ok = true;
    for (;;) {
        if (filled == content.size()) {
            // The file may have grown since fstat; keep reading up to the bound. A small probe
            // finds the usual end of file without moving what is read (tracks are megabytes).
            if (content.size() >= maxBytes) break;
            uint8_t probe[4096];
            const size_t room = maxBytes - content.size();
            const ssize_t more = ::read(fd, probe, room < sizeof(probe) ? room : sizeof(probe));
            if (more < 0) {
                if (errno == EINTR) continue;
                ok = false;
                break;
            }
            if (more == 0) break;
            content.insert(content.end(), probe, probe + more);
            filled += static_cast<size_t>(more);
            continue;
        }
        const ssize_t got = ::read(fd, content.data() + filled, content.size() - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        if (got == 0) break;
        filled += static_cast<size_t>(got);
    }
    ::close(fd);
    if (!ok) return false;
    content.resize(filled);
    bytes->swap(content);
    return true;
}

bool WriteGameFileAtomic(const char16_t* path, const void* data, size_t size, bool durable) {
    if (!path || (!data && size > 0)) return false;
    const std::string target = ToHostPath(path);
    if (target.empty() || target.back() == '/') return false;

    ReachStep(AtomicWriteStep::kStarted, 0);
    // The temporary file sits beside the target, so the rename never crosses a file system.
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = target + kTempMark + std::to_string(::getpid()) + "-" + std::to_string(g_tempCounter++);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    ReachStep(AtomicWriteStep::kTempCreated, 0);

    // A file that is replaced keeps its permissions.
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);

    bool ok = WriteAll(fd, static_cast<const uint8_t*>(data), size);
    // On disk before the rename: after a power loss the target is the old file or the new one.
    ok = ok && (!durable || ::fsync(fd) == 0);
    if (ok) ReachStep(AtomicWriteStep::kSynced, size);
    ok = ::close(fd) == 0 && ok;
    if (ok) ReachStep(AtomicWriteStep::kClosed, size);
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    ReachStep(AtomicWriteStep::kRenamed, size);
    return true;
}

void SetAtomicWriteSeam(AtomicWriteSeam seam) {
    g_atomicWriteSeam = seam;
}

int32_t RemoveStaleTemporaryFiles(const char16_t* gameFolder) {
    if (!gameFolder) return 0;
    std::string folder = ToHostPath(gameFolder);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (folder.empty()) folder = ".";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    int32_t removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        const long owner = TemporaryFileOwner(name);
        if (owner <= 0 || ProcessRunsElsewhere(owner)) continue;
        const std::string path = (folder == "/" ? "" : folder) + "/" + name;
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (::unlink(path.c_str()) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

int32_t GetSystemScreenWidth() {
    // The port's screen is the handheld's own 240 x 320; the window scales it.
    return 240;
}

uint64_t GetFreeMemoryBytes() {
    if (FILE* file = std::fopen("/proc/meminfo", "r")) {
        char line[256];
        while (std::fgets(line, sizeof(line), file)) {
            unsigned long long kilobytes = 0;
            if (std::sscanf(line, "MemAvailable: %llu kB", &kilobytes) == 1) {
                std::fclose(file);
                return static_cast<uint64_t>(kilobytes) * 1024;
            }
        }
        std::fclose(file);
    }
    const long pages = ::sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    return static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize);
}

void ShowMessageBox(const char16_t* title, const char16_t* text) {
    const std::string title8 = title ? Utf16ToUtf8(title) : std::string();
    const std::string text8 = text ? Utf16ToUtf8(text) : std::string();
    // Always on stderr as well, so a run's log keeps what the player was shown.
    std::fprintf(stderr, "%s: %s\n", title8.c_str(), text8.c_str());
    std::fflush(stderr);
    // CI machines set CI (to "true"); there a box would wait for a click that never comes.
    const char* ci = std::getenv("CI");
    const bool onCi = ci && *ci && std::strcmp(ci, "false") != 0 && std::strcmp(ci, "0") != 0;
    if (GetLaunchOptions().headless || onCi) return;
    // Without a display SDL refuses the box, and the line above is all there is.
    FinishOpeningWindow();
    SDL_Window* parent = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetKeyboardFocus() : nullptr;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title8.c_str(), text8.c_str(), parent);
}

std::string Utf16ToUtf8(const std::u16string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t code = text[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
            ++i;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = kReplacement;  // a lone half of a pair
        }
        AppendUtf8(code, &out);
    }
    return out;
}

std::u16string Utf8ToUtf16(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const uint8_t lead = static_cast<uint8_t>(text[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        int length = 0;
        uint32_t code = 0;
        uint32_t minimum = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, code = lead & 0x1F, minimum = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, code = lead & 0x0F, minimum = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, code = lead & 0x07, minimum = 0x10000;
        }
        int taken = 1;
        bool valid = length > 0;
        for (; valid && taken < length; ++taken) {
            if (i + taken >= n) {
                valid = false;
                break;
            }
            const uint8_t next = static_cast<uint8_t>(text[i + taken]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            code = (code << 6) | (next & 0x3F);
        }
        if (valid && (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))) valid = false;
        if (!valid) {
            // One replacement for the broken sequence; the byte that broke it starts afresh.
            out.push_back(kReplacement);
            i += taken > 1 ? static_cast<size_t>(taken) : 1;
            continue;
        }
        if (code >= 0x10000) {
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
        i += static_cast<size_t>(length);
    }
    return out;
}
