#include "platform/clock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {
std::atomic<bool> g_virtual{false};
std::atomic<uint32_t> g_virtualNow{0};
const auto g_start = std::chrono::steady_clock::now();
}  // namespace

uint32_t GetTimeMs() {
    if (g_virtual.load()) return g_virtualNow.load();
    const auto elapsed = std::chrono::steady_clock::now() - g_start;
    // Start well above 0: the game reads a tick of 0 as "no frame taken yet".
    return static_cast<uint32_t>(1000 + std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void SleepMs(uint32_t milliseconds) {
    // The virtual clock moves only with the loop passes, so a headless sleep costs nothing.
    if (g_virtual.load()) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void UseVirtualClock(uint32_t startMs) {
    g_virtualNow.store(startMs);
    g_virtual.store(true);
}

void AdvanceVirtualClock(uint32_t milliseconds) { g_virtualNow.fetch_add(milliseconds); }
