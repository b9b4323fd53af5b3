#pragma once
// The level request carried into the next game or editor scene: a level of 1
// or more opens that level; 0 or less continues after the highest completed
// level.
struct LoadGameData {
    int Level = -1;
};
