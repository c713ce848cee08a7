// Where the speakers send their mix: an SDL audio device in the windowed game, a silent sink
// paced by the virtual clock in headless runs.
#pragma once

#include <cstdint>

enum class AudioOutputKind { kDevice, kHeadless };

// Chosen by Game::Run before GameInit opens any speaker.
void SetAudioOutputKind(AudioOutputKind kind);
// Headless loop: the sink consumes this many milliseconds of the mix.
void AdvanceHeadlessAudio(uint32_t milliseconds);
