#pragma once
// What is done with the selection, the floating piece and whole ranges of frames, on the edit
// session: each change of the document is one step of its history (recorded with Record, so
// subscribers hear kPixels), each change of the selection is told as kSelection.
//
// A floating piece is in no frame until it is put down: moving it changes nothing but the
// selection, putting it down is one step (its hole filled with index 0, the piece written within
// the frame), dropping it changes nothing. Every edit of the document here puts a floating piece
// down first, as a step of its own. `frame` is always the frame the view edits; the selection's
// rectangle is the same on every frame.

#include <cstdint>
#include <optional>
#include <string>

#include "editing/edit_session.h"
#include "editing/frame_edits.h"
#include "editing/pixel_ops.h"
#include "editing/selection.h"

namespace zra {

// Selects area (clipped to the frame; nothing when that leaves nothing).
void SelectArea(EditSession& session, PixelBounds area);
void SelectAll(EditSession& session);
void Deselect(EditSession& session);
void SetZeroClear(EditSession& session, bool zeroClear);

// The selected pixels become a floating piece over the same place, their place its hole. False
// when nothing is selected or a piece floats already.
bool LiftSelection(EditSession& session, std::int32_t frame);
// Moves the floating piece, lifting the selected pixels first when none floats. False when
// nothing is selected.
bool MoveSelection(EditSession& session, std::int32_t frame, std::int32_t dx, std::int32_t dy);
// Puts the floating piece down (one step; none when it changes nothing); the selection is then
// its rectangle within the frame. False when none floats.
bool PutDownFloating(EditSession& session);
// Forgets the floating piece: a lifted one is back where it was (nothing had changed), a pasted
// one is gone. False when none floats.
bool DropFloating(EditSession& session);

// Fills the selection with index 0 (one step). A floating piece is dropped instead, its hole
// filled with index 0. False when nothing is selected.
bool DeleteSelection(EditSession& session, std::int32_t frame);
// The selected pixels with their place: the floating piece where it lies, else the selected
// rectangle of the frame. Nothing when nothing is selected.
std::optional<IndexPiece> CopySelection(const EditSession& session, std::int32_t frame);
// Copy, then Delete.
std::optional<IndexPiece> CutSelection(EditSession& session, std::int32_t frame);
// The piece floats over the frame at its place (at the top-left corner when it would not touch
// the frame there), selected; the active tool becomes the marquee, which moves it.
void PasteFloating(EditSession& session, std::int32_t frame, IndexPiece piece);
// Writes the piece at (left, top) into every frame of the range (one step), index 0 left out when
// the selection's zeroClear option is on. False when nothing changed or the range is not the
// document's.
bool PasteIntoFrames(EditSession& session, const IndexPiece& piece, std::int32_t left, std::int32_t top,
                     FrameRange range);

// Flips or turns the selection, or the whole frame when nothing is selected, in every frame of
// the range (one step). A floating piece is flipped or turned where it floats when the range is
// its frame alone. A quarter turn of a rectangle that is not square lays the turned pixels centred
// on the old rectangle and clipped to the frame, and fills with index 0 what the old rectangle
// held outside them; the selection becomes the turned rectangle within the frame.
bool TransformSelection(EditSession& session, PieceTransform transform, FrameRange range);

// Where the drawing tools may paint: the frame, within the selection when there is one. A floating
// piece is put down first, so that what is painted lands on the frame as the user sees it.
PixelBounds PaintArea(EditSession& session);

// Fills the area of seed's index around seed with index, through edges (with eightConnected through
// corners too), within PaintArea (one step). False when nothing changed: a seed outside it or of
// the index already.
bool FillAt(EditSession& session, std::int32_t frame, FramePoint seed, std::uint8_t index, bool eightConnected);

// Every pixel of index `from` becomes `to` within area (empty: the whole frame) of every frame of
// the range (one step). Returns how many pixels changed: none when the range is not the document's.
std::int64_t ReplaceIndexInFrames(EditSession& session, std::uint8_t from, std::uint8_t to, FrameRange range,
                                  PixelBounds area);
// The status line of the replace-colour key, and after a replace.
inline constexpr const char* kReplaceColourStatus =
    "Replace colour: every pixel of one index becomes another, in the frame, the selection, a range of frames "
    "or all frames";
std::string ReplaceStatus(std::uint8_t from, std::uint8_t to, FrameRange range, std::int64_t pixels);

// The keys that work on the selection whatever the tool: the arrows move it by a pixel (Shift: 10),
// Enter puts a floating piece down, Esc drops it (or, with none, deselects), Delete deletes.
// Returns whether the key did something.
enum class SelectionKey { Left, Right, Up, Down, Enter, Escape, Delete };
bool PressSelectionKey(EditSession& session, std::int32_t frame, SelectionKey key, bool shift);

}  // namespace zra
