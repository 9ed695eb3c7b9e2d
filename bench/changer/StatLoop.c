// The plain baseline of the changer's check pass: a list read with fgets, each entry's name
// (after its first comma, trimmed) looked up with stat, nothing kept.
//   stat_loop LIST
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    FILE* list = fopen(argv[1], "r");
    if (!list)
        return 1;
    static char line[65536];
    long found = 0;
    if (!fgets(line, sizeof line, list))
        return 1;
    while (fgets(line, sizeof line, list)) {
        char* name = strchr(line, ',');
        name = name ? name + 1 : line;
        while (*name == ' ')
            ++name;
        size_t end = strcspn(name, "\r\n");
        while (end > 0 && name[end - 1] == ' ')
            --end;
        name[end] = '\0';
        struct stat info;
        found += stat(name, &info) == 0;
    }
    fclose(list);
    return found > 0 ? 0 : 1;
}
