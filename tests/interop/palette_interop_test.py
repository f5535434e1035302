#!/usr/bin/env python3
"""zra-reader's palette files checked against Pillow.

    palette_interop_test.py ZRA_READER ZRA_SAMPLE [unittest arguments]

Palettes Pillow writes (indexed PNG and 8-bit BMP pictures, and the 768 raw bytes of its palette,
which are an Adobe colour table) must come out of --palette-out as Pillow has them, and -i
--palette must pack their colours; the GIMP palettes the program writes must read in Pillow's GIMP
palette reader as the ZRA file's palette, read here by a decoder of its own (bmp_interop_test.py's).
Pillow reads no JASC-PAL or hex palette, so those are checked against text parsed here. Needs
Pillow (scripts/setup.sh installs it); without it the run fails rather than skips.
"""

import os
import struct
import subprocess
import sys
import unittest

sys.dont_write_bytecode = True  # nothing left in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bmp_interop_test as shared  # noqa: E402  the ZRA decoder and the test pictures
from bmp_interop_test import MODE_555, MODE_565, Zra, cut_color, palette_picture, unpack_color  # noqa: E402

Image = shared.Image
READER = SAMPLE = None


def setUpModule():
    if Image is None:
        raise RuntimeError(f"Pillow is missing for {sys.executable} ({shared.PILLOW_ERROR}); "
                           "install python3-pil (scripts/setup.sh does)")
    for path in (READER, SAMPLE):
        if not os.access(path, os.X_OK):
            raise RuntimeError(f"{path} is not a program; run as: palette_interop_test.py ZRA_READER ZRA_SAMPLE")


def triples(flat):
    return [tuple(flat[k:k + 3]) for k in range(0, len(flat), 3)]


def gimp_palette(path):
    """The colours Pillow's own GIMP palette reader gives."""
    from PIL import GimpPaletteFile
    with open(path, "rb") as f:
        data, rawmode = GimpPaletteFile.GimpPaletteFile(f).getpalette()
    assert rawmode == "RGB"
    return triples(list(data))


def jasc_palette(path):
    with open(path, "rb") as f:
        data = f.read()
    assert b"\r\n" in data and b"\n" not in data.replace(b"\r\n", b""), "JASC-PAL lines end in CR LF"
    lines = data.decode("ascii").split("\r\n")
    assert lines[:3] == ["JASC-PAL", "0100", "256"], lines[:3]
    return [tuple(int(v) for v in line.split()) for line in lines[3:259]]


def hex_palette(path):
    with open(path, encoding="ascii") as f:
        return [tuple(bytes.fromhex(line.strip())) for line in f if line.strip()]


class PaletteInteropTest(shared.ProgramCase):

    def run_failing(self, *args):
        run = subprocess.run([READER, *args], capture_output=True, text=True, timeout=60)
        self.assertEqual(run.returncode, 1, f"zra-reader {' '.join(args)} should fail")
        return run.stderr

    def test_palettes_pillow_writes_come_out_as_pillow_has_them(self):
        picture = palette_picture(13, 7, seed=3)
        colours = triples(picture.getpalette()[:768])
        picture.save(self.path("pic.png"))
        picture.save(self.path("pic.bmp"))
        with open(self.path("raw.act"), "wb") as f:
            f.write(bytes(picture.getpalette()[:768]))
        # The long form: 16 colours used, no transparent index.
        with open(self.path("short.act"), "wb") as f:
            f.write(bytes(picture.getpalette()[:768]) + struct.pack(">HH", 16, 0xFFFF))
        for source, expected in [("pic.png", colours), ("pic.bmp", colours), ("raw.act", colours),
                                 ("short.act", colours[:16] + [(0, 0, 0)] * 240)]:
            with self.subTest(source=source):
                self.run_program("--palette-out", self.path("out.gpl"), self.path(source))
                self.assertEqual(gimp_palette(self.path("out.gpl")), expected)
                self.run_program("--palette-out", self.path("out.pal"), self.path(source))
                self.assertEqual(jasc_palette(self.path("out.pal")), expected)
                self.run_program("--palette-out", self.path("out.hex"), self.path(source))
                self.assertEqual(hex_palette(self.path("out.hex")), expected)
                self.run_program("--palette-out", self.path("out.act"), self.path(source))
                with open(self.path("out.act"), "rb") as f:
                    act = f.read()
                self.assertEqual(len(act), 772)
                self.assertEqual(struct.unpack(">HH", act[768:]), (256, 0))
                back = Image.new("P", (1, 1))
                back.putpalette(act[:768])
                self.assertEqual(triples(back.getpalette()[:768]), expected)

    def test_gimp_palettes_of_zra_files_open_in_pillow(self):
        for mode_args, frames in [([], 2), (["-c7"], 3)]:
            with self.subTest(mode=mode_args):
                sprite = self.path("walk.zra")
                subprocess.run([SAMPLE, sprite, str(frames), "9", "6"], check=True)
                if mode_args:
                    # Repacked through BMP files in 15-bit colour.
                    self.run_program("-x", sprite, self.path("walk_f"))
                    self.run_program("-i" + str(frames), *mode_args, self.path("walk_f"), self.path("walk"))
                zra = Zra(sprite)
                self.run_program("--palette-out", self.path("walk.gpl"), sprite)
                self.assertEqual(gimp_palette(self.path("walk.gpl")), triples(zra.exported_palette()))

    def test_pack_takes_its_palette_from_files_pillow_and_people_write(self):
        frames = [palette_picture(11, 5, seed=20 + k) for k in range(2)]
        for k, frame in enumerate(frames):
            frame.save(self.path(f"walk_f{k + 1}.bmp"))
        source = palette_picture(4, 4, seed=99)
        source.save(self.path("colours.png"))
        png_colours = triples(source.getpalette()[:768])
        # GIMP text by hand: CR LF, a name, columns, comments, colour names and uneven spacing.
        hand = ["GIMP Palette", "Name: Hand made", "Columns: 4", "# entry 0 is never written"]
        hand_colours = [(k, 255 - k, (k * 37) % 256) for k in range(40)]
        hand += [f"{r:3d} {g}\t{b}  colour {k}" for k, (r, g, b) in enumerate(hand_colours)]
        with open(self.path("hand.gpl"), "wb") as f:
            f.write(("\r\n".join(hand) + "\r\n").encode("ascii"))
        for palette_file, colours in [("colours.png", png_colours),
                                      ("hand.gpl", hand_colours + [(0, 0, 0)] * (256 - len(hand_colours)))]:
            for mode, mode_args in [(MODE_565, []), (MODE_555, ["-c7"])]:
                with self.subTest(palette=palette_file, mode=hex(mode)):
                    self.run_program("-i2", "--palette", self.path(palette_file), *mode_args, self.path("walk_f"),
                                     self.path("out"))
                    zra = Zra(self.path("out.zra"))
                    self.assertEqual(zra.mode, mode)
                    self.assertEqual(zra.frames, [frame.tobytes() for frame in frames])
                    for k in range(1, 255):
                        self.assertEqual(unpack_color(zra.words[k], mode), cut_color(colours[k], mode), f"entry {k}")

    def test_bad_palette_files_are_named_with_their_line(self):
        with open(self.path("bad.gpl"), "wb") as f:
            f.write(b"GIMP Palette\nName: bad\n1 2 3\n4 5 x6\n")
        self.assertEqual(self.run_failing("--palette-out", self.path("out.pal"), self.path("bad.gpl")),
                         "bad.gpl, line 4: 'x6' is not a valid integer value\n")
        with open(self.path("bad.act"), "wb") as f:
            f.write(bytes(770))
        self.assertEqual(self.run_failing("--palette-out", self.path("out.pal"), self.path("bad.act")),
                         f"{self.path('bad.act')} is not an Adobe colour table: it has 770 bytes, not 768 or 772\n")
        rgb = Image.new("RGB", (2, 2), (10, 20, 30))
        rgb.save(self.path("rgb.png"))
        self.assertEqual(self.run_failing("--palette-out", self.path("out.pal"), self.path("rgb.png")),
                         f"{self.path('rgb.png')} holds no palette: it is not an indexed PNG file\n")
        self.assertFalse(os.path.exists(self.path("out.pal")))


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit("usage: palette_interop_test.py ZRA_READER ZRA_SAMPLE [unittest arguments]")
    READER, SAMPLE = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    shared.READER, shared.SAMPLE = READER, SAMPLE
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)
