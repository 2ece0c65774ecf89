#include "game/gameplay/HandPointer.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/TextUtil.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "game/data/SaveManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/Letter.h"
#include "game/gameplay/LetterField.h"
#include "game/gameplay/UIManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pictavo {

bool HandPointer::IsDue(const SaveManager* save, const LevelInfo& record) {
    if (record.currentLevel != 1 || PlayerPrefs::GetInt(DoneKey, 0) != 0 || !save) return false;
    const auto& records = save->saveData.levelsInfo;
    return std::none_of(records.begin(), records.end(), [](const LevelInfoRef& r) { return r && r->currentLevel > 1; });
}

Letter* HandPointer::Target(const std::vector<LetterField*>& fields, const std::vector<Letter*>& tiles) {
    const std::vector<std::string> answer = text::Graphemes(LevelManager::rightAnswerNoSpaces);
    for (size_t i = 0; i < fields.size() && i < answer.size(); ++i) {
        if (!fields[i]->isEmpty) continue;
        const std::string wanted = text::ToUpper(answer[i]);
        for (Letter* tile : tiles)
            if (tile->IsFree() && text::Equivalent(tile->letter(), wanted)) return tile;
        return nullptr; // the letter's tile sits in a wrong slot: no first tap to show
    }
    return nullptr;
}

// The hand sits on a white disc: gold on the gold tiles, it would be lost without one.
HandPointer* HandPointer::Create(GameObject* board) {
    GameObject* object = GameObject::Create("HandPointer", board);
    object->AddComponent<LayoutElement>()->ignoreLayout = true;
    object->transform().sizeDelta = kSize;
    auto* disc = object->AddComponent<Image>();
    disc->sprite = Resources::LoadAssetTexture("ui/circle.png");
    disc->color = Color::White().WithAlpha(0.9f);
    disc->raycastTarget = false;
    GameObject* handObject = GameObject::Create("Hand", object);
    handObject->transform().Stretch(6, 6, 6, 6);
    auto* picture = handObject->AddComponent<Image>();
    picture->sprite = Resources::LoadAssetTexture("ui/hand.png");
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    auto* hand = object->AddComponent<HandPointer>();
    hand->disc_ = disc;
    hand->picture_ = picture;
    hand->Show(false);
    return hand;
}

void HandPointer::Show(bool shown) {
    disc_->SetEnabled(shown);
    picture_->SetEnabled(shown);
}

void HandPointer::Dismiss() {
    PlayerPrefs::SetInt(DoneKey, 1);
    PlayerPrefs::Save();
    Log::Info("The first tap is made: the hand pointer goes");
    GameObject::Destroy(gameObject());
}

bool HandPointer::Shown() const { return picture_ && picture_->enabled() && gameObject()->activeInHierarchy(); }

// Follows its tile every frame: a hint may fill the first slot, the board may be laid out anew.
void HandPointer::Update() {
    const UIManager* screen = UIManager::Instance();
    Letter* tile = screen ? Target(screen->letterFieldsList, screen->letterList) : nullptr;
    target_.Reset(tile);
    const bool shown = tile && !screen->IsBusy() && !screen->PopupOpen();
    Show(shown);
    if (!shown) return;
    phase_ += Time::deltaTime() * kBobsPerSecond;
    const float bob = kBob * std::sin(phase_ * 2 * std::numbers::pi_v<float>);
    transform().SetPosition(tile->transform().position());
    transform().anchoredPosition = transform().anchoredPosition + kOffset + Vector2{0, bob};
}

} // namespace pictavo
