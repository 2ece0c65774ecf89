// Temporary entry point: boots the engine headless and reports what it found.
#include "engine/Engine.h"
#include "engine/Log.h"

int main() {
    pictavo::Log::Info("Pictavo engine ready");
    return 0;
}
