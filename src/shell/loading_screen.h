// The loading screen: a message box with a bar that grows with every loaded picture, optionally
// over the menu star field with a random quote from "quotes_u.txt".
#pragma once

#include <cstdint>

#include "platform/surface.h"

constexpr int32_t kQuoteUnits = 255;
constexpr int32_t kQuoteCount = 30;

struct Quote {
    char16_t m_text[kQuoteUnits];
    char16_t m_author[kQuoteUnits];
};
static_assert(sizeof(Quote) == 1020);

extern Quote g_quotes[kQuoteCount];

// Centre of the box and the bar drawn so far (0-146 pixels, 6 per loaded picture).
extern int32_t g_loadingBoxX;
extern int32_t g_loadingBoxY;
extern int32_t g_loadingProgress;
constexpr int32_t kLoadingBarWidth = 146;
constexpr int32_t kLoadingStep = 6;

// The box frame and the bar strip (146 x 7), loaded at start-up.
extern Surface* g_loadingBoxImage;
extern Surface* g_loadingBarImage;

// Draws and presents a loading message centred at (x, y), which becomes the place of the bar.
// backdrop: black with the menu stars first; plainText: the text alone, without the box;
// withQuote: a random quote above (only with a backdrop and without plainText).
void ShowLoadingMessage(int32_t x, int32_t y, const char16_t* text, bool backdrop, bool plainText,
                        bool withQuote);

// The standard loading callback: the bar grows by one step and the screen is presented.
void LoadingProgressStep();

// Reads "quotes_u.txt" (UTF-16LE, LF lines: a quote, then its author) into g_quotes; a missing
// file leaves the quotes as they are.
void ReadQoutesList();
