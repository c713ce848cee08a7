// Power lost while a file is written: every file the game writes is written again in a child
// process that is stopped at each step of the write and killed there with SIGKILL. Each time the
// file on disk must be the old one, whole, and load; the next start must leave no temporary file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include "frontend/frontend_fixture.h"
#include "frontend/hall_of_fame.h"
#include "frontend/key_bindings.h"
#include "frontend/saved_game.h"
#include "frontend/settings.h"
#include "platform/files.h"
#include "platform/key_list.h"
#include "shell/random.h"
#include "space/galaxy.h"

namespace frontend_test {
namespace {

// One file the game writes: how to give the state a recognisable value, write it, forget it, and
// tell the value back after loading.
struct WrittenFile {
    const char* name;
    std::function<void(int32_t value)> set;
    std::function<bool()> save;
    std::function<void()> forget;
    std::function<int32_t()> loaded;  // the value the file loads with; -1 when it does not load
};

std::vector<WrittenFile> WrittenFiles() {
    auto savedGame = [](const char16_t* name, const char* host) {
        return WrittenFile{host, [](int32_t value) { g_money = value; }, [name] { return SaveGame(name); },
                           [] { g_money = 0; }, [name] { return LoadGame(name) ? g_money : -1; }};
    };
    return {
        savedGame(u"save2.kv", "save2.kv"),
        savedGame(u"suspended.kv", "suspended.kv"),
        savedGame(u"space_temp.kv", "space_temp.kv"),
        {"settings.cfg", [](int32_t value) { g_musicVolume = value; }, [] { return SaveSettings(); },
         [] { g_musicVolume = 0; },
         [] {
             LoadSettings();
             return g_musicVolume;
         }},
        {"keys.cfg", [](int32_t value) { g_keyFirePrimary = value; },
         [] { return SaveButtonsToFile(u"keys.cfg"); }, [] { g_keyFirePrimary = 0; },
         [] {
             LoadButtonsFromFile(u"keys.cfg");
             return g_keyFirePrimary;
         }},
        {"hallfame.hi",
         [](int32_t value) {
             g_hallOfFame[0] = HallEntry();
             g_hallOfFame[0].m_used = 1;
             g_hallOfFame[0].m_name[0] = u'A';
             g_hallOfFame[0].m_score = value;
         },
         [] { return SaveHallToFile(u"hallfame.hi"); }, [] { g_hallOfFame[0] = HallEntry(); },
         [] {
             LoadHallFromFile(u"hallfame.hi");
             return g_hallOfFame[0].m_used ? g_hallOfFame[0].m_score : -1;
         }},
        // The crash marker and the log carry no values: only their bytes are compared.
        {"gameactive.0", [](int32_t) {},
         [] {
             WriteMarkerFile(u"gameactive.0");
             return true;
         },
         [] {}, [] { return 0; }},
        {"log.dat", [](int32_t) {},
         [] {
             StartLog();
             return true;
         },
         [] {}, [] { return 0; }},
    };
}

void StopHere(AtomicWriteStep, size_t) {
    ::raise(SIGSTOP);
}

class SaveKillTest : public FrontendFixture {
  protected:
    SaveKillTest() {
        SeedRandom(3);
        g_galaxySize = 0;
        testing::internal::CaptureStderr();
        StartNewGame();
        testing::internal::GetCapturedStderr();
    }

    // Runs the write in a child that stops after each step; the child is killed at stop number
    // killAt (0 = before the write begins). False when the write ran to its end first.
    bool WriteKilledAt(const WrittenFile& file, int32_t killAt, bool* finished) {
        const pid_t child = ::fork();
        if (child == 0) {
            SetAtomicWriteSeam(StopHere);
            const bool saved = file.save();
            ::_exit(saved ? 0 : 3);
        }
        if (child < 0) return false;
        int32_t stops = 0;
        for (;;) {
            int status = 0;
            if (::waitpid(child, &status, WUNTRACED) != child) return false;
            if (WIFSTOPPED(status)) {
                if (stops++ == killAt) {
                    ::kill(child, SIGKILL);
                    ::waitpid(child, &status, 0);
                    *finished = false;
                    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
                }
                ::kill(child, SIGCONT);
                continue;
            }
            *finished = true;
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
    }

    bool AnyTemporaryFile() const {
        for (const std::string& name : m_folder.Names()) {
            if (name.find(".tmp") != std::string::npos) return true;
        }
        return false;
    }
};

TEST_F(SaveKillTest, AKillAtAnyStepOfAWriteLeavesTheOldFileWholeAndNoTemporaryAfterTheNextStart) {
    for (const WrittenFile& file : WrittenFiles()) {
        SCOPED_TRACE(file.name);
        file.set(41);
        ASSERT_TRUE(file.save());
        const std::vector<uint8_t> before = m_folder.Read(file.name);
        ASSERT_FALSE(before.empty());
        file.set(57);

        // Started, created, each chunk, synced, closed, renamed: a saved game has 13 chunks.
        const int32_t chunks =
            static_cast<int32_t>((before.size() + kAtomicWriteChunkBytes - 1) / kAtomicWriteChunkBytes);
        int32_t killAt = 0;
        bool finished = false;
        for (; !finished; ++killAt) {
            ASSERT_LT(killAt, 100) << "the write never ends";
            ASSERT_TRUE(WriteKilledAt(file, killAt, &finished)) << "stop " << killAt;
            if (finished) break;
            const std::vector<uint8_t> after = m_folder.Read(file.name);
            // The last stop comes after the rename: the new file is in place, whole.
            if (after != before) {
                EXPECT_EQ(killAt, 4 + chunks) << "the file changed before its rename";
                file.forget();
                EXPECT_EQ(file.loaded(), 57) << "killed at stop " << killAt;
                file.set(41);
                ASSERT_TRUE(file.save());
                file.set(57);
                continue;
            }
            file.forget();
            EXPECT_EQ(file.loaded(), file.name[0] == 'g' || file.name[0] == 'l' ? 0 : 41)
                << "killed at stop " << killAt;
            file.set(57);  // the load put the old value back; the next child writes the new one
            RemoveStaleTemporaryFiles(g_programFolder);
            EXPECT_FALSE(AnyTemporaryFile()) << "killed at stop " << killAt;
        }
        EXPECT_EQ(killAt, 5 + chunks);
        file.forget();
        EXPECT_EQ(file.loaded(), file.name[0] == 'g' || file.name[0] == 'l' ? 0 : 57);
        EXPECT_FALSE(AnyTemporaryFile());
    }
}

}  // namespace
}  // namespace frontend_test
