#include "platform/audio/audio_device.h"

// Placeholder: the mixer lands with the sound library.
void SetAudioOutputKind(AudioOutputKind) {}
void AdvanceHeadlessAudio(uint32_t) {}
