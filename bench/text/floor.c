/* The floor of the text mode's benchmark: a plain C program that writes the
 * bytes the text mode writes for case N (table_outputs.h) and does nothing
 * else. Usage: plorex_text_floor N */
#include <stdlib.h>
#include <unistd.h>

#include "table_outputs.h"

int main(int argc, char** argv) {
    const int index = argc > 1 ? atoi(argv[1]) : 0;
    if (index < 0 || index >= kTableOutputCount) {
        return 2;
    }
    const char* bytes = kTableOutputs[index];
    size_t left = kTableOutputSizes[index];
    while (left > 0) {
        const ssize_t written = write(STDOUT_FILENO, bytes, left);
        if (written < 0) {
            return 1;
        }
        bytes += written;
        left -= (size_t)written;
    }
    return 0;
}
