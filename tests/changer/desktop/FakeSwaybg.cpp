// Stands in for the Wayland background client: it stays until a signal ends it, as the real
// one does; the tests read its arguments from /proc.
#include <unistd.h>

int main() {
    for (;;)
        ::pause();
}
