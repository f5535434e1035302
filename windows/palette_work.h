#pragma once
// The palette work of the windows: palette files loaded and saved, entries swapped, moved, sorted
// and merged with their pixels following, each entry's usage, where one entry's pixels are, and
// the entries that pack to one 16-bit word, told in the status line and once before a save.
// The editor owns it; the Palette menu, the colour table and the usage view call it. The entry
// whose pixels are shown is the session's, which the view and the colour table draw from.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "editing/palette_edits.h"
#include "view/color_table_marks.h"

namespace zra {

class Editor;
class PaletteUsageView;

// What Load Palette offers: the palette files and the pictures and sprites that hold a palette.
inline constexpr const char* kPaletteOpenFilter =
    "Palettes (pal,gpl,act,hex,zra,buf,bmp,png)|*.pal; *.gpl; *.act; *.hex; *.zra; *.buf; *.bmp; *.png|"
    "*.pal (JASC)|*.pal|*.gpl (GIMP)|*.gpl|*.act|*.act|*.hex|*.hex|*.zra (zra,buf)|*.zra; *.buf|"
    "*.bmp (8-bit)|*.bmp|*.png (indexed)|*.png|*.*|*.*";
inline constexpr const char* kPaletteSaveFilter = "*.pal (JASC)|*.pal|*.gpl (GIMP)|*.gpl|*.act|*.act|*.hex|*.hex";

class PaletteWork {
public:
    explicit PaletteWork(Editor& editor);
    ~PaletteWork();
    PaletteWork(const PaletteWork&) = delete;
    PaletteWork& operator=(const PaletteWork&) = delete;

    // Whether there is a document whose palette the work changes.
    bool HasDocument() const;
    // Pixels of each entry over all frames, counted again after any change.
    const PaletteUsage& Usage();
    // The colour table's marks; none without a document (there is no file to pack colours into).
    ColorTableMarks Marks();
    // "Entry 5: 120 pixels", and the entries it shares a word with.
    std::string EntryText(std::int32_t index);

    // Load Palette: a file, then keep indices or keep colours; one step of the history.
    void LoadPaletteFile();
    void LoadPaletteFrom(const std::string& path, PaletteLoadWay way);
    // Save Palette: the format by the extension.
    void SavePaletteFile();
    void Swap(std::int32_t a, std::int32_t b);
    void Move(std::int32_t from, std::int32_t to);
    void Sort(PaletteSortKey key);
    void Merge(std::int32_t a, std::int32_t b);
    // Puts a floating piece down, then makes the edit and applies it.
    void Remap(const std::function<PaletteEdit()>& make);
    // The edit's step recorded, the pen and the entry shown following their entries, its word in
    // the status line.
    void Apply(PaletteEdit edit);

    // Where entry index's pixels are: the usage view lists its frames, the view marks its pixels
    // (leaving the composite preview for the frame). -1 ends it.
    void ShowWhere(std::int32_t index);
    std::int32_t ShownIndex() const;
    void ShowUsageView();
    PaletteUsageView& UsageView() { return *usageView_; }

    // After a colour edit or a gamma correction: the status says which entries now share a word.
    void TellNewCollisions(const Palette& before);
    // Before a save: the warning about used entries of one word, once for the same entries.
    void WarnBeforeSave();

private:
    void ShowStatus(const std::string& text);

    Editor& editor_;
    std::size_t subscription_ = 0;
    PaletteUsage usage_{};
    bool usageKnown_ = false;
    SaveCollisionWarning saveWarning_;
    std::unique_ptr<PaletteUsageView> usageView_;
};

}  // namespace zra
