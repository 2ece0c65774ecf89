#pragma once
// The category list of the main menu: one card per category in list order (ascending orderNumber,
// ties in catalogue order) with its picture, colour, upper-case name and progress, or a lock and the
// number of puzzles still to solve. Cards are built once, at the list's first activation; before
// that the completion chain may open the next categories.
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Prefab.h"
#include "engine/Renderer.h"
#include "game/data/Records.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pictavo {

class Button;
class GameObject;

class DirectoryPopup : public Component {
public:
    // The card: root image (colour) + button, children "Image", "Text1", "Bar" (with a "Fill"),
    // "solvedText", "lockImage", "lockText". Its height is one card's height.
    Prefab directoryButtonTemplate;
    Button* back = nullptr; // made visible whenever the list is hidden
    // The "Solve {0} Puzzles" pattern; the language file's, when it has one, replaces it at the build.
    std::string solveNPuzzlesText = "Solve {0} Puzzles";

    std::optional<std::vector<std::string>> openedDirs; // filled only with category locking on
    CurrentTask currentTask;
    LevelInfoRef currentInfo;
    int colorIndex = 0;
    // Each card adds at most its own puzzle count, so the total stays far below 64 bits.
    int64_t solvedGlimmets = 0;

    void Awake() override;
    void Start() override;
    void OnDisable() override;

    void SpawnDirectories();
    void SetDirectoryData(GameObject* go, const std::string& dirName, int index);
    bool CheckIsCompleted();
    bool CheckIsLocked(const std::string& dirName) const;
    // The category's thumbnail; logs "No sprite (level) founded in dirName" when there is none. The
    // level (the card's current level - 1) is passed in: the card reads its picture when first drawn,
    // when `currentInfo` holds another card's.
    static TexturePtr CreateSprite(const std::string& dirName, int64_t level);
    // "Solve N Puzzles" in the language played.
    std::string LockText(int64_t puzzles) const;

    // The shake of a locked card: up to 0.1 world units along x for 0.3 s.
    // Raised when the category list first shows: the ads front hides the banner.
    static inline Event<> OnCategoryListShown;
    static void ResetClassState() { OnCategoryListShown.Clear(); }

    static constexpr float kShakeX = 0.1f;
    static constexpr float kShakeTime = 0.3f;

private:
    bool SpawnCard(const std::string& dirName, int index);
    Color CardColor(int index);
    int Threshold(int index);
    void OnLockedTap(GameObject* card);
    void OnOpenTap(const std::string& dirName);
    bool warnedColors_ = false;
    bool warnedThresholds_ = false;
    bool bannerHidden_ = false;
};

} // namespace pictavo
