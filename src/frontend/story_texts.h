// The story's texts: the adviser's hints by their id ("1".."82") and the films' texts ("P1".."P5",
// "B1", "B2", "E1", "E2"). They are written in data/story.txt and compiled into the game.
#pragma once

#include <string_view>

// The text for key; "" for a key the story does not hold.
const char* StoryText(std::string_view key);
