// Stand-ins for the drawing of the UI widgets, so the benchmarks link before the widget
// implementations are in the engine (the same as tests/game/support/WidgetStandIns.cpp). They switch
// themselves off once engine/ui/Text.cpp exists; if the implementation lands under another file name
// the link fails with duplicate symbols: then delete this file.
#if !__has_include("engine/ui/Text.cpp")
#include "engine/ui/Text.h"

namespace pictavo {
void Text::Draw(DrawContext&) {}
Text::Layout Text::ComputeLayout(Renderer&, float) const { return {}; }
} // namespace pictavo
#endif
