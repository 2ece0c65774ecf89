// A script of the scripted player (the format of tests/e2e/*.pvs), read and then played for up to
// two seconds against a small screen with a button, a label, a hidden object and two of one name.
#include "fuzz/FuzzWorld.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ScriptPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace pictavo;
using pictavo::fuzz::FuzzWorld;

namespace {
constexpr int kFrames = 120;

GameObject* Box(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().Place({0, 0}, centre, size);
    return o;
}

void BuildScreen() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<CanvasScaler>();
    GameObject* play = Box("Play", canvas, {300, 800}, {200, 80});
    play->AddComponent<Image>();
    play->AddComponent<Button>()->onClick.Add([] { Engine::LoadScene("Screen"); });
    Box("Label", play, {100, 40}, {200, 60})->AddComponent<Text>()->text = "PLAY";
    Box("Hidden", canvas, {300, 500}, {100, 100})->SetActive(false);
    Box("Twin", canvas, {100, 200}, {50, 50});
    Box("Twin", canvas, {500, 200}, {50, 50});
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    FuzzWorld& world = FuzzWorld::Get();
    world.Clear();
    ScriptPlayer player;
    if (!player.LoadText(FuzzWorld::Text(bytes, size), "fuzz.pvs")) return 0;
    Engine::RegisterScene("Screen", BuildScreen);
    Engine::LoadSceneNow("Screen");
    for (int frame = 0; frame < kFrames && !player.Done(); ++frame) {
        player.Step();
        world.backend.Frame();
    }
    return 0;
}
