// Writes a 24-bit bitmap of width × height (white) the way the changer does: a temporary
// file beside the target, renamed over it when complete. The baseline of the start-up and
// "writing the block's bytes" benchmarks.
//   write_bmp OUTPUT WIDTH HEIGHT
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static void put32(unsigned char* at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        at[i] = (unsigned char)(v >> (8 * i));
}

int main(int argc, char** argv) {
    if (argc != 4)
        return 2;
    const long width = atol(argv[2]), height = atol(argv[3]);
    const size_t row = (size_t)(width * 3 + 3) / 4 * 4, image = row * (size_t)height;
    unsigned char header[54] = {'B', 'M'};
    put32(header + 2, (uint32_t)(54 + image));
    put32(header + 10, 54);
    put32(header + 14, 40);
    put32(header + 18, (uint32_t)width);
    put32(header + 22, (uint32_t)height);
    header[26] = 1;
    header[28] = 24;
    put32(header + 34, (uint32_t)image);
    char temp[4096];
    snprintf(temp, sizeof temp, "%s.XXXXXX", argv[1]);
    const int fd = mkstemp(temp);
    if (fd < 0)
        return 1;
    size_t chunk = 1 << 20;
    unsigned char* block = malloc(chunk);
    memset(block, 0xff, chunk);
    int ok = write(fd, header, sizeof header) == (ssize_t)sizeof header;
    for (size_t left = image; ok && left > 0;) {
        const size_t n = left < chunk ? left : chunk;
        ok = write(fd, block, n) == (ssize_t)n;
        left -= n;
    }
    ok = close(fd) == 0 && ok && rename(temp, argv[1]) == 0;
    free(block);
    return ok ? 0 : 1;
}
