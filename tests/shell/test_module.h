// A small valid XM module for the tests: `orders` patterns of `rows` rows in
// play order, a looped square-wave note at the top of each.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct TestModule {
    int orders = 1;
    int rows = 64;
    int speed = 6;   // ticks per row
    int bpm = 125;   // a row lasts speed * 2.5 / bpm seconds
};

std::vector<std::uint8_t> makeTestModule(const TestModule& module);
bool writeTestModule(const std::string& path, const TestModule& module);
