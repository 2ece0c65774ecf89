// The board operations of StaticBehaviors: letter input, the answer check, clearing slots and the
// reveal and remove-letters hints. They work on the slots and tiles the gameplay screen built and on
// the level state's answer.
#include "game/common/StaticBehaviors.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/TextUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/gameplay/BoardEffects.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/Letter.h"
#include "game/gameplay/LetterField.h"
#include "game/gameplay/UnfixedLetters.h"

#include <algorithm>

namespace pictavo {
namespace {

// The answer letter of slot `index`, upper-cased in the played language, as the tiles show it.
std::string AnswerLetter(size_t index) {
    // Slot numbers count letters without spaces, so the lookup uses rightAnswerNoSpaces, which
    // keeps its length while letters are fixed. In "new york" slot 3 gives "Y".
    const std::vector<std::string> answer = text::Graphemes(LevelManager::rightAnswerNoSpaces);
    return index < answer.size() ? text::ToUpper(answer[index]) : std::string{};
}

// A null tile or one without a button is ignored; Clear relies on this when a slot has no tile to
// give back.
void SetInteractable(Letter* tile, bool value) {
    if (Button* b = tile ? tile->button() : nullptr) b->interactable = value;
}

// A tile showing `letter` that the reveal may use: the first free one in board order, or else the
// tile a player put into another (unlocked) slot, which is sent back first.
Letter* TileForReveal(const std::vector<LetterField*>& fields, const std::vector<Letter*>& letters,
                      const std::string& letter, size_t slot) {
    for (Letter* tile : letters)
        if (tile->IsFree() && text::Equivalent(tile->letter(), letter)) return tile;
    // No free tile matches, so a copy sitting in another slot is taken. Locked slots are passed
    // over because their letters are already fixed.
    for (size_t i = 0; i < fields.size(); ++i) {
        LetterField* f = fields[i];
        Letter* tile = f->letterReference.get();
        if (i == slot || f->isLocked || !tile || !text::Equivalent(tile->letter(), letter)) continue;
        // The tile pointer was read before this call because Clear resets the slot's
        // letterReference.
        StaticBehaviors::Clear(f);
        return tile;
    }
    return nullptr;
}

// The slot a reveal fills: a random empty one; on a full board one of the tapped slots (a wrong one
// when there is any), whose tile goes back first, so a paid reveal always shows a letter.
int SlotForReveal(const std::vector<LetterField*>& fields) {
    std::vector<int> empty, tapped, wrong;
    for (size_t i = 0; i < fields.size(); ++i) {
        const LetterField* f = fields[i];
        // Locked slots enter none of the lists; wrong is a subset of tapped, compared with the
        // answer slot by slot.
        if (f->isEmpty) empty.push_back(int(i));
        else if (!f->isLocked) {
            tapped.push_back(int(i));
            if (!text::Equivalent(f->letter(), AnswerLetter(i))) wrong.push_back(int(i));
        }
    }
    if (!empty.empty()) return empty[size_t(Random::Range(0, int(empty.size())))];
    const std::vector<int>& pick = wrong.empty() ? tapped : wrong;
    // Nothing is empty or tapped, so there is no slot to fill; RevealLetter stops on -1.
    if (pick.empty()) return -1;
    const int s = pick[size_t(Random::Range(0, int(pick.size())))];
    StaticBehaviors::Clear(fields[size_t(s)]);
    return s;
}
} // namespace

// ---- letter input and answer check -------------------------------------------------------------

void StaticBehaviors::LetterClick(Letter* letter, const std::vector<LetterField*>& fields, const ResultCallback& callback) {
    // Letters go into the leftmost empty slot, which may lie before letters already placed. With
    // no empty slot the tap places nothing, but the answer is still checked below.
    auto empty = std::find_if(fields.begin(), fields.end(), [](const LetterField* f) { return f->isEmpty; });
    if (empty != fields.end() && letter) {
        LetterField* field = *empty;
        letter->PlayClip("FadeOut");
        SetInteractable(letter, false);
        field->text->text = letter->letter();
        field->PlayClip("FieldFadeIn");
        field->letterReference.Reset(letter);
        field->isEmpty = false;
        // At most one slot carries the mark: it is wiped everywhere before the new slot gets it,
        // and ClearField and the keyboard's erase use it to find the latest letter.
        for (LetterField* f : fields) f->isLast = false;
        field->isLast = true;
        board::PlaySound("blup");
    }
    Log::Info("rightanserlist  " + text::Concat(LevelManager::rightAnswerList));
    CheckAnswer(fields, callback);
}

// Counts letters by slot, one slot to a letter (a case mapping may spell a letter with more code points).
void StaticBehaviors::CheckAnswer(const std::vector<LetterField*>& fields, const ResultCallback& callback) {
    std::string typed;
    size_t filled = 0;
    for (const LetterField* f : fields) {
        typed += f->text->text;
        filled += f->text->text.empty() ? 0 : 1;
    }
    // Until there are as many filled slots as answer letters, the callback is not called at all,
    // so an unfinished answer is never reported as wrong.
    if (filled < text::Graphemes(LevelManager::rightAnswerNoSpaces).size()) return;
    if (callback) callback(text::Equivalent(typed, text::ToUpper(LevelManager::rightAnswerNoSpaces)));
}

void StaticBehaviors::Clear(LetterField* field) {
    if (!field) return;
    // A locked slot refuses with a shake and a sound and keeps its letter, so callers that want no
    // such feedback test isLocked first.
    if (field->isLocked) {
        board::ShakeX(field->body(), 0.1f, 0.1f);
        board::PlaySound("wrong");
        return;
    }
    if (field->isEmpty) return;
    // The tile is held locally because it must be made tappable again before the reference to it
    // is dropped at the end.
    Letter* tile = field->letterReference.get();
    if (tile) tile->PlayClip("FadeIn");
    field->PlayClip("FieldFadeOut");
    board::PlaySound("delete");
    field->text->text.clear();
    field->isEmpty = true;
    SetInteractable(tile, true);
    field->isLast = false;
    field->letterReference.Reset();
}

void StaticBehaviors::ClearAll(const std::vector<LetterField*>& fields) {
    // Locked slots are skipped here so that Clear does not shake them and play the "wrong" sound
    // for each.
    for (LetterField* f : fields)
        if (f->HasTile() && !f->isLocked) Clear(f);
    board::PlaySound("delete");
}

void StaticBehaviors::ClearField(const std::vector<LetterField*>& fields) {
    for (size_t i = 0; i < fields.size(); ++i) {
        LetterField* f = fields[i];
        if (!f->isLast || !f->HasTile()) continue;
        board::PlaySound("delete");
        Clear(f);
        // The mark moves to a slot the loop has already passed, so one call takes back one letter
        // and the next call can continue from there.
        if (i >= 1) fields[i - 1]->isLast = true;
    }
}

// ---- hints ---------------------------------------------------------------------------------------

void StaticBehaviors::RevealLetter(const std::vector<LetterField*>& fields, const std::vector<Letter*>& letters,
                                   std::vector<std::string>& rightLetters, const ResultCallback& checkResult) {
    const int s = SlotForReveal(fields);
    if (s < 0) return;
    Log::Info("before reveal rightanslist " + text::Concat(rightLetters));
    // A failed restore leaves without checking the answer or recording the slot.
    if (!RestoreLetter(fields, letters, rightLetters, size_t(s), true)) return;
    CheckAnswer(fields, checkResult);
    // UseHint passes this list to the hint event right after the reveal, and SetLevelState stores
    // it whole in the record, so the slot has to be in it by then.
    LevelManager::revealedLetterIndex.push_back(s);
}

bool StaticBehaviors::RestoreLetter(const std::vector<LetterField*>& fields, const std::vector<Letter*>& letters,
                                    std::vector<std::string>& rightLetters, size_t slot, bool withSound) {
    // This also serves saved reveals: a false result makes RevealSavedLetters go on to the next
    // entry.
    if (slot >= fields.size() || fields[slot]->isLocked) return false;
    LetterField* field = fields[slot];
    if (!field->isEmpty) Clear(field); // a tapped letter gives way to the revealed one
    const std::string wanted = AnswerLetter(slot);
    Letter* tile = TileForReveal(fields, letters, wanted, slot);
    if (!tile) {
        Log::Error("No tile carries the letter " + wanted + " of slot " + std::to_string(slot) + "; it is not revealed");
        return false;
    }
    // rightLetters holds just the letters not yet fixed, so the slot number alone does not find
    // the letter. With slots 0 and 1 locked, the letter of slot 3 is the second one left, spaces
    // aside.
    const int lockedBefore = UnfixedLetters::LockedBefore(fields, slot);
    if (withSound) board::PlaySound("blup");
    field->Lock(text::ToUpper(tile->letter()));
    UnfixedLetters::FixSlot(rightLetters, slot, lockedBefore);
    tile->PlayClip("FadeOut");
    field->PlayClip("FieldFadeIn");
    // The used tile must stop taking taps, or the same letter could be placed a second time.
    SetInteractable(tile, false);
    return true;
}

void StaticBehaviors::RemoveWrongLetters(const std::vector<LetterField*>& fields, const std::vector<Letter*>& letters,
                                         const std::vector<std::string>& rightLetters) {
    // Tapped letters go back first, so their tiles are judged with the rest and only locked slots
    // still hold letters.
    ClearAll(fields);
    const std::vector<std::string> answer = text::Graphemes(LevelManager::rightAnswerNoSpaces);
    std::vector<std::string> needed;
    std::string neededText;
    for (size_t i = 0; i < fields.size() && i < answer.size(); ++i) {
        const std::string& letter = answer[i];
        // There is one entry per slot still to fill, repeats included: for "apple" with the first
        // "p" locked, needed becomes a, p, l, e.
        if (fields[i]->isEmpty || !text::Equivalent(text::ToLower(fields[i]->letter()), letter)) {
            needed.push_back(letter);
            neededText += letter;
        }
    }
    Log::Info("newlist " + neededText);
    const size_t n = rightLetters.size();
    // The longer the unfixed answer, the fewer wrong tiles may stay. Spaces count: an untouched
    // "new york" has 8 entries, so at most 1 stays, while 4 to 7 entries allow 2.
    const int keepLimit = n <= 3 ? 3 : (n <= 7 ? 2 : 1);
    int kept = 0;
    for (Letter* tile : letters) {
        if (!tile->IsFree()) continue;
        const std::string lower = text::ToLower(tile->letter());
        auto match = std::find_if(needed.begin(), needed.end(), [&](const std::string& n) { return text::Equivalent(n, lower); });
        if (match != needed.end()) {
            // Each entry spares one tile. With a single "p" needed, a second "p" tile is treated
            // as a wrong letter.
            needed.erase(match);
            continue;
        }
        // A surplus tile stays with a chance of one in three until the limit is reached; the limit
        // is a ceiling, so none may stay.
        if (kept < keepLimit && Random::Range(0, 3) == 0) {
            ++kept;
            continue;
        }
        DisableButton(tile->button());
    }
}

bool StaticBehaviors::EnoughCoinsForHint(int hint) { return EnoughCoinsForHint(hint, true); }

bool StaticBehaviors::EnoughCoinsForHint(int hint, bool isSoundNeeded) {
    const DataManager* data = DataManager::Instance();
    // A balance equal to the price is enough, and no coins are taken here. Without a data service
    // the answer is no.
    if (data && data->coins >= data->HintPrice(hint)) return true;
    if (isSoundNeeded) board::PlaySound("wrong");
    SetCoinsText();
    return false;
}

// ---- buttons -------------------------------------------------------------------------------------

void StaticBehaviors::DisableButton(Button* button) {
    if (!button) return;
    board::PlayClip(button->gameObject(), "FadeOut");
    button->interactable = false;
    // The fade is relative: an alpha of 1 drops to 0.5, and EnableButton adds the same 0.5 back,
    // so the two calls must alternate for the image to return to its look.
    if (Image* image = button->TargetImage()) image->color = image->color - Color(0, 0, 0, 0.5f);
}

void StaticBehaviors::EnableButton(Button* button) {
    if (!button) return;
    board::PlayClip(button->gameObject(), "FadeIn");
    button->interactable = true;
    if (Image* image = button->TargetImage()) image->color = image->color + Color(0, 0, 0, 0.5f);
}

} // namespace pictavo
