#include "platform/web/WebAudio.h"

#include "engine/Log.h"
#include "platform/web/Browser.h"

namespace pictavo {
namespace {
class WebClip : public AudioClip {
public:
    explicit WebClip(int id) : id(id) {}
    const int id;
};

int IdOf(const AudioClip& clip) {
    const auto* mine = dynamic_cast<const WebClip*>(&clip);
    return mine ? mine->id : 0;
}
} // namespace

std::shared_ptr<AudioClip> WebAudio::LoadClip(const std::string& fullPath, const std::string& name) {
    const int id = pv_audio_load(fullPath.c_str());
    if (id == 0) {
        Log::Warning("No sound at " + fullPath);
        return nullptr;
    }
    auto clip = std::make_shared<WebClip>(id);
    clip->name = name;
    return clip;
}

void WebAudio::Play(int source, const AudioClip& clip, bool loop) {
    if (const int id = IdOf(clip)) pv_audio_play(source, id, loop ? 1 : 0);
}

void WebAudio::PlayOneShot(int source, const AudioClip& clip) {
    if (const int id = IdOf(clip)) pv_audio_play(source, id, 0);
}

void WebAudio::Stop(int source) { pv_audio_stop(source); }

void WebAudio::SetMute(int source, bool mute) { pv_audio_mute(source, mute ? 1 : 0); }

} // namespace pictavo
