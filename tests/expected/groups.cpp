/*
 * Reads the expected groups from a tab-separated file and serves them to the tests. The first call
 * that needs the table has Load read it, with Fields splitting each line; later calls share that
 * one constant copy. Caption and Text ask InTheTable first, so they also answer for numbers that
 * have no group.
 */
#include "tests/expected/groups.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace expected {
namespace {

struct Table {
    std::array<std::string, 6> rowLabels;
    std::vector<Group> groups;
};

// An empty line gives no fields, and a tab at the very end adds no empty last one: "a\t" gives one
// field.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream stream(line);
    for (std::string field; std::getline(stream, field, '\t');) {
        fields.push_back(field);
    }
    return fields;
}

Table Load() {
    std::ifstream file(PLOREX_EXPECTED_GROUPS);
    if (!file) {
        throw std::runtime_error("cannot read " PLOREX_EXPECTED_GROUPS);
    }
    Table table;
    for (std::string line; std::getline(file, line);) {
        const std::vector<std::string> fields = Fields(line);
        if (fields.empty() || fields[0].starts_with('#')) {
            continue;
        }
        if (fields[0] == "rows" && fields.size() == 7) {
            std::copy(fields.begin() + 1, fields.end(), table.rowLabels.begin());
        } else if (fields[0] == "group" && fields.size() == 15) {
            Group group{std::stoi(fields[1]), fields[2], {}, {}};
            // With i = 5 this reads fields 8 and 14, the last text and the last of the 15 fields.
            for (std::size_t i = 0; i < 6; ++i) {
                group.texts[i] = fields[3 + i];
                group.bits[i] = std::stoull(fields[9 + i], nullptr, 16);
            }
            table.groups.push_back(group);
        } else {
            throw std::runtime_error("groups.tsv: a line of neither kind: " + line);
        }
    }
    if (table.groups.size() != 6) {
        throw std::runtime_error("groups.tsv: not six groups");
    }
    return table;
}

const Table& TheTable() {
    // If Load throws, the table stays unset and the next call tries again.
    static const Table table = Load();
    return table;
}

}  // namespace

const std::array<std::string, 6>& RowLabels() {
    return TheTable().rowLabels;
}

const std::vector<Group>& Groups() {
    return TheTable().groups;
}

const Group& GroupNumber(int n) {
    // Goes by place in the file, not by the number field, so group lines must stand in order. For
    // n = 0 the cast wraps to a huge index and at() throws.
    return Groups().at(static_cast<std::size_t>(n - 1));
}

std::string WithSeparator(std::string text, char separator) {
    for (char& c : text) {
        if (c == '.') {
            c = separator;
        }
    }
    return text;
}

namespace {

bool InTheTable(int n) {
    return n >= 1 && n <= static_cast<int>(Groups().size());
}

}  // namespace

std::string Caption(int n) {
    std::string caption = "Группа №" + std::to_string(n);
    return InTheTable(n) ? caption + "   " + GroupNumber(n).percent : caption;
}

std::string Text(int n, int row, char separator) {
    // A row outside 1 to 6 makes at() throw, but only when n is in the table.
    return InTheTable(n) ? WithSeparator(GroupNumber(n).texts.at(static_cast<std::size_t>(row - 1)),
                                         separator)
                         : std::string();
}

}  // namespace expected
