/*
 * Carries out frame insert, duplicate, delete, move and reverse as one undoable command type over
 * the document's frame bytes and the weapon and shield tables. The constructor applies the change
 * at once, after keeping what cannot be rebuilt: the deleted bytes and the records of attachment
 * frames that leave the tables. Apply replays it forward or back. Destination maps an old frame
 * index to its new one and Source a new index to its old one; the records follow those maps. The
 * public functions check the document and arguments, throwing PlatformError, then end the open
 * stroke and record the command.
 */
#include "editing/frame_commands.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/error.h"
#include "platform/format.h"

namespace zra {
namespace {

std::size_t FrameBytes(const SpriteDocument& doc) {
    return static_cast<std::size_t>(doc.header.width) * static_cast<std::size_t>(doc.header.height);
}

// Frames lie back to back, width times height bytes each: frame 3 of a 10 x 10 document starts at
// byte 300.
std::size_t At(std::int32_t frame, std::size_t frameBytes) { return static_cast<std::size_t>(frame) * frameBytes; }

// Room for `more` bytes. A buffer that must grow is copied once, with an eighth to spare, so that
// the next inserts move only the frames after them.
void MakeRoom(std::vector<std::uint8_t>& bytes, std::size_t more) {
    // Enough spare capacity means no reallocation at all.
    if (bytes.capacity() - bytes.size() >= more) return;
    const std::size_t most = std::max(static_cast<std::size_t>(kMaxFrameBufferBytes), bytes.size() + more);
    // Example: 800 bytes held with no spare and 10 more wanted reserves 800 + max(10, 100) = 900,
    // unless kMaxFrameBufferBytes is lower; when size plus more passes that limit, exactly size
    // plus more is reserved.
    bytes.reserve(std::min(bytes.size() + std::max(more, bytes.size() / 8), most));
}

// n bytes at `at`, copied from frame bytes at `from` (below `at`), or zero when from is none.
void InsertBytes(std::vector<std::uint8_t>& bytes, std::size_t at, std::size_t n, const std::uint8_t* copyOf,
                 std::size_t from) {
    MakeRoom(bytes, n);
    const std::size_t tail = bytes.size() - at;
    bytes.resize(bytes.size() + n);
    // The data pointer is read after resize, which may reallocate, so it never points into a freed
    // buffer.
    std::uint8_t* p = bytes.data();
    std::memmove(p + at + n, p + at, tail);
    if (copyOf != nullptr) {
        // Here copyOf is only removed_, a separate vector, so growing this buffer does not move
        // its bytes.
        std::memcpy(p + at, copyOf, n);
    } else if (from != std::numeric_limits<std::size_t>::max()) {
        // from lies below at, so the memmove left its bytes where they were and they can be copied
        // into the gap.
        std::memcpy(p + at, p + from, n);
    } else {
        std::memset(p + at, 0, n);
    }
}

void RemoveBytes(std::vector<std::uint8_t>& bytes, std::size_t at, std::size_t n) {
    std::uint8_t* p = bytes.data();
    std::memmove(p + at, p + at + n, bytes.size() - at - n);
    // The capacity stays, so that an undo puts the frames back without growing the buffer.
    bytes.resize(bytes.size() - n);
}

// Frame `from` to index `to`, the frames between moved by one; only the one frame is held aside.
void MoveOneFrame(std::vector<std::uint8_t>& bytes, std::size_t frameBytes, std::int32_t from, std::int32_t to) {
    if (from == to) return;
    std::uint8_t* p = bytes.data();
    const std::vector<std::uint8_t> moving(p + At(from, frameBytes), p + At(from + 1, frameBytes));
    if (from < to) {
        // Example: frame 1 to 3 slides frames 2 and 3 down to 1 and 2, then the saved frame lands
        // at 3.
        std::memmove(p + At(from, frameBytes), p + At(from + 1, frameBytes), At(to - from, frameBytes));
    } else {
        std::memmove(p + At(to + 1, frameBytes), p + At(to, frameBytes), At(from - to, frameBytes));
    }
    std::memcpy(p + At(to, frameBytes), moving.data(), frameBytes);
}

// Default points count as empty; a frame whose records are all empty is not worth keeping.
bool IsEmpty(const WeaponPoints& w) { return w == WeaponPoints{}; }
bool IsEmpty(const ShieldPoints& s) { return s == ShieldPoints{}; }

}  // namespace

FrameOrderCommand::FrameOrderCommand(EditModel& model, Kind kind, std::int32_t first, std::int32_t count,
                                     std::int32_t to, std::int32_t currentBefore)
    : kind_(kind), first_(first), count_(count), to_(to), currentBefore_(currentBefore) {
    SpriteDocument& doc = model.document;
    const std::size_t frameBytes = FrameBytes(doc);
    // The bytes are copied before they go, so undo can insert them back unchanged.
    if (kind == Kind::Delete) {
        const auto* p = doc.frames.bytes.data();
        removed_.assign(p + At(first, frameBytes), p + At(first + count, frameBytes));
    }
    // Records that no frame of the twelve takes after the step.
    for (std::int32_t j = 0; j < kAttachmentFrames; ++j) {
        const std::int32_t d = Destination(j);
        // A frame that ends outside the attachment range, deleted or pushed past its end by an
        // insert, loses its records; only frames with some nonempty point are kept.
        if (d >= 0 && d < kAttachmentFrames) continue;
        KeptRecord kept;
        kept.frame = j;
        bool any = false;
        for (std::int32_t s = 0; s < kMaxSequences; ++s) {
            kept.weapons[s] = model.attachments.weapons[s][j];
            kept.shields[s] = model.attachments.shields[s][j];
            any = any || !IsEmpty(kept.weapons[s]) || !IsEmpty(kept.shields[s]);
        }
        if (any) kept_.push_back(kept);
    }
    // Bytes counts capacity, so the spare room is given back.
    kept_.shrink_to_fit();
    const AttachmentTables before = model.attachments;
    MoveFrames(doc, false);
    MoveRecords(model.attachments, false);
    // Comparing with the snapshot sets a flag only when a record really moved, so a frame change
    // that moves no points leaves the point files and kPoints alone.
    weaponsMoved_ = before.weapons != model.attachments.weapons;
    shieldsMoved_ = before.shields != model.attachments.shields;
    if (weaponsMoved_) model.sequenceChanges.weapons = true;
    if (shieldsMoved_) model.sequenceChanges.shields = true;
    switch (kind) {
        case Kind::Insert: currentAfter_ = first; break;
        case Kind::Duplicate: currentAfter_ = first + 1; break;
        // frameCount is already reduced here. Example: deleting frames 2 to 4 of 8 (first 2, count
        // 3) with current 3 gives min(2, 4) = 2, the frame that followed; deleting the last two of
        // 5 (first 3) with current 4 gives min(3, 2) = 2, the new last.
        case Kind::Delete:
            // A current frame deleted gives way to the one after the range (or the new last).
            currentAfter_ = Destination(currentBefore) >= 0 ? Destination(currentBefore)
                                                           : std::min(first, doc.header.frameCount - 1);
            break;
        case Kind::Move:
        case Kind::Reverse: currentAfter_ = Destination(currentBefore); break;
    }
}

std::int32_t FrameOrderCommand::Destination(std::int32_t j) const {
    switch (kind_) {
        // Example: insert first 2, count 3: old frame 1 stays, old frame 4 goes to 7.
        case Kind::Insert: return j < first_ ? j : j + count_;
        // The copy lands at first + 1, and every frame after it shifts up by one.
        case Kind::Duplicate: return j <= first_ ? j : j + 1;
        case Kind::Delete: return j < first_ ? j : (j < first_ + count_ ? -1 : j - count_);
        case Kind::Move:
            if (j == first_) return to_;
            if (first_ < to_ && j > first_ && j <= to_) return j - 1;
            if (to_ < first_ && j >= to_ && j < first_) return j + 1;
            return j;
        // Example: first 2, count 4 covers frames 2 to 5; frame 2 goes to 2*2+4-1-2 = 5 and 3 to
        // 4. The map is its own inverse, which is why Source reuses it.
        case Kind::Reverse: return j >= first_ && j < first_ + count_ ? 2 * first_ + count_ - 1 - j : j;
    }
    return j;
}

std::int32_t FrameOrderCommand::Source(std::int32_t k, bool& copy) const {
    copy = false;
    switch (kind_) {
        // Source inverts Destination; -1 marks a new index with no old frame, such as an inserted
        // empty frame.
        case Kind::Insert: return k < first_ ? k : (k < first_ + count_ ? -1 : k - count_);
        case Kind::Duplicate:
            copy = k == first_ + 1;
            // Example: duplicating frame 2 makes new 3 the copy of 2 (copy set) and new 4 the old
            // 3.
            return k <= first_ ? k : (copy ? first_ : k - 1);
        case Kind::Delete: return k < first_ ? k : k + count_;
        case Kind::Move:
            if (k == to_) return first_;
            if (first_ < to_ && k >= first_ && k < to_) return k + 1;
            if (to_ < first_ && k > to_ && k <= first_) return k - 1;
            return k;
        case Kind::Reverse: return Destination(k);
    }
    return k;
}

void FrameOrderCommand::MoveFrames(SpriteDocument& doc, bool undo) const {
    std::vector<std::uint8_t>& bytes = doc.frames.bytes;
    const std::size_t fb = FrameBytes(doc);
    constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
    switch (kind_) {
        case Kind::Insert:
            if (undo) {
                // frameCount changes together with the bytes, so CheckedFrames finds them in step
                // afterwards.
                RemoveBytes(bytes, At(first_, fb), At(count_, fb));
                doc.header.frameCount -= count_;
            } else {
                InsertBytes(bytes, At(first_, fb), At(count_, fb), nullptr, kNone);
                doc.header.frameCount += count_;
            }
            break;
        case Kind::Duplicate:
            if (undo) {
                RemoveBytes(bytes, At(first_ + 1, fb), fb);
                doc.header.frameCount -= 1;
            } else {
                InsertBytes(bytes, At(first_ + 1, fb), fb, nullptr, At(first_, fb));
                doc.header.frameCount += 1;
            }
            break;
        case Kind::Delete:
            if (undo) {
                // removed_ holds exactly count frames' bytes, captured in the constructor.
                InsertBytes(bytes, At(first_, fb), removed_.size(), removed_.data(), kNone);
                doc.header.frameCount += count_;
            } else {
                RemoveBytes(bytes, At(first_, fb), At(count_, fb));
                doc.header.frameCount -= count_;
            }
            break;
        case Kind::Move:
            if (undo) {
                MoveOneFrame(bytes, fb, to_, first_);
            } else {
                MoveOneFrame(bytes, fb, first_, to_);
            }
            break;
        case Kind::Reverse: {
            auto p = bytes.begin();
            // Swapping pairs from both ends inward reverses in place, leaving the middle frame of
            // an odd count where it is; undo is the same swap, so undo is not consulted.
            for (std::int32_t i = 0, j = count_ - 1; i < j; ++i, --j) {
                const auto a = p + static_cast<std::ptrdiff_t>(At(first_ + i, fb));
                std::swap_ranges(a, a + static_cast<std::ptrdiff_t>(fb),
                                 p + static_cast<std::ptrdiff_t>(At(first_ + j, fb)));
            }
            break;
        }
    }
}

void FrameOrderCommand::MoveRecords(AttachmentTables& tables, bool undo) const {
    // Reads come from a snapshot, since writing frame k in place would overwrite a record a later
    // k still needs.
    const AttachmentTables before = tables;
    for (std::int32_t k = 0; k < kAttachmentFrames; ++k) {
        // Forward, frame k takes the records of the frame it comes from; back, old frame k takes
        // those of the frame it went to, or what was kept of it.
        bool copy = false;
        const std::int32_t from = undo ? Destination(k) : Source(k, copy);
        const KeptRecord* kept = nullptr;
        // Only undo looks in kept_: going back, a frame whose new index was deleted or left the
        // range gets its kept records back, or empty ones when none were kept; going forward, an
        // index with no source gets empty points.
        if (undo && (from < 0 || from >= kAttachmentFrames)) {
            for (const KeptRecord& r : kept_) {
                if (r.frame == k) kept = &r;
            }
        }
        for (std::int32_t s = 0; s < kMaxSequences; ++s) {
            if (from >= 0 && from < kAttachmentFrames) {
                tables.weapons[s][k] = before.weapons[s][from];
                tables.shields[s][k] = before.shields[s][from];
            } else {
                tables.weapons[s][k] = kept ? kept->weapons[s] : WeaponPoints{};
                tables.shields[s][k] = kept ? kept->shields[s] : ShieldPoints{};
            }
        }
    }
}

void FrameOrderCommand::Apply(EditModel& model, bool undo) const {
    MoveFrames(model.document, undo);
    MoveRecords(model.attachments, undo);
    // Each undo or redo changes the tables again, so their files again differ from them.
    if (weaponsMoved_) model.sequenceChanges.weapons = true;
    if (shieldsMoved_) model.sequenceChanges.shields = true;
}

std::size_t FrameOrderCommand::Bytes() const {
    // Counts the kept bytes and records by capacity, what the command really holds against the
    // history's budget.
    return sizeof(*this) + removed_.capacity() + kept_.capacity() * sizeof(KeptRecord);
}

Notice FrameOrderCommand::Changed() const {
    const bool points = weaponsMoved_ || shieldsMoved_;
    // Frame -1 and an empty area: the change is not confined to one frame.
    return {Notice::kPixels | Notice::kFrames | Notice::kCurrentFrame | (points ? Notice::kPoints : 0u), -1, -1, {}};
}

std::int32_t MaxFrameCount(std::int32_t width, std::int32_t height) {
    if (width <= 0 || height <= 0) return 0;
    // The whole frames of width times height that fit in the buffer limit, with the product taken
    // in 64 bits and the result clamped to the int32 range.
    const std::int64_t frames = kMaxFrameBufferBytes / (std::int64_t{width} * height);
    return static_cast<std::int32_t>(std::min<std::int64_t>(frames, std::numeric_limits<std::int32_t>::max()));
}

namespace {

using Kind = FrameOrderCommand::Kind;

PlatformError NoDocument() { return PlatformError("There is no document whose frames could be changed"); }

// The document's frame count, once it is known to have frames to work on.
std::int32_t CheckedFrames(const SpriteDocument& doc) {
    const SpriteHeader& h = doc.header;
    if (h.width <= 0 || h.height <= 0 || h.frameCount < 0 ||
        static_cast<std::int64_t>(doc.frames.bytes.size()) < std::int64_t{h.width} * h.height * h.frameCount) {
        throw NoDocument();
    }
    return h.frameCount;
}

void CheckFrame(std::int32_t frame, std::int32_t frames) {
    if (frame < 0 || frame >= frames) {
        // Messages number frames from 1: index 0 is shown as frame 1.
        throw PlatformError(StrPrintf("There is no frame %d: the frames are 1 to %d", frame + 1, frames));
    }
}

void CheckRange(std::int32_t first, std::int32_t count, std::int32_t frames) {
    // count > frames - first cannot overflow as first + count could. Example: first 3, count 4
    // with 5 frames gives 4 > 2 and throws about frames 4 to 7.
    if (count < 1 || first < 0 || first >= frames || count > frames - first) {
        throw PlatformError(StrPrintf("Frames %d to %d are not all frames of the document: its frames are 1 to %d",
                                      first + 1, first + count, frames));
    }
}

// Checked before the frames themselves: the limit is the header's alone.
void CheckRoom(const SpriteDocument& doc, std::int32_t count) {
    if (doc.header.width <= 0 || doc.header.height <= 0 || doc.header.frameCount < 0) throw NoDocument();
    const std::int32_t most = MaxFrameCount(doc.header.width, doc.header.height);
    // If the header already counts more frames than the limit, most minus frameCount is negative
    // and every count fails.
    if (count < 1 || count > most - doc.header.frameCount) {
        throw PlatformError(StrPrintf("A document of %d x %d pixels holds at most %d frames: %d more cannot be added "
                                      "to its %d",
                                      doc.header.width, doc.header.height, most, count, doc.header.frameCount));
    }
}

bool Make(EditSession& session, Kind kind, std::int32_t first, std::int32_t count, std::int32_t to) {
    // A stroke still open belongs to the frames as they are now.
    session.EndStroke();
    // The current frame is passed so the command can work out where it goes after the change.
    return session.Record(std::make_unique<FrameOrderCommand>(session.model, kind, first, count, to,
                                                              session.CurrentFrame()));
}

}  // namespace

bool InsertEmptyFrames(EditSession& session, std::int32_t at, std::int32_t count) {
    CheckRoom(session.model.document, count);
    const std::int32_t frames = CheckedFrames(session.model.document);
    // at equal to frames appends after the last frame; only outside 0 to frames does CheckFrame
    // run, and then it always throws: with 5 frames, at 6 reports no frame 7.
    if (at < 0 || at > frames) CheckFrame(at, frames);
    return Make(session, Kind::Insert, at, count, 0);
}

bool DuplicateFrame(EditSession& session, std::int32_t frame) {
    CheckRoom(session.model.document, 1);
    CheckFrame(frame, CheckedFrames(session.model.document));
    return Make(session, Kind::Duplicate, frame, 1, 0);
}

bool DeleteFrames(EditSession& session, std::int32_t first, std::int32_t count) {
    const std::int32_t frames = CheckedFrames(session.model.document);
    CheckRange(first, count, frames);
    // A document keeps at least one frame, so a range covering all of them is refused.
    if (count == frames) throw PlatformError("A document keeps at least one frame: not every frame can be deleted");
    return Make(session, Kind::Delete, first, count, 0);
}

bool MoveFrame(EditSession& session, std::int32_t from, std::int32_t to) {
    const std::int32_t frames = CheckedFrames(session.model.document);
    CheckFrame(from, frames);
    CheckFrame(to, frames);
    // Nothing is recorded for a move onto itself, and true is returned as if it were kept.
    if (from == to) return true;
    return Make(session, Kind::Move, from, 1, to);
}

bool ReverseFrames(EditSession& session, std::int32_t first, std::int32_t count) {
    CheckRange(first, count, CheckedFrames(session.model.document));
    // Reversing one frame changes nothing, so no command is recorded.
    if (count < 2) return true;
    return Make(session, Kind::Reverse, first, count, 0);
}

}  // namespace zra
