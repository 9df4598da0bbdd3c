#pragma once
// The UI lays out and draws again only in a frame after something it shows
// changed; an unchanged frame reuses the last batch. Everything that changes
// what is shown (a rectangle, text, a colour, a sprite, an active state, a
// sibling order, a canvas) says so through these. The screen size and the
// fonts are watched by the UI itself.

namespace engine {

class Component;

// Tells the UI of `c`'s world to lay out and draw again (nothing without a UI).
void MarkUiChanged(const Component& c);

// Sets a field of `owner` that the UI shows; marks the UI changed and returns
// true when the value differs.
template <class T>
bool ChangeShown(const Component& owner, T& field, const T& value) {
    if (field == value) return false;
    field = value;
    MarkUiChanged(owner);
    return true;
}

}  // namespace engine
