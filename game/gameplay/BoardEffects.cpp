#include "game/gameplay/BoardEffects.h"

#include "engine/GameObject.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Tween.h"
#include "game/common/StaticBehaviors.h"
#include "game/menus/MusicManager.h"

namespace pictavo::board {

void PlayClip(GameObject* object, const std::string& clip) {
    if (!object) return;
    Animation* clips = object->GetComponent<Animation>();
    if (!clips) clips = object->GetComponentInChildren<Animation>(true);
    if (clips && clips->enabled()) clips->Play(clip);
}

// A new shake first puts the object back where the running one started, so shakes never drift.
void ShakeX(GameObject* object, float amount, float duration) {
    if (!object) return;
    Tween::KillAll(object, true);
    Tween::ShakePosition(object, {amount, 0}, duration);
}

void PlaySound(const std::string& name) {
    if (MusicManager* sounds = MusicManager::instance()) sounds->PlaySound(name);
}

void Vibrate(HapticKind kind, int effect) { StaticBehaviors::VibrateTaptic(kind, effect); }

} // namespace pictavo::board
