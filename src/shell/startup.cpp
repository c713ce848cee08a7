// The start-up loader: every resource comes into memory in a fixed order before the first frame.
#include <system_error>
#include <thread>

#include "combat/bullets.h"
#include "combat/parameters.h"
#include "combat/weapons.h"
#include "frontend/hall_of_fame.h"
#include "frontend/key_bindings.h"
#include "frontend/settings.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/launch_options.h"
#include "shell/font.h"
#include "shell/game_app.h"
#include "shell/glyph_table_font.h"
#include "shell/image_pack.h"
#include "shell/image_sets.h"
#include "shell/image_sets_space.h"
#include "shell/loading_screen.h"
#include "shell/mode_machine.h"
#include "shell/random.h"
#include "shell/shared_images.h"
#include "shell/sounds.h"
#include "space/galaxy.h"

bool GameApp::GameInit() {
    // A run killed while it wrote a file leaves that file's temporary beside it; the file itself
    // is whole, the temporary is clutter.
    RemoveStaleTemporaryFiles(g_programFolder);
    StartLog();

    // The marker lives as long as this run: only the quit removes it, so finding it here means
    // the last run ended some other way.
    if (DeleteProgramFile(u"gameactive.0")) g_crashDetected = 1;
    WriteMarkerFile(u"gameactive.0");
    LogFormat("Free memory: %llu", static_cast<unsigned long long>(GetFreeMemoryBytes()));

    InitProgramFolder();
    const LaunchOptions& options = GetLaunchOptions();
    SeedRandom(options.hasSeed ? options.seed : GetTimeMs());
    ParseParameters(u"base.aas", 0);
    ParseParameters(u"base.aas", 1);

    LoadPlanetNames(u"planetnames.txt");
    LoadSettings();
    LoadImagePack(u"images\\index.txt", u"images\\pack.pak");

    g_speaker.open(22050, 10, true, 10, 10);
    g_speaker.volumeSounds(g_soundVolume);
    g_speaker.volumeMusics(g_musicVolume);
    // The sound set decodes on a thread of its own while the fonts and pictures load: it draws
    // nothing, and nothing reads it before the weapons are defined below.
    std::thread soundLoader;
    try {
        soundLoader = std::thread(LoadSoundsAndMusic);
    } catch (const std::system_error&) {
        LoadSoundsAndMusic();
    }

    RefreshDisplay(this);
    if (g_display) g_display->Clear(0);

    LoadTextFont1();
    LoadTextFont2();
    LoadDigitalFonts();
    LoadFont(g_fontTest, g_display, u"testfont.gif", 0, 33, 1, 1, 6);
    LoadFont(g_fontBase2, g_display, u"basefont2.gif", 0, 65, 1, -1, 6);
    LoadFont(g_fontName, g_display, u"shrift_name.gif", 0, 65, 1, 1, 6);
    LoadFont(g_fontBig, g_display, u"smartfontbig.gif", 1, 65, 1, 7, 6);
    LoadFont(g_fontNormBlue, g_display, u"smartfontnorm_blue.gif", 1, 33, 1, 1, 6);
    LoadFont(g_fontNormGreen, g_display, u"smartfontnorm_green.gif", 1, 33, 1, 2, 6);
    LoadFont(g_fontSmallBlue, g_display, u"smartfontsmall_blue.gif", 1, 33, 1, 1, 4);
    LoadFont(g_fontSmallGold, g_display, u"smartfontsmall_gold.gif", 1, 33, 1, 1, 4);
    LoadFont(g_fontSmallYellow, g_display, u"smartfontsmall_yellow.gif", 1, 33, 1, 1, 4);
    LoadFont(g_fontPhrases1, g_display, u"shrift_frases_01.gif", 0, 33, 1, 0, 4);
    LoadFont(g_fontPhrases2, g_display, u"shrift_frases_02.gif", 0, 33, 1, 0, 4);
    LoadFont(g_fontText7, g_display, u"text7.gif", 0, 48, 1, 0, 4);
    LoadFont(g_fontText8, g_display, u"text8.gif", 0, 65, 1, 0, 4);

    // The splash stays under the loading box until the main menu is first entered.
    LoadPackedImage(g_display, &g_splashImage, u"pic_intro_ppc.jpg", kNoColourKey);
    if (g_display) g_display->Blit(0, 0, g_splashImage);
    LoadPackedImage(g_display, &g_loadingBoxImage, u"loading_kovrane.gif", 0xD81F);
    LoadPackedImage(g_display, &g_loadingBarImage, u"loading_progressbar.gif", kNoColourKey);
    ShowLoadingMessage(120, 295, u"Loading Kovrane..", false, true, false);
    g_loadingCallback = LoadingProgressStep;

    LoadInterfaceImages();
    LoadSharedImages();
    LoadParticles();
    LoadBonusesSpace();
    ClearBullets();
    if (soundLoader.joinable()) soundLoader.join();
    InitGame();

    LoadButtonsFromFile(u"keys.cfg");
    ReadQoutesList();
    LoadHallFromFile(u"hallfame.hi");
    ReleasePackPages();

    g_mode = kModePreamble;
    TraceStartupLoaded();
    return true;
}
