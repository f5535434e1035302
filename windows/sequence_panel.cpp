/*
 * Lays out the sequence panel as a thumbnail row above three collapsible sections, at most one of
 * them open, and owns the editors placed in them. The panel keeps no selection of its own:
 * SelectedSequence, SelectedAction and SelectedFrame read the session's preview state, and
 * SelectSequence writes it before refreshing whichever section is open. A session subscription
 * redraws the thumbnails and open sections when pixels, palette or points change. Sections are
 * numbered from 1 in the order AddSection is called, and SectionOpen, Section and ToggleSection
 * use those numbers.
 */
#include "windows/sequence_panel.h"

#include <algorithm>

#include <QApplication>
#include <QFrame>
#include <QGroupBox>

#include "sequence/overlay.h"
#include "windows/action_editor.h"
#include "windows/attachment_editor.h"
#include "windows/panel_host.h"
#include "windows/rectangle_editor.h"
#include "windows/thumbnail_row.h"
#include "windows/view_window.h"

namespace zra {

SequencePanel::SequencePanel(PanelHost& host, ViewWindow& view, QWidget* parent)
    : host_(host), view_(view), parent_(parent) {
    sections_.reserve(3);
    // Construction order fixes the section numbers: rectangles 1, actions 2, attachments 3.
    thumbnails_ = std::make_unique<ThumbnailRow>(host, *this, parent);
    rectangles_ = std::make_unique<RectangleEditor>(host, *this, view,
                                                    AddSection(parent, 170, false, "Add (Mod) Anime Seq Rectangle"));
    actions_ =
        std::make_unique<ActionEditor>(host, *this, AddSection(parent, 330, false, "Sort  Anime Seq into Actions"));
    attachments_ =
        std::make_unique<AttachmentEditor>(host, *this, view, AddSection(parent, 330, true, "Add Weapon or Shield"));
    // Each header is styled from its section's open flag before the first layout.
    for (CollapsibleSection& s : sections_) SetSectionState(s);
    thumbnails_->Show();
    rectangles_->Show(-1);
    actions_->ShowAngles(0);
    attachments_->ShowStrip(-1);
    // The small pictures follow the pixels and colours they are cut from, whoever changed them.
    subscription_ = host_.Session().Subscribe([this](const Notice& notice) {
        // Redraws run through Guarded, as clicks do, whatever part of the program sent the notice.
        if (notice.Has(Notice::kPixels) || notice.Has(Notice::kPalette)) host_.Guarded([&] { ShowNewPixels(); });
        // Frame commands carry the points with their frames: the fields show the records as they are now.
        if (notice.Has(Notice::kPoints)) host_.Guarded([&] { attachments_->ShowStored(AttachmentKind::None); });
    });
}

// The subscription's callback captures this, so it is removed before the panel goes.
SequencePanel::~SequencePanel() { host_.Session().Unsubscribe(subscription_); }

void SequencePanel::ShowNewPixels() {
    thumbnails_->Show();
    // Angles are redrawn only while the action section is open; with no action selected (-1) the
    // first is shown.
    if (SectionOpen(kActionSection)) actions_->ShowAngles(std::max(SelectedAction(), 0));
    // In the preview the view cuts the frames out again itself for new colours.
    if (SectionOpen(kAttachmentSection) && !host_.Session().Preview().shown) RefreshPreview();
}

QFrame* SequencePanel::AddSection(QWidget* parent, int openHeight, bool fillsRest, const QString& caption) {
    auto* body = new QFrame(parent);
    body->setFrameStyle(QFrame::NoFrame);
    auto* header = new SectionHeader(body, static_cast<int>(sections_.size()) + 1, caption);
    // Clicks go through the host's Guarded call and toggle the section the header belongs to.
    header->onClick = [this, header] { host_.Guarded([&] { ToggleSection(header->section); }); };
    sections_.push_back({header, body, openHeight, fillsRest});
    return body;
}

void SequencePanel::PlaceSections(int bottom) {
    bottom_ = bottom;
    const int width = parent_->width();
    thumbnails_->Place(width);
    int y = kThumbnailRowHeight;
    for (const CollapsibleSection& s : sections_) {
        int h = kSectionHeaderHeight;
        // A closed section takes only its header; an open one takes its fixed height, or, when it
        // fills the rest, everything from y down to bottom but never less than a header, e.g.
        // bottom 700 at y 200 gives 500.
        if (s.open) h = s.fillsRest ? std::max(bottom - y, kSectionHeaderHeight) : s.openHeight;
        s.body->setGeometry(0, y, width, h);
        s.header->resize(width, kSectionHeaderHeight);
        y += h;
    }
}

void SequencePanel::SetSectionState(CollapsibleSection& section) {
    section.header->setFrameShadow(section.open ? QFrame::Sunken : QFrame::Raised);
    QPalette palette = section.header->palette();
    const QPalette system = QApplication::palette();
    // Open headers use the system's light colour and closed ones the button colour, together with
    // the sunken or raised shadow.
    palette.setColor(QPalette::Window, system.color(section.open ? QPalette::Light : QPalette::Button));
    section.header->setPalette(palette);
}

bool SequencePanel::SectionOpen(int section) const {
    // Numbers outside the sections count as closed, so any number may be asked about.
    return section >= 1 && section <= static_cast<int>(sections_.size()) && Section(section).open;
}

const CollapsibleSection& SequencePanel::Section(int section) const {
    return sections_.at(static_cast<std::size_t>(section - 1));
}

void SequencePanel::ToggleSection(int section) {
    if (section < 1 || section > static_cast<int>(sections_.size())) return;
    // Every section is closed, then the clicked one gets the opposite of its old state: clicking
    // the open section closes them all.
    const bool open = !SectionOpen(section);
    for (CollapsibleSection& s : sections_) s.open = false;
    sections_[static_cast<std::size_t>(section - 1)].open = open;
    for (CollapsibleSection& s : sections_) SetSectionState(s);
    PlaceSections(bottom_);
    // Thumbnails can be dragged only while the action section is open.
    thumbnails_->SetDraggable(section == kActionSection && open);
    if (section == kRectangleSection) rectangles_->Show(SelectedSequence());
    if (section == kAttachmentSection) ShowSequenceFrames(SelectedSequence());
}

void SequencePanel::ShowSequenceInBox(PanelPicture& picture, QGroupBox& box, std::int32_t n, const QString& caption) {
    const EditModel& s = host_.Session().model;
    // The box title is cleared when nothing was drawn for n.
    const bool drawn = DrawSequenceBox(s.document, s.sequences, n, picture.picture);
    box.setTitle(drawn ? caption : QString());
    picture.update();
}

std::int32_t SequencePanel::SelectedSequence() const { return host_.Session().Preview().sequence; }

std::int32_t SequencePanel::SelectedAction() const { return host_.Session().Preview().action; }

std::int32_t SequencePanel::SelectedFrame() const { return host_.Session().Preview().frame; }

void SequencePanel::SelectSequence(std::int32_t n) {
    // Numbers past the sequences in use become -1, meaning no selection; negative numbers pass
    // through unchanged.
    host_.Session().ChooseSequence(n < host_.Session().model.sequences.sequenceCount ? n : -1);
    if (SectionOpen(kRectangleSection)) rectangles_->Show(SelectedSequence());
    if (SectionOpen(kAttachmentSection)) ShowSequenceFrames(SelectedSequence());
}

SequenceRect* SequencePanel::InUse(std::int32_t n) const {
    SequenceSet& set = host_.Session().model.sequences;
    // Checked against both the count in use and the fixed slot count, so the index is valid for
    // the sequences array.
    if (n < 0 || n >= set.sequenceCount || n >= kMaxSequences) return nullptr;
    return &set.sequences[static_cast<std::size_t>(n)];
}

std::int32_t SequencePanel::CutOutFrames(std::int32_t n) {
    const EditModel& s = host_.Session().model;
    // Slots beyond the sequences in use hold stale values: they are not cut out.
    const SequenceRect* seq = InUse(n);
    if (!seq) return -1;
    CutOutSequenceFrames(s.document, *seq, sequenceFrames);
    // While the preview shows, the view redraws the selected frame from the new cut.
    if (host_.Session().Preview().shown) view_.ShowCompositeFrame(SelectedFrame());
    return n;
}

void SequencePanel::ShowSequenceFrames(std::int32_t n) {
    // A sequence not in use turns n into -1 before the strip is shown.
    n = CutOutFrames(n);
    attachments_->ShowStatus(SelectedSequence(), SelectedFrame());
    attachments_->ShowStrip(n);
}

void SequencePanel::RefreshPreview() { attachments_->ShowStrip(CutOutFrames(SelectedSequence())); }

void SequencePanel::ResetSequencePanel() {
    EditModel& s = host_.Session().model;
    // The preview is hidden and the view's handles reset before any selection is cleared.
    host_.Session().SetPreviewShown(false);
    // A point placement or selection of the old sequences has nothing to go on with.
    view_.Handles().Reset();
    host_.Session().ChooseSequence(-1);
    host_.Session().ChooseAction(-1);
    host_.Session().SetPreviewFrame(-1);
    // The set is emptied only after the sequence, action and frame selections are all -1.
    ClearSequenceSet(s.sequences);
    attachments_->ResetStrip();
    thumbnails_->ScrollTo(0);
    actions_->Clear();
    rectangles_->Show(-1);
    ShowSequenceFrames(-1);
}

}  // namespace zra
