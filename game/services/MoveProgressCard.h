#pragma once
// The settings' "Move progress" card: "Copy my progress" shows this device's progress code, copies
// it and offers it as a file (the share sheet or a download in the browser, the data folder on the
// desktop); "Enter a code" takes a code typed, pasted or read from a file, shows what it holds beside
// what this device has, and replaces this device's progress only once the player says so
// (ProgressTransfer keeps the old one aside first). A code that cannot be read is told and changes
// nothing.
#include "engine/Component.h"

#include <optional>
#include <string>

#include "game/data/ProgressCode.h"

namespace pictavo {

class Button;
class GameObject;
class Text;

class MoveProgressCard : public Component {
public:
    enum class Page { Start, Copied, Entry, Compare };

    GameObject* startPage = nullptr;
    GameObject* copiedPage = nullptr;
    GameObject* entryPage = nullptr;
    GameObject* comparePage = nullptr;
    Text* codeText = nullptr;    // the code, on the copied page
    Text* fieldText = nullptr;   // what was entered, or the hint
    Text* codeSide = nullptr;    // what the code holds
    Text* deviceSide = nullptr;  // what this device has
    Text* message = nullptr;     // the last outcome or problem
    Button* copyButton = nullptr;
    Button* enterButton = nullptr;
    Button* saveFileButton = nullptr;
    Button* field = nullptr;
    Button* pasteButton = nullptr;
    Button* openFileButton = nullptr;
    Button* checkButton = nullptr;
    Button* replaceButton = nullptr;
    Button* cancelButton = nullptr;

    void Start() override;
    void OnEnable() override;
    void Update() override;

    void Copy();
    void SaveFile();
    void Enter();
    void Paste();
    void OpenFile();
    void Check();
    void Replace();
    void Show(Page page);
    Page Shown() const { return page_; }
    const std::string& Entered() const { return entered_; }

private:
    void Say(const std::string& text, bool problem);
    void ShowEntered();
    std::string Summary(const Progress& progress) const;

    Page page_ = Page::Start;
    std::string code_;    // the code copied
    std::string entered_; // the code typed or pasted
    std::optional<Progress> checked_;
};

} // namespace pictavo
