#pragma once
// The usage view: every palette entry with its colour, its pixels over all frames and the entries
// it shares a 16-bit word with; below, the frames holding the pixels of the entry shown (chosen
// here, or with Ctrl+click in the colour table). A click on an entry shows where its pixels are;
// a double click on a frame shows that frame with them marked.

#include <cstdint>
#include <vector>

#include <QWidget>

class QCheckBox;
class QLabel;
class QListWidget;

namespace zra {

class Editor;
class PaletteWork;

class PaletteUsageView : public QWidget {
public:
    PaletteUsageView(Editor& editor, PaletteWork& work);

    // The rows again from the document's usage and the entry shown.
    void Refresh();
    // The frame (0-based) of row `row` of the frame list; -1 outside it.
    std::int32_t FrameOfRow(int row) const;

    struct Controls {
        QCheckBox* usedOnly;
        QListWidget* entries;
        QLabel* whereTitle;
        QListWidget* frames;
    };
    const Controls& Ui() const { return ui_; }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    Editor& editor_;
    PaletteWork& work_;
    Controls ui_{};
    std::vector<std::uint8_t> rowEntries_;
    std::vector<std::int32_t> rowFrames_;
    bool refreshing_ = false;
    bool choosing_ = false;  // an entry clicked in the list: the list stays
};

}  // namespace zra
