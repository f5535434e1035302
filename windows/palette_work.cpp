/*
 * Palette commands of the editor: loading and saving palette files, swaps, moves, merges, sorts,
 * and marking where an entry's pixels are. Each edit goes through Remap. Remap puts down a
 * floating piece and builds a PaletteEdit inside Guarded. Apply then moves the pen and the marked
 * entry through the edit's map, records the command and shows the status. The usage counts are
 * cached; a session notice about the document, pixels, palette or history drops the cache and
 * refreshes the usage view, which this object owns. The constructor subscribes to the session and
 * the destructor unsubscribes.
 */
#include "windows/palette_work.h"

#include <filesystem>
#include <vector>

#include "editing/palette_view.h"
#include "editing/selection_edit.h"
#include "platform/format.h"
#include "sprite/palette_collisions.h"
#include "sprite/names.h"
#include "sprite/palette_file.h"
#include "windows/editor.h"
#include "windows/palette_usage_view.h"

namespace zra {

namespace {

// Appended to the status when Record refuses the command and the history is restarted.
constexpr const char* kHistoryAfresh = "too large to undo: the undo history starts afresh";


}  // namespace

PaletteWork::PaletteWork(Editor& editor)
    : editor_(editor), usageView_(std::make_unique<PaletteUsageView>(editor, *this)) {
    subscription_ = editor_.state.session.Subscribe([this](const Notice& notice) {
        // A new document: its collisions are news again.
        if (notice.Has(Notice::kDocument)) saveWarning_.Forget();
        if (notice.Has(Notice::kDocument) || notice.Has(Notice::kPixels) || notice.Has(Notice::kPalette) ||
            notice.Has(Notice::kHistory)) {
            usageKnown_ = false;
            // A hidden view is not rebuilt now; ShowUsageView refreshes it before showing it.
            if (usageView_->isVisible()) usageView_->Refresh();
        }
    });
}

PaletteWork::~PaletteWork() { editor_.state.session.Unsubscribe(subscription_); }

// A document exists only when the frame count, width and height are all positive.
bool PaletteWork::HasDocument() const {
    const SpriteDocument& doc = editor_.state.document;
    return doc.header.frameCount > 0 && doc.header.width > 0 && doc.header.height > 0;
}

// Counted once per change: a later call reuses usage_ until a notice clears usageKnown_. With no
// document the counts are empty.
const PaletteUsage& PaletteWork::Usage() {
    if (!usageKnown_) {
        usage_ = HasDocument() ? CountUsage(editor_.state.document) : PaletteUsage{};
        usageKnown_ = true;
    }
    return usage_;
}

ColorTableMarks PaletteWork::Marks() {
    ColorTableMarks marks;
    if (!HasDocument()) return marks;
    const SpriteDocument& doc = editor_.state.document;
    const PaletteUsage& usage = Usage();
    // Entries 0 and 255 are no colours to reuse: only the others are marked unused.
    for (std::int32_t k = kFirstColourEntry; k <= kLastColourEntry; ++k) {
        marks.unused[static_cast<std::size_t>(k)] = usage[static_cast<std::size_t>(k)] == 0;
    }
    marks.collides = CollisionMarks(doc.palette, doc.colorMode);
    marks.shownIndex = ShownIndex();
    return marks;
}

// Builds the line for one entry: its usage, then one clause for each collision group holding it.
// Example: entry 5 in a group {5, 9, 12} adds "; one 16-bit word (…) with 9, 12". An index outside
// 0–255, or no document, gives an empty string.
std::string PaletteWork::EntryText(std::int32_t index) {
    if (index < 0 || index > 255 || !HasDocument()) return {};
    std::string text = StrPrintf("Entry %d: %s", index, UsageText(Usage()[static_cast<std::size_t>(index)]).c_str());
    const SpriteDocument& doc = editor_.state.document;
    for (const CollisionGroup& group : FindCollisions(doc.palette, doc.colorMode)) {
        std::string others;
        bool member = false;
        for (const std::uint8_t e : group.entries) {
            if (e == index) {
                member = true;
            } else {
                others += (others.empty() ? "" : ", ") + std::to_string(e);
            }
        }
        if (member) text += StrPrintf("; one 16-bit word (%04X) with %s", unsigned{group.word}, others.c_str());
    }
    return text;
}

void PaletteWork::LoadPaletteFile() {
    if (!HasDocument()) return;
    const auto path = editor_.AskOpen(FileKind::Frame, kPaletteOpenFilter, 1, "Load Palette");
    if (!path) return;
    PaletteColours colours;
    if (!editor_.Guarded([&] { colours = ReadPaletteFile(*path); })) return;
    // Choose gives the index of the button pressed, or nothing when the dialog is closed: 0 is
    // Keep indices and 1 is Keep colours.
    const auto way = editor_.dialogs.Choose(
        StrPrintf("Load the %zu colours of %s:\n\"Keep indices\" gives the entries the new colours and leaves the "
                  "pixels on their entries;\n\"Keep colours\" moves each pixel to the entry nearest its colour.",
                  colours.size(), std::string(FileNameOf(*path)).c_str()),
        {"Keep indices", "Keep colours"});
    if (!way) return;
    Remap([&] {
        return LoadPalette(editor_.state.document, colours,
                           *way == 0 ? PaletteLoadWay::KeepIndices : PaletteLoadWay::KeepColours);
    });
}

void PaletteWork::LoadPaletteFrom(const std::string& path, PaletteLoadWay way) {
    if (!HasDocument()) return;
    // No dialogs are shown here. A read error is thrown inside Remap's Guarded and reported there.
    Remap([&] { return LoadPalette(editor_.state.document, ReadPaletteFile(path), way); });
}

void PaletteWork::SavePaletteFile() {
    if (!HasDocument()) return;
    // The proposed name is the document's stem plus ".pal", so "knight.zra" proposes "knight.pal".
    const std::string name = std::filesystem::path(editor_.state.DocumentName()).stem().string();
    const auto path = editor_.AskSave(FileKind::Frame, kPaletteSaveFilter, 1, "Save Palette", name + ".pal", ".pal");
    if (!path) return;
    editor_.Guarded([&] {
        zra::SavePaletteFile(editor_.state.document.palette, *path);
        ShowStatus("Palette saved as " + std::string(FileNameOf(*path)));
    });
}

void PaletteWork::Swap(std::int32_t a, std::int32_t b) {
    Remap([&] { return SwapEntries(editor_.state.document, a, b); });
}

void PaletteWork::Move(std::int32_t from, std::int32_t to) {
    Remap([&] { return MoveEntry(editor_.state.document, from, to); });
}

void PaletteWork::Sort(PaletteSortKey key) {
    if (!HasDocument()) return;
    Remap([&] { return SortEntries(editor_.state.document, key); });
}

void PaletteWork::Merge(std::int32_t a, std::int32_t b) {
    Remap([&] { return MergeEntries(editor_.state.document, a, b); });
}

void PaletteWork::Remap(const std::function<PaletteEdit()>& make) {
    // A floating piece's pixels are not in the frames a remap walks: put down first, they follow.
    PutDownFloating(editor_.state.session);
    // make runs inside Guarded, so an error while building the edit is reported and nothing is
    // applied.
    editor_.Guarded([&] { Apply(make()); });
}

// An edit without a command only shows its status. Example: after a swap of 3 and 7, map[7] is 3,
// so a pen on 7 moves to 3 and keeps its colour.
void PaletteWork::Apply(PaletteEdit edit) {
    EditSession& session = editor_.state.session;
    std::string status = edit.status;
    if (edit.command) {
        const std::int32_t pen = session.Pen();
        if (pen >= 0 && pen <= 255 && edit.map[static_cast<std::size_t>(pen)] != pen) {
            session.SetPen(edit.map[static_cast<std::size_t>(pen)]);
        }
        // The marks stay with their entry's pixels.
        const std::int32_t shown = session.MarkedEntry();
        if (shown >= 0 && edit.map[static_cast<std::size_t>(shown)] != shown) {
            session.MarkEntry(edit.map[static_cast<std::size_t>(shown)]);
        }
        if (!session.Record(std::move(edit.command))) status += "; " + std::string(kHistoryAfresh);
    }
    ShowStatus(status);
}

// The session's marked entry, -1 when none is marked.
std::int32_t PaletteWork::ShownIndex() const { return editor_.state.session.MarkedEntry(); }

void PaletteWork::ShowWhere(std::int32_t index) {
    // Anything out of range, or no document, becomes -1, which clears the marks.
    if (!HasDocument() || index < 0 || index > 255) index = -1;
    EditSession& session = editor_.state.session;
    // The view and the colour table draw the marks, or draw without them.
    session.MarkEntry(index);
    if (index >= 0) {
        const std::vector<IndexInFrame> frames =
            FramesUsingIndex(editor_.state.document, static_cast<std::uint8_t>(index));
        const std::uint64_t pixels = Usage()[static_cast<std::size_t>(index)];
        ShowStatus(StrPrintf("Entry %d: %s in %zu %s", index, UsageText(pixels).c_str(), frames.size(),
                             frames.size() == 1 ? "frame" : "frames"));
        ShowUsageView();
    }
    // The view is refreshed in both cases; only a real entry opens it.
    usageView_->Refresh();
    // The marks go over a frame: the composite preview is left for it.
    if (HasDocument() && session.Preview().shown) session.ShowFrame(session.CurrentFrame());
}

void PaletteWork::ShowUsageView() {
    if (!HasDocument()) return;
    usageView_->Refresh();
    // Placement happens only when the view is hidden, so a view already on screen stays where the
    // user put it.
    if (!usageView_->isVisible()) editor_.PlaceBesideOthers(*usageView_, usageView_->width());
    usageView_->show();
    usageView_->raise();
}

// Compares the collisions of `before` with the current palette and reports only when there is
// something to say.
void PaletteWork::TellNewCollisions(const Palette& before) {
    if (!HasDocument()) return;
    const std::string text = CollisionStatus(before, editor_.state.document.palette, editor_.state.document.colorMode);
    if (!text.empty()) ShowStatus(text);
}

void PaletteWork::WarnBeforeSave() {
    // saveWarning_ decides what is news; the constructor's Forget on a new document makes its
    // collisions news again.
    const std::string text = saveWarning_.Check(editor_.state.document);
    if (!text.empty()) editor_.dialogs.Warn(text);
}

void PaletteWork::ShowStatus(const std::string& text) {
    // Empty text is skipped, so an edit with no status leaves the status bar as it was.
    if (!text.empty()) editor_.ShowStatus(text);
}

}  // namespace zra
