/*
 * Index-pixel primitives used by the editing tools on one frame's byte grid. They cover half-open
 * rectangle arithmetic, span lists for lines and rectangles, drawing, flood fill, index
 * replacement, and copying, pasting and turning rectangular pieces. FramePixels::Of returns a view
 * of one frame inside the document's frame buffer. The other functions take that view and clip
 * every write to its bounds, so callers may pass areas that reach past the frame. The row scans
 * test eight pixels per 64-bit word, and ReplaceIndex adds a 16-byte SSE2 path. Changed pixels can
 * be reported through an optional ChangeMask.
 */
#include "editing/pixel_ops.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "view/pixel_tools.h"

namespace zra {

namespace {

// Rounds toward minus infinity, where plain division truncates: FloorHalf(-3) is -2, but -3 / 2 is
// -1.
std::int32_t FloorHalf(std::int32_t v) { return v >= 0 ? v / 2 : -((1 - v) / 2); }

// Only the two quarter turns swap a piece's width and height.
bool Quarter(PieceTransform t) {
    return t == PieceTransform::RotateClockwise || t == PieceTransform::RotateCounterClockwise;
}

// Rows are searched eight pixels at a time, in a 64-bit word whose low byte is the leftmost pixel.
static_assert(std::endian::native == std::endian::little);
// Multiplying a byte by this repeats it in all eight lanes: 0x2A gives 0x2A2A2A2A2A2A2A2A.
constexpr std::uint64_t kEveryByte = 0x0101010101010101;
constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7F;

std::uint64_t Load8(const std::uint8_t* p) {
    std::uint64_t v = 0;
    std::memcpy(&v, p, 8);
    return v;
}

// The top bit of each byte of v that is 0, and no other bit.
std::uint64_t ZeroBytes(std::uint64_t v) { return ~(((v & kLow7) + kLow7) | v | kLow7); }

// The bits set in a 16-bit value, without the library call a portable build makes of popcount.
std::int64_t BitCount(unsigned v) {
    // Bit-parallel count: bits are summed in pairs, then in nibbles, then in bytes, and finally
    // the two byte sums are added. The 0x1F mask holds the largest result, 16.
    v = v - ((v >> 1) & 0x5555);
    v = (v & 0x3333) + ((v >> 2) & 0x3333);
    v = (v + (v >> 4)) & 0x0F0F;
    return static_cast<std::int64_t>((v + (v >> 8)) & 0x1F);
}

// The first x in [from, to) whose pixel is not value; to when there is none.
std::int32_t RunEnd(const std::uint8_t* row, std::int32_t from, std::int32_t to, std::uint8_t value) {
    const std::uint64_t pattern = kEveryByte * value;
    std::int32_t x = from;
    for (; x + 8 <= to; x += 8) {
        const std::uint64_t differs = Load8(row + x) ^ pattern;
        // The low byte is the leftmost pixel, so the lowest set bit lies in the first differing
        // pixel. For example, differs = 0x0000000000FF0000 gives countr_zero 16, so the pixel at x
        // + 2 differs.
        if (differs != 0) return x + std::countr_zero(differs) / 8;
    }
    while (x < to && row[x] == value) ++x;
    return x;
}

// The lowest x in [to, from] with every pixel from x up to from - 1 of value.
std::int32_t RunStart(const std::uint8_t* row, std::int32_t from, std::int32_t to, std::uint8_t value) {
    const std::uint64_t pattern = kEveryByte * value;
    std::int32_t x = from;
    for (; x - 8 >= to; x -= 8) {
        const std::uint64_t differs = Load8(row + x - 8) ^ pattern;
        // The eight pixels just left of x are loaded, and their highest byte is pixel x - 1.
        // countl_zero / 8 is therefore how many pixels match counting leftward: 0x000000FF00000000
        // gives 24 / 8 = 3, so the result is x - 3.
        if (differs != 0) return x - std::countl_zero(differs) / 8;
    }
    while (x > to && row[x - 1] == value) --x;
    return x;
}

}  // namespace

FramePixels FramePixels::Of(SpriteDocument& doc, std::int32_t frame) {
    const std::int32_t w = doc.header.width;
    const std::int32_t h = doc.header.height;
    // An empty view is returned here. Every function below treats it as nothing to do.
    if (w <= 0 || h <= 0 || frame < 0 || frame >= doc.header.frameCount) return {};
    const std::size_t frameBytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    // Dividing, rather than multiplying frame + 1 by frameBytes, keeps the check from overflowing.
    // A buffer with fewer than frame + 1 whole frames gives an empty view.
    if (doc.frames.bytes.size() / frameBytes < static_cast<std::size_t>(frame) + 1) return {};
    return {doc.frames.bytes.data() + static_cast<std::size_t>(frame) * frameBytes, w, h};
}

PixelBounds BoundsOfCorners(FramePoint a, FramePoint b) {
    // The corners are inclusive and bounds are half-open, hence the + 1: corners (3,5) and (1,2)
    // give left 1, top 2, right 4, bottom 6.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1};
}

PixelBounds Intersect(PixelBounds a, PixelBounds b) {
    const PixelBounds r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                        std::min(a.bottom, b.bottom)};
    // An empty overlap comes back as a default PixelBounds instead of one with crossed edges.
    return r.Empty() ? PixelBounds{} : r;
}

PixelBounds Unite(PixelBounds a, PixelBounds b) {
    // An empty side adds nothing. This lets SpanBounds start from a default PixelBounds and grow
    // it.
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

bool Contains(PixelBounds bounds, FramePoint p) {
    return p.x >= bounds.left && p.x < bounds.right && p.y >= bounds.top && p.y < bounds.bottom;
}

PixelBounds Moved(PixelBounds bounds, std::int32_t dx, std::int32_t dy) {
    return {bounds.left + dx, bounds.top + dy, bounds.right + dx, bounds.bottom + dy};
}

FramePoint SnapTo45(FramePoint from, FramePoint to) {
    // The differences are taken in 64 bits so that two extreme 32-bit coordinates cannot overflow.
    const std::int64_t dx = std::int64_t{to.x} - from.x;
    const std::int64_t dy = std::int64_t{to.y} - from.y;
    const std::int64_t ax = std::abs(dx);
    const std::int64_t ay = std::abs(dy);
    // tan 22.5 degrees = sqrt(2) - 1, to more places than a picture has pixels.
    constexpr std::int64_t kTanNum = 4142136;
    constexpr std::int64_t kTanDen = 10000000;
    // A slope of at most tan 22.5 degrees snaps to horizontal. With dx 10 and dy 4, 4e7 <=
    // 41421360, so the result is horizontal. With dy 5 neither test holds, so the result is the
    // diagonal point (from.x + 10, from.y + 10).
    if (ay * kTanDen <= ax * kTanNum) return {to.x, from.y};
    if (ax * kTanDen <= ay * kTanNum) return {from.x, to.y};
    const std::int64_t d = std::max(ax, ay);
    // On a diagonal, both axes move by the larger distance. The result is clamped to int32 so that
    // a distant endpoint cannot overflow.
    const auto along = [](std::int32_t start, std::int64_t delta, std::int64_t length) {
        const std::int64_t v = start + (delta < 0 ? -length : length);
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                                  std::numeric_limits<std::int32_t>::max()));
    };
    return {along(from.x, dx, d), along(from.y, dy, d)};
}

std::vector<PixelSpan> LineSpans(FramePoint from, FramePoint to) {
    std::vector<PixelSpan> spans;
    for (const FramePoint& p : LinePoints(from, to)) {
        // A point joins the last span when it lies in the same row and touches either end of it. A
        // shallow line then gives one span per row, whichever way it runs.
        if (!spans.empty() && spans.back().y == p.y && (spans.back().right == p.x || spans.back().left == p.x + 1)) {
            spans.back().left = std::min(spans.back().left, p.x);
            spans.back().right = std::max(spans.back().right, p.x + 1);
        } else {
            spans.push_back({p.y, p.x, p.x + 1});
        }
    }
    return spans;
}

std::vector<PixelSpan> RectangleSpans(FramePoint a, FramePoint b, bool filled) {
    const PixelBounds r = BoundsOfCorners(a, b);
    std::vector<PixelSpan> spans;
    for (std::int32_t y = r.top; y < r.bottom; ++y) {
        // A row two pixels wide or less is pushed whole. Otherwise its two edge spans would
        // coincide (width 1) or simply split one span (width 2).
        if (filled || y == r.top || y == r.bottom - 1 || r.right - r.left <= 2) {
            spans.push_back({y, r.left, r.right});
        } else {
            spans.push_back({y, r.left, r.left + 1});
            spans.push_back({y, r.right - 1, r.right});
        }
    }
    return spans;
}

std::vector<PixelSpan> ClipSpans(std::span<const PixelSpan> spans, PixelBounds clip) {
    std::vector<PixelSpan> out;
    for (const PixelSpan& s : spans) {
        if (s.y < clip.top || s.y >= clip.bottom) continue;
        const PixelSpan c{s.y, std::max(s.left, clip.left), std::min(s.right, clip.right)};
        // A span that lies wholly left or right of the clip is dropped.
        if (c.left < c.right) out.push_back(c);
    }
    return out;
}

PixelBounds SpanBounds(std::span<const PixelSpan> spans) {
    PixelBounds bounds;
    for (const PixelSpan& s : spans) {
        // Empty spans would add nothing, so they are skipped.
        if (s.left < s.right) bounds = Unite(bounds, {s.left, s.y, s.right, s.y + 1});
    }
    return bounds;
}

void DrawSpans(FramePixels frame, std::span<const PixelSpan> spans, PixelBounds clip, std::uint8_t index) {
    if (frame.Empty()) return;
    // The spans are clipped to both the caller's clip and the frame, so memset stays inside the
    // rows.
    for (const PixelSpan& s : ClipSpans(spans, Intersect(clip, frame.Bounds()))) {
        std::memset(frame.Row(s.y) + s.left, index, static_cast<std::size_t>(s.right - s.left));
    }
}

// Returns the box around every pixel it filled, or an empty box when the seed lies outside the
// clip or already holds index.
PixelBounds FloodFill(FramePixels frame, FramePoint seed, std::uint8_t index, bool eightConnected, PixelBounds clip,
                      ChangeMask* changed) {
    if (frame.Empty()) return {};
    clip = Intersect(clip, frame.Bounds());
    if (!Contains(clip, seed)) return {};
    const std::uint8_t target = frame.At(seed.x, seed.y);
    // Without this check, filled pixels would still match the target, and the same runs would be
    // seeded again forever.
    if (target == index) return {};
    // Each seed starts a run of target pixels in its row; the run, once filled, seeds the runs it
    // touches in the rows above and below. A filled pixel is no longer the target, so no run is
    // filled twice.
    std::vector<FramePoint> seeds{seed};
    PixelBounds filled{seed.x, seed.y, seed.x + 1, seed.y + 1};
    // A reach of 1 widens the scan of the rows above and below by one column on each side.
    // Diagonal neighbours are then seeded too.
    const std::int32_t reach = eightConnected ? 1 : 0;
    while (!seeds.empty()) {
        const FramePoint p = seeds.back();
        seeds.pop_back();
        std::uint8_t* row = frame.Row(p.y);
        // Another run may have filled this pixel since the seed was pushed.
        if (row[p.x] != target) continue;
        const std::int32_t left = RunStart(row, p.x, clip.left, target);
        const std::int32_t right = RunEnd(row, p.x + 1, clip.right, target);
        std::memset(row + left, index, static_cast<std::size_t>(right - left));
        if (changed) changed->MarkRun(p.y, left, right);
        filled = {std::min(filled.left, left), std::min(filled.top, p.y), std::max(filled.right, right),
                  std::max(filled.bottom, p.y + 1)};
        const std::int32_t from = std::max(left - reach, clip.left);
        const std::int32_t to = std::min(right + reach, clip.right);
        for (const std::int32_t y : {p.y - 1, p.y + 1}) {
            if (y < clip.top || y >= clip.bottom) continue;
            const std::uint8_t* next = frame.Row(y);
            for (std::int32_t x = from; x < to;) {
                // memchr finds the next target pixel in the neighbouring row. After it is seeded,
                // RunEnd jumps past the rest of its run, so each run there gets one seed per scan.
                const void* hit = std::memchr(next + x, target, static_cast<std::size_t>(to - x));
                if (hit == nullptr) break;
                x = static_cast<std::int32_t>(static_cast<const std::uint8_t*>(hit) - next);
                seeds.push_back({x, y});
                x = RunEnd(next, x + 1, to, target);
            }
        }
    }
    return filled;
}

// Returns how many pixels changed from from to to inside the clip. It is 0 when the two indices
// are equal.
std::int64_t ReplaceIndex(FramePixels frame, PixelBounds clip, std::uint8_t from, std::uint8_t to,
                          ChangeMask* changed) {
    if (frame.Empty() || from == to) return 0;
    clip = Intersect(clip, frame.Bounds());
    const std::int32_t n = clip.right - clip.left;
    const std::uint64_t fromPattern = kEveryByte * from;
    const std::uint64_t toPattern = kEveryByte * to;
    std::int64_t count = 0;
    for (std::int32_t y = clip.top; y < clip.bottom; ++y) {
        std::uint8_t* row = frame.Row(y) + clip.left;
        // Bit k of bits for pixel x + k, x a multiple of 8 from the clip's left edge.
        const auto mark = [&](std::int32_t x, unsigned bits) {
            // x is relative to the clip's left edge, so clip.left is added to give MarkEight a
            // frame column.
            if (changed && bits != 0) changed->MarkEight(y, clip.left + x, static_cast<std::uint8_t>(bits));
        };
        std::int32_t x = 0;
#if defined(__SSE2__)
        const __m128i fromBytes = _mm_set1_epi8(static_cast<char>(from));
        const __m128i toBytes = _mm_set1_epi8(static_cast<char>(to));
        for (; x + 16 <= n; x += 16) {
            auto* at = reinterpret_cast<__m128i*>(row + x);
            const __m128i v = _mm_loadu_si128(at);
            const __m128i hit = _mm_cmpeq_epi8(v, fromBytes);
            // movemask puts bit k on when byte k matched, so bits holds one bit per pixel for all
            // 16 pixels.
            const auto bits = static_cast<unsigned>(_mm_movemask_epi8(hit));
            if (bits == 0) continue;
            // Matching bytes take to and the others keep their value, with no branch per pixel.
            _mm_storeu_si128(at, _mm_or_si128(_mm_andnot_si128(hit, v), _mm_and_si128(hit, toBytes)));
            count += BitCount(bits);
            mark(x, bits & 0xFF);
            // The low eight bits mark the first eight pixels and the high eight the next eight.
            mark(x + 8, bits >> 8);
        }
#endif
        for (; x + 8 <= n; x += 8) {
            std::uint64_t v = Load8(row + x);
            // The XOR zeroes the bytes equal to from. ZeroBytes flags each of them in bit 7, and
            // the shift moves that flag to bit 0 of the same byte.
            const std::uint64_t hits = ZeroBytes(v ^ fromPattern) >> 7;  // bit 0 of each byte hit
            if (hits == 0) continue;
            // Each byte of hits is 0 or 1, so multiplying by 0xFF turns every hit into a full 0xFF
            // mask without carries.
            const std::uint64_t select = hits * 0xFF;
            v = (v & ~select) | (toPattern & select);
            std::memcpy(row + x, &v, 8);
            // Multiplying by kEveryByte sums all eight byte lanes into the top byte, so three hits
            // leave 3 in bits 56 to 63.
            count += static_cast<std::int64_t>((hits * kEveryByte) >> 56);
            // Bit 8k of hits to bit k.
            mark(x, static_cast<unsigned>((hits * 0x0102040810204080) >> 56));
        }
        // Fewer than eight pixels remain. tail gathers their bits so that they are marked in one
        // call.
        unsigned tail = 0;
        for (std::int32_t k = 0; x + k < n; ++k) {
            if (row[x + k] != from) continue;
            row[x + k] = to;
            ++count;
            tail |= 1u << k;
        }
        mark(x, tail);
    }
    return count;
}

// The piece keeps its frame position in left and top. It is empty when area misses the frame.
IndexPiece CopyPiece(FramePixels frame, PixelBounds area) {
    if (frame.Empty()) return {};
    area = Intersect(area, frame.Bounds());
    IndexPiece piece{area.left, area.top, area.right - area.left, area.bottom - area.top, {}};
    if (piece.Empty()) return {};
    piece.pixels.resize(static_cast<std::size_t>(piece.width) * static_cast<std::size_t>(piece.height));
    for (std::int32_t y = 0; y < piece.height; ++y) {
        std::memcpy(piece.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(piece.width),
                    frame.Row(area.top + y) + area.left, static_cast<std::size_t>(piece.width));
    }
    return piece;
}

IndexPiece CopyPiece(const SpriteDocument& doc, std::int32_t frame, PixelBounds area) {
    // Only read: the pixels are copied out.
    return CopyPiece(FramePixels::Of(const_cast<SpriteDocument&>(doc), frame), area);
}

void PastePiece(FramePixels frame, const IndexPiece& piece, std::int32_t left, std::int32_t top, PixelBounds clip,
                bool zeroClear) {
    if (frame.Empty() || piece.Empty()) return;
    // The paste is limited by clip, by the frame, and by where the piece lands. in is offset by
    // area.left - left and y - top to skip the piece's clipped edges.
    const PixelBounds area =
        Intersect(Intersect(clip, frame.Bounds()), {left, top, left + piece.width, top + piece.height});
    const auto count = static_cast<std::size_t>(area.right - area.left);
    for (std::int32_t y = area.top; y < area.bottom; ++y) {
        const std::uint8_t* in =
            &piece.pixels[static_cast<std::size_t>(y - top) * static_cast<std::size_t>(piece.width) +
                          static_cast<std::size_t>(area.left - left)];
        std::uint8_t* out = frame.Row(y) + area.left;
        if (!zeroClear) {
            std::memcpy(out, in, count);
            continue;
        }
        // With zeroClear, index 0 in the piece leaves the frame pixel as it was, and only non-zero
        // pixels are copied.
        for (std::size_t x = 0; x < count; ++x) out[x] = in[x] != 0 ? in[x] : out[x];
    }
}

void FillArea(FramePixels frame, PixelBounds area, std::uint8_t index) {
    if (frame.Empty()) return;
    area = Intersect(area, frame.Bounds());
    for (std::int32_t y = area.top; y < area.bottom; ++y) {
        std::memset(frame.Row(y) + area.left, index, static_cast<std::size_t>(area.right - area.left));
    }
}

// A quarter turn keeps the centre: w by h becomes h by w, shifted by half the difference. The area
// (0,0,4,2) becomes (1,-1,3,3), which may reach past the frame.
PixelBounds TransformedArea(PixelBounds area, PieceTransform transform) {
    if (!Quarter(transform)) return area;
    const std::int32_t w = area.right - area.left;
    const std::int32_t h = area.bottom - area.top;
    const std::int32_t left = area.left + FloorHalf(w - h);
    const std::int32_t top = area.top + FloorHalf(h - w);
    return {left, top, left + h, top + w};
}

IndexPiece TransformPiece(const IndexPiece& piece, PieceTransform transform) {
    const PixelBounds place = TransformedArea(piece.Bounds(), transform);
    IndexPiece out{place.left, place.top, place.right - place.left, place.bottom - place.top, {}};
    // w * h equals h * w, so every transform keeps the pixel count.
    out.pixels.resize(piece.pixels.size());
    const std::int32_t w = piece.width;
    const std::int32_t h = piece.height;
    std::size_t k = 0;
    for (std::int32_t y = 0; y < out.height; ++y) {
        for (std::int32_t x = 0; x < out.width; ++x, ++k) {
            switch (transform) {
                case PieceTransform::FlipHorizontal: out.pixels[k] = piece.At(w - 1 - x, y); break;
                case PieceTransform::FlipVertical: out.pixels[k] = piece.At(x, h - 1 - y); break;
                case PieceTransform::RotateHalf: out.pixels[k] = piece.At(w - 1 - x, h - 1 - y); break;
                // Output pixel (x, y) reads source column y, row h - 1 - x. The output is h wide
                // and w tall, so both reads stay inside the source.
                case PieceTransform::RotateClockwise: out.pixels[k] = piece.At(y, h - 1 - x); break;
                case PieceTransform::RotateCounterClockwise: out.pixels[k] = piece.At(w - 1 - y, x); break;
            }
        }
    }
    return out;
}

PixelBounds TransformArea(FramePixels frame, PixelBounds area, PieceTransform transform) {
    const IndexPiece piece = CopyPiece(frame, area);
    if (piece.Empty()) return {};
    const IndexPiece turned = TransformPiece(piece, transform);
    // The turned piece covers a different rectangle, so the old one is cleared to 0 first.
    // Otherwise its uncovered parts would keep their pixels. Flips and the half turn fill the same
    // rectangle.
    if (Quarter(transform)) FillArea(frame, piece.Bounds(), 0);
    PastePiece(frame, turned, turned.left, turned.top, frame.Bounds(), false);
    // The returned box covers only the new rectangle inside the frame. Pixels that the quarter
    // turn cleared outside it are not included.
    return Intersect(turned.Bounds(), frame.Bounds());
}

}  // namespace zra
