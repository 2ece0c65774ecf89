#pragma once
// The services a phone gives the game, as interfaces. Each backend provides implementations: the
// desktop ones really work locally, the headless ones record what was asked, and a phone build
// swaps in the native ones.
#include "engine/Math.h"
#include "engine/PhoneServices.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pictavo {

class Renderer;

enum class RuntimePlatform { Desktop, Android, IPhone };

// Screen and application facts.
class AppPlatform {
public:
    virtual ~AppPlatform() = default;
    virtual Vector2 ScreenSize() const = 0;  // pixels
    virtual Rect SafeArea() const = 0;       // pixels, origin bottom-left
    virtual RuntimePlatform Platform() const { return RuntimePlatform::Desktop; }
    virtual std::string ApplicationId() const { return "com.pictavo.game"; }
    // A web or mail address in the system's browser or mail app; any other scheme is refused.
    virtual void OpenURL(const std::string& url) = 0;
    // A page the game ships in its assets folder, by name ("privacy.html", see Links.h).
    virtual void OpenOwnPage(const std::string& name) = 0;
    virtual void SetClipboard(const std::string& text) = 0;
    // Asks for the clipboard's text, which arrives as a paste (Engine::Paste), now or later (the
    // browser asks the player); where it cannot be read, a text field of the system's may take it.
    virtual void RequestPaste() {}
    // A text field of the system's for a text to enter (the phone's keyboard in the browser), which
    // arrives as a paste; false where the game's own field takes typed keys.
    virtual bool RequestTextEntry() { return false; }
    // Where the system has a file picker: asks for a text file, whose text arrives as a paste.
    virtual bool RequestTextFile() { return false; }
    // Where the system offers a file (a share sheet, a download): a text file named `name`; false
    // where the game writes it into the data folder itself.
    virtual bool OfferTextFile(const std::string& name, const std::string& text) {
        (void)name, (void)text;
        return false;
    }
    virtual void Quit() = 0;
    // Captures the current frame as a PNG file; false when it could not be written.
    virtual bool CaptureScreenshot(const std::string& path) = 0;
};

class AudioClip {
public:
    virtual ~AudioClip() = default;
    std::string name;
};

// Playback by source: a looping source is the music, others play overlapping one-shots.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual std::shared_ptr<AudioClip> LoadClip(const std::string& fullPath, const std::string& name) = 0;
    virtual void Play(int source, const AudioClip& clip, bool loop) = 0;
    virtual void PlayOneShot(int source, const AudioClip& clip) = 0;
    virtual void Stop(int source) = 0;
    virtual void SetMute(int source, bool mute) = 0;
};

// The phone's vibration service (predefined effects) and haptic engine (impact strength).
class VibrationService {
public:
    virtual ~VibrationService() = default;
    virtual bool SupportsPredefinedEffects() const = 0;
    virtual void PlayPredefined(int effect) = 0;
    virtual void HapticImpact(int strength) = 0; // 0 light, 1 medium, 2 heavy
};

struct Services {
    AppPlatform* platform = nullptr;
    AudioDevice* audio = nullptr;
    VibrationService* vibration = nullptr;
    Renderer* renderer = nullptr; // loads textures; may be a headless one
    PhoneServices phone;
};

} // namespace pictavo
