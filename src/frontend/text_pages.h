// The help pages (INSTRUCTIONS, CREDITS): formatted text with pictures read from a file of the
// program folder, seen through the menu camera.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/rasterizer.h"
#include "platform/surface.h"

constexpr int32_t kTextParagraphs = 40;
constexpr int32_t kTextPictures = 100;
constexpr int32_t kParagraphUnits = 500;
constexpr int32_t kPictureNameUnits = 50;
// The page files are small; a bigger one is read only this far.
constexpr size_t kMaxTextPageBytes = 64 * 1024;

struct TextParagraph {
    int32_t m_gap = 0;                      // extra pixels between the previous paragraph and this one
    int32_t m_y = 0;                        // screen y at which it was last drawn
    char16_t m_text[kParagraphUnits] = {};  // the words, each followed by one space
    int32_t m_fontCode = 0;                 // 1-5; any other value: not drawn
    int32_t m_x = 0;                        // offset from the page's text origin
};

struct TextPicture {
    int32_t m_x = 0;  // page position of the top-left
    int32_t m_y = 0;
    int32_t m_reserved = 0;
    int32_t m_colourKey = 0;
    char16_t m_name[kPictureNameUnits] = {};  // empty = free slot
};

class TextPage {
  public:
    virtual ~TextPage() = default;

    TextParagraph m_paragraphs[kTextParagraphs];
    TextPicture m_pictures[kTextPictures];
};

// The page loaded last.
extern TextPage g_textPage;
// Picture j of the page in slot j.
extern Surface* g_textPageImages[kTextPictures];

// Reads the page file; a file that cannot be opened leaves the previous page. Font codes, x
// offsets and gaps of paragraphs the new file does not reach keep their old values.
void LoadTextPage(TextPage& page, const char16_t* fileName);
void LoadTextPageImages(TextPage& page, Rasterizer* display);
void FreeTextPageImages(TextPage& page);
void DrawTextPage(TextPage& page, Rasterizer* display);
