#!/usr/bin/env bash
# The game's real window under Xvfb (Mesa llvmpipe, OpenGL ES 3): the engine's
# drawing test scene "EngineTestRender", captured 2 s after start, then its
# pixels checked: a picture, not a blank, with the sky, lit and shadowed grass,
# the road, the route line, the UI panel and its text, the 60 % bar and the
# minimap where they are drawn.
#
# CTest passes the usedcars binary ($1) and an output folder ($2); the picture
# is left there as window_render.png. The checker knows the scene's camera,
# colours and layout (engine/platform/testscenes/RenderTestScene.*).
set -euo pipefail
bin=${1:?usage: window_render.sh USEDCARS_BIN [OUT_DIR]}
out_dir=${2:-.}
if ! command -v xvfb-run >/dev/null; then
  echo "window_render.sh: xvfb-run is missing (package xvfb; see scripts/install-deps)" >&2
  exit 1
fi
mkdir -p "$out_dir"
png=$out_dir/window_render.png
data=$out_dir/window_render-data
rm -rf "$png" "$data"

status=0
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} xvfb-run -a -s "-screen 0 1280x720x24" \
  "$bin" --scene EngineTestRender --screenshot "$png" --after 2 --data-dir "$data" || status=$?
if [ "$status" -ne 0 ]; then
  echo "window_render.sh: usedcars exited with $status" >&2
  exit 1
fi
if [ ! -s "$png" ]; then
  echo "window_render.sh: no picture written to $png" >&2
  exit 1
fi

python3 - "$png" <<'PY'
import math, struct, sys, zlib

def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit("not a PNG file")
    pos, idat = 8, b""
    while pos < len(data):
        n, = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if kind == b"IHDR":
            w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or ctype not in (2, 6) or interlace:
                sys.exit("unexpected PNG format (depth %d, colour type %d)" % (depth, ctype))
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    raw, bpp = zlib.decompress(idat), (4 if ctype == 6 else 3)
    stride = w * bpp
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(h):
        f, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if f == 1: line[x] = (line[x] + a) & 255
            elif f == 2: line[x] = (line[x] + b) & 255
            elif f == 3: line[x] = (line[x] + ((a + b) >> 1)) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return w, h, [[tuple(r[x * bpp:x * bpp + 3]) for x in range(w)] for r in rows]

W, H, img = read_png(sys.argv[1])
failures = []
def check(ok, what):
    print(("  ok    " if ok else "  FAIL  ") + what)
    if not ok:
        failures.append(what)

def median(x, y, r=2):
    px = [img[j][i] for j in range(max(0, y - r), min(H, y + r + 1)) for i in range(max(0, x - r), min(W, x + r + 1))]
    return tuple(sorted(p[k] for p in px)[len(px) // 2] for k in range(3))
def near(c, want, tol):
    return all(abs(c[k] - want[k]) <= tol for k in range(3))
def lum(c):
    return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2]
def rgb(c):
    return tuple(int(round(v * 255)) for v in c[:3])

# --- the scene's numbers (RenderTestScene.h, Light.h, RenderFrame.h) ---
EYE, TARGET, FOV = (0.0, 7.0, 16.0), (0.0, 1.0, -20.0), 60.0
SUN = (0.5, -0.7, 0.5)
AMBIENT, SUN_COLOR = (0.36, 0.38, 0.45), (1.0, 0.93, 0.8)
SKY = (0.62, 0.76, 0.88)
GRASS, ROAD, ROUTE = (0.42, 0.58, 0.30), (0.34, 0.34, 0.37), (0.10, 0.55, 1.00)
PANEL, BAR_BACK, BAR_FILL, FRAME = (0.11, 0.17, 0.31), (0.16, 0.16, 0.18), (1.0, 0.60, 0.08), (0.92, 0.94, 0.97)
BAR_AMOUNT = 0.6

def sub(a, b): return [a[i] - b[i] for i in range(3)]
def dot(a, b): return sum(a[i] * b[i] for i in range(3))
def unit(v):
    l = math.sqrt(dot(v, v))
    return [x / l for x in v]
def cross(a, b): return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]
fwd = unit(sub(TARGET, EYE)); right = unit(cross(fwd, [0, 1, 0])); up = cross(right, fwd)
tan_half = math.tan(math.radians(FOV / 2))
def project(p):
    d = sub(p, EYE)
    z = dot(d, fwd)
    return (int((dot(d, right) / (z * tan_half * W / H) * 0.5 + 0.5) * W), int((0.5 - dot(d, up) / (z * tan_half) * 0.5) * H))
# The canvas: 1920 x 1080 units fitted to the window, y up.
scale = min(W / 1920.0, H / 1080.0)
def canvas(x, y): return int(x * scale), int((1080 - y) * scale)

ndl = -SUN[1] / math.sqrt(dot(SUN, SUN))  # the sun on flat ground
def lit(base, sun=1.0): return rgb([base[k] * (AMBIENT[k] + SUN_COLOR[k] * ndl * sun) for k in range(3)])

print("window_render: %dx%d picture" % (W, H))
check((W, H) == (1280, 720), "the window's drawable is 1280x720")
sample = [img[y][x] for y in range(0, H, 7) for x in range(0, W, 7)]
check(len(set(sample)) > 300, "a picture, not a blank (%d colours in a sample)" % len(set(sample)))
mean = sum(lum(c) for c in sample) / len(sample)
spread = math.sqrt(sum((lum(c) - mean) ** 2 for c in sample) / len(sample))
check(spread > 20, "contrast (luminance spread %.0f)" % spread)

def at_world(p, want, tol, what):
    x, y = project(p)
    inside = 0 <= x < W and 0 <= y < H
    c = median(x, y) if inside else None
    check(inside and near(c, want, tol), "%s at %s px %s: %s, want %s" % (what, p, (x, y), c, want))
    return c

check(near(median(640, 60), rgb(SKY), 6), "sky (the camera's clear colour) at (640, 60): %s" % (median(640, 60),))
grass = at_world((-11.0, 0.0, 5.0), lit(GRASS), 14, "sunlit grass")
shade = at_world((-6.8, 0.0, 6.3), lit(GRASS, 0.0), 14, "the car's shadow on the grass")
check(grass is not None and shade is not None and lum(shade) < 0.6 * lum(grass),
      "the shadow is darker than the lit grass (%.0f vs %.0f)" % (lum(shade or (0, 0, 0)), lum(grass or (0, 0, 0))))
at_world((-1.5, 0.02, 3.0), lit(ROAD), 14, "sunlit road")
at_world((2.0, 0.02, 5.0), rgb(ROUTE), 10, "route line (unlit)")

# --- the canvas ---
c = median(*canvas(600, 852))
check(near(c, rgb(PANEL), 10), "info panel at canvas (600, 852): %s, want %s" % (c, rgb(PANEL)))
x0, y0 = canvas(72, 1012); x1, y1 = canvas(652, 952)
bright = sum(1 for y in range(y0, y1) for x in range(x0, x1) if min(img[y][x]) > 200)
check(bright > 60, "the panel's title is drawn (%d white pixels)" % bright)
fill_x0, fill_x1, bar_y = 1186.0, 1874.0, 1012
c = median(*canvas(fill_x0 + 0.3 * (fill_x1 - fill_x0), bar_y))
check(near(c, rgb(BAR_FILL), 10), "bar fill at 30%%: %s, want %s" % (c, rgb(BAR_FILL)))
c = median(*canvas(fill_x0 + 0.85 * (fill_x1 - fill_x0), bar_y))
check(near(c, rgb(BAR_BACK), 10), "bar background at 85%%: %s, want %s" % (c, rgb(BAR_BACK)))
(a, y), (b, _) = canvas(fill_x0, bar_y), canvas(fill_x1, bar_y)
filled = sum(1 for x in range(a, b) if near(img[y][x], rgb(BAR_FILL), 24)) / float(b - a)
check(abs(filled - BAR_AMOUNT) < 0.03, "the bar is %.0f%% full, want %.0f%%" % (filled * 100, BAR_AMOUNT * 100))
c = median(*canvas(1504, 230), r=1)
check(near(c, rgb(FRAME), 10), "minimap frame at canvas (1504, 230): %s, want %s" % (c, rgb(FRAME)))

# The minimap: a top-down view 100 m across centred on (0, -20), north up.
# The road runs up its middle; south of the town (the lower part) lies open
# grass, the town fills the upper part.
def map_px(u, v): return canvas(1508 + u * 364, 48 + v * 364)
c = median(*map_px(0.5, 0.3), r=1)
check(near(c, lit(ROAD), 14), "minimap: the road down its middle: %s, want %s" % (c, lit(ROAD)))
def grass_share(u0, u1, v0, v1):
    (xa, ya), (xb, yb) = map_px(u0, v1), map_px(u1, v0)
    px = [img[y][x] for y in range(ya, yb) for x in range(xa, xb)]
    return sum(1 for p in px if near(p, lit(GRASS), 16)) / float(max(1, len(px)))
south, north = grass_share(0.05, 0.4, 0.05, 0.3), grass_share(0.05, 0.4, 0.7, 0.95)
check(south > 0.9, "minimap: open grass in the south-west (%.0f%% grass)" % (south * 100))
check(north < 0.7, "minimap: the town in the north-west, picture the right way up (%.0f%% grass)" % (north * 100))

if failures:
    print("window_render: %d check(s) failed" % len(failures))
    sys.exit(1)
print("window_render: all checks passed")
PY
echo "window_render.sh: picture in $png"
