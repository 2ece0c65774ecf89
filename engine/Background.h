#pragma once
// Work that may run beside the frame loop: natively on a thread of its own, in the browser (a build
// without threads) when its result is first asked for. Only for work that touches nothing the frame
// loop changes meanwhile.
#include <future>
#include <utility>

namespace pictavo {

template <class F>
auto RunInBackground(F work) {
#ifdef __EMSCRIPTEN__
    return std::async(std::launch::deferred, std::move(work));
#else
    return std::async(std::launch::async, std::move(work));
#endif
}

} // namespace pictavo
