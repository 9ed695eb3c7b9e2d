// Prints the compositor word of the path given as the argument, for the scripts that send
// it to the real compositor themselves.
#include "changer/desktop/SwayPathWord.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    std::cout << glimmer::swayPathWord(argv[1]);
    return 0;
}
