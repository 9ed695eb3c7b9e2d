#!/usr/bin/env python3
"""compare_bitmaps.py A.bmp B.bmp TOLERANCE [PIXELS]: the two 24-bit bitmaps are of one size
and no channel of a pixel differs by more than TOLERANCE, but in at most PIXELS pixels (0 if
not given). Exit status 0 when they agree, 1 when they do not (the reason on standard error),
2 for a file that is no 24-bit bitmap. B may instead be solid:WIDTHxHEIGHT:RRGGBB, a bitmap of
that size in that one colour."""
import struct
import sys


def read_bitmap(path):
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 54 or data[:2] != b"BM":
        raise ValueError(f"{path}: no bitmap")
    offset, = struct.unpack_from("<I", data, 10)
    width, height, planes, bits, compression = struct.unpack_from("<iiHHI", data, 18)
    if bits != 24 or compression != 0 or width <= 0 or height == 0:
        raise ValueError(f"{path}: {bits} bits, compression {compression}, not plain 24-bit")
    stride = (width * 3 + 3) // 4 * 4
    rows = []
    for y in range(abs(height)):
        start = offset + y * stride
        row = data[start:start + width * 3]
        if len(row) != width * 3:
            raise ValueError(f"{path}: cut off at row {y}")
        rows.append(row)
    if height > 0:
        rows.reverse()  # bottom-up on disk
    return width, abs(height), rows


def solid_bitmap(text):
    size, colour = text.split(":")[1:]
    width, height = (int(n) for n in size.split("x"))
    pixel = bytes.fromhex(colour)[::-1]  # blue, green, red
    return width, height, [pixel * width] * height


def main(argv):
    if len(argv) not in (4, 5):
        print(__doc__, file=sys.stderr)
        return 2
    try:
        a = read_bitmap(argv[1])
        b = solid_bitmap(argv[2]) if argv[2].startswith("solid:") else read_bitmap(argv[2])
    except (OSError, ValueError) as error:
        print(error, file=sys.stderr)
        return 2
    tolerance = int(argv[3])
    allowed = int(argv[4]) if len(argv) == 5 else 0
    if a[:2] != b[:2]:
        print(f"sizes differ: {a[0]}x{a[1]} and {b[0]}x{b[1]}", file=sys.stderr)
        return 1
    worst, where, count, pixels = 0, None, 0, set()
    for y, (row_a, row_b) in enumerate(zip(a[2], b[2])):
        for i, (p, q) in enumerate(zip(row_a, row_b)):
            difference = abs(p - q)
            if difference > tolerance:
                count += 1
                pixels.add((i // 3, y))
            if difference > worst:
                worst, where = difference, (i // 3, y)
    if len(pixels) > allowed:
        print(f"{count} channels of {len(pixels)} pixels differ by more than {tolerance}; "
              f"the most, {worst}, at {where}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
