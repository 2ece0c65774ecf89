#include "engine/local/LocalRatingService.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/local/LocalTexts.h"
#include "engine/local/LocalPalette.h"
#include "engine/ui/PopIn.h"
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <charconv>
#include <memory>

namespace pictavo {
namespace {
constexpr const char* kDialogName = "RatingDialog";

struct Choice {
    const char* name;
    const char* key;
    const char* english;
    RatingAction action;
    bool primary;
};
constexpr Choice kChoices[] = {
    {"RateButton", "rate", "Rate", RatingAction::Rate, true},
    {"LaterButton", "later", "Later", RatingAction::Postpone, false},
    {"NeverButton", "never", "Never", RatingAction::Refuse, false},
    {"FeedbackButton", "feedback_button", "Feedback", RatingAction::Feedback, false},
};

int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(Clock::Now().time_since_epoch()).count();
}
} // namespace

bool LocalRatingService::CanRequestRating() const {
    return PlayerPrefs::GetInt(kDisabledKey, 0) == 0 && PlayerPrefs::GetInt(kSolvedKey, 0) >= kMinSolved &&
           !PromptedRecently();
}

// A day apart either way: a clock turned back (or a stamp from a later clock offset) does not keep
// the prompt away for longer than a day.
bool LocalRatingService::PromptedRecently() {
    const std::string stored = PlayerPrefs::GetString(kLastPromptKey, "");
    if (stored.empty()) return false;
    int64_t last = 0;
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), last);
    if (error != std::errc() || end != stored.data() + stored.size()) {
        Log::Warning("Rating: the time of the last prompt \"" + stored + "\" is not a number; it is forgotten");
        PlayerPrefs::DeleteKey(kLastPromptKey);
        return false;
    }
    const int64_t gap = std::chrono::duration_cast<std::chrono::seconds>(kMinGap).count();
    const int64_t elapsed = NowSeconds() - last;
    return elapsed < gap && elapsed > -gap;
}

void LocalRatingService::NotePuzzleSolved() {
    const int solved = PlayerPrefs::GetInt(kSolvedKey, 0);
    if (solved >= kMinSolved) return; // only the threshold matters; the count stops there
    PlayerPrefs::SetInt(kSolvedKey, std::max(solved, 0) + 1);
}

void LocalRatingService::DisableRating() {
    PlayerPrefs::SetInt(kDisabledKey, 1);
    PlayerPrefs::Save();
}

bool LocalRatingService::IsPromptOpen() {
    for (const auto& child : Engine::Get().PersistentRoot()->children())
        if (child->name == kDialogName && !child->IsDestroyed()) return true;
    return false;
}

void LocalRatingService::ShowRatingPrompt(std::function<void(RatingAction)> callback) {
    if (IsPromptOpen()) {
        Log::Info("Rating: a prompt is already open");
        return;
    }
    Log::Info("Rating: prompt shown");
    PlayerPrefs::SetString(kLastPromptKey, std::to_string(NowSeconds()));
    auto* overlay = ui::Overlay(kDialogName);
    Image* backdrop = ui::Backdrop(overlay, "Backdrop", Color(0, 0, 0, 0.45f));
    auto* card = ui::Card(overlay, "Card", {500, 560}, local::colors::Paper);
    for (int i = 0; i < 5; ++i) {
        auto* star = GameObject::Create("Star", card->gameObject());
        star->transform().Place({0.5f, 1}, {(i - 2) * 64.f, -64}, {52, 52});
        auto* image = star->AddComponent<Image>();
        image->sprite = Resources::LoadAssetTexture("ui/star.png");
        image->color = local::colors::Gold;
        image->raycastTarget = false;
    }
    auto* text = ui::Label(card->gameObject(), "Text", LocalTexts::Get("rate_text", "Enjoying Pictavo? Rate us in the store!"),
                              26, local::colors::Ink, FontStyle::Bold);
    text->transform().Place({0.5f, 1}, {0, -150}, {440, 100});
    auto shared = std::make_shared<std::function<void(RatingAction)>>(std::move(callback));
    float y = 300;
    FocusScope* keys = ui::KeyScope(overlay, nullptr, nullptr);
    for (const auto& choice : kChoices) {
        auto* button = ui::PillButton(card->gameObject(), choice.name, LocalTexts::Get(choice.key, choice.english),
                                         choice.primary ? local::colors::Action : Color::White(),
                                         choice.primary ? Color::White() : local::colors::Action);
        button->transform().Place({0.5f, 0}, {0, y}, {420, 64});
        y -= 80;
        // Escape is "later"; Enter presses only what the ring is on: an Enter meant for the screen
        // below (the continue that brought the prompt) must not rate the game.
        if (choice.action == RatingAction::Postpone) keys->cancel.Reset(button);
        const RatingAction action = choice.action;
        button->onClick.Add([overlay, shared, action] {
            GameObject::Destroy(overlay);
            if (auto fn = std::move(*shared)) fn(action);
        });
    }
    PopIn::Attach(overlay, card->gameObject(), backdrop);
}

} // namespace pictavo
