// "StartMenu": the main menu (logo, coin pill, big gold play button, settings gear, language flag),
// the category list that play opens, the settings panel, the language chooser and, on the first
// menu of a launch, the daily bonus.
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/ui/GrowWithText.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/PopIn.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/common/CoinCounter.h"
#include "game/common/GameConfig.h"
#include "game/data/DataManager.h"
#include "game/data/LocalizedText.h"
#include "game/menus/ContinueCard.h"
#include "game/menus/DirectoryPopup.h"
#include "game/menus/LanguagePopup.h"
#include "game/menus/MainMenuManager.h"
#include "game/menus/SettingController.h"
#include "game/scenes/DailyRewardPanel.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MenuWidgets.h"
#include "game/scenes/PersistentServices.h"
#include "game/scenes/SceneWiring.h"
#include "game/services/DailyRewardManager.h"
#include "game/services/MoveProgressCard.h"

namespace pictavo {
namespace {
using namespace ui;
using gamescene::Wire;

// The card's rectangle includes the art's shadow margin: the coloured body is 552 × 144.
constexpr Vector2 kCardSize{576, 170};
constexpr float kBodyCentreY = 3; // the body sits 3 units above the rectangle's centre
// A card, its lines and their places grow with the text by this share (GrowWithText): at 150 % the
// card is 1.8 times as tall, room for a long name on two lines above the progress.
constexpr float kCardGrowth = 1.6f;

Text* CardLabel(GameObject* card, const char* name, float size, FontStyle font, TextAnchor alignment,
                Vector2 centre, Vector2 boxSize) {
    Text* label = Label(card, name, "", size, Color::White(), font, alignment);
    Place(label->gameObject(), {0.5f, 0.5f}, centre, boxSize);
    // The card grows taller with its text, room for a name on two lines.
    GrowWithText::On(label->gameObject(), {0, 1}, {0, kCardGrowth});
    return label;
}

// One category card: colour, thumbnail, upper-case name, progress bar and "3/20", or a lock and
// "Solve N Puzzles".
GameObject* BuildCard(GameObject* parent) {
    auto* card = GameObject::Create("DirectoryCard", parent);
    card->transform().sizeDelta = kCardSize;
    card->transform().holdsSubtree = true; // its parts lie within it: skipped whole when scrolled away
    // Taller with the text, and so further down the list (the list grows with it).
    GrowWithText::On(card, {0, kCardGrowth}, {0, kCardGrowth});
    SetSprite(card->AddComponent<Image>(), "panel.png");
    Pressable(card->AddComponent<Button>());

    // A soft disc behind the thumbnail or the lock.
    Image* disc = Icon(card, "Disc", "circle.png", {120, 120}, Color::White().WithAlpha(0.22f));
    Place(disc->gameObject(), {0.5f, 0.5f}, {-202, kBodyCentreY}, {120, 120});
    auto* thumbnail = GameObject::Create("Image", card);
    Place(thumbnail, {0.5f, 0.5f}, {-202, kBodyCentreY}, {104, 104});
    auto* picture = thumbnail->AddComponent<Image>();
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    // Standing on its box's bottom: a name on two lines grows upwards, away from the progress.
    // 31 and a fifth wider at 150 %: "TRANSPORTATION" keeps to one line.
    CardLabel(card, "Text1", 31, FontStyle::Bold, TextAnchor::LowerLeft, {76, kBodyCentreY + 24}, {360, 50})
        ->GetComponent<GrowWithText>()->grow = {0.4f, 1};

    auto* bar = GameObject::Create("Bar", card);
    Place(bar, {0.5f, 0.5f}, {19, kBodyCentreY - 26}, {246, 14});
    GrowWithText::On(bar, {0, 0}, {0, kCardGrowth});
    Image* track = SetSprite(bar->AddComponent<Image>(), "pill.png");
    track->color = Color::Black().WithAlpha(0.22f);
    track->slicePixelsPerUnit = 44.f / 7.f; // round ends on a 14-unit bar
    auto* fill = GameObject::Create("Fill", bar);
    fill->transform().SetAnchors({0, 0}, {0, 1});
    fill->transform().sizeDelta = {0, 0};
    Image* done = SetSprite(fill->AddComponent<Image>(), "pill.png");
    done->slicePixelsPerUnit = 44.f / 7.f;
    CardLabel(card, "solvedText", 26, FontStyle::Bold, TextAnchor::MiddleRight, {198, kBodyCentreY - 26}, {92, 40})
        ->GetComponent<GrowWithText>()->grow = {0.3f, 1}; // "25/25" at 150 %

    // Over the thumbnail's corner once every puzzle is solved: a gold star on a white disc.
    Image* doneDisc = Icon(card, "doneMark", "circle.png", {54, 54});
    Place(doneDisc->gameObject(), {0.5f, 0.5f}, {-156, kBodyCentreY + 44}, {54, 54});
    Image* doneStar = Icon(doneDisc->gameObject(), "Star", "star.png", {40, 40}, colors::Gold);
    Place(doneStar->gameObject(), {0.5f, 0.5f}, {0, 1}, {40, 40});
    doneDisc->gameObject()->SetActive(false);

    Image* lock = Icon(card, "lockImage", "lock.png", {84, 84});
    Place(lock->gameObject(), {0.5f, 0.5f}, {-202, kBodyCentreY}, {84, 84});
    CardLabel(card, "lockText", 26, FontStyle::Regular, TextAnchor::MiddleLeft, {76, kBodyCentreY - 26}, {360, 40})
        ->GetComponent<GrowWithText>()->grow = {0.2f, 1}; // "Solve 140 Puzzles" on one line
    return card;
}

// The category list: a full screen of its own over the menu, with a back button and a title.
GameObject* BuildCategoryList(GameObject* root, MainMenuManager* menu) {
    auto* list = GameObject::Create("Directorys", root);
    Stretch(list);
    auto* cover = list->AddComponent<Image>();
    cover->sprite = Resources::LoadAssetTexture("ui/background.png");
    cover->color = cover->sprite ? Color::White() : colors::Indigo;

    GameObject* bar = TopBar(list);
    Button* back = Pressable(IconButton(bar, "BackButton", "back.png"));
    Place(back->gameObject(), {0, 0.5f}, {60, 0}, {72, 72});
    back->onClick.Add([menu] { menu->BackHandler(); });
    Text* title = KeyLabel(bar, "Title", ElementType::categories_title, 36);
    Place(title->gameObject(), {0.5f, 0.5f}, {0, 0}, {360, 60});

    auto* scroll = GameObject::Create("Scroll", list);
    Stretch(scroll, 0, 0, 0, 112);
    auto* view = scroll->AddComponent<ScrollRect>();
    auto* content = GameObject::Create("Content", scroll);
    auto& rt = content->transform();
    rt.SetAnchors({0, 1}, {1, 1});
    rt.pivot = {0.5f, 1};
    rt.anchoredPosition = {0, 0};
    rt.sizeDelta = {-24, 8}; // the list grows by one card per category, below an 8-unit margin
    GrowWithText::On(content, {0, kCardGrowth}); // and the cards with the text
    view->content.Reset(content);

    auto* popup = content->AddComponent<DirectoryPopup>();
    popup->directoryButtonTemplate = Prefab(BuildCard);
    Wire(popup->back, back, "DirectoryPopup.back");
    // The list is a screen over the menu: Escape goes back to the menu, as its back button does.
    KeyScope(list, nullptr, back);
    // Its background covers the menu from the first frame (fading in with the cards, it let a ghost
    // of the menu show through); the cards pop in over it.
    PopIn::Attach(list, scroll);
    list->SetActive(false);
    return list;
}

TexturePtr FlagOfLanguagePlayed() {
    const std::string language = PlayerPrefs::GetString(DataManager::LanguageKey, "english");
    return Resources::LoadTexture(language);
}

// A round button showing the flag of the language played.
Button* FlagButton(GameObject* parent) {
    Button* button = IconButton(parent, "LanguageButton", "circle.png");
    Image* flag = button->gameObject()->Find("Icon")->GetComponent<Image>();
    flag->sprite = FlagOfLanguagePlayed();
    Stretch(flag->gameObject(), 14, 14, 14, 14);
    return WithClickSound(button);
}

// A settings row: a capsule with its text (child 0) and its icon (child 1).
GameObject* SettingRow(GameObject* parent, const std::string& name, const std::string& iconFile) {
    auto* row = GameObject::Create(name, parent);
    row->transform().sizeDelta = {440, 84};
    GrowWithText::On(row, {0.47f, 0.6f}); // a long name takes two lines at 150 %
    SetSprite(row->AddComponent<Image>(), "pill.png")->color = colors::Soft;
    WithClickSound(row->AddComponent<Button>());
    // 26, so that "Datenschutzhinweis" still fits one line of the widest row at 150 %.
    Text* label = Label(row, "Text", "", 26, colors::TextDark, FontStyle::Bold, TextAnchor::MiddleLeft);
    Stretch(label->gameObject(), 96, 0, 24, 0);
    Image* icon = Icon(row, "Icon", iconFile, {52, 52}, colors::Violet);
    Place(icon->gameObject(), {0, 0.5f}, {56, 0}, {52, 52});
    return row;
}

TexturePtr UiPicture(const std::string& file) { return Resources::LoadAssetTexture("ui/" + file); }

// `growth`: how the card grows with the text (GrowWithText), to hold its rows.
GameObject* PopupCard(GameObject* root, const std::string& name, ElementType titleKey, Vector2 size, Vector2 growth) {
    GameObject* popup = Backdrop(root, name, colors::Backdrop)->gameObject();
    GameObject* card = Panel(popup, "Card");
    Place(card, {0.5f, 0.5f}, {0, 0}, size);
    GrowWithText::On(card, growth);
    PopIn::Attach(popup, card, popup->GetComponent<Image>());
    Text* title = KeyLabel(card, "Title", titleKey, 36, colors::TextDark);
    Place(title->gameObject(), {0.5f, 1}, {0, -52}, {320, 56});
    GrowWithText::On(title->gameObject(), {0.65f, 1}); // up to the close button
    Button* close = IconButton(card, "CloseButton", "close.png", colors::Soft, colors::TextDark);
    Place(close->gameObject(), {1, 1}, {-48, -52}, {kLeastTouchTarget, kLeastTouchTarget});
    close->onClick.Add([popup] { popup->SetActive(false); });
    WithClickSound(close);
    KeyScope(popup, nullptr, close);
    return popup;
}

Button* CardButton(GameObject* parent, const char* name, ElementType key, Vector2 at, Vector2 size, bool primary) {
    Button* button = WithClickSound(KeyButton(parent, name, key, 26, primary ? colors::Gold : colors::Soft, colors::TextDark));
    Place(button->gameObject(), {0.5f, 1}, at, size);
    if (Text* label = button->gameObject()->Find("Text")->GetComponent<Text>()) label->shrinkToFit = true;
    return button;
}

GameObject* Page(GameObject* card, const char* name) {
    auto* page = GameObject::Create(name, card);
    Stretch(page);
    return page;
}

Text* CardText(GameObject* parent, const char* name, float size, Color color, FontStyle font, Vector2 at, Vector2 box) {
    Text* label = Label(parent, name, "", size, color, font, TextAnchor::MiddleCenter);
    Place(label->gameObject(), {0.5f, 1}, at, box);
    label->shrinkToFit = true;
    return label;
}

// "Move progress": a start page (copy, or enter a code), the code copied, the code entered, and the
// comparison that asks before replacing; one message line under them all.
GameObject* BuildMoveProgress(GameObject* root) {
    GameObject* popup = PopupCard(root, "MoveProgress", ElementType::move_progress_title, {520, 760}, {0, 0});
    GameObject* card = popup->Find("Card");
    popup->Find("Card/Title")->GetComponent<Text>()->shrinkToFit = true;
    auto* mover = popup->AddComponent<MoveProgressCard>();
    Text* intro = KeyLabel(card, "Intro", ElementType::move_progress_text, 22, colors::TextMuted, FontStyle::Regular);
    Place(intro->gameObject(), {0.5f, 1}, {0, -128}, {440, 70});

    GameObject* start = Page(card, "StartPage");
    Wire(mover->startPage, start, "MoveProgressCard.startPage");
    Wire(mover->copyButton, CardButton(start, "CopyButton", ElementType::copy_progress_button, {0, -250}, {420, 88}, true),
         "MoveProgressCard.copyButton");
    Wire(mover->enterButton, CardButton(start, "EnterButton", ElementType::enter_code_button, {0, -356}, {420, 88}, false),
         "MoveProgressCard.enterButton");

    GameObject* copied = Page(card, "CopiedPage");
    Wire(mover->copiedPage, copied, "MoveProgressCard.copiedPage");
    Image* codeBox = SetSprite(GameObject::Create("CodeBox", copied)->AddComponent<Image>(), "pill.png");
    codeBox->color = colors::Soft;
    Place(codeBox->gameObject(), {0.5f, 1}, {0, -290}, {460, 200});
    Wire(mover->codeText, CardText(copied, "Code", 30, colors::TextDark, FontStyle::Bold, {0, -290}, {400, 184}),
         "MoveProgressCard.codeText");
    mover->codeText->lineSpacing = 1.15f;
    Wire(mover->saveFileButton, CardButton(copied, "SaveFileButton", ElementType::save_file_button, {0, -450}, {420, 84}, false),
         "MoveProgressCard.saveFileButton");

    GameObject* entry = Page(card, "EntryPage");
    Wire(mover->entryPage, entry, "MoveProgressCard.entryPage");
    auto* fieldObject = GameObject::Create("Field", entry);
    Place(fieldObject, {0.5f, 1}, {0, -270}, {460, 160});
    SetSprite(fieldObject->AddComponent<Image>(), "pill.png")->color = colors::Soft;
    Wire(mover->field, fieldObject->AddComponent<Button>(), "MoveProgressCard.field");
    Wire(mover->fieldText, CardText(fieldObject, "Text", 28, colors::TextDark, FontStyle::Bold, {0, -80}, {420, 140}),
         "MoveProgressCard.fieldText");
    Wire(mover->pasteButton, CardButton(entry, "PasteButton", ElementType::paste_button, {-112, -404}, {204, 80}, false),
         "MoveProgressCard.pasteButton");
    Wire(mover->openFileButton, CardButton(entry, "OpenFileButton", ElementType::open_file_button, {112, -404}, {204, 80}, false),
         "MoveProgressCard.openFileButton");
    Wire(mover->checkButton, CardButton(entry, "CheckButton", ElementType::check_code_button, {0, -500}, {420, 88}, true),
         "MoveProgressCard.checkButton");

    GameObject* compare = Page(card, "ComparePage");
    Wire(mover->comparePage, compare, "MoveProgressCard.comparePage");
    KeyLabel(compare, "CodeHeading", ElementType::code_holds, 24, colors::Violet);
    Place(compare->Find("CodeHeading"), {0.5f, 1}, {-116, -196}, {216, 40});
    KeyLabel(compare, "DeviceHeading", ElementType::device_holds, 24, colors::Violet);
    Place(compare->Find("DeviceHeading"), {0.5f, 1}, {116, -196}, {216, 40});
    Wire(mover->codeSide, CardText(compare, "CodeSide", 24, colors::TextDark, FontStyle::Bold, {-116, -290}, {216, 140}),
         "MoveProgressCard.codeSide");
    Wire(mover->deviceSide, CardText(compare, "DeviceSide", 24, colors::TextDark, FontStyle::Regular, {116, -290}, {216, 140}),
         "MoveProgressCard.deviceSide");
    Wire(mover->replaceButton, CardButton(compare, "ReplaceButton", ElementType::replace_button, {0, -420}, {420, 84}, true),
         "MoveProgressCard.replaceButton");
    Wire(mover->cancelButton, CardButton(compare, "CancelButton", ElementType::cancel_button, {0, -516}, {420, 80}, false),
         "MoveProgressCard.cancelButton");

    Text* message = Label(card, "Message", "", 22, colors::TextMuted, FontStyle::Regular, TextAnchor::MiddleCenter);
    Place(message->gameObject(), {0.5f, 0}, {0, 80}, {450, 100});
    message->shrinkToFit = true;
    Wire(mover->message, message, "MoveProgressCard.message");
    popup->SetActive(false);
    return popup;
}

GameObject* BuildSettings(GameObject* root, GameObject* languagePopup, GameObject* movePopup) {
    // At 150 % the seven rows, 0.3 taller each, and the card just fit a 16:9 phone (1067 tall).
    GameObject* popup = PopupCard(root, "Settings", ElementType::settings_title, {520, 876}, {0.3f, 0.435f});
    GameObject* card = popup->Find("Card");
    auto* rows = GameObject::Create("Rows", card);
    Stretch(rows, 0, 90, 0, 100);
    auto* layout = rows->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 10;
    layout->childAlignment = TextAnchor::UpperCenter;

    auto* settings = popup->AddComponent<SettingController>();
    Wire(settings->sound_btn, SettingRow(rows, "SoundButton", "sound_on.png"), "SettingController.sound_btn");
    Wire(settings->vibrate_btn, SettingRow(rows, "VibrateButton", "vibrate_on.png"), "SettingController.vibrate_btn");
    Wire(settings->taptic_btn, SettingRow(rows, "TapticButton", "vibrate_on.png"), "SettingController.taptic_btn");
    Wire(settings->textSize_btn, SettingRow(rows, "TextSizeButton", "text_size.png"), "SettingController.textSize_btn");
    Wire(settings->motion_btn, SettingRow(rows, "MotionButton", "motion_on.png"), "SettingController.motion_btn");
    settings->motion_btn->Find("Text")->GetComponent<Text>()->shrinkToFit = true; // a long name in some languages
    Wire(settings->privacy_btn, SettingRow(rows, "PrivacyButton", "privacy.png"), "SettingController.privacy_btn");
    settings->privacy_btn->Find("Text")->AddComponent<LocalizedText>(ElementType::privacy_button, false);
    GameObject* language = SettingRow(rows, "LanguageRow", "circle.png");
    language->Find("Text")->AddComponent<LocalizedText>(ElementType::language_title, false);
    Image* flag = language->Find("Icon")->GetComponent<Image>();
    flag->sprite = FlagOfLanguagePlayed();
    flag->color = Color::White();
    language->GetComponent<Button>()->onClick.Add([languagePopup, popup] {
        if (auto* chooser = languagePopup->GetComponent<LanguagePopup>()) chooser->OpenFrom(popup);
    });
    GameObject* move = SettingRow(rows, "MoveProgressRow", "share.png");
    move->Find("Text")->AddComponent<LocalizedText>(ElementType::move_progress_title, false);
    move->GetComponent<Button>()->onClick.Add([movePopup] { movePopup->SetActive(true); });

    settings->sound_sprites = {UiPicture("sound_off.png"), UiPicture("sound_on.png")};
    settings->vibrate_sprites = {UiPicture("vibrate_off.png"), UiPicture("vibrate_on.png")};
    settings->motion_sprites = {UiPicture("motion_on.png"), UiPicture("motion_off.png")};

    Text* credits = KeyLabel(card, "Credits", ElementType::credits_text, 19, colors::TextMuted,
                             FontStyle::Regular);
    Place(credits->gameObject(), {0.5f, 0}, {0, 58}, {440, 64});
    GrowWithText::On(credits->gameObject(), {0.45f, 1}); // two lines at 150 %
    popup->SetActive(false);
    return popup;
}

GameObject* BuildLanguageRow(GameObject* parent) {
    auto* row = GameObject::Create("LanguageButton", parent);
    row->transform().sizeDelta = {400, 84};
    GrowWithText::On(row, {0.3f, 0.5f});
    SetSprite(row->AddComponent<Image>(), "pill.png")->color = colors::Soft;
    Pressable(row->AddComponent<Button>());
    auto* flag = GameObject::Create("Flag", row);
    Place(flag, {0, 0.5f}, {68, 0}, {80, 56});
    flag->AddComponent<Image>()->preserveAspect = true;
    flag->GetComponent<Image>()->raycastTarget = false;
    Text* label = Label(row, "Text", "", 30, colors::TextDark, FontStyle::Bold, TextAnchor::MiddleLeft);
    Stretch(label->gameObject(), 128, 0, 76, 0);
    // The check mark of the language played; the chooser shows it on that row only.
    Image* current = Icon(row, "Current", "check.png", {44, 44}, colors::Success);
    Place(current->gameObject(), {1, 0.5f}, {-44, 0}, {44, 44});
    current->gameObject()->SetActive(false);
    return row;
}

GameObject* BuildLanguagePopup(GameObject* root) {
    const size_t count = GameConfig::Get().Languages.size();
    const float height = 150 + float(count) * 98;
    GameObject* popup = PopupCard(root, "LanguagePopup", ElementType::language_title, {480, height}, {0.2f, 0.44f});
    auto* field = GameObject::Create("Field", popup->Find("Card"));
    Stretch(field, 0, 30, 0, 100);
    auto* layout = field->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 14;
    layout->childAlignment = TextAnchor::UpperCenter;
    auto* chooser = popup->AddComponent<LanguagePopup>();
    Wire(chooser->field, field, "LanguagePopup.field");
    chooser->languageTemplate = Prefab(BuildLanguageRow);
    popup->SetActive(false);
    return popup;
}

// Under PLAY: the category played last, its picture, name and level, a tap from its board.
void BuildContinueCard(GameObject* root) {
    GameObject* card = Panel(root, "ContinueCard");
    Place(card, {0.5f, 0.5f}, {0, -250}, {420, 124});
    auto* button = Pressable(card->AddComponent<Button>());
    auto* continueCard = card->AddComponent<ContinueCard>();
    Wire(continueCard->button, button, "ContinueCard.button");
    auto* thumbnail = GameObject::Create("Thumbnail", card)->AddComponent<Image>();
    thumbnail->preserveAspect = true;
    thumbnail->raycastTarget = false;
    Place(thumbnail->gameObject(), {0, 0.5f}, {70, 0}, {96, 96});
    Wire(continueCard->thumbnail, thumbnail, "ContinueCard.thumbnail");
    Text* name = Label(card, "Category", "", 30, colors::TextDark, FontStyle::Bold, TextAnchor::MiddleLeft);
    Place(name->gameObject(), {0, 0.5f}, {290, 20}, {240, 44});
    Wire(continueCard->categoryText, name, "ContinueCard.categoryText");
    Text* level = Label(card, "Level", "", 24, colors::Violet, FontStyle::Regular, TextAnchor::MiddleLeft);
    Place(level->gameObject(), {0, 0.5f}, {290, -22}, {240, 36});
    Wire(continueCard->levelText, level, "ContinueCard.levelText");
    Image* go = Icon(card, "Go", "play.png", {44, 44}, colors::Violet);
    Place(go->gameObject(), {1, 0.5f}, {-44, 0}, {44, 44});
    go->raycastTarget = false;
}

void BuildMainMenu(GameObject* root, GameObject* settings, GameObject* languagePopup, MainMenuManager* menu) {
    GameObject* bar = TopBar(root);
    Button* gear = WithClickSound(IconButton(bar, "SettingsButton", "gear.png"));
    Place(gear->gameObject(), {0, 0.5f}, {60, 0}, {72, 72});
    gear->onClick.Add([settings] { settings->SetActive(true); });
    Button* flag = FlagButton(bar);
    Place(flag->gameObject(), {0, 0.5f}, {148, 0}, {72, 72});
    flag->onClick.Add([languagePopup] { languagePopup->SetActive(true); });
    Text* coins = CoinPill(bar, true);
    CoinCounter::Follow(coins, CoinCounter::Style::Abbreviated);
    Place(coins->gameObject()->parent(), {1, 0.5f}, {-110, 0}, {172, 64});
    Wire(menu->coinsText, coins, "MainMenuManager.coinsText");

    Image* logo = Icon(root, "Logo", "logo.png", {500, 148});
    Place(logo->gameObject(), {0.5f, 0.5f}, {0, 170}, {500, 148});
    Button* play = Pressable(TextButton(root, "PlayButton", "", 46, colors::Gold, colors::TextDark));
    play->gameObject()->Find("Text")->AddComponent<LocalizedText>(ElementType::play_button, true);
    Place(play->gameObject(), {0.5f, 0.5f}, {0, -90}, {380, 124});
    play->onClick.Add([menu] { menu->PlayHandler(); });
    BuildContinueCard(root);
    KeyScope(root, play);
}

void BuildStartMenu() {
    EnsurePersistentServices();
    GameObject* root = ScreenRoot();
    auto* menu = GameObject::Create("MainMenu", root)->AddComponent<MainMenuManager>();
    // The menu layer comes first so the list draws over it; its buttons are wired last, to the popups.
    auto* menuLayer = GameObject::Create("Menu", root);
    Stretch(menuLayer);
    Wire(menu->directorys, BuildCategoryList(root, menu), "MainMenuManager.directorys");
    // Popups darken the whole screen, notch strips included: they sit beside the safe area.
    GameObject* languagePopup = BuildLanguagePopup(nullptr);
    GameObject* movePopup = BuildMoveProgress(nullptr);
    GameObject* settings = BuildSettings(nullptr, languagePopup, movePopup);
    languagePopup->SetAsLastSibling();
    movePopup->SetAsLastSibling();
    BuildMainMenu(menuLayer, settings, languagePopup, menu);
    // The daily bonus is checked once per launch, on the first main menu: its manager then keeps
    // itself (and its panel, over every scene) until the game quits.
    if (!DailyRewardManager::Instance()) BuildDailyReward();
}
} // namespace

void RegisterStartMenuScene() { Engine::RegisterScene("StartMenu", BuildStartMenu); }

} // namespace pictavo
