#!/usr/bin/env python3
"""zra-reader's PNG import and export and its GIF animations checked against image tools we did not write.

    png_gif_interop_test.py ZRA_READER ZRA_SAMPLE [unittest arguments]

Palette PNGs that Pillow and ImageMagick write must pack (-i --png) with the indices Pillow reads
from them; exported PNGs (-x --png) and animations (--gif) must open in Pillow with the pixels of
the ZRA file, read here by a decoder of its own (bmp_interop_test.py's). Needs Pillow and
ImageMagick's convert and identify (scripts/setup.sh installs both); without them the run fails
rather than skips.
"""

import os
import shutil
import struct
import subprocess
import sys
import unittest
import zlib

sys.dont_write_bytecode = True  # nothing left in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bmp_interop_test as shared  # noqa: E402  the ZRA decoder and the test pictures
from bmp_interop_test import MODE_555, MODE_565, Zra, cut_color, palette_picture, unpack_color  # noqa: E402

Image = shared.Image
READER = SAMPLE = CONVERT = IDENTIFY = None

ONLY_256 = "Only bmp of 256 colors can be used !!!"
NO_PALETTE = "Get BMP color palette failed !!!"


def setUpModule():
    global CONVERT, IDENTIFY
    if Image is None:
        raise RuntimeError(f"Pillow is missing for {sys.executable} ({shared.PILLOW_ERROR}); "
                           "install python3-pil (scripts/setup.sh does)")
    CONVERT, IDENTIFY = shutil.which("convert"), shutil.which("identify")
    for tool in (CONVERT, IDENTIFY):
        version = ""
        if tool:
            run = subprocess.run([tool, "-version"], capture_output=True, text=True)
            version = run.stdout if run.returncode == 0 else ""
        if "ImageMagick" not in version:
            raise RuntimeError("ImageMagick's convert and identify are missing; install imagemagick "
                               "(scripts/setup.sh does)")
    for path in (READER, SAMPLE):
        if not os.access(path, os.X_OK):
            raise RuntimeError(f"{path} is not a program; run as: png_gif_interop_test.py ZRA_READER ZRA_SAMPLE")


def png_chunks(path):
    """The chunks of a PNG file as (type, data), each CRC checked."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    chunks, at = [], 8
    while at < len(data):
        (length,) = struct.unpack_from(">I", data, at)
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + length]
        (crc,) = struct.unpack_from(">I", data, at + 8 + length)
        assert crc == zlib.crc32(kind + body), f"{path}: bad CRC in {kind}"
        chunks.append((kind.decode("ascii"), body))
        at += 12 + length
    return chunks


def png_header(path):
    kind, body = png_chunks(path)[0]
    assert kind == "IHDR", path
    width, height, bits, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", body)
    plte = [len(body) // 3 for kind, body in png_chunks(path) if kind == "PLTE"]
    return dict(width=width, height=height, bits=bits, colour_type=colour_type, interlace=interlace,
                entries=plte[0] if plte else 0)


class InteropTest(shared.ProgramCase):

    def tool(self, program, *args):
        run = subprocess.run([program, *args], capture_output=True, text=True, timeout=60)
        self.assertEqual(run.returncode, 0, f"{program} {' '.join(args)}\n{run.stderr}")
        return run.stdout

    def sample(self, name, frames, width, height):
        sprite = self.path(name + ".zra")
        subprocess.run([SAMPLE, sprite, str(frames), str(width), str(height)], check=True)
        return sprite

    def test_palette_pngs_from_other_tools_pack_exactly(self):
        # Pillow writes 2 colours at 1 bit, 16 at 4 and 256 at 8; ImageMagick writes the colours a
        # picture uses, interlaced when asked. The indices Pillow reads from each file must be the
        # packed pixels; only a full table of 256 gives the palette.
        for width, height in [(17, 11), (31, 17)]:
            source = {colours: palette_picture(width, height, seed=width + colours, colours=colours)
                      for colours in (2, 16, 256)}
            for colours, picture in source.items():
                picture.save(self.path(f"source{colours}x{width}.png"))
            def interlaced(bits):
                return ["-interlace", "PNG", "-define", "png:color-type=3", "-define", f"png:bit-depth={bits}"]
            writers = [  # writer, colours of the source, ImageMagick's options and output format, bits
                ("pillow", 2, [], "", 1), ("pillow", 16, [], "", 4), ("pillow", 256, [], "", 8),
                ("imagemagick PNG8", 256, [], "PNG8:", 8),
                ("imagemagick PNG8 interlaced", 256, ["-interlace", "PNG"], "PNG8:", 8),
                ("imagemagick PNG8 interlaced", 16, ["-interlace", "PNG"], "PNG8:", 8),
                ("imagemagick interlaced", 2, interlaced(2), "PNG:", 2),
                ("imagemagick interlaced", 2, interlaced(4), "PNG:", 4)]
            for writer, colours, options, output_format, bits in writers:
                tag = f"{writer.replace(' ', '')}{colours}bits{bits}x{width}"
                name = self.path(f"{tag}_f1.png")
                if writer == "pillow":
                    source[colours].save(name)
                else:
                    self.tool(CONVERT, self.path(f"source{colours}x{width}.png"), *options, output_format + name)
                header = png_header(name)
                self.assertEqual(header["colour_type"], 3, f"{writer} did not write a palette PNG")
                self.assertEqual(header["interlace"], 1 if "interlaced" in writer else 0, writer)
                self.assertEqual(header["bits"], bits, f"{writer} did not write the bit depth this case needs")
                image = shared.read_picture(name)
                self.assertEqual((image.mode, image.size), ("P", (width, height)), writer)
                self.assertGreater(len(set(image.getdata())), colours // 2, f"{writer} left too few colours")
                tool_palette = image.getpalette()
                full = header["entries"] == 256
                for mode, mode_options in [(MODE_565, []), (MODE_555, ["-c7"])]:
                    with self.subTest(writer=writer, colours=colours, size=(width, height), mode=hex(mode)):
                        out = self.path(f"packed{tag}.zra")
                        run = self.run_program("-i1", "--png", *mode_options, name, out)
                        self.assertEqual(run.stderr, "" if full else f"{name}: {NO_PALETTE}\n")
                        zra = Zra(out)
                        self.assertEqual((zra.width, zra.height, zra.frame_count, zra.mode),
                                         (width, height, 1, mode))
                        self.assertEqual(zra.frames[0], image.tobytes())
                        if full:
                            self.assertEqual([unpack_color(w, mode) for w in zra.words[1:255]],
                                             [cut_color(tool_palette[3 * k:3 * k + 3], mode) for k in range(1, 255)])

    def test_pngs_that_are_not_indexed_are_named_and_refused(self):
        picture = palette_picture(17, 11, seed=7)
        for mode in ("RGB", "RGBA", "L"):
            with self.subTest(mode=mode):
                name = self.path(f"{mode.lower()}_f1.png")
                picture.convert(mode).save(name)
                self.assertNotEqual(png_header(name)["colour_type"], 3)
                run = self.run_program("-i1", "--png", name, self.path(f"refused{mode}"))
                self.assertEqual(run.stderr, f"{name}: {ONLY_256}\n{name}: {NO_PALETTE}\n")
                self.assertEqual(Zra(self.path(f"refused{mode}.zra")).frames[0], bytes(17 * 11))

    def test_exported_pngs_open_in_pillow_as_the_zra_file(self):
        for frames, width, height in [(3, 13, 9), (1, 1, 1), (2, 300, 2)]:
            with self.subTest(frames=frames, width=width, height=height):
                sprite = self.sample(f"sprite{width}", frames, width, height)
                zra = Zra(sprite)
                self.run_program("-x", "--png", sprite, self.path(f"out{width}_f1.png"))
                exported = sorted(n for n in os.listdir(self.dir) if n.startswith(f"out{width}_f"))
                self.assertEqual(exported, sorted(f"out{width}_f{k}.png" for k in range(1, frames + 1)))
                for k in range(frames):
                    name = self.path(f"out{width}_f{k + 1}.png")
                    header = png_header(name)
                    self.assertEqual((header["bits"], header["colour_type"], header["entries"]), (8, 3, 256), name)
                    image = shared.read_picture(name)
                    self.assertEqual((image.mode, image.size), ("P", (width, height)), name)
                    self.assertEqual(image.tobytes(), zra.frames[k], name)
                    self.assertEqual(image.getpalette()[:768], zra.exported_palette(), name)
                    self.assertEqual(image.info.get("transparency"), 0, name)
                    # Index 0, and it alone, shows as nothing.
                    alpha = image.convert("RGBA").getchannel("A").tobytes()
                    self.assertEqual(alpha, bytes(0 if i == 0 else 255 for i in zra.frames[k]), name)

    def test_gif_animations_open_in_pillow_and_imagemagick(self):
        from PIL import GifImagePlugin
        frames, width, height = 5, 13, 9
        sprite = self.sample("walk", frames, width, height)
        zra = Zra(sprite)
        palette = zra.exported_palette()
        colours = [tuple(palette[3 * k:3 * k + 3]) for k in range(256)]
        for option, output, written, duration in [("--gif", [], "walk.gif", 200),
                                                  ("--gif=130", ["anim"], "anim.gif", 130),
                                                  ("--gif=0", ["zero.gif"], "zero.gif", 20),
                                                  ("--gif=14", ["short"], "short.gif", 20),
                                                  ("--gif=25", ["round"], "round.gif", 30)]:
            for strategy in ("RGB_AFTER_FIRST", "RGB_AFTER_DIFFERENT_PALETTE_ONLY"):
                with self.subTest(option=option, strategy=strategy):
                    self.run_program(option, sprite, *[self.path(o) for o in output])
                    name = self.path(written)
                    GifImagePlugin.LOADING_STRATEGY = getattr(GifImagePlugin.LoadingStrategy, strategy)
                    with Image.open(name) as gif:
                        self.assertEqual(gif.format, "GIF")
                        self.assertEqual(gif.size, (width, height))
                        self.assertEqual(gif.n_frames, frames)
                        self.assertEqual(gif.info.get("loop"), 0)
                        for k in range(frames):
                            gif.seek(k)
                            self.assertEqual(gif.info.get("duration"), duration, f"frame {k}")
                            self.assertEqual(gif.disposal_method, 2, f"frame {k}")
                            if gif.mode == "P":
                                self.assertEqual(gif.info.get("transparency"), 0, f"frame {k}")
                                self.assertEqual(gif.tobytes(), zra.frames[k], f"frame {k}")
                                self.assertEqual(gif.getpalette()[:768], palette, f"frame {k}")
                            else:
                                # Composed: each pixel the colour of its index, index 0 see-through.
                                self.assertEqual(gif.mode, "RGBA", f"frame {k}")
                                expected = [(0, 0, 0, 0) if i == 0 else colours[i] + (255,) for i in zra.frames[k]]
                                shown = [p if p[3] else (0, 0, 0, 0) for p in gif.getdata()]
                                self.assertEqual(shown, expected, f"frame {k}")
                    GifImagePlugin.LOADING_STRATEGY = GifImagePlugin.LoadingStrategy.RGB_AFTER_FIRST
                    listed = self.tool(IDENTIFY, "-format", "%T %W %H\n", name).split("\n")
                    self.assertEqual(listed[:-1], [f"{duration // 10} {width} {height}"] * frames)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit("usage: png_gif_interop_test.py ZRA_READER ZRA_SAMPLE [unittest arguments]")
    READER, SAMPLE = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    shared.READER, shared.SAMPLE = READER, SAMPLE
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)
