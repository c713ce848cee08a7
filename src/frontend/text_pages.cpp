#include "frontend/text_pages.h"

TextPage g_textPage;

// The pages come with the help screens; until then they are empty.
void LoadTextPage(TextPage&, const char16_t*) {}
void LoadTextPageImages(TextPage&, Rasterizer*) {}
void FreeTextPageImages(TextPage&) {}
void DrawTextPage(TextPage&, Rasterizer*) {}
