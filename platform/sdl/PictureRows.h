#pragma once
// What a picture's rows are made of, found once when it is decoded: for each row, the run of one
// colour through its middle. A picture whose rows are each one colour (a gradient) is then drawn as
// a few fills, and a nine-slice centre of one colour as one fill, in place of a stretched, blended
// copy: the most costly thing the software renderer draws.
#include <SDL2/SDL.h>

#include <optional>
#include <vector>

namespace pictavo {

struct RowRun {
    int first = 0, end = 0; // the run's columns, [first, end)
    SDL_Color colour{};
};

// One run per row of `surface` (32-bit pixels); empty for an empty surface.
std::vector<RowRun> FindRowRuns(const SDL_Surface* surface);

// True when every row is one colour across `width` columns.
bool EveryRowOneColour(const std::vector<RowRun>& rows, int width);

// The one colour of the rectangle [x0, x1) × [y0, y1), if it has only one.
std::optional<SDL_Color> OneColour(const std::vector<RowRun>& rows, int x0, int x1, int y0, int y1);

} // namespace pictavo
