// "saves.json" as the save store reads it at start-up. What the store then writes must read back as
// the same store, and a file it could not read must still be somewhere in the data folder.
#include "fuzz/FuzzWorld.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "game/data/SaveManager.h"

using namespace pictavo;
using pictavo::fuzz::FuzzWorld;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    FuzzWorld& world = FuzzWorld::Get();
    world.Clear();
    const std::string text = FuzzWorld::Text(bytes, size);
    const std::string path = Files::Combine(world.dataDir, "saves.json");
    Files::WriteAtomic(path, text);

    SaveManager save(path, 100);
    for (const std::string& name : save.GetUnlockedDirectories()) save.GetDirectoryState(name);
    if (!text.empty() && !world.Kept(text)) FuzzWorld::Broken("the save file was lost");

    const std::string written = save.ToJson();
    const std::string again = Files::Combine(world.dataDir, "again.json");
    Files::WriteAtomic(again, written);
    SaveManager reread(again, 100);
    if (reread.ToJson() != written) FuzzWorld::Broken("what the save store writes does not read back the same");

    save.ZeroingLetters();
    save.SetDirectoryState(std::make_shared<LevelInfo>("animals", 2));
    save.Save(path);
    return 0;
}
