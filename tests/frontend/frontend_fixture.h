// The shell fixture with the front end's own state back at its start values: options, name,
// hall of fame, save slots, the text page.
#pragma once

#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "frontend/hall_of_fame.h"
#include "frontend/main_menu.h"
#include "frontend/save_screens.h"
#include "frontend/settings.h"
#include "frontend/text_pages.h"
#include "shell/shell_fixture.h"
#include "space/space_frame.h"

namespace frontend_test {

inline void ResetFrontendState() {
    g_musicVolume = 50;
    g_soundVolume = 65;
    g_graphicsQuality = 100;
    g_weaponAutoSwitch = 1;
    g_showFps = 0;
    g_easyMode = 0;
    g_hardMode = 0;
    g_hintsEnabled = 1;
    std::memset(g_playerName, 0, sizeof(g_playerName));
    std::memcpy(g_playerName, u"Player", sizeof(u"Player"));
    g_galaxySize = 2;
    g_difficulty = 0;
    g_playerPortrait = 0;
    for (HallEntry& entry : g_hallOfFame) entry = HallEntry();
    g_hallNewestRow = -1;
    for (SaveSlotHeader& slot : g_saveSlots) slot = SaveSlotHeader();
    g_selectedSlot = -1;
    g_noSaveFiles = 1;
    g_textPage = TextPage();
    g_returnToGame = 0;
    g_savedCamera[0] = g_savedCamera[1] = 0;
    g_suspendedGameExists = 0;
}

// While it lives, no file of this process may grow past the limit, so writes fail half-way even
// for root, who writes into any folder.
class ScopedFileSizeLimit {
  public:
    explicit ScopedFileSizeLimit(rlim_t bytes) {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~ScopedFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

  private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

class FrontendFixture : public shell_test::ShellFixture {
  protected:
    FrontendFixture() { ResetFrontendState(); }

    std::u16string Text(const char16_t* units) const { return std::u16string(units); }
    void WriteFile(const std::string& name, const std::string& text) const {
        m_folder.Write(name, std::vector<uint8_t>(text.begin(), text.end()));
    }
};

}  // namespace frontend_test
