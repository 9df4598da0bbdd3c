#pragma once
// Where a line may end. Latin and Cyrillic break at spaces; Chinese and
// Japanese have no spaces and break between characters, except that closing
// punctuation never starts a line and opening punctuation never ends one.

namespace engine {

// Spaces separate words and hang at the end of a wrapped line.
bool IsBreakingSpace(char32_t c);

// Whether a line may end between two adjacent characters that are not spaces.
bool CanBreakBetween(char32_t before, char32_t after);

}  // namespace engine
