// The popups of the gameplay scene: the hint popup, the earn-coins panel, the level-complete panel
// and the celebration of a finished category.
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/GrowWithText.h"
#include "engine/ui/Image.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/PopIn.h"
#include "engine/ui/Widgets.h"
#include "game/common/GameConfig.h"
#include "game/data/LocalizedText.h"
#include "game/gameplay/BoardEffects.h"
#include "game/gameplay/CategoryCompletePanel.h"
#include "game/gameplay/HintPopup.h"
#include "game/gameplay/LevelCompletePanel.h"
#include "game/scenes/GameSceneParts.h"
#include "game/scenes/MenuWidgets.h"
#include "game/scenes/SceneWiring.h"
#include "game/scenes/Palette.h"
#include "game/services/CoinsPopup.h"

namespace pictavo::gamescene {
namespace {
using namespace ui;

GameObject* Make(const std::string& name, GameObject* parent) { return GameObject::Create(name, parent); }

// Anchor and pivot both sit at the top centre, so `y` is the gap between the parent's top edge and
// the object's own top edge. A title at 40 that is 50 high ends at 90, and the next block can
// start from there.
void PlaceTop(GameObject* object, float y, Vector2 size) { Place(object, {0.5f, 1}, {0, -y}, size, {0.5f, 1}); }

// Placed `y` from the card's top; as the text grows, `grow` of its height grows with it (its width
// too, when `square`: a picture's frame) and its place moves down by `move` units per unit of
// growth of the scale (at 150 %, half of `move`).
void PlaceTopGrowing(GameObject* object, float y, Vector2 size, float grow, float move, bool square = false) {
    PlaceTop(object, y, size);
    GrowWithText::On(object, {square ? grow : 0, grow}, {0, move / y});
}

// Looks for the child named "Text" and gives null when there is none. Localize and LeadingIcon
// both accept that null, so the result can be passed straight on.
Text* LabelOf(Button* button) {
    GameObject* label = button->gameObject()->Find("Text");
    return label ? label->GetComponent<Text>() : nullptr;
}

// The label of a button or a text object shows a text of the language file when it starts.
void Localize(Text* label, ElementType key, bool upper = false) {
    if (label) label->gameObject()->AddComponent<LocalizedText>(key, upper);
}

// An icon at the left end of a wide button, with the label moved over to make room.
void LeadingIcon(Button* button, const std::string& icon, Color tint) {
    Image* image = Icon(button->gameObject(), "Icon", icon, {40, 40}, tint);
    Place(image->gameObject(), {0, 0.5f}, {28, 3}, {40, 40}, {0, 0.5f});
    // The icon starts 28 from the left edge and is 40 wide, so it ends at 68; the label starts at
    // 76, which leaves a gap of 8. A wider icon needs a larger left inset here.
    if (Text* label = LabelOf(button)) Stretch(label->gameObject(), 76, 6, 24, 0);
}

// Switches the root off instead of destroying it, so the pointers handed out by the builder stay
// usable and the popup can be shown again.
void HidePopup(GameObject* root) {
    board::PlaySound("blup");
    root->SetActive(false);
}
} // namespace

Popup MakePopup(GameObject* parent, const std::string& name, Vector2 cardSize, float textGrowth) {
    Popup popup;
    popup.root = Make(name, parent);
    Stretch(popup.root);
    Image* backdrop = Backdrop(popup.root, "Backdrop", colors::Backdrop);
    popup.holder = Make("Holder", popup.root);
    popup.holder->transform().sizeDelta = cardSize;
    if (textGrowth != 0) GrowWithText::On(popup.holder, {0, textGrowth});
    popup.body = Panel(popup.holder, "Body");
    Stretch(popup.body);
    PopIn::Attach(popup.root, popup.body, backdrop);
    popup.root->SetActive(false);
    return popup;
}

ParticleBurst* Confetti(GameObject* parent, float lifetime) {
    auto* burst = Make("Confetti", parent)->AddComponent<ParticleBurst>();
    burst->count = 120;
    burst->speedMin = 500;
    burst->speedMax = 1100;
    burst->lifetime = lifetime;
    burst->colors = {colors::Gold, colors::Success, Color::White(), colors::Error, colors::Violet};
    burst->sizeMin = {10, 7};
    burst->sizeMax = {20, 13};
    return burst;
}

Button* CloseButton(GameObject* body) {
    Button* close = IconButton(body, "Close", "close.png", colors::TextDark.WithAlpha(0.08f), colors::TextDark);
    Place(close->gameObject(), {1, 1}, {-12, -12}, {kLeastTouchTarget, kLeastTouchTarget}, {1, 1});
    return Pressable(close);
}

Button* VideoButton(GameObject* parent, const std::string& name, const std::string& label) {
    Button* button = TextButton(parent, name, label, 26, colors::Violet, Color::White());
    // Has to follow TextButton, because it shifts the label made there. The label is plain text at
    // this point; a caller that wants the language file's text calls Localize on it afterwards.
    LeadingIcon(button, "video.png", Color::White());
    return Pressable(button);
}

HintPopup* BuildHintPopup(GameObject* canvas, Popup& popup) {
    popup = MakePopup(canvas, "HintsPanel", {480, 600}, 0.65f);
    auto* hint = popup.root->AddComponent<HintPopup>();
    Wire(hint->hintText, Label(popup.body, "Title", "", 34, colors::TextDark), "HintPopup.hintText");
    // At 150 % the title and what the hint does have room for two lines each (the title keeps clear
    // of the close button), the picture gives up 50 units, and the rest is half again as tall.
    PlaceTopGrowing(hint->hintText->gameObject(), 40, {340, 50}, 3.6f, 0);
    GameObject* picture = Make("Picture", popup.body);
    PlaceTopGrowing(picture, 100, {160, 160}, -0.625f, 180);
    Wire(hint->hintImage, picture->AddComponent<Image>(), "HintPopup.hintImage");
    hint->hintImage->preserveAspect = true;
    hint->hintImage->raycastTarget = false;
    Wire(hint->doesText, Label(popup.body, "Does", "", 24, colors::TextDark, FontStyle::Regular), "HintPopup.doesText");
    PlaceTopGrowing(hint->doesText->gameObject(), 268, {440, 40}, 2.5f, 84);
    // While the coins are short: how many are missing, over the video that is then the main button.
    Wire(hint->shortMessage, Label(popup.body, "NotEnoughCoins", "", 24, colors::Error), "HintPopup.shortMessage");
    PlaceTopGrowing(hint->shortMessage->gameObject(), 314, {440, 36}, 1, 184);
    hint->shortMessage->gameObject()->SetActive(false);

    // The two buttons trade places (and colours) with the balance: HintPopup::ShowForBalance. Both
    // spread alike from the card's top, so at 150 % either order keeps them apart.
    constexpr float kButtonSpread = 0.7f;
    hint->mainTop = 360;
    hint->otherTop = 464;
    hint->mainLook = {colors::Gold, colors::TextDark};
    hint->plainLook = {colors::Soft, colors::TextDark};
    hint->videoLook = {colors::Violet, Color::White()};
    Wire(hint->hintButton, Pressable(TextButton(popup.body, "Use", "USE 0", 30, colors::Gold, colors::TextDark)), "HintPopup.hintButton");
    PlaceTopGrowing(hint->hintButton->gameObject(), hint->mainTop, {420, 88}, 1, kButtonSpread * hint->mainTop);
    Wire(hint->coinText, LabelOf(hint->hintButton), "HintPopup.coinText");
    Wire(hint->watchAd, VideoButton(popup.body, "WatchVideo", "Watch video"), "HintPopup.watchAd");
    PlaceTopGrowing(hint->watchAd->gameObject(), hint->otherTop, {420, 88}, 1, kButtonSpread * hint->otherTop);
    Wire(hint->videoText, LabelOf(hint->watchAd), "HintPopup.videoText");
    Wire(hint->close, CloseButton(popup.body), "HintPopup.close");
    KeyScope(popup.root, hint->hintButton, hint->close);
    return hint;
}

Popup BuildEarnCoinsPanel(GameObject* canvas) {
    Popup popup = MakePopup(canvas, "EarnCoinsPanel", {480, 540}, 0.19f);
    // The title ("Earn 25 Coins") and the picture are set by CoinsPopup each time the panel shows.
    auto* coinsPopup = popup.root->AddComponent<CoinsPopup>();
    coinsPopup->reward = GameConfig::Get().ads.earnCoinsReward;
    // At 150 % the title has room for two lines and the picture gives up 60 units.
    Text* title = Label(popup.body, "Title", "", 34, colors::TextDark);
    PlaceTopGrowing(title->gameObject(), 40, {360, 50}, 3.6f, 0);
    Wire(coinsPopup->titleText, title, "CoinsPopup.titleText");
    GameObject* picture = Make("Picture", popup.body);
    PlaceTopGrowing(picture, 100, {180, 180}, -0.67f, 180);
    auto* image = picture->AddComponent<Image>();
    image->sprite = Resources::LoadTexture("earn_coins");
    image->preserveAspect = true;
    image->raycastTarget = false;
    Wire(coinsPopup->titleImage, image, "CoinsPopup.titleImage");

    GameObject* reward = Make("Reward", popup.body);
    PlaceTopGrowing(reward, 296, {200, 60}, 1, 48);
    Text* amount = Label(reward, "Amount", "+" + std::to_string(GameConfig::Get().ads.earnCoinsReward), 40, colors::TextDark);
    Stretch(amount->gameObject(), 0, 0, 56, 0);
    Image* coin = Icon(reward, "Coin", "coin.png", {48, 48});
    Place(coin->gameObject(), {1, 0.5f}, {-4, 0}, {48, 48}, {1, 0.5f});

    Button* watch = VideoButton(popup.body, "WatchVideo", "Watch video");
    PlaceTopGrowing(watch->gameObject(), 400, {360, 84}, 1, 60);
    Localize(LabelOf(watch), ElementType::watch_ad_button);
    Wire(coinsPopup->watchAd, watch, "CoinsPopup.watchAd");
    Button* close = CloseButton(popup.body);
    Wire(coinsPopup->close, close, "CoinsPopup.close"); // adds the click sound
    GameObject* root = popup.root;
    close->onClick.Add([root] { HidePopup(root); });
    KeyScope(root, watch, close);
    return popup;
}

LevelCompletePanel* BuildLevelCompletePanel(GameObject* canvas, GameObject*& holder) {
    Popup popup = MakePopup(canvas, "LevelCompletePanel", {520, 800});
    holder = popup.holder;
    auto* panel = popup.root->AddComponent<LevelCompletePanel>();
    Text* header = Label(popup.body, "Header", "Well done!", 38, colors::TextDark);
    // At 150 % every line and button is half again as tall, and the picture gives up 130 units so
    // the card still fits a 16:9 phone.
    PlaceTopGrowing(header->gameObject(), 28, {440, 54}, 1, 0);
    Localize(header, ElementType::level_complete_header);

    GameObject* frame = Make("Frame", popup.body);
    PlaceTopGrowing(frame, 94, {300, 300}, -0.867f, 54, true);
    SetSprite(frame->AddComponent<Image>(), "slot.png")->color = colors::Soft;
    GameObject* picture = Make("Picture", frame);
    Stretch(picture, 10, 10, 10, 10);
    Wire(panel->image, picture->AddComponent<Image>(), "LevelCompletePanel.image");
    panel->image->preserveAspect = true;
    panel->image->raycastTarget = false;

    Wire(panel->answer, Label(popup.body, "Answer", "", 42, colors::TextDark), "LevelCompletePanel.answer");
    PlaceTopGrowing(panel->answer->gameObject(), 408, {460, 58}, 1, -206);

    GameObject* reward = Make("Reward", popup.body);
    PlaceTopGrowing(reward, 476, {180, 62}, 1, -148);
    SetSprite(reward->AddComponent<Image>(), "pill.png")->color = colors::Soft;
    Wire(panel->cost, Label(reward, "Cost", "", 34, colors::TextDark), "LevelCompletePanel.cost");
    Stretch(panel->cost->gameObject(), 16, 0, 60, 0);
    Image* coin = Icon(reward, "Coin", "coin.png", {46, 46});
    Place(coin->gameObject(), {1, 0.5f}, {-10, 0}, {46, 46}, {1, 0.5f});

    Wire(panel->continueButton, Pressable(TextButton(popup.body, "Continue", "CONTINUE", 32, colors::Gold, colors::TextDark)),
         "LevelCompletePanel.continueButton");
    PlaceTopGrowing(panel->continueButton->gameObject(), 566, {400, 92}, 1, -102);
    Localize(LabelOf(panel->continueButton), ElementType::continue_button, true);

    Wire(panel->shareButton, Pressable(TextButton(popup.body, "Share", "Share", 26, colors::Violet, Color::White())),
         "LevelCompletePanel.shareButton");
    PlaceTopGrowing(panel->shareButton->gameObject(), 680, {400, 80}, 1, -22);
    LeadingIcon(panel->shareButton, "share.png", Color::White());
    Localize(LabelOf(panel->shareButton), ElementType::share_button);
    Wire(panel->doubleCoinButton, VideoButton(popup.body, "DoubleCoins", "Double"), "LevelCompletePanel.doubleCoinButton");
    PlaceTopGrowing(panel->doubleCoinButton->gameObject(), 680, {400, 80}, 1, -22);
    Localize(LabelOf(panel->doubleCoinButton), ElementType::double_button);
    // In the offer's place once it has paid: what the level came to.
    Wire(panel->paidNote, Label(popup.body, "Paid", "", 28, colors::TextDark), "LevelCompletePanel.paidNote");
    PlaceTop(panel->paidNote->gameObject(), 680, {440, 80});
    panel->paidNote->gameObject()->SetActive(false);
    // No way back from a solved puzzle: Escape leaves the panel up, and the phone's back (whose
    // press must never be lost, or the next leaves the game) goes on as the panel's only way does.
    KeyScope(popup.root, panel->continueButton)->back.Reset(panel->continueButton);
    return panel;
}

CategoryCompletePanel* BuildCategoryCompletePanel(GameObject* canvas, GameObject*& holder) {
    // At 150 % the title and the next category's name have room for two lines each and the picture
    // gives up 80 units.
    Popup popup = MakePopup(canvas, "CategoryCompletePanel", {520, 640}, 0.24f);
    holder = popup.holder;
    auto* panel = popup.root->AddComponent<CategoryCompletePanel>();
    // Its own confetti, over the dimmed board and under the card: it bursts from behind the card
    // and rains around it, never over its words.
    Wire(panel->confetti, Confetti(popup.root, 3.0f), "CategoryCompletePanel.confetti");
    panel->confetti->count = 180;
    panel->confetti->speedMin = 900;
    panel->confetti->speedMax = 1600;
    panel->confetti->gameObject()->SetSiblingIndex(popup.holder->SiblingIndex());
    Place(panel->confetti->gameObject(), {0.5f, 0.5f}, {0, 0}, {10, 10});
    Image* star = Icon(popup.body, "Star", "star.png", {88, 88}, colors::Gold);
    PlaceTop(star->gameObject(), 26, {88, 88});
    Wire(panel->title, Label(popup.body, "Title", "Category complete!", 36, colors::TextDark), "CategoryCompletePanel.title");
    PlaceTopGrowing(panel->title->gameObject(), 122, {460, 54}, 3.56f, 0);
    panel->title->shrinkToFit = true;

    GameObject* frame = Make("Frame", popup.body);
    PlaceTopGrowing(frame, 190, {220, 220}, -0.73f, 180, true);
    SetSprite(frame->AddComponent<Image>(), "slot.png")->color = colors::Soft;
    // The next category's thumbnail; the gold star stays when every category is done.
    Wire(panel->picture, Icon(frame, "Picture", "star.png", {0, 0}, colors::Gold), "CategoryCompletePanel.picture");
    Stretch(panel->picture->gameObject(), 14, 14, 14, 14);
    panel->picture->preserveAspect = true;
    panel->picture->raycastTarget = false;

    Wire(panel->nextText, Label(popup.body, "Next", "", 32, colors::TextDark), "CategoryCompletePanel.nextText");
    PlaceTopGrowing(panel->nextText->gameObject(), 426, {460, 84}, 1.12f, 8);
    panel->nextText->shrinkToFit = true;
    Wire(panel->needText, Label(popup.body, "Needs", "", 24, colors::Locked, FontStyle::Regular),
         "CategoryCompletePanel.needText");
    PlaceTopGrowing(panel->needText->gameObject(), 510, {460, 40}, 1, 112);
    panel->needText->shrinkToFit = true;
    Wire(panel->tapText,
         Label(popup.body, "TapToContinue", "Tap to continue", 22, colors::TextMuted, FontStyle::Regular),
         "CategoryCompletePanel.tapText");
    PlaceTopGrowing(panel->tapText->gameObject(), 574, {460, 36}, 1, 116);

    // Over everything, card included: a tap anywhere goes on.
    GameObject* catcher = Make("GoOn", popup.root);
    Stretch(catcher);
    catcher->AddComponent<Image>()->color = Color::Clear();
    Wire(panel->goOnButton, catcher->AddComponent<Button>(), "CategoryCompletePanel.goOnButton");
    KeyScope(popup.root, panel->goOnButton)->back.Reset(panel->goOnButton); // the phone's back goes on too
    return panel;
}

} // namespace pictavo::gamescene
