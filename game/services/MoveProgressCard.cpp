#include "game/services/MoveProgressCard.h"

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/local/Toast.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/common/GameConfig.h"
#include "game/data/DataManager.h"
#include "game/menus/MusicManager.h"
#include "game/services/ProgressTransfer.h"

#include <algorithm>

namespace pictavo {
namespace {
constexpr Color kProblem = Color::FromBytes(0xD1, 0x3F, 0x4D);
constexpr Color kOutcome = Color::FromBytes(0x6B, 0x66, 0x80);
constexpr size_t kShownMost = 120; // characters of the entered text the field shows

AppPlatform* Platform() { return Engine::Get().services().platform; }

void OnClick(Button* button, std::function<void()> handler) {
    if (button) button->onClick.Add(std::move(handler));
}

std::string Format(std::string text, const std::vector<std::string>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        if (const size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), values[i]);
    }
    return text;
}

bool IsCodeCharacter(unsigned char c) { return std::isalnum(c) || c == '-' || c == ' '; }
} // namespace

void MoveProgressCard::Start() {
    OnClick(copyButton, [this] { Copy(); });
    OnClick(enterButton, [this] { Enter(); });
    OnClick(saveFileButton, [this] { SaveFile(); });
    OnClick(field, [] {
        if (AppPlatform* platform = Platform()) platform->RequestTextEntry();
    });
    OnClick(pasteButton, [this] { Paste(); });
    OnClick(openFileButton, [this] { OpenFile(); });
    OnClick(checkButton, [this] { Check(); });
    OnClick(replaceButton, [this] { Replace(); });
    OnClick(cancelButton, [this] { Show(Page::Entry); });
}

void MoveProgressCard::OnEnable() {
    entered_.clear();
    checked_.reset();
    Say("", false);
    Show(Page::Start);
}

// The entry page takes typed characters, Backspace, Enter and whatever arrives as a paste.
void MoveProgressCard::Update() {
    if (page_ != Page::Entry) return;
    const Engine& engine = Engine::Get();
    bool changed = false;
    if (const auto& pasted = engine.PastedText()) {
        entered_ = *pasted;
        changed = true;
    }
    for (unsigned char c : engine.TypedText())
        if (IsCodeCharacter(c) && entered_.size() < ProgressCode::kLongestText) {
            entered_ += char(c);
            changed = true;
        }
    if (engine.GetKeyDown("backspace") && !entered_.empty()) {
        entered_.pop_back();
        changed = true;
    }
    if (changed) ShowEntered();
    if (engine.PastedText() && !entered_.empty()) Check(); // a paste or a file is checked at once
    else if (engine.GetKeyDown("return")) Check();
}

void MoveProgressCard::Show(Page page) {
    page_ = page;
    if (startPage) startPage->SetActive(page == Page::Start);
    if (copiedPage) copiedPage->SetActive(page == Page::Copied);
    if (entryPage) entryPage->SetActive(page == Page::Entry);
    if (comparePage) comparePage->SetActive(page == Page::Compare);
    if (page == Page::Entry) ShowEntered();
}

void MoveProgressCard::Say(const std::string& text, bool problem) {
    if (!message) return;
    message->text = text;
    message->color = problem ? kProblem : kOutcome;
}

void MoveProgressCard::ShowEntered() {
    if (!fieldText) return;
    if (entered_.empty()) {
        fieldText->text = DataManager::LocalizedOr(ElementType::code_field_hint, "Type or paste a code");
        fieldText->color = kOutcome;
        return;
    }
    // As a code is read: capitals, the groups wrapping at spaces.
    std::string shown = entered_.size() > kShownMost ? entered_.substr(0, kShownMost) + "..." : entered_;
    for (char& c : shown) c = c == '-' ? ' ' : (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    fieldText->text = shown;
    fieldText->color = Color::FromBytes(0x1E, 0x1B, 0x2E);
}

void MoveProgressCard::Copy() {
    DataManager* data = DataManager::Instance();
    if (!data || !data->saveInstance()) return;
    std::string why;
    const std::optional<std::string> code = ProgressTransfer::CurrentCode(*data->saveInstance(), &why);
    if (!code) {
        Log::Error("Progress code: " + why);
        Say(DataManager::LocalizedOr(ElementType::code_damaged, "This code can't be read as progress"), true);
        return;
    }
    code_ = *code;
    if (codeText) { // the groups wrap onto lines at the spaces
        codeText->text = code_;
        std::replace(codeText->text.begin(), codeText->text.end(), '-', ' ');
    }
    if (AppPlatform* platform = Platform()) platform->SetClipboard(code_);
    Log::Info("Progress code copied: " + code_);
    Say(DataManager::LocalizedOr(ElementType::code_copied, "Code copied: paste it on your other device"), false);
    Show(Page::Copied);
}

void MoveProgressCard::SaveFile() {
    if (code_.empty()) return;
    const std::string text = ProgressCode::FileText(code_);
    const std::string saved = DataManager::LocalizedOr(ElementType::code_file_saved, "Saved as {0}");
    AppPlatform* platform = Platform();
    if (platform && platform->OfferTextFile(ProgressTransfer::kFileName, text)) {
        Say(Format(saved, {ProgressTransfer::kFileName}), false);
        return;
    }
    const std::string path = Files::Combine(Files::PersistentDataPath(), ProgressTransfer::kFileName);
    if (!Files::WriteAtomic(path, text)) {
        Log::Error("Progress code: could not write " + path);
        Say(DataManager::LocalizedOr(ElementType::save_failed, DataManager::kSaveFailedNotice), true);
        return;
    }
    Log::Info("Progress code saved to " + path);
    Say(Format(saved, {path}), false);
}

void MoveProgressCard::Enter() {
    Say("", false);
    Show(Page::Entry);
}

void MoveProgressCard::Paste() {
    if (AppPlatform* platform = Platform()) platform->RequestPaste();
}

// The browser's file picker; on the desktop, the progress file in the data folder.
void MoveProgressCard::OpenFile() {
    AppPlatform* platform = Platform();
    if (platform && platform->RequestTextFile()) return;
    const std::string path = Files::Combine(Files::PersistentDataPath(), ProgressTransfer::kFileName);
    const std::optional<std::string> text = Files::Exists(path) ? Files::ReadAll(path) : std::nullopt;
    if (!text) {
        Say(Format(DataManager::LocalizedOr(ElementType::code_not_ours,
                                            "This is not a Pictavo progress code (those begin with PV)"),
                   {}) + " (" + path + ")",
            true);
        return;
    }
    Engine::Get().Paste(*text);
}

void MoveProgressCard::Check() {
    const DecodedProgress decoded = ProgressTransfer::Read(entered_);
    if (!decoded.progress) {
        checked_.reset();
        Log::Info("Progress code refused: " + ProgressTransfer::Describe(decoded.error));
        Say(ProgressTransfer::Describe(decoded.error), true);
        return;
    }
    checked_ = decoded.progress;
    DataManager* data = DataManager::Instance();
    if (codeSide) codeSide->text = Summary(*checked_);
    if (deviceSide && data && data->saveInstance()) deviceSide->text = Summary(ProgressTransfer::Current(*data->saveInstance()));
    Say(DataManager::LocalizedOr(ElementType::replace_question, "Replace the progress on this device with the code's?"), false);
    Show(Page::Compare);
}

void MoveProgressCard::Replace() {
    DataManager* data = DataManager::Instance();
    if (!checked_ || !data || !data->saveInstance()) return;
    const auto& daily = GameConfig::Get().daily;
    const ProgressTransfer::Timing timing{Clock::Now(), std::chrono::hours(daily.rewardHours) +
                                                            std::chrono::minutes(daily.rewardMinutes) +
                                                            std::chrono::seconds(daily.rewardSeconds)};
    const ProgressTransfer::Result result = ProgressTransfer::Replace(*data->saveInstance(), data->path, *checked_, timing);
    if (!result.replaced) {
        Say(Files::PersistentDataHeldElsewhere()
                ? DataManager::LocalizedOr(ElementType::second_window, DataManager::kSecondWindowNotice)
                : DataManager::LocalizedOr(ElementType::progress_not_replaced,
                                           "Nothing was changed: your progress could not be kept aside first"),
            true);
        return;
    }
    data->ReloadProgress();
    if (MusicManager* music = MusicManager::instance()) music->ApplyStoredSwitches();
    Toast::Show(Format(DataManager::LocalizedOr(ElementType::progress_moved, "Progress moved. Your old progress is kept as {0}"),
                       {result.keptAs}));
    Engine::LoadScene("StartMenu");
}

// "Coins: 312, categories: 7" and the category furthest on: "level 14 in Animals".
std::string MoveProgressCard::Summary(const Progress& progress) const {
    std::string text = Format(DataManager::LocalizedOr(ElementType::coins_and_categories, "Coins: {0}, categories: {1}"),
                              {std::to_string(progress.coins), std::to_string(progress.categories.size())});
    const ProgressCategory* furthest = nullptr;
    for (const ProgressCategory& c : progress.categories)
        if (!furthest || c.currentLevel > furthest->currentLevel) furthest = &c;
    if (!furthest) return text;
    std::string name = furthest->name;
    int32_t level = furthest->currentLevel;
    if (const DataManager* data = DataManager::Instance())
        for (const TasksDictionary& dir : data->levelsData)
            if (dir.name == furthest->name) {
                if (!dir.localizedName.empty()) name = dir.localizedName;
                level = std::min<int32_t>(level, int32_t(dir.Levels.size()));
                break;
            }
    return text + "\n" + Format(DataManager::LocalizedOr(ElementType::level_in, "level {0} in {1}"), {std::to_string(level), name});
}

} // namespace pictavo
