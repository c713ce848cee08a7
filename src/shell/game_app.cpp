#include "shell/game_app.h"

#include <cstdio>
#include <string>
#include <vector>

#include "combat/parameters.h"
#include "frontend/saved_game.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "shell/mode_machine.h"
#include "shell/sounds.h"
#include "space/galaxy.h"

Game* g_game = nullptr;
char16_t g_programFolder[kProgramFolderUnits] = {};
uint8_t g_vga = 0;
uint8_t g_crashDetected = 0;
uint8_t g_suspendedGameExists = 0;

std::u16string ProgramFilePath(const char16_t* name) {
    std::u16string path(g_programFolder);
    if (name) path += name;
    return path;
}

void InitProgramFolder() {
    const std::u16string path = GetProgramFilePath();
    const size_t slash = path.rfind(u'\\');
    // A folder that does not fit the buffer is no folder of ours: files go nowhere rather than
    // beside it under cut names.
    size_t length = slash == std::u16string::npos ? 0 : slash + 1;
    if (length > kProgramFolderUnits - 1) length = 0;
    path.copy(g_programFolder, length);
    g_programFolder[length] = 0;
}

bool DeleteProgramFile(const char16_t* name) {
    return DeleteGameFile(ProgramFilePath(name).c_str());
}

void WriteMarkerFile(const char16_t* name) {
    const uint8_t one[4] = {1, 0, 0, 0};
    // Only the next start reads it, to tell a run that did not end with QUIT; the system writes
    // it out seconds later, so waiting for the disk here buys nothing.
    WriteGameFileAtomic(ProgramFilePath(name).c_str(), one, sizeof(one), false);
}

void CheckSuspendedGame() {
    FILE* file = OpenGameFile(ProgramFilePath(u"suspended.kv").c_str(), "rb");
    g_suspendedGameExists = file ? 1 : 0;
    if (file) std::fclose(file);
}

void StartLog() {
    static const char kLine[] = "Starting logging to file..\n";
    WriteGameFileAtomic(ProgramFilePath(u"log.dat").c_str(), kLine, sizeof(kLine) - 1, false);
}

void Log(const char*) {}
void LogFormat(const char*, ...) {}

GameApp::GameApp() {
    InitProgramFolder();
    // The debug switches and tuning defaults are read before the window exists.
    ParseParameters(u"init.aas", -1);
    const int32_t screenWidth = GetSystemScreenWidth();
    g_vga = (screenWidth == 640 || screenWidth == 480) ? 1 : 0;
    SetCaption(u"Kovrane");
    SetOrientation(0);
}

// The quit has removed the crash marker already; a run that ends before its first pass (the
// window could not be shown after the loading) removes it here, so the next start does not take
// it for a crash.
void GameApp::GameEnd() {
    DeleteProgramFile(u"gameactive.0");
}

namespace {

// The window's close button ends the program the way QUIT does, but a running campaign is not
// thrown away with it: it goes into the suspend file, as "Suspend & Quit" would put it, and
// CONTINUE GAME picks it up at the next start. A planet battle is never saved, so there the
// campaign kept is the one saved on landing.
void KeepCampaignForContinue() {
    if (!g_gameInProgress) return;
    switch (g_activeMode) {
        case kModeSpace:
        case kModeSpaceShop:
        case kModeLandingScene:
            SaveGame(u"suspended.kv");
            break;
        case kModePlanetBattle: {
            std::vector<uint8_t> landing;
            if (ReadGameFile(ProgramFilePath(u"space_temp.kv").c_str(), kSavedGameBytes + 1, &landing) &&
                landing.size() == kSavedGameBytes) {
                WriteGameFileAtomic(ProgramFilePath(u"suspended.kv").c_str(), landing.data(), landing.size());
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace

void GameApp::GameCloseRequested() {
    // A second close while the quit is under way finds the campaign kept already.
    if (g_mode != kModeQuit) KeepCampaignForContinue();
    g_mode = kModeQuit;
    // No pass runs while the window is in the background, so the quit cannot wait for one.
    if (IsSuspended()) {
        if (g_activeMode != kModeQuit) {
            g_prevMode = g_activeMode;
            InitMode(kModeQuit);
            g_activeMode = kModeQuit;
        }
        Shutdown();
    }
}

void GameApp::GameSuspend() {
    g_speaker.suspend();
}

void GameApp::GameResume() {
    // The frames-per-second average starts over: the time away is not a slow frame.
    const uint32_t now = GetTimeMs();
    for (uint32_t& tick : g_fpsTicks) tick = now;
    g_fpsCount = 0;
    g_speaker.resume();
}
