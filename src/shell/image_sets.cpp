/*
 * Fills fixed global tables with the pictures that menus, panels and effects use, decoding each
 * one by name from the image pack. The helpers for numbered and listed names both come down to one
 * LoadSetImage call per slot, which releases the old picture and then loads the new one on
 * g_display. Running a loader a second time therefore replaces its pictures. The pack has to be
 * mapped and g_display set up before a loader is called.
 */
#include "shell/image_sets.h"

#include <cstdio>

#include "shell/image_pack.h"
#include "shell/mode_machine.h"

Surface* g_landingTopPanelImage = nullptr;
Surface* g_landingBottomPanelImage = nullptr;
Surface* g_landingReloadBarImage = nullptr;
Surface* g_landingHullBarImage = nullptr;
Surface* g_landingProgressBarImage = nullptr;
Surface* g_alienIconImages[5] = {};
Surface* g_spacePanelImage = nullptr;
Surface* g_spaceHullBarImage = nullptr;
Surface* g_spaceReloadBarImage = nullptr;
Surface* g_upgradePanelImage = nullptr;
Surface* g_upgradeImages[8] = {};
Surface* g_tickImage = nullptr;

// Nothing here records how many columns of a row are filled. Row 4, for example, gets 12 pictures
// in columns 0-11, and columns 12-14 stay null.
Surface* g_effectFrames[kEffectRows][kEffectFrames] = {};

void LoadSetImage(Surface** slot, const char* name, int32_t colourKey) {
    // A loader never looks at what was in a slot; releasing it first keeps a second load from
    // losing the old picture.
    FreeImage(slot);
    LoadPackedImage(g_display, slot, name, colourKey);
}

// The format must hold exactly one integer conversion, because first + i is the only argument
// passed. Count 12 with first 4 fills slots 0-11 from numbers 4-15.
void LoadNumberedImages(Surface** slots, int32_t count, const char* format, int32_t first,
                        int32_t colourKey) {
    for (int32_t i = 0; i < count; ++i) {
        char name[96];
        std::snprintf(name, sizeof(name), format, first + i);
        LoadSetImage(&slots[i], name, colourKey);
    }
}

// The list's length alone decides how many slots are written, so the caller must leave that much
// room after slots.
void LoadNamedImages(Surface** slots, std::initializer_list<const char*> names, int32_t colourKey) {
    int32_t i = 0;
    for (const char* name : names) LoadSetImage(&slots[i++], name, colourKey);
}

// FreeImage leaves an empty slot as it is, so count may span a whole table that was only partly
// filled.
void FreeImages(Surface** slots, int32_t count) {
    for (int32_t i = 0; i < count; ++i) FreeImage(&slots[i]);
}

void LoadInterfaceImages() {
    LoadSetImage(&g_landingTopPanelImage, "up_panel.gif", 0xF800);
    LoadSetImage(&g_landingBottomPanelImage, "down_panel.gif", 0xF800);
    LoadSetImage(&g_landingReloadBarImage, "status01.gif", kNoColourKey);
    LoadSetImage(&g_landingHullBarImage, "status02.gif", kNoColourKey);
    LoadSetImage(&g_landingProgressBarImage, "status03.gif", kNoColourKey);
    LoadNumberedImages(g_alienIconImages, 5, "icon_alien_%02d.gif", 1, 0x9492);
    LoadSetImage(&g_spacePanelImage, "space_panel.gif", 0xF800);
    LoadSetImage(&g_spaceHullBarImage, "space_status1.gif", kNoColourKey);
    LoadSetImage(&g_spaceReloadBarImage, "space_status2.gif", kNoColourKey);
    LoadSetImage(&g_upgradePanelImage, "upgrade_panel.gif", 0xFFFF);
    LoadNumberedImages(g_upgradeImages, 8, "upgrade%d.gif", 1, kNoColourKey);
    // Key 0 is a real key, black in RGB565; only kNoColourKey, used for the bars above, loads a
    // picture without one.
    LoadSetImage(&g_tickImage, "galka.gif", 0);
}

void LoadParticles() {
    Surface** row = nullptr;
    auto rowOf = [](int32_t r) { return g_effectFrames[r]; };
    LoadNumberedImages(rowOf(0), 4, "aa_smoke%d.gif", 1, 0);
    row = rowOf(2);
    LoadNumberedImages(row, 6, "fire%d.gif", 1, 0);
    // The smoke frames follow the six fire frames, so the row plays on through columns 6-9.
    LoadNumberedImages(row + 6, 4, "aa_smoke%d.gif", 1, 0);
    // The same file is loaded twice so that each slot owns its own Surface; one pointer shared by
    // two slots would be destroyed twice.
    LoadNamedImages(rowOf(3), {"plasmacircle_fx2.gif", "plasmacircle_fx2.gif"}, 0);
    LoadNumberedImages(rowOf(4), 12, "exp_%02d.gif", 1, 0);
    row = rowOf(5);
    LoadSetImage(&row[0], "pulson_02.gif", 0);
    // Number 3 is skipped: column 0 holds number 2, and columns 1-12 hold numbers 4-15.
    LoadNumberedImages(row + 1, 12, "pulson_%02d.gif", 4, 0);
    LoadNumberedImages(rowOf(6), 2, "pulson_beam_%02d.gif", 1, 0);
    LoadNumberedImages(rowOf(7), 10, "rocketexpl_%02d.gif", 1, 0);
    LoadNumberedImages(rowOf(8), 5, "flashyellow%d.gif", 0, 0);
    LoadNumberedImages(rowOf(9), 5, "flashblue%d.gif", 0, 0);
    LoadNumberedImages(rowOf(10), 5, "flashred%d.gif", 0, 0);
    LoadNumberedImages(rowOf(11), 12, "smoke%02d.gif", 1, 0);
    LoadNumberedImages(rowOf(12), 3, "fsh%d.gif", 1, 0);
    LoadNumberedImages(rowOf(13), 5, "flare%02d.gif", 1, 0);
    LoadNumberedImages(rowOf(15), 4, "inferno_%02d.gif", 1, 0);
    LoadNumberedImages(rowOf(16), 4, "side_plasma_%02d.gif", 1, 0);
    LoadNumberedImages(rowOf(17), 4, "trigun_%02d.gif", 1, 0);
    LoadNumberedImages(rowOf(18), 4, "plasma_gun%02d.gif", 1, 0);
    LoadNumberedImages(rowOf(19), 4, "ion_trigun%02d.gif", 1, 0);
    for (int32_t e = 1; e <= 4; ++e) {
        char format[32];
        // The doubled percent sign survives this first formatting as a single one. For e = 1 the
        // result is "en1_fx%02d.gif", which LoadNumberedImages then fills with 1-4 for row 20.
        std::snprintf(format, sizeof(format), "en%d_fx%%02d.gif", e);
        LoadNumberedImages(rowOf(19 + e), 4, format, 1, 0);
    }
    LoadNamedImages(rowOf(24),
                    {"en5_fx01.gif", "en5_fx03.gif", "en5_fx05.gif", "en5_fx07.gif", "en5_fx09.gif",
                     "en5_fx11.gif", "en5_fx13.gif", "en5_fx14.gif"},
                    0);
    row = rowOf(40);
    LoadNumberedImages(row, 6, "bigrocket_bluefire%02d.gif", 1, 0);
    LoadNamedImages(row + 6,
                    {"bigrocket_bluefire08.gif", "bigrocket_bluefire10.gif", "bigrocket_bluefire11.gif"}, 0);
    row = rowOf(41);
    LoadNumberedImages(row, 6, "bigrocket_greenfire%02d.gif", 1, 0);
    // Columns 6-9 continue the row with chosen numbers, and the last picture is loaded twice to
    // fill ten columns.
    LoadNamedImages(row + 6,
                    {"bigrocket_greenfire09.gif", "bigrocket_greenfire10.gif", "bigrocket_greenfire11.gif",
                     "bigrocket_greenfire11.gif"},
                    0);
    LoadNumberedImages(rowOf(42), 10, "bigrocket_redfire%02d.gif", 1, 0);
    LoadNumberedImages(rowOf(43), 8, "sm_rocket_bluefire%02d.gif", 1, 0);
    LoadNumberedImages(rowOf(44), 8, "sm_rocket_redfire%02d.gif", 1, 0);
}
