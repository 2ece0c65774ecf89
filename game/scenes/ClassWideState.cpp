#include "game/scenes/ClassWideState.h"

#include "game/common/StaticBehaviors.h"
#include "game/data/DataManager.h"
#include "game/gameplay/LettersBoard.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/UIManager.h"
#include "game/menus/DirectoryPopup.h"
#include "game/menus/GridLevelPopup.h"
#include "game/menus/MainMenuManager.h"
#include "game/services/AdsManager.h"

namespace pictavo {

// Lowest layer first.
void ResetClassWideState() {
    DataManager::ResetClassState();
    StaticBehaviors::ResetClassState();
    GridLevelPopup::ResetClassState();
    MainMenuManager::ResetClassState();
    DirectoryPopup::ResetClassState();
    AdsManager::ResetClassState();
    LettersBoard::ResetClassState();
    LevelManager::ResetClassState();
    UIManager::ResetClassState();
}

} // namespace pictavo
