#pragma once

// Placeholder: the mixer lands with the sound library.
class Mixer {};
struct SoundSamples {};
struct MusicModule {};
