#pragma once
// What a number cell is made from: its text value ("9", "+", "="). A blank
// position of a puzzle carries an empty value.
#include <string>

namespace Game {

struct CellInfo {
    std::string value;

    bool IsEmpty() const { return value.empty(); }
    bool operator==(const CellInfo&) const = default;
};

} // namespace Game
