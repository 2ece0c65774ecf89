#pragma once
// SDL2_mixer, loaded when the sound device opens instead of when the process starts. The mixer
// brings its decoders with it (fluidsynth, glib, FLAC, mpg123, opus, libsndfile, ...): mapping and
// relocating them at start-up cost about as long as everything else before the first frame, and
// the first frame plays no sound. The sound device opens once that frame is up.
#include <SDL2/SDL_mixer.h>

namespace pictavo {

struct MixerLibrary {
    decltype(&Mix_Init) Init;
    decltype(&Mix_Quit) Quit;
    decltype(&Mix_OpenAudio) OpenAudio;
    decltype(&Mix_CloseAudio) CloseAudio;
    decltype(&Mix_AllocateChannels) AllocateChannels;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
    decltype(&Mix_LoadMUS_RW) LoadMUS_RW;
    decltype(&Mix_FreeChunk) FreeChunk;
    decltype(&Mix_FreeMusic) FreeMusic;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed;
    decltype(&Mix_PlayMusic) PlayMusic;
    decltype(&Mix_HaltChannel) HaltChannel;
    decltype(&Mix_HaltMusic) HaltMusic;
    decltype(&Mix_Volume) Volume;
    decltype(&Mix_VolumeMusic) VolumeMusic;
    decltype(&Mix_Playing) Playing;
    decltype(&Mix_PlayingMusic) PlayingMusic;

    // The library, loaded at the first call. Null when it (or one of its functions) could not be
    // loaded: that is logged once and the game plays silently.
    static const MixerLibrary* Get();
    // True once Get has loaded it: nothing of the mixer's needs undoing before then.
    static bool Loaded();
};

} // namespace pictavo
