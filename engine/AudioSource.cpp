/*
 * Forwards playback requests to the engine's audio device under an id unique to each constructed
 * source. Without a device the calls do nothing, though the mute state is still remembered.
 */
#include "engine/AudioSource.h"

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace pictavo {
namespace {
// Incremented before use, so the first source gets id 1.
int gNextSource = 0;
AudioDevice* Device() { return Engine::Get().services().audio; }
} // namespace

AudioSource::AudioSource() : id_(++gNextSource) {}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    if (auto* d = Device()) d->SetMute(id_, mute);
}

void AudioSource::Play() {
    if (auto* d = Device(); d && clip) d->Play(id_, *clip, loop);
}

void AudioSource::Stop() {
    if (auto* d = Device()) d->Stop(id_);
}

void AudioSource::PlayOneShot(const AudioClip& c) {
    if (auto* d = Device()) d->PlayOneShot(id_, c);
}

// Mute goes to the device before playback, so a muted source does not start audibly.
void AudioSource::Awake() {
    if (auto* d = Device()) d->SetMute(id_, mute_);
    if (playOnAwake) Play();
}

void AudioSource::OnDestroy() { Stop(); }

std::shared_ptr<AudioClip> AudioSource::LoadClip(const std::string& relativePath, const std::string& name) {
    auto* d = Device();
    // A refused path returns null without the warning that a missing file gets.
    if (!d || !Files::IsSafeRelativeName(relativePath)) return nullptr;
    auto clip = d->LoadClip(Files::Combine(Resources::AssetsPath(), relativePath), name);
    if (!clip) Log::Warning("Sound file missing: " + relativePath);
    return clip;
}

} // namespace pictavo
