#!/usr/bin/env python3
"""offset_frame_gif.py OUT.gif: a GIF89a whose logical screen (7 x 5) is larger than its one
frame (3 x 2 at column 2, row 1), so a reader must place the frame and leave the rest of the
screen transparent. Four palette colours, LZW coded here."""
import struct
import sys


def lzw(indices, minimum):
    clear, end = 1 << minimum, (1 << minimum) + 1
    table = {(i,): i for i in range(clear)}
    size, next_code = minimum + 1, end + 1
    bits, count, out = 0, 0, bytearray()

    def put(code):
        nonlocal bits, count
        bits |= code << count
        count += size
        while count >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            count -= 8

    put(clear)
    run = ()
    for index in indices:
        if run + (index,) in table:
            run += (index,)
            continue
        put(table[run])
        if next_code < 4096:
            table[run + (index,)] = next_code
            next_code += 1
            if next_code > (1 << size) and size < 12:
                size += 1
        run = (index,)
    put(table[run])
    put(end)
    if count:
        out.append(bits & 0xFF)
    return bytes(out)


def main(path):
    palette = bytes([200, 30, 30, 30, 160, 40, 20, 40, 220, 250, 220, 0])
    frame = [0, 1, 2, 3, 2, 1]
    data = lzw(frame, 2)
    blocks = b"".join(bytes([len(data[i:i + 255])]) + data[i:i + 255]
                      for i in range(0, len(data), 255)) + b"\0"
    gif = (b"GIF89a" + struct.pack("<HHBBB", 7, 5, 0x81, 0, 0) + palette
           + b"\x2c" + struct.pack("<HHHHB", 2, 1, 3, 2, 0) + bytes([2]) + blocks + b"\x3b")
    with open(path, "wb") as f:
        f.write(gif)


if __name__ == "__main__":
    main(sys.argv[1])
