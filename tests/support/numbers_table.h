// The curve's numbers as the window shows them, from the table the browser
// tests read too (tests/data/curve_numbers.tsv): for each console input of
// `program`, its level and the window's lines in order.
#pragma once

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

struct ExpectedNumbers {
    int level = 0;
    std::vector<std::string> lines;
};

inline std::map<std::string, ExpectedNumbers> expectedNumbers(const std::string& program)
{
    std::ifstream table(CURVES_TEST_DATA "/curve_numbers.tsv");
    std::map<std::string, ExpectedNumbers> byInput;
    std::string row;
    bool header = true;
    while (std::getline(table, row)) {
        if (row.empty() || row[0] == '#')
            continue;
        if (header) {  // the columns' names
            header = false;
            continue;
        }
        std::vector<std::string> cells;
        std::istringstream split(row);
        for (std::string cell; std::getline(split, cell, '\t');)
            cells.push_back(cell);
        if (cells.size() < 4 || cells[0] != program)
            continue;
        ExpectedNumbers& expected = byInput[cells[1]];
        // The level is the input's last word: "4", or "D 5" for fillview.
        expected.level = std::stoi(cells[1].substr(cells[1].find_last_of(' ') + 1));
        expected.lines.push_back(cells[3]);
    }
    return byInput;
}
