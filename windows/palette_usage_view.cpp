/*
 * A tool window that lists every palette entry's usage and, below, the frames holding the entry
 * marked in the edit session. Refresh rebuilds both lists from PaletteWork's usage and ShownIndex.
 * Choosing an entry calls work_.ShowWhere, which marks the entry and calls Refresh back. During
 * that call choosing_ keeps the entry list and only the frame list is rebuilt. rowEntries_ and
 * rowFrames_ map list rows to entry indices and frame numbers.
 */
#include "windows/palette_usage_view.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QHideEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "editing/palette_view.h"
#include "platform/format.h"
#include "windows/editor.h"
#include "windows/palette_work.h"

namespace zra {

PaletteUsageView::PaletteUsageView(Editor& editor, PaletteWork& work) : editor_(editor), work_(work) {
    setWindowTitle("Palette Usage");
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(400, 520);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    auto* layout = new QVBoxLayout(this);
    ui_.usedOnly = new QCheckBox("Used entries only", this);
    ui_.entries = new QListWidget(this);
    ui_.entries->setFont(fixed);
    ui_.whereTitle = new QLabel(this);
    ui_.frames = new QListWidget(this);
    ui_.frames->setFont(fixed);
    layout->addWidget(ui_.usedOnly);
    layout->addWidget(ui_.entries, 3);
    layout->addWidget(ui_.whereTitle);
    layout->addWidget(ui_.frames, 1);

    connect(ui_.usedOnly, &QCheckBox::toggled, this, [this] { Refresh(); });
    connect(ui_.entries, &QListWidget::currentRowChanged, this, [this](int row) {
        // setCurrentRow inside Refresh emits this signal. refreshing_ stops it from calling
        // ShowWhere, which would refresh again.
        if (refreshing_ || row < 0 || row >= static_cast<int>(rowEntries_.size())) return;
        // The list clicked in stays as it is; only the frames follow.
        choosing_ = true;
        work_.ShowWhere(rowEntries_[static_cast<std::size_t>(row)]);
        choosing_ = false;
    });
    // itemActivated fires on a double click or Enter and shows that frame in the session.
    connect(ui_.frames, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        const std::int32_t frame = FrameOfRow(ui_.frames->row(item));
        if (frame >= 0) editor_.state.session.ShowFrame(frame);
    });
}

// Example: with rowFrames_ {2, 5}, row 1 gives 5 and row 2 gives -1.
std::int32_t PaletteUsageView::FrameOfRow(int row) const {
    return row >= 0 && row < static_cast<int>(rowFrames_.size()) ? rowFrames_[static_cast<std::size_t>(row)] : -1;
}

void PaletteUsageView::Refresh() {
    refreshing_ = true;
    if (!choosing_) {
        ui_.entries->clear();
        rowEntries_.clear();
    }
    ui_.frames->clear();
    rowFrames_.clear();
    const std::int32_t shown = work_.ShownIndex();
    if (work_.HasDocument()) {
        const SpriteDocument& doc = editor_.state.document;
        for (const PaletteEntryUse& use :
             choosing_ ? std::vector<PaletteEntryUse>{} : PaletteUseTable(doc, work_.Usage())) {
            if (ui_.usedOnly->isChecked() && use.pixels == 0) continue;
            ui_.entries->addItem(QString::fromStdString(UsageLine(use)));
            rowEntries_.push_back(use.index);
            // The shown entry's row becomes current under refreshing_, so selecting it does not
            // call ShowWhere.
            if (use.index == shown) ui_.entries->setCurrentRow(ui_.entries->count() - 1);
        }
        if (shown >= 0) {
            const auto frames = FramesUsingIndex(doc, static_cast<std::uint8_t>(shown));
            ui_.whereTitle->setText(QString::fromStdString(
                StrPrintf("Entry %d is in %zu %s:", shown, frames.size(), frames.size() == 1 ? "frame" : "frames")));
            for (const IndexInFrame& in : frames) {
                ui_.frames->addItem(QString::fromStdString(FrameLine(in)));
                rowFrames_.push_back(in.frame);
            }
        }
    }
    // With no entry marked, the frame list stays empty and the title says how to choose one.
    if (shown < 0) ui_.whereTitle->setText("Ctrl+click an entry in the colour table, or choose one above:");
    refreshing_ = false;
}

// Hides that the window system makes on its own, such as minimizing, are spontaneous and keep the
// marks.
void PaletteUsageView::hideEvent(QHideEvent* event) {
    // The marks go with the view that lists them.
    if (!event->spontaneous() && work_.ShownIndex() >= 0) work_.ShowWhere(-1);
}

}  // namespace zra
