#pragma once
// Wiring a scene: a builder hands each component the references to its objects through Wire, which
// sets the field and, when the reference is null (a builder that made, found or handed back no
// object for it), logs an error naming the scene being built and the field. A component would
// otherwise run with that field null, silently; every test that opens the scene fails on the line.
#include <cstddef>
#include <string>

namespace pictavo::gamescene {

// What the error line says after the scene and the field: "Scene "GameScene": UIManager.taskImage
// is wired to nothing".
inline constexpr const char* kUnwired = "is wired to nothing";

void CheckWired(const void* reference, const std::string& field);

template <class Field, class Value>
void Wire(Field*& field, Value* reference, const std::string& name) {
    field = reference;
    CheckWired(reference, name);
}

// A list of references (an array, a vector), each checked: "UIManager.buttons[1]".
template <class List>
    requires requires(const List& list) { *list.begin() == nullptr; }
void Wire(List& field, const List& references, const std::string& name) {
    field = references;
    size_t i = 0;
    for (const auto* reference : references) CheckWired(reference, name + "[" + std::to_string(i++) + "]");
}

} // namespace pictavo::gamescene
