/*
 * Holds the game's sound and music objects and fills them from files below the program folder.
 * Both loaders build their path in SoundPath, so g_programFolder must be set before the first
 * load. GameInit runs LoadSoundsAndMusic on a second thread and joins it before InitGame, so until
 * then these objects belong to the loader. The one value carried from pass to pass is
 * g_spaceTrackCounter, which picks the space track.
 */
#include "shell/sounds.h"

#include <cstdio>
#include <string>

#include "shell/game_app.h"

hssSpeaker g_speaker;

hssSound g_explosionSounds[10];
hssSound g_splatSounds[10];
hssSound g_switchSound;
hssSound g_teleportSound;
hssSound g_envSounds[5];
hssSound g_bonusSounds[10];
hssSound g_ammoSound;
hssSound g_rocketStrikeSound;
hssSound g_menuShowSound;
hssSound g_buySound;
hssSound g_dziinSounds[5];
hssSound g_bipSounds[5];
hssSound g_spaceTeleportSound;

hssMusic g_menuMusic;
hssMusic g_spaceMusic[2];

hssSound g_weaponSounds[100];
hssMusic g_shopMusic;
hssMusic g_landingMusic;
hssMusic g_victoryMusic;
hssMusic g_outroMusic;

namespace {

constexpr size_t kMaxPathUnits = 255;

// Alternates between 1 and 0 with every start-up load; the space tracks carry its value + 1.
int32_t g_spaceTrackCounter = 1;

// The program folder followed by the name; the folder alone (no file) when there is no name,
// which leaves the object empty.
std::u16string SoundPath(const char16_t* name) {
    std::u16string path = g_programFolder;
    if (name) path += name;
    // A longer path is cut to 255 UTF-16 units, not refused, so the library is then asked for a
    // shortened name.
    if (path.size() > kMaxPathUnits) path.resize(kMaxPathUnits);
    return path;
}

// Widens byte by byte, which is right for ASCII names alone.
std::u16string Ascii(const char* text) {
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

// The load result is dropped, so one failed effect does not stop the rest of the pass.
void Sound(hssSound& sound, const char* name) {
    LoadSound(sound, Ascii(name).c_str());
}

}  // namespace

bool LoadSound(hssSound& sound, const char16_t* name) {
    // The temporary string lives until load returns, which keeps the c_str() pointer valid for the
    // call.
    return sound.load(SoundPath(name).c_str());
}

bool LoadMusic(hssMusic& music, const char16_t* name) {
    return music.load(SoundPath(name).c_str());
}

void LoadSoundsAndMusic() {
    Sound(g_explosionSounds[0], "sound\\explos_01.wav");
    Sound(g_explosionSounds[1], "sound\\explos_02.wav");
    Sound(g_explosionSounds[2], "sound\\explos_03.wav");
    Sound(g_explosionSounds[3], "sound\\explosion_nuke.wav");
    Sound(g_explosionSounds[4], "sound\\explos_05.wav");
    Sound(g_splatSounds[0], "sound\\bodysplat.wav");
    Sound(g_splatSounds[1], "sound\\bodysplat02.wav");
    Sound(g_splatSounds[2], "sound\\bodysplat03.wav");
    Sound(g_splatSounds[3], "sound\\bodysplat04.wav");
    Sound(g_splatSounds[4], "sound\\bodysplat05.wav");
    Sound(g_switchSound, "sound\\switch.wav");
    Sound(g_teleportSound, "sound\\teleport.wav");
    for (int32_t i = 0; i < 5; ++i) {
        char name[32];
        std::snprintf(name, sizeof(name), "sound\\env%d.wav", i + 1);
        Sound(g_envSounds[i], name);
    }
    Sound(g_bonusSounds[0], "sound\\bonus_quaddamage.wav");
    Sound(g_bonusSounds[1], "sound\\bonus_shield.wav");
    Sound(g_bonusSounds[2], "sound\\bonus_speedgun.wav");
    Sound(g_ammoSound, "sound1\\ammunition.wav");
    Sound(g_rocketStrikeSound, "sound\\rocket_strike.wav");
    Sound(g_menuShowSound, "sound\\menushow.wav");
    Sound(g_buySound, "sound\\buy.wav");
    Sound(g_dziinSounds[0], "sound1\\dziin.wav");
    Sound(g_dziinSounds[1], "sound1\\dziin2.wav");
    Sound(g_dziinSounds[2], "sound1\\dziin3.wav");
    // The slots run against the file numbers here: slot 0 takes bip2, slot 1 takes bip.
    Sound(g_bipSounds[0], "sound1\\bip2.wav");
    Sound(g_bipSounds[1], "sound1\\bip.wav");
    Sound(g_spaceTeleportSound, "sound\\space_teleport.wav");
    LoadMusic(g_menuMusic, u"music\\menu.mus");

    // The first pass in a process finds the counter at 1, so it loads space02 and leaves 0; a
    // second would load space01 and leave 1.
    const int32_t number = g_spaceTrackCounter + 1;
    g_spaceTrackCounter = 1 - g_spaceTrackCounter;
    char name[48];
    std::snprintf(name, sizeof(name), "music\\space0%d_intro.mus", number);
    LoadMusic(g_spaceMusic[0], Ascii(name).c_str());
    std::snprintf(name, sizeof(name), "music\\space0%d_cycle.mus", number);
    LoadMusic(g_spaceMusic[1], Ascii(name).c_str());
}
