#pragma once
// Class-wide operations used from many screens. Grouped by area; each area's operations are added
// with the screens that use them.
#include "engine/Event.h"
#include "engine/Random.h"
#include "game/common/HapticKind.h"

#include "game/data/Records.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pictavo {

class Button;
class Letter;
class LetterField;

class StaticBehaviors {
public:
    StaticBehaviors() = delete;

    // ---- coin label ------------------------------------------------------------------------------
    // Shows DataManager's balance in the text of the object tagged "coinText" (on the object itself
    // or its first text child), in the CoinsText form.
    static void SetCoinsText();
    // CoinLabel::Text: below 1000 the plain number, from 1000 on the whole thousands and "K".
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
    // No phone of ours reports a taptic engine; nothing calls it, kept beside VibrateTaptic.
    static bool isTapticDevice() { return false; }

    // ---- text ------------------------------------------------------------------------------------
    // Title case by code point in the current culture: the first character and every character after
    // a plain space (U+0020) upper case, every other letter lower case ("NEW YORK" → "New York",
    // "ice-cream" → "Ice-cream").
    static std::string FirstCharToUpper(const std::string& value);
    // The answer as the played language writes it, for the share card and the reminder: English
    // capitalises every word ("Big Ben"); every other language writes it in sentence form, as its
    // own text does, from the puzzle's display form where lower case is wrong ("Katze und Maus"),
    // else with only its first letter raised ("Gato y ratón").
    static std::string WrittenAnswer(const std::string& answer, const std::optional<std::string>& display);
    // The text with its first letter upper case in the current culture, as a sentence or title
    // starts ("gato y ratón" → "Gato y ratón", Turkish "ıspanak" → "Ispanak").
    static std::string SentenceStart(const std::string& value);

    // ---- letter input and answer check (the gameplay board) ---------------------------------------
    // These, the hints and the buttons below work on the gameplay board's tiles and slots and the
    // level state, so they are defined with them, in gameplay/StaticBehaviorsBoard.cpp: nothing in
    // common/ depends on the board.
    // Tiles and slots show letters upper-cased in the played language, and the answer is compared in
    // the same case, so every language's letters (Turkish İ and I among them) match. A letter is one
    // grapheme cluster; a precomposed letter and its decomposed form ("É", "E" + U+0301) are the same.
    using ResultCallback = std::function<void(bool)>;
    // A tile tap: its letter goes into the first empty slot; then the answer is checked.
    static void LetterClick(Letter* letter, const std::vector<LetterField*>& fields, const ResultCallback& callback);
    // Reports right or wrong once every slot holds a letter; nothing while one is empty.
    static void CheckAnswer(const std::vector<LetterField*>& fields, const ResultCallback& callback);
    // A slot tap: a tapped letter goes back to its tile; a locked slot shakes and plays "wrong".
    static void Clear(LetterField* field);
    // Every tapped letter goes back; "delete" plays once more at the end.
    static void ClearAll(const std::vector<LetterField*>& fields);
    // Clears the slot filled last and marks the one before it. No control of the board calls it
    // (Backspace has UIManager::EraseLastLetter); kept as the board's clear-last operation.
    static void ClearField(const std::vector<LetterField*>& fields);

    // ---- hints -------------------------------------------------------------------------------------
    // Reveals one random empty slot (on a full board one of the tapped slots, a wrong one first) and
    // records it in LevelManager::revealedLetterIndex.
    static void RevealLetter(const std::vector<LetterField*>& fields, const std::vector<Letter*>& letters,
                             std::vector<std::string>& rightLetters, const ResultCallback& checkResult);
    // Shows the answer letter in slot `slot` and locks it, using the first free tile with that letter
    // or else taking that tile back from the slot a player put it in. False (logged) when the slot is
    // outside the answer or locked already, or no tile carries the letter.
    static bool RestoreLetter(const std::vector<LetterField*>& fields, const std::vector<Letter*>& letters,
                              std::vector<std::string>& rightLetters, size_t slot, bool withSound);
    // Takes most wrong tiles off the board (keeps at most 3, 2 or 1 by how much is left to find).
    static void RemoveWrongLetters(const std::vector<LetterField*>& fields, const std::vector<Letter*>& letters,
                                   const std::vector<std::string>& rightLetters);
    // True when the balance covers hint `hint`'s price; else "wrong" (when asked for), the coin label
    // redrawn, false. The hint popup makes its own check; kept for screens that sell a hint.
    static bool EnoughCoinsForHint(int hint);
    static bool EnoughCoinsForHint(int hint, bool isSoundNeeded);

    // ---- buttons -----------------------------------------------------------------------------------
    // Plays "FadeOut" where the button has clips, makes it inactive and takes 0.5 off its image's alpha;
    // EnableButton does the reverse.
    static void DisableButton(Button* button);
    static void EnableButton(Button* button);

    // ---- level completion --------------------------------------------------------------------------
    // Leaves a solved level: the next puzzle, or the start menu when the category is finished; every
    // third continue of a run asks for an interstitial ad.
    static void OnLevelComplete(const LevelInfoRef& data);
    // True when `data` (the record handed over by the continue button, already the next level's)
    // lies past the last puzzle of its category.
    static bool IsCategoryFinished(const LevelInfoRef& data);
    // Leaves a solved level for `sceneName`, counting the continue for the interstitial pacing.
    static void LeaveLevel(const std::string& sceneName);
    // Raised by OnLevelComplete on every third continue of a run: the ads front shows an interstitial.
    static inline Event<> OnInterstitialDue;
    // Its one piece of class-wide state: the event without listeners.
    static void ResetClassState() { OnInterstitialDue.Clear(); }

    // ---- scenes ----------------------------------------------------------------------------------
    // Replaces the current scene at the end of the frame: by name, or by its place in the build
    // order (BuildScenes()). An unknown name or index is logged.
    static void LoadScene(const std::string& sceneName);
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
