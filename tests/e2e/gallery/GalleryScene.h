#pragma once
// A test-only screen that shows every engine widget at a known place, for the real-window scripts:
// colour swatches in a row, a nine-slice panel with a button and a tap counter, letter tiles in a
// grid that pop in, a scroll view, a coin moved by a tween, a confetti burst, a mixed-script label.
// It is not part of the game.
namespace pictavo::gallery {

// Registers the scene "Gallery".
void RegisterGalleryScene();

// Canvas-unit facts the checks rely on (the canvas is 600 units wide, y up from the bottom).
inline constexpr float kSwatchWidth = 120, kSwatchHeight = 80, kSwatchSpacing = 16;
inline constexpr float kSwatchTopFromTop = 110; // units below the canvas top

} // namespace pictavo::gallery
