#!/usr/bin/env python3
"""zra-reader's BMP import and export checked against image tools we did not write.

    bmp_interop_test.py ZRA_READER ZRA_SAMPLE [unittest arguments]

Exported frames must open in Pillow as the pixels and colours of the ZRA file, read here by a
decoder of its own; BMP files that Pillow and ImageMagick write must pack with the pixels and
colours Pillow reads from them. Needs Pillow and ImageMagick's convert (scripts/setup.sh installs
both); without them the run fails rather than skips.
"""

import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

try:
    from PIL import Image
except ImportError as error:
    Image = None
    PILLOW_ERROR = str(error)

READER = SAMPLE = CONVERT = None

MODE_565 = 0xFFFF
MODE_555 = 0x7FFF
TRANSPARENT = (0, 128, 0)
ONLY_256 = "Only bmp of 256 colors can be used !!!"
NO_PALETTE = "Get BMP color palette failed !!!"


def setUpModule():
    global CONVERT
    if Image is None:
        raise RuntimeError(f"Pillow is missing for {sys.executable} ({PILLOW_ERROR}); "
                           "install python3-pil (scripts/setup.sh does)")
    CONVERT = shutil.which("convert")
    version = ""
    if CONVERT:
        run = subprocess.run([CONVERT, "-version"], capture_output=True, text=True)
        version = run.stdout if run.returncode == 0 else ""
    if "ImageMagick" not in version:
        raise RuntimeError("ImageMagick's convert is missing; install imagemagick (scripts/setup.sh does)")
    for path in (READER, SAMPLE):
        if not os.access(path, os.X_OK):
            raise RuntimeError(f"{path} is not a program; run as: bmp_interop_test.py ZRA_READER ZRA_SAMPLE")


# --- ZRA and BMP files read here, without the program's code -------------------------------------

def unpack_color(word, mode):
    if mode == MODE_565:
        return ((word & 0xF800) >> 8, (word & 0x07E0) >> 3, (word & 0x1F) << 3)
    return ((word & 0x7C00) >> 7, (word & 0x03E0) >> 2, (word & 0x1F) << 3)


def cut_color(rgb, mode):
    r, g, b = rgb
    return (r & 0xF8, g & (0xFC if mode == MODE_565 else 0xF8), b & 0xF8)


class Zra:
    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        self.words = struct.unpack_from("<256H", data, 0)
        self.width, self.height, _, self.frame_count, _ = struct.unpack_from("<5i", data, 512)
        at = 532 + 4 * self.frame_count
        self.frames = []
        for f in range(self.frame_count):
            pixels = bytearray()
            for y in range(self.height):
                (length,) = struct.unpack_from("<H", data, at)
                end, p, row = at + length, at + 2, bytearray()
                while p < end:
                    c = data[p]
                    if c == 0:
                        row += bytes(data[p + 1])
                        p += 2
                    elif c < 0x80:
                        row += bytes([data[p + 1]]) * (c + 1)
                        p += 2
                    else:
                        row += data[p + 1:p + 1 + 256 - c]
                        p += 1 + 256 - c
                if p != end or len(row) != self.width:
                    raise AssertionError(f"{path}: frame {f} line {y} decodes to {len(row)} pixels "
                                         f"ending at {p}, not {self.width} ending at {end}")
                pixels += row
                at = end
            self.frames.append(bytes(pixels))
        if at != len(data):
            raise AssertionError(f"{path}: {len(data) - at} bytes after the last line record")

    @property
    def mode(self):
        return self.words[255]

    def exported_palette(self):
        """The colour table an exported frame should carry, as Pillow's flat list."""
        colours = [TRANSPARENT] + [unpack_color(w, self.mode) for w in self.words[1:]]
        return [c for rgb in colours for c in rgb]


def bmp_header(path):
    with open(path, "rb") as f:
        data = f.read(54)
    offset, header_size = struct.unpack_from("<I I", data, 10)
    if header_size == 12:
        width, height, _, bits = struct.unpack_from("<HHHH", data, 18)
        compression = colours = 0
    else:
        width, height, _, bits, compression, _, _, _, colours = struct.unpack_from("<iiHHIIiiI", data, 18)
    return dict(offset=offset, header_size=header_size, width=width, height=height, bits=bits,
                compression=compression, colours=colours)


def flip_to_top_down(source, target):
    """An uncompressed bottom-up BMP rewritten with rows top-down and a negative height."""
    with open(source, "rb") as f:
        data = bytearray(f.read())
    h = bmp_header(source)
    assert h["compression"] == 0 and h["height"] > 0 and h["bits"] == 8, h
    stride = (h["width"] + 3) & ~3
    rows = [data[h["offset"] + y * stride:h["offset"] + (y + 1) * stride] for y in range(h["height"])]
    data[h["offset"]:h["offset"] + stride * h["height"]] = b"".join(reversed(rows))
    struct.pack_into("<i", data, 22, -h["height"])
    with open(target, "wb") as f:
        f.write(data)


def palette_picture(width, height, seed, colours=256):
    """A mode "P" picture of 256 distinct random colours, using min(colours, pixels) of them."""
    rng = random.Random(seed)
    picture = Image.new("P", (width, height))
    picture.putpalette([c for v in rng.sample(range(1 << 24), 256) for c in v.to_bytes(3, "big")][:3 * colours])
    # Each colour once, the pixels left over as runs of 2 to 9, so run-length coders see both.
    pieces = [[c] for c in rng.sample(range(colours), min(colours, width * height))]
    left = width * height - len(pieces)
    while left > 0:
        run = min(left, rng.randint(2, 9))
        pieces.append([rng.randrange(colours)] * run)
        left -= run
    rng.shuffle(pieces)
    picture.putdata([c for piece in pieces for c in piece])
    return picture


def read_picture(path):
    with Image.open(path) as image:
        image.load()
        return image.copy()


# --- the tests ------------------------------------------------------------------------------------

class ProgramCase(unittest.TestCase):
    """A temporary folder for each test, and the program run in it."""

    def setUp(self):
        # The program cuts extensions at the first '.' and series prefixes at the first "_f".
        for _ in range(20):
            self.dir = tempfile.mkdtemp(prefix="zrainterop", dir="/tmp")
            if "." not in self.dir and "_f" not in self.dir:
                break
            os.rmdir(self.dir)
        else:
            self.fail("no temporary directory without '.' and '_f' in its path")
        self.addCleanup(shutil.rmtree, self.dir, ignore_errors=True)

    def path(self, name):
        return os.path.join(self.dir, name)

    def run_program(self, *args):
        run = subprocess.run([READER, *args], capture_output=True, text=True, timeout=60)
        self.assertEqual(run.returncode, 0, f"zra-reader {' '.join(args)}\n{run.stderr}")
        return run


class InteropTest(ProgramCase):

    def convert(self, *args):
        run = subprocess.run([CONVERT, *args], capture_output=True, text=True, timeout=60)
        self.assertEqual(run.returncode, 0, f"convert {' '.join(args)}\n{run.stderr}")

    def test_exported_frames_open_in_pillow_as_the_zra_file(self):
        # Widths 13 to 16 give every amount of row padding; the 5-5-5 file is the sample with its
        # mode word changed, so the same words unpack to other colours.
        for frames, width, height, mode in [(3, 13, 9, MODE_565), (2, 14, 5, MODE_565),
                                            (2, 15, 7, MODE_555), (1, 16, 4, MODE_565)]:
            with self.subTest(frames=frames, width=width, height=height, mode=hex(mode)):
                sprite = self.path(f"sprite{width}")
                subprocess.run([SAMPLE, sprite + ".zra", str(frames), str(width), str(height)], check=True)
                with open(sprite + ".zra", "r+b") as f:
                    f.seek(2 * 255)
                    f.write(struct.pack("<H", mode))
                zra = Zra(sprite + ".zra")
                self.assertEqual((zra.width, zra.height, zra.frame_count, zra.mode), (width, height, frames, mode))

                self.run_program("-x", sprite + ".zra", self.path(f"out{width}_f1.bmp"))
                exported = sorted(n for n in os.listdir(self.dir) if n.startswith(f"out{width}_f"))
                self.assertEqual(exported, sorted(f"out{width}_f{k}.bmp" for k in range(1, frames + 1)))
                for k in range(frames):
                    name = self.path(f"out{width}_f{k + 1}.bmp")
                    header = bmp_header(name)
                    self.assertEqual((header["bits"], header["compression"]), (8, 0), name)
                    self.assertIn(header["colours"], (0, 256), name)
                    image = read_picture(name)
                    self.assertEqual((image.mode, image.size), ("P", (width, height)), name)
                    self.assertEqual(image.tobytes(), zra.frames[k], name)
                    self.assertEqual(image.getpalette()[:768], zra.exported_palette(), name)

    def test_palette_bmps_from_other_tools_pack_exactly(self):
        # 17 x 11 holds 187 of the 256 colours, 23 x 13 all of them, 31 x 17 all and many runs.
        writers = ["pillow", "imagemagick BMP3", "imagemagick BMP3 RLE8", "imagemagick BMP5 header",
                   "imagemagick BMP2 core header", "top-down by hand"]
        for width, height in [(17, 11), (23, 13), (31, 17)]:
            picture = palette_picture(width, height, seed=width)
            # A palette PNG: ImageMagick takes its colours as they are, where quantising an RGB one
            # would take most of a second a call.
            png = self.path(f"source{width}.png")
            picture.save(png)
            for writer in writers:
                name = self.path(f"{writer.replace(' ', '')}{width}_f1.bmp")
                if writer == "pillow":
                    picture.save(name)
                elif writer == "imagemagick BMP3":
                    self.convert(png, "-type", "Palette", "-compress", "None", "BMP3:" + name)
                elif writer == "imagemagick BMP3 RLE8":
                    self.convert(png, "-type", "Palette", "-compress", "RLE", "BMP3:" + name)
                elif writer == "imagemagick BMP5 header":
                    self.convert(png, "-type", "Palette", "-compress", "None", "BMP:" + name)
                elif writer == "imagemagick BMP2 core header":
                    self.convert(png, "-type", "Palette", "BMP2:" + name)
                else:
                    # Neither Pillow nor ImageMagick writes top-down rows: flip a Pillow file.
                    picture.save(self.path("bottomup.bmp"))
                    flip_to_top_down(self.path("bottomup.bmp"), name)
                header = bmp_header(name)
                expected_form = {"imagemagick BMP3 RLE8": dict(compression=1),
                                 "imagemagick BMP5 header": dict(header_size=124, compression=0),
                                 "imagemagick BMP2 core header": dict(header_size=12),
                                 "top-down by hand": dict(height=-height, compression=0)}.get(
                                     writer, dict(compression=0))
                expected_form.update(bits=8)
                self.assertEqual({k: header[k] for k in expected_form}, expected_form,
                                 f"{writer} did not write the kind of file this case needs")
                image = read_picture(name)
                self.assertEqual((image.mode, image.size), ("P", (width, height)), writer)
                self.assertGreater(len(set(image.getdata())), 128, f"{writer} left too few colours")
                tool_palette = image.getpalette()
                self.assertEqual(len(tool_palette), 768, f"{writer} wrote a short colour table")
                colours = [tuple(tool_palette[3 * k:3 * k + 3]) for k in range(256)]

                for mode, options in [(MODE_565, []), (MODE_555, ["-c7"])]:
                    with self.subTest(writer=writer, size=(width, height), mode=hex(mode)):
                        out = self.path(f"packed{width}.zra")
                        self.run_program("-i1", *options, name, out)
                        zra = Zra(out)
                        self.assertEqual((zra.width, zra.height, zra.frame_count, zra.mode),
                                         (width, height, 1, mode))
                        self.assertEqual(zra.frames[0], image.tobytes())
                        self.assertEqual(zra.words[0], 0)
                        self.assertEqual([unpack_color(w, mode) for w in zra.words[1:255]],
                                         [cut_color(c, mode) for c in colours[1:255]])

    def test_files_that_are_not_256_colour_bmps_are_refused_with_a_message(self):
        # A short colour table still gives pixels, only no palette.
        rgb = self.path("rgb_f1.bmp")
        palette_picture(17, 11, seed=3).convert("RGB").save(rgb)
        few = palette_picture(17, 11, seed=4, colours=12)
        few.save(self.path("few.png"))
        four_bit = self.path("fourbit_f1.bmp")
        self.convert(self.path("few.png"), "-type", "Palette", "-compress", "None", "BMP3:" + four_bit)
        short = self.path("short_f1.bmp")
        few.save(short)
        for name, bits, messages in [(rgb, 24, [ONLY_256, NO_PALETTE]),
                                     (four_bit, 4, [ONLY_256, NO_PALETTE]),
                                     (short, 8, [NO_PALETTE])]:
            with self.subTest(file=os.path.basename(name)):
                self.assertEqual(bmp_header(name)["bits"], bits, "the tool wrote another bit depth")
                if name == short:
                    self.assertLess(len(read_picture(short).getpalette()), 768, "Pillow wrote a full table")
                out = self.path(f"refused{bits}.zra")
                run = self.run_program("-i1", name, out)
                for message in (ONLY_256, NO_PALETTE):
                    self.assertEqual(message in run.stderr, message in messages, run.stderr)
                if ONLY_256 not in messages:
                    self.assertEqual(Zra(out).frames[0], few.tobytes())

    def test_series_with_a_gap_packs_and_unpacks_to_the_same_pixels(self):
        # Files 1, 2 and 4 of four. Later files of another size: only their top-left part counts,
        # and a frame they do not cover stays 0. A first file with a short colour table leaves the
        # palette to the next one.
        full = {k: palette_picture(19, 9, seed=40 + k) for k in (1, 2, 4)}
        cases = [("same size", full, 1),
                 ("other sizes", {1: full[1], 2: palette_picture(12, 5, seed=50),
                                  4: palette_picture(25, 14, seed=51)}, 1),
                 ("short first table", {1: palette_picture(19, 9, seed=52, colours=40), 2: full[2],
                                        4: full[4]}, 2)]
        for case, pictures, palette_source in cases:
            for mode, options in [(MODE_565, []), (MODE_555, ["-c7"])]:
                with self.subTest(case=case, mode=hex(mode)):
                    tag = case.replace(" ", "") + "".join(options)
                    for k, picture in pictures.items():
                        picture.save(self.path(f"in{tag}_f{k}.bmp"))
                    run = self.run_program("-i4", *options, self.path(f"in{tag}_f1.bmp"), self.path(f"s{tag}.zra"))
                    self.assertEqual(NO_PALETTE in run.stderr, palette_source != 1, run.stderr)
                    self.run_program("-x", self.path(f"s{tag}.zra"), self.path(f"out{tag}_f1.bmp"))

                    width, height = pictures[1].size
                    source = pictures[palette_source].getpalette()
                    expected_palette = [TRANSPARENT]
                    expected_palette += [cut_color(source[3 * k:3 * k + 3], mode) for k in range(1, 255)]
                    expected_palette.append(unpack_color(mode, mode))
                    for k in range(1, 5):
                        expected = bytearray(width * height)
                        if k in pictures:
                            w = min(width, pictures[k].size[0])
                            for y in range(min(height, pictures[k].size[1])):
                                expected[y * width:y * width + w] = pictures[k].crop((0, y, w, y + 1)).tobytes()
                        image = read_picture(self.path(f"out{tag}_f{k}.bmp"))
                        self.assertEqual((image.mode, image.size), ("P", (width, height)), f"frame {k}")
                        self.assertEqual(image.tobytes(), bytes(expected), f"frame {k}")
                        self.assertEqual(image.getpalette()[:768], [c for rgb in expected_palette for c in rgb],
                                         f"frame {k}")


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit("usage: bmp_interop_test.py ZRA_READER ZRA_SAMPLE [unittest arguments]")
    READER, SAMPLE = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)
