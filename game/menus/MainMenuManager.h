#pragma once
// The main menu of "StartMenu": the coin label, the play and back handlers that show and hide the
// category list, clearing the save file, and the first-start initialisation of the phone services.
#include "engine/Component.h"
#include "engine/Routine.h"

namespace pictavo {

class GameObject;
class Text;

class MainMenuManager : public Component {
public:
    GameObject* directorys = nullptr; // root of the category list panel
    Text* coinsText = nullptr;
    // Set by whoever loads the menu to pick the next category (a finished category's celebration):
    // the menu then opens on the category list. Taken (cleared) by the next menu that starts.
    static inline bool openCategoryListAtStart = false;
    static void ResetClassState() { openCategoryListAtStart = false; }

    void Awake() override;    // phone-services runtime, then the Initialize routine
    void OnEnable() override; // coin label
    void Start() override;    // music unmuted while the music switch is on

    void PlayHandler();
    void BackHandler();
    // Deletes the save file; the progress held in memory is written again by the next save.
    void ClearSavedData();
    // Waits, one check per frame, until the sound service exists.
    Routine Initialize();
    bool initialized() const { return initialized_; }

private:
    void InitializeRuntime();
    bool initialized_ = false;
};

} // namespace pictavo
