// The help pages (INSTRUCTIONS, CREDITS): formatted text with pictures read from a file of the
// program folder, seen through the menu camera.
#pragma once

#include "platform/rasterizer.h"

class TextPage {
  public:
    virtual ~TextPage() = default;
};

// The page loaded last.
extern TextPage g_textPage;

// Reads the page file; a file that cannot be opened leaves the previous page.
void LoadTextPage(TextPage& page, const char16_t* fileName);
void LoadTextPageImages(TextPage& page, Rasterizer* display);
void FreeTextPageImages(TextPage& page);
void DrawTextPage(TextPage& page, Rasterizer* display);
