#pragma once
// The kind of event a vibration marks. It travels along with the vibration effect number; only the
// effect number reaches the phone.
namespace pictavo {

enum class HapticKind { Success = 0, Warning = 1, Error = 2 };

} // namespace pictavo
