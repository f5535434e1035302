#!/usr/bin/env python3
"""Crafted files under 1 MiB against every batch command that reads them.

Usage: hostile_files_test.py ZRA_READER [--seconds N] [--folder DIR]

Each file is made here, checked to be smaller than 1 MiB, and handed to the commands that read
its kind (-x and -x --png, --gif and -u for ZRA files; -i1, -i and their --png forms for BMP and
PNG files). Every run must end with exit code 0 or 1, leave no temporary file, and write at most
1 GiB; a run still going after the watchdog (300 s) is a hang. The table printed gives each run's
time, bytes and files written and peak memory (sampled). With --seconds N a run taking longer than
N seconds fails too: that is the goal of 10 s, checked on a release build writing to a disk
(--folder) with the machine otherwise idle, not under the test suite, whose timings depend on what
else runs.
"""

import argparse
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

MIB = 1 << 20
GIB = 1 << 30
WATCHDOG_SECONDS = 300


def zra_head(width, height, frames):
    return bytes(512) + struct.pack('<5i', width, height, 0, frames, 1)


def table(offsets):
    return b''.join(struct.pack('<i', o) for o in offsets)


def padded(data, size, fill=b'\0'):
    return data + fill * (size - len(data))


def zra_files():
    """(name, bytes, what) of the crafted ZRA files."""
    files = []
    add = lambda name, data, what: files.append((name, data, what))

    add('z_13m_frames.zra', zra_head(1, 1, 13421772), '13,421,772 frames of 1 x 1 in 532 bytes')
    add('z_65539_frames.zra', padded(zra_head(1, 1, 65539), 565), '65,539 frames of 1 x 1 in 565 bytes')
    add('z_table_cut.zra', padded(zra_head(16, 12, 196608), 989), '196,608 frames of 16 x 12, table cut, 989 bytes')
    tall = zra_head(16, 524300, 1) + table([0])
    add('z_tall.zra', tall + b'\x04\x00\x00\x10' * ((989 - len(tall)) // 4), 'one frame of 16 x 524,300 in 989 bytes')

    column = zra_head(1, 133000000, 1) + table([0])
    add('z_column_cut.zra', column + b'\x04\x00\x00\x01' * ((MIB - 8 - len(column)) // 4),
        'one frame of 1 x 133,000,000, cut, 1 MiB')
    n = (MIB - 1 - 532) // 6
    add('z_empty_1x1.zra', zra_head(1, 1, n) + table(range(0, 2 * n, 2)) + b'\x02\x00' * n,
        f'{n:,} frames of 1 x 1, empty records')
    n = (MIB - 1 - 532) // 8
    add('z_pixel_1x1.zra', zra_head(1, 1, n) + table(range(0, 4 * n, 4)) + b'\x04\x00\xff\x07' * n,
        f'{n:,} frames of 1 x 1, a pixel each')
    width = 256 * 255
    line = struct.pack('<H', 2 + 512) + b'\x00\xff' * 256
    rows = (MIB - 1 - 536) // len(line)
    add('z_wide_skips.zra', zra_head(width, rows, 1) + table([0]) + line * rows,
        f'one frame of {width} x {rows} skipped ({width * rows:,} pixels)')
    rows = (MIB - 1 - 536) // 2
    add('z_empty_wide.zra', zra_head(254, rows, 1) + table([0]) + b'\x02\x00' * rows,
        f'one frame of 254 x {rows:,}, empty records ({254 * rows:,} pixels)')
    n = (MIB - 1 - 532) // 4
    add('z_flat_frames.zra', zra_head(4, 0, n) + table([0] * n), f'{n:,} frames of 4 x 0')
    add('z_no_width.zra', zra_head(0, 1, n) + table([0] * n), f'{n:,} frames of 0 x 1, no data')
    noise = bytes((i * 2654435761 >> 13) & 0xFF for i in range(MIB - 1 - 932))
    add('z_noise.zra', zra_head(64, 64, 100) + table(range(0, 400, 4)) + noise, '100 frames of 64 x 64 of noise')
    return files


def bmp_file(width, height, compression, data):
    head = 14 + 40 + 1024
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 8, compression, len(data), 2835, 2835, 256, 0)
    palette = b''.join(struct.pack('<BBBB', k, k, k, 0) for k in range(256))
    return b'BM' + struct.pack('<IHHI', head + len(data), 0, 0, head) + info + palette + data


def png_file(width, height):
    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
    packer = zlib.compressobj(9)
    row = bytes(width + 1)
    data = b''.join(packer.compress(row) for _ in range(height)) + packer.flush()
    palette = bytes(range(256)) * 3
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 3, 0, 0, 0)) +
            chunk(b'PLTE', palette) + chunk(b'IDAT', data) + chunk(b'IEND', b''))


def picture_files():
    files = []
    # RLE8 codes for the end of the bitmap, then padding: as many pixels as the data could hold.
    side = 11550
    files.append(('p_f1.bmp', bmp_file(side, side, 1, padded(b'\x00\x01', MIB - 1 - 1078)),
                  f'RLE8 BMP of {side} x {side} ending at once'))
    files.append(('p_f2.bmp', bmp_file(1024, 1000, 0, bytes(1024 * 1000)), '8-bit BMP of 1024 x 1000'))
    files.append(('q_f1.png', png_file(30000, 30000), 'PNG of 30000 x 30000 zeros'))
    return files


def written(folder):
    count = size = 0
    stray = []
    for root, _, names in os.walk(folder):
        for name in names:
            if name.startswith('.zra-'):
                stray.append(name)
            count += 1
            size += os.lstat(os.path.join(root, name)).st_size
    return count, size, stray


def peak_kib(pid):
    """The most memory the process has held so far (VmHWM), or 0 once it is gone."""
    try:
        with open(f'/proc/{pid}/status') as status:
            for line in status:
                if line.startswith('VmHWM:'):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def run(args, cwd):
    """Exit code (None after the watchdog), seconds, peak resident KiB as last sampled, and
    standard error of a run."""
    start = time.monotonic()
    peak = 0
    with tempfile.TemporaryFile() as err:
        process = subprocess.Popen(args, cwd=cwd, stdout=subprocess.DEVNULL, stderr=err, start_new_session=True)
        while True:
            peak = max(peak, peak_kib(process.pid))
            pid, status = os.waitpid(process.pid, os.WNOHANG)
            if pid != 0:
                break
            if time.monotonic() - start > WATCHDOG_SECONDS:
                os.killpg(process.pid, signal.SIGKILL)
                os.waitpid(process.pid, 0)
                return None, time.monotonic() - start, peak, b''
            time.sleep(0.002)
        process.returncode = os.waitstatus_to_exitcode(status)
        seconds = time.monotonic() - start
        err.seek(0)
        return process.returncode, seconds, peak, err.read()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('program')
    parser.add_argument('--seconds', type=float, default=None)
    parser.add_argument('--folder', default=None,
                        help='work in this folder (default: a new one in /dev/shm where there is one, where the '
                             'hundreds of thousands of files some runs write go quickly)')
    options = parser.parse_args()
    program = os.path.abspath(options.program)
    shm = '/dev/shm' if os.path.isdir('/dev/shm') and os.access('/dev/shm', os.W_OK) else None
    work = tempfile.mkdtemp(prefix='zra-hostile-', dir=options.folder or shm)
    failures = []
    runs = []
    try:
        inputs = os.path.join(work, 'in')
        os.makedirs(inputs, exist_ok=True)
        zra = zra_files()
        pictures = picture_files()
        for name, data, _ in zra + pictures:
            if len(data) >= MIB:
                failures.append(f'{name} is {len(data)} bytes, not under 1 MiB')
            with open(os.path.join(inputs, name), 'wb') as f:
                f.write(data)
        for name, _, what in zra:
            path = os.path.join(inputs, name)
            runs += [(what, ['-x', path, 'out/t_f']), (what, ['-x', '--png', path, 'out/t_f']),
                     (what, ['--gif', path, 'out/t.gif']), (what, ['-u7', path, 'out/s'])]
        for prefix, flag, what in (('p', [], 'BMP series p_f1, p_f2'), ('q', ['--png'], 'PNG q_f1')):
            path = os.path.join(inputs, prefix + '_f')
            runs += [(what, ['-i1'] + flag + [path, 'out/p']), (what, ['-i'] + flag + [path, 'out/p'])]

        print(f'{"seconds":>8} {"exit":>4} {"files":>7} {"bytes written":>14} {"peak MiB":>8}  command: file')
        for what, args in runs:
            out = os.path.join(work, 'out')
            shutil.rmtree(out, ignore_errors=True)
            os.makedirs(out)
            code, seconds, peak, err = run([program] + args, work)
            count, size, stray = written(out)
            label = ' '.join(a for a in args if not a.startswith('/')) + ': ' + what
            print(f'{seconds:8.2f} {code if code is not None else "hang":>4} {count:7d} {size:14,d} {peak / 1024:8.0f}  {label}')
            first = err.decode(errors='replace').splitlines()[:1]
            if first:
                print(f'{"":>45}  {first[0][:150]}')
            if code is None:
                failures.append(f'{label}: still running after {WATCHDOG_SECONDS} s')
            elif code not in (0, 1) or (code == 1 and not err):
                failures.append(f'{label}: exit code {code}')
            if size > GIB:
                failures.append(f'{label}: wrote {size} bytes')
            if stray:
                failures.append(f'{label}: left {stray[:3]}')
            if options.seconds is not None and seconds > options.seconds:
                failures.append(f'{label}: took {seconds:.1f} s')
            shutil.rmtree(out, ignore_errors=True)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for failure in failures:
        print('FAILED:', failure)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
