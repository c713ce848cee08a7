#include "frontend/text_pages.h"

#include <vector>

#include "platform/files.h"
#include "shell/font.h"
#include "shell/game_app.h"
#include "shell/image_pack.h"
#include "shell/mode_machine.h"
#include "shell/shared_images.h"

TextPage g_textPage;
Surface* g_textPageImages[kTextPictures] = {};

namespace {

// Words longer than this are cut; the page is 195 pixels wide, so no longer word fits anyway.
constexpr int32_t kTokenUnits = 51;
constexpr int32_t kPictureNameChars = 49;
// Positions and gaps are held here, so nothing the file says can overflow the page's arithmetic.
constexpr int32_t kPageCoordinateLimit = 100000;
constexpr int32_t kPageWidth = 195;
// Two rows above the BACK label (drawn from row 285), so a line cut by the clip never touches it.
constexpr int32_t kClipBottom = 283;

// The first-line indent of each font code, 1-5.
constexpr int32_t kFontIndent[6] = {0, 0, 10, 10, 10, 0};

const Font* FontOfCode(int32_t code) {
    switch (code) {
        case 1:
            return &g_fontNormGreen;
        case 2:
            return &g_fontSmallBlue;
        case 3:
            return &g_fontSmallGold;
        case 4:
            return &g_fontSmallYellow;
        case 5:
            return &g_fontBig;
        default:
            return nullptr;
    }
}

int32_t Held(int64_t value) {
    if (value > kPageCoordinateLimit) return kPageCoordinateLimit;
    if (value < -kPageCoordinateLimit) return -kPageCoordinateLimit;
    return static_cast<int32_t>(value);
}

bool IsSpace(uint8_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Reads the page the way a formatted scan would: whitespace-separated tokens and integers, and
// literal characters that must match.
class PageScanner {
  public:
    explicit PageScanner(const std::vector<uint8_t>& bytes) : m_bytes(bytes) {}

    void SkipSpace() {
        while (m_at < m_bytes.size() && IsSpace(m_bytes[m_at])) ++m_at;
    }

    // The next token, cut to kTokenUnits (the rest of a longer one is dropped). False at the end.
    bool Token(char16_t* out) {
        SkipSpace();
        if (m_at >= m_bytes.size()) return false;
        int32_t length = 0;
        while (m_at < m_bytes.size() && !IsSpace(m_bytes[m_at])) {
            if (length < kTokenUnits) out[length++] = m_bytes[m_at];
            ++m_at;
        }
        out[length] = 0;
        return true;
    }

    // An integer as "%i" reads it: a sign, then decimal, 0x hexadecimal or 0 octal digits.
    // False (nothing taken but leading whitespace) when none stands here.
    bool Integer(int32_t* out) {
        SkipSpace();
        size_t at = m_at;
        bool negative = false;
        if (at < m_bytes.size() && (m_bytes[at] == '+' || m_bytes[at] == '-'))
            negative = m_bytes[at++] == '-';
        int base = 10;
        if (at + 1 < m_bytes.size() && m_bytes[at] == '0' &&
            (m_bytes[at + 1] == 'x' || m_bytes[at + 1] == 'X') && at + 2 < m_bytes.size() &&
            Digit(m_bytes[at + 2], 16) >= 0) {
            base = 16;
            at += 2;
        } else if (at < m_bytes.size() && m_bytes[at] == '0') {
            base = 8;
        }
        if (at >= m_bytes.size() || Digit(m_bytes[at], base) < 0) return false;
        int64_t value = 0;
        for (int d; at < m_bytes.size() && (d = Digit(m_bytes[at], base)) >= 0; ++at) {
            // Beyond any coordinate the page holds; the digits are still taken.
            if (value < (int64_t{1} << 40)) value = value * base + d;
        }
        m_at = at;
        *out = Held(negative ? -value : value);
        return true;
    }

    // A literal character after optional whitespace (a space in a format matches any amount).
    bool Literal(char c) {
        SkipSpace();
        if (m_at < m_bytes.size() && m_bytes[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }

  private:
    static int Digit(uint8_t c, int base) {
        int d = -1;
        if (c >= '0' && c <= '9') d = c - '0';
        if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        return d < base ? d : -1;
    }

    const std::vector<uint8_t>& m_bytes;
    size_t m_at = 0;
};

bool Equals(const char16_t* a, const char* b) {
    while (*a && *b && *a == static_cast<char16_t>(*b)) {
        ++a;
        ++b;
    }
    return *a == 0 && *b == 0;
}

void AppendWord(TextParagraph& paragraph, const char16_t* word) {
    int32_t length = 0;
    while (length < kParagraphUnits - 1 && paragraph.m_text[length]) ++length;
    for (int32_t i = 0; word[i] && length < kParagraphUnits - 1; ++i) paragraph.m_text[length++] = word[i];
    if (length < kParagraphUnits - 1) paragraph.m_text[length++] = u' ';
    paragraph.m_text[length] = 0;
}

}  // namespace

void LoadTextPage(TextPage& page, const char16_t* fileName) {
    std::vector<uint8_t> bytes;
    if (!ReadGameFile(ProgramFilePath(fileName).c_str(), kMaxTextPageBytes, &bytes)) return;
    for (TextParagraph& paragraph : page.m_paragraphs) paragraph.m_text[0] = 0;
    for (TextPicture& picture : page.m_pictures) picture.m_name[0] = 0;

    PageScanner scanner(bytes);
    int32_t paragraph = 0;
    int32_t picture = 0;
    // Once the page has no room for a tag, it is dropped with the words that follow it.
    bool dropping = false;
    char16_t token[kTokenUnits + 1];
    while (scanner.Token(token)) {
        if (Equals(token, "<text")) {
            int32_t code = 0;
            int32_t x = 0;
            int32_t gap = 0;
            const bool haveCode = scanner.Integer(&code);
            const bool haveX = haveCode && scanner.Integer(&x);
            const bool haveGap = haveX && scanner.Integer(&gap);
            if (haveGap) scanner.Literal('>');
            if (paragraph + 1 >= kTextParagraphs) {
                dropping = true;
                continue;
            }
            dropping = false;
            ++paragraph;
            TextParagraph& opened = page.m_paragraphs[paragraph];
            if (haveCode) opened.m_fontCode = code;
            if (haveX) opened.m_x = x;
            // The gap is the space below the paragraph the tag opens.
            if (haveGap && paragraph + 1 < kTextParagraphs) page.m_paragraphs[paragraph + 1].m_gap = gap;
        } else if (Equals(token, "<image")) {
            int32_t x = 0;
            int32_t y = 0;
            int32_t key = kNoColourKey;
            char16_t name[kTokenUnits + 1] = {};
            const bool haveX = scanner.Integer(&x);
            const bool haveY = haveX && scanner.Integer(&y);
            const bool haveKey = haveY && scanner.Integer(&key);
            const bool haveName = haveKey && scanner.Token(name);
            if (haveName) scanner.Literal('>');
            if (picture >= kTextPictures) continue;
            TextPicture& slot = page.m_pictures[picture++];
            if (haveX) slot.m_x = x;
            if (haveY) slot.m_y = y;
            if (haveKey) slot.m_colourKey = key >= 0 && key <= 0xFFFF ? key : kNoColourKey;
            int32_t i = 0;
            for (; haveName && name[i] && i < kPictureNameChars; ++i) slot.m_name[i] = name[i];
            slot.m_name[i] = 0;
        } else if (!dropping) {
            AppendWord(page.m_paragraphs[paragraph], token);
        }
    }
}

void LoadTextPageImages(TextPage& page, Rasterizer* display) {
    for (int32_t j = 0; j < kTextPictures && page.m_pictures[j].m_name[0]; ++j) {
        FreeImage(&g_textPageImages[j]);
        LoadPackedImage(display, &g_textPageImages[j], page.m_pictures[j].m_name,
                        page.m_pictures[j].m_colourKey);
    }
}

void FreeTextPageImages(TextPage&) {
    for (Surface*& image : g_textPageImages) FreeImage(&image);
}

void DrawTextPage(TextPage& page, Rasterizer* display) {
    if (!display) return;
    const int32_t x0 = static_cast<int32_t>(25.0 - g_cameraX + 400.0);
    const int32_t y0 = static_cast<int32_t>(10.0 - g_cameraY - 300.0);

    // The frame keeps its screen rows while the page scrolls.
    display->Blit(x0 + 205, 24, g_pageUpImage);
    display->Blit(x0 + 205, 201, g_pageDownImage);
    display->DrawLine(x0 + 212, 94, x0 + 212, 203, 0x7740);
    display->DrawLine(x0 + 213, 94, x0 + 213, 203, 0x5EA0);
    DrawText(g_fontBig, x0 + 20, 285, u"BACK", kNoTint, false, false, display);

    display->SetClipRect(Rect{0, 0, 240, kClipBottom});
    int32_t y = y0;
    for (int32_t i = 0; i < kTextParagraphs; ++i) {
        TextParagraph& paragraph = page.m_paragraphs[i];
        const Font* font = FontOfCode(paragraph.m_fontCode);
        if (font) {
            const int32_t height =
                DrawTextWrapped(*font, x0 + paragraph.m_x, y, kFontIndent[paragraph.m_fontCode], kPageWidth,
                                paragraph.m_text, kNoTint, display, 0, false);
            const int32_t nextGap = i + 1 < kTextParagraphs ? page.m_paragraphs[i + 1].m_gap : 0;
            y = y + height + nextGap + 5;
            if (i + 1 < kTextParagraphs) page.m_paragraphs[i + 1].m_y = y;
        }
        if (y > 320) break;
    }
    for (int32_t j = 0; j < kTextPictures && page.m_pictures[j].m_name[0]; ++j) {
        const TextPicture& picture = page.m_pictures[j];
        display->Blit(static_cast<int32_t>(picture.m_x - g_cameraX + 400.0),
                      static_cast<int32_t>(picture.m_y - g_cameraY - 300.0), g_textPageImages[j]);
    }
    display->SetClipRect(Rect{0, 0, 240, 320});
}
