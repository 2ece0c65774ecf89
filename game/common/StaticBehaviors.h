#pragma once
// Class-wide operations used from many screens. Grouped by area; each area's operations are added
// with the screens that use them.
#include "engine/Random.h"
#include "game/common/HapticKind.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace pictavo {

class StaticBehaviors {
public:
    StaticBehaviors() = delete;

    // ---- coin label ------------------------------------------------------------------------------
    // Shows DataManager's balance in the text of the object tagged "coinText" (on the object itself
    // or its first text child), in the CoinsText form.
    static void SetCoinsText();
    // Below 1000 the plain number; from 1000 on the whole thousands followed by "K" (1999 → "1K").
    // Negative balances are shown as plain numbers.
    static std::string CoinsText(int32_t coins);

    // ---- lists -----------------------------------------------------------------------------------
    // In-place Fisher–Yates shuffle from the end, drawing from the engine's generator.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        size_t m = list.size();
        while (m > 1) {
            const size_t k = size_t(Random::Range(0, int(m)));
            --m;
            std::swap(list[m], list[k]);
        }
    }

    // ---- vibration -------------------------------------------------------------------------------
    // Plays the phone's predefined vibration effect `vibrateType` while vibration is switched on
    // (DataManager::IsVibrate() == 1). The kind is carried along but not used.
    static void VibrateTaptic(HapticKind tapticNotifcation, int vibrateType);
    static bool isTapticDevice() { return false; }

    // ---- text ------------------------------------------------------------------------------------
    // Title case by code point in the current culture: the first character and every character after
    // a plain space (U+0020) upper case, every other letter lower case ("NEW YORK" → "New York",
    // "ice-cream" → "Ice-cream").
    static std::string FirstCharToUpper(const std::string& value);

    // ---- scenes ----------------------------------------------------------------------------------
    // Replaces the current scene at the end of the frame: by name (the parameter is a scene name),
    // or by its place in the build order (BuildScenes()). An unknown name or index is logged.
    static void LoadScene(const std::string& index);
    static void LoadScene(int index);
    // The scenes in build order; the game opens on the first.
    static const std::vector<std::string>& BuildScenes();

    // ---- authoring (not called while the game runs) -----------------------------------------------
    // Sets the Languages of the scene's DataManager to the names of the streaming-assets files,
    // ".meta" files left out. False, logged, and nothing changed without a DataManager or folder.
    static bool CheckAndWriteFilenames();
    // Each path reduced to its bare name: after the last backslash, before the first ".".
    static std::vector<std::string> CutNames(const std::vector<std::string>& array);
};

} // namespace pictavo
