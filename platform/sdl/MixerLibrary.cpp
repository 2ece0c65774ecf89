#include "platform/sdl/MixerLibrary.h"

#include "engine/Log.h"

#include <SDL2/SDL.h>

#include <string>

namespace pictavo {
namespace {

// Every function or none: a half-loaded mixer would crash at the first missing call.
bool LoadAll(void* library, MixerLibrary& mix) {
    bool ok = true;
    auto load = [&](auto& fn, const char* name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(SDL_LoadFunction(library, name));
        if (!fn) {
            Log::Error(std::string("Sound is off: the sound library has no ") + name);
            ok = false;
        }
    };
    load(mix.Init, "Mix_Init");
    load(mix.Quit, "Mix_Quit");
    load(mix.OpenAudio, "Mix_OpenAudio");
    load(mix.CloseAudio, "Mix_CloseAudio");
    load(mix.AllocateChannels, "Mix_AllocateChannels");
    load(mix.LoadWAV_RW, "Mix_LoadWAV_RW");
    load(mix.LoadMUS_RW, "Mix_LoadMUS_RW");
    load(mix.FreeChunk, "Mix_FreeChunk");
    load(mix.FreeMusic, "Mix_FreeMusic");
    load(mix.PlayChannelTimed, "Mix_PlayChannelTimed");
    load(mix.PlayMusic, "Mix_PlayMusic");
    load(mix.HaltChannel, "Mix_HaltChannel");
    load(mix.HaltMusic, "Mix_HaltMusic");
    load(mix.Volume, "Mix_Volume");
    load(mix.VolumeMusic, "Mix_VolumeMusic");
    load(mix.Playing, "Mix_Playing");
    load(mix.PlayingMusic, "Mix_PlayingMusic");
    return ok;
}

enum class State { NotTried, Loaded, Failed };
State state = State::NotTried;
MixerLibrary mixer{};

} // namespace

const MixerLibrary* MixerLibrary::Get() {
    if (state == State::NotTried) {
        // The file name the build linked against (its soname), so the loaded library is the one the
        // header describes.
        void* library = SDL_LoadObject(PICTAVO_MIXER_LIBRARY);
        if (!library) Log::Error(std::string("Sound is off: ") + SDL_GetError());
        state = library && LoadAll(library, mixer) ? State::Loaded : State::Failed;
        // A library that failed is left loaded: unloading it is not worth the risk of a dangling
        // handler it installed.
    }
    return state == State::Loaded ? &mixer : nullptr;
}

bool MixerLibrary::Loaded() { return state == State::Loaded; }

} // namespace pictavo
