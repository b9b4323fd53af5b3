// sumweave-levels: the level designers' catalogue tool (see LevelTool).
#include <iostream>
#include <string>
#include <vector>

#include "generator/LevelTool.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return Game::LevelTool::Run(args, std::cout, std::cerr);
}
