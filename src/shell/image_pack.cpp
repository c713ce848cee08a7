#include "shell/image_pack.h"

#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/image_codec.h"
#include "platform/trace.h"
#include "shell/game_app.h"
#include "shell/mode_machine.h"

PackIndexEntry g_packIndex[kPackIndexCapacity] = {};
int32_t g_packIndexCount = 0;
MappedFile g_packFile;
uint8_t g_loadMirrored = 0;
LoadingCallback g_loadingCallback = nullptr;

namespace {

// An index of 2048 lines is far below this; a larger file is not ours and is read no further.
constexpr size_t kMaxIndexBytes = size_t{4} << 20;

std::u16string InProgramFolder(const char16_t* name) {
    std::u16string path = g_programFolder;
    if (name) path += name;
    return path;
}

// Formatted reading of the index as the platform's text input does it: a word, then two
// integers in C notation (decimal, 0x hexadecimal, leading-0 octal), white space between.
class IndexScanner {
  public:
    IndexScanner(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    void SkipSpace() {
        while (m_pos < m_size && IsSpace(m_data[m_pos])) ++m_pos;
    }
    bool AtEnd() const { return m_pos >= m_size; }

    // A word of non-space bytes; the units past the table's room are dropped.
    bool ReadWord(char16_t* out, size_t capacity) {
        SkipSpace();
        if (AtEnd()) return false;
        size_t n = 0;
        while (m_pos < m_size && !IsSpace(m_data[m_pos])) {
            if (n + 1 < capacity) out[n++] = static_cast<char16_t>(m_data[m_pos]);
            ++m_pos;
        }
        out[n] = 0;
        return true;
    }

    // An integer as %i reads it; out-of-range values are held at the int32 limits.
    bool ReadInteger(int32_t* out) {
        SkipSpace();
        size_t p = m_pos;
        bool negative = false;
        if (p < m_size && (m_data[p] == '+' || m_data[p] == '-')) {
            negative = m_data[p] == '-';
            ++p;
        }
        int base = 10;
        if (p < m_size && m_data[p] == '0') {
            base = 8;
            if (p + 2 < m_size && (m_data[p + 1] == 'x' || m_data[p + 1] == 'X') &&
                DigitValue(m_data[p + 2], 16) >= 0) {
                base = 16;
                p += 2;
            }
        }
        if (p >= m_size || DigitValue(m_data[p], base) < 0) return false;
        int64_t value = 0;
        for (int d; p < m_size && (d = DigitValue(m_data[p], base)) >= 0; ++p) {
            if (value <= std::numeric_limits<int32_t>::max()) value = value * base + d;
        }
        if (negative) value = -value;
        if (value > std::numeric_limits<int32_t>::max()) value = std::numeric_limits<int32_t>::max();
        if (value < std::numeric_limits<int32_t>::min()) value = std::numeric_limits<int32_t>::min();
        *out = static_cast<int32_t>(value);
        m_pos = p;
        return true;
    }

  private:
    static bool IsSpace(uint8_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
    static int DigitValue(uint8_t c, int base) {
        int d = -1;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        return d < base ? d : -1;
    }

    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// Plain comparison of 16-bit units; a shorter prefix sorts first.
int CompareNames(const char16_t* a, const char16_t* b) {
    for (;; ++a, ++b) {
        if (*a != *b) return *a < *b ? -1 : 1;
        if (*a == 0) return 0;
    }
}

const PackIndexEntry* FindPackEntry(const char16_t* name) {
    int32_t lo = 0;
    int32_t hi = g_packIndexCount - 1;
    while (lo <= hi) {
        const int32_t mid = (lo + hi) / 2;
        const int c = CompareNames(name, g_packIndex[mid].m_name);
        if (c < 0)
            hi = mid - 1;
        else if (c > 0)
            lo = mid + 1;
        else
            return &g_packIndex[mid];
    }
    return nullptr;
}

void DestroyPicture(Rasterizer* display, Surface* picture) {
    if (!picture) return;
    if (display) display->DestroySurface(picture);
    delete picture;
}

// The mirrored copy of a decoded picture (which it consumes), drawn through the display.
Surface* MirrorPicture(Rasterizer* display, Surface* decoded) {
    Surface* copy = display ? display->CreateSurface(decoded->m_width, decoded->m_height) : nullptr;
    if (copy) {
        // Every pixel must land in the copy, so the source is drawn without a key.
        decoded->m_colorKey = -1;
        display->SetRenderTarget(copy);
        display->BlitMirrored(0, 0, decoded);
        display->SetRenderTarget(nullptr);
    }
    DestroyPicture(display, decoded);
    return copy;
}

void FinishPicture(Rasterizer* display, Surface** image, Surface* decoded, int32_t colourKey) {
    Surface* result = decoded;
    if (result && g_loadMirrored) result = MirrorPicture(display, result);
    *image = result;
    if (result && colourKey != kNoColourKey) result->m_colorKey = colourKey & 0xFFFF;
    // Pixels and key are final: keyed blits of the picture can skip its transparent runs.
    if (result) result->IndexOpaqueRuns();
}

std::string ToAscii(const char16_t* name) {
    std::u16string text = name ? name : u"";
    return Utf16ToUtf8(text);
}

}  // namespace

void LoadImagePack(const char16_t* indexName, const char16_t* packName) {
    std::memset(g_packIndex, 0, sizeof(g_packIndex));
    g_packIndexCount = 0;
    std::vector<uint8_t> bytes;
    const std::u16string indexPath = InProgramFolder(indexName);
    if (ReadGameFile(indexPath.c_str(), kMaxIndexBytes, &bytes)) {
        IndexScanner scanner(bytes.data(), bytes.size());
        while (g_packIndexCount < kPackIndexCapacity) {
            PackIndexEntry& entry = g_packIndex[g_packIndexCount];
            if (!scanner.ReadWord(entry.m_name, kPackNameUnits)) break;
            // A line whose numbers do not read still counts, as the formatted input counts it.
            if (scanner.ReadInteger(&entry.m_begin)) scanner.ReadInteger(&entry.m_end);
            ++g_packIndexCount;
        }
    }
    const std::u16string packPath = InProgramFolder(packName);
    g_packFile.Open(packPath.c_str());
}

void LoadPackedImage(Rasterizer* display, Surface** image, const char16_t* name, int32_t colourKey) {
    const char16_t* safeName = name ? name : u"";
    Surface* decoded = nullptr;
    if (const PackIndexEntry* entry = FindPackEntry(safeName)) {
        // An entry whose bytes are not all inside the pack loads nothing, nor one whose bytes a
        // pack cut short since start-up no longer holds.
        const int64_t begin = entry->m_begin;
        const int64_t end = entry->m_end;
        if (g_packFile.IsOpen() && begin >= 0 && end > begin &&
            static_cast<uint64_t>(end) <= g_packFile.Size() &&
            g_packFile.StillHolds(static_cast<size_t>(end))) {
            decoded = LoadImageMemory(g_packFile.Data() + begin, static_cast<size_t>(end - begin));
            // The picture is decoded: its packed bytes need not stay in memory. Loaders take
            // neighbouring pictures one after another, so the pages this one shares with the next
            // stay until that one is read too.
            g_packFile.ReleasePagesKeepingLast(static_cast<size_t>(begin), static_cast<size_t>(end));
        }
    }
    FinishPicture(display, image, decoded, colourKey);
    if (!*image) {
        const std::string ascii = ToAscii(safeName);
        char text[512];
        std::snprintf(
            text, sizeof(text),
            "Failed loading image: %s. You either run out of RAM, or have an old pocket pc 2002 device. "
            "In latter case, go to thegame's folder and manually run kovrane2002.exe.",
            ascii.c_str());
        ReportMissingPicture(ascii.c_str());
        ShowMessageBox(u"Fatal Error", Utf8ToUtf16(text).c_str());
    }
    if (g_loadingCallback) g_loadingCallback();
}

void ReleasePackPages() {
    g_packFile.ReleaseKeptPages();
}

void LoadPackedImage(Rasterizer* display, Surface** image, const char* name, int32_t colourKey) {
    char16_t wide[256];
    size_t n = 0;
    for (; name && name[n] && n + 1 < sizeof(wide) / sizeof(wide[0]); ++n) {
        wide[n] = static_cast<unsigned char>(name[n]);
    }
    wide[n] = 0;
    LoadPackedImage(display, image, wide, colourKey);
}

void LoadSingleImage(Rasterizer* display, Surface** image, const char16_t* name, int32_t colourKey) {
    const std::u16string path = InProgramFolder(name);
    FinishPicture(display, image, LoadImageFile(path.c_str()), colourKey);
    if (!*image) {
        const std::string ascii = ToAscii(name);
        char text[512];
        std::snprintf(text, sizeof(text), "Failed loading image: %s", ascii.c_str());
        ReportMissingPicture(ascii.c_str());
        ShowMessageBox(u"Fatal Error", Utf8ToUtf16(text).c_str());
    }
}

void FreeImage(Surface** image) {
    if (!image || !*image) return;
    DestroyPicture(g_display, *image);
    *image = nullptr;
}
