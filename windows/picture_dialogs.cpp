/*
 * Builds and runs the two picture-command dialogs. FrameRangeDialog is modal: Ask loads its spin
 * boxes from a 0-based proposal shown 1-based, runs exec and converts the answer back, and Choice
 * is read after Ask returns. ReplaceColourDialog is modeless and kept across uses: Open reloads
 * its controls from the edit session each time it is shown, and a session subscription, acting
 * only while the dialog is visible, writes a taken pen into one index box and repaints the
 * swatches when the palette changes. Replace turns the chosen scope into a frame range and an
 * area, checks the range and reports the count of changed pixels.
 */
#include "windows/picture_dialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "editing/selection_edit.h"
#include "windows/editor.h"

namespace zra {

namespace {

// Palette indices fit a byte, so the box allows 0..255; Replace casts its value to uint8_t and
// ShowSwatches indexes the palette with it without further checks.
QSpinBox* IndexBox(QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setRange(0, 255);
    return box;
}

// The colour is packed with the first style channel in the low byte, then the next two above it;
// e.g. 0x00FF8000 is shown as rgb(0, 128, 255).
void ShowSwatch(QLabel& swatch, std::uint32_t colour) {
    swatch.setStyleSheet(QString("background-color: rgb(%1, %2, %3); border: 1px solid black;")
                             .arg(colour & 0xFF)
                             .arg((colour >> 8) & 0xFF)
                             .arg((colour >> 16) & 0xFF));
}

}  // namespace

FrameRangeDialog::FrameRangeDialog(QWidget* parent, const QString& title, const QStringList& choices)
    : QDialog(parent) {
    setWindowTitle(title);
    setMinimumWidth(280);
    auto* form = new QFormLayout(this);
    // Without choices the combo box stays null, which Choice checks before reading it.
    if (!choices.isEmpty()) {
        ui_.choice = new QComboBox(this);
        ui_.choice->addItems(choices);
        form->addRow("&Do:", ui_.choice);
    }
    ui_.first = new QSpinBox(this);
    ui_.last = new QSpinBox(this);
    form->addRow("&From frame:", ui_.first);
    form->addRow("&To frame:", ui_.last);
    ui_.buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(ui_.buttons);
    connect(ui_.buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui_.buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

std::optional<FrameRange> FrameRangeDialog::Ask(std::int32_t frameCount, FrameRange proposed) {
    // A frameCount of 0 or less still gives 1..1, so setRange never gets a maximum below its
    // minimum.
    for (QSpinBox* box : {ui_.first, ui_.last}) box->setRange(1, std::max(frameCount, 1));
    // The spin box clamps an out-of-range proposal; e.g. proposed last 9 with 5 frames shows 10,
    // clamped to 5.
    ui_.first->setValue(proposed.first + 1);
    ui_.last->setValue(proposed.last + 1);
    // Only Ok yields a range; the 1-based values are turned back to 0-based.
    if (exec() != QDialog::Accepted) return std::nullopt;
    return FrameRange{ui_.first->value() - 1, ui_.last->value() - 1};
}

// Without a combo box the answer is 0, the same as picking the first choice.
int FrameRangeDialog::Choice() const { return ui_.choice ? ui_.choice->currentIndex() : 0; }

// Created without a parent, so it is its own top-level window; Open places it beside the editor's
// other windows.
ReplaceColourDialog::ReplaceColourDialog(Editor& editor) : QDialog(nullptr), editor_(editor) {
    setWindowTitle("Replace colour");
    auto* grid = new QGridLayout(this);
    ui_.from = IndexBox(this);
    ui_.to = IndexBox(this);
    ui_.fromSwatch = new QLabel(this);
    ui_.toSwatch = new QLabel(this);
    for (QLabel* swatch : {ui_.fromSwatch, ui_.toSwatch}) swatch->setFixedSize(32, 18);
    ui_.pickFrom = new QRadioButton("&Index", this);
    ui_.pickTo = new QRadioButton("&becomes", this);
    ui_.pickFrom->setToolTip("The index a click in the colour table or with the eyedropper gives");
    ui_.pickTo->setToolTip(ui_.pickFrom->toolTip());
    ui_.pickFrom->setChecked(true);
    grid->addWidget(ui_.pickFrom, 0, 0);
    grid->addWidget(ui_.from, 0, 1);
    grid->addWidget(ui_.fromSwatch, 0, 2);
    grid->addWidget(ui_.pickTo, 1, 0);
    grid->addWidget(ui_.to, 1, 1);
    grid->addWidget(ui_.toSwatch, 1, 2);
    ui_.scope = new QComboBox(this);
    // The items must stay in ReplaceScope's order: ShowScope and Replace cast the current index to
    // that enum.
    ui_.scope->addItems({"in this frame", "in the selection", "in frames", "in all frames"});
    grid->addWidget(ui_.scope, 2, 0, 1, 3);
    auto* range = new QHBoxLayout;
    ui_.first = new QSpinBox(this);
    ui_.last = new QSpinBox(this);
    range->addWidget(new QLabel("from", this));
    range->addWidget(ui_.first);
    range->addWidget(new QLabel("to", this));
    range->addWidget(ui_.last);
    grid->addLayout(range, 3, 0, 1, 3);
    auto* buttons = new QDialogButtonBox(this);
    ui_.replaceButton = buttons->addButton("&Replace", QDialogButtonBox::ApplyRole);
    ui_.closeButton = buttons->addButton(QDialogButtonBox::Close);
    grid->addWidget(buttons, 4, 0, 1, 3);
    grid->addWidget(new QLabel("Click a colour in the colour table or a pixel with the eyedropper (I) to pick", this),
                    5, 0, 1, 3);

    connect(ui_.from, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int) { ShowSwatches(); });
    connect(ui_.to, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int) { ShowSwatches(); });
    connect(ui_.scope, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int) { ShowScope(); });
    connect(ui_.replaceButton, &QPushButton::clicked, this, [this] { Replace(); });
    // Close only hides the dialog; the object and its subscription live on for the next Open.
    connect(ui_.closeButton, &QPushButton::clicked, this, &QDialog::close);
    // A pen taken while the window shows is the index picked.
    subscription_ = editor_.state.session.Subscribe([this](const Notice& notice) {
        // While hidden the dialog ignores notices, so pens taken in ordinary editing do not change
        // the indices; Open reloads them when it is shown again.
        if (!isVisible()) return;
        // With "becomes" checked the pen goes to the target index, otherwise to the source;
        // setting the value fires valueChanged, which repaints the swatches.
        if (notice.Has(Notice::kPen)) (ui_.pickTo->isChecked() ? ui_.to : ui_.from)->setValue(editor_.state.session.Pen());
        if (notice.Has(Notice::kPalette)) ShowSwatches();
    });
}

// The subscription's callback captures this, so it must be removed before the dialog goes away.
ReplaceColourDialog::~ReplaceColourDialog() { editor_.state.session.Unsubscribe(subscription_); }

void ReplaceColourDialog::Open() {
    const EditSession& session = editor_.state.session;
    // A document with no frames still gets 1..1 for the range boxes.
    const std::int32_t count = std::max(session.model.document.header.frameCount, 1);
    for (QSpinBox* box : {ui_.first, ui_.last}) box->setRange(1, count);
    // The proposed range runs from the current frame to the last, both 1-based.
    ui_.first->setValue(session.CurrentFrame() + 1);
    ui_.last->setValue(count);
    ui_.from->setValue(session.Pen());
    ui_.to->setValue(session.Pen());
    // The scope starts on the selection only when something is selected, otherwise on the current
    // frame.
    ui_.scope->setCurrentIndex(static_cast<int>(session.CurrentSelection().Any() ? ReplaceScope::Selection
                                                                                 : ReplaceScope::Frame));
    ShowSwatches();
    ShowScope();
    // Placement happens only when the window is not showing yet; a window already open stays where
    // the user left it.
    if (!isVisible()) {
        adjustSize();
        editor_.PlaceBesideOthers(*this, width());
    }
    show();
    raise();
    activateWindow();
}

void ReplaceColourDialog::ShowSwatches() {
    const Palette& palette = editor_.state.document.palette;
    ShowSwatch(*ui_.fromSwatch, palette[static_cast<std::size_t>(ui_.from->value())]);
    ShowSwatch(*ui_.toSwatch, palette[static_cast<std::size_t>(ui_.to->value())]);
}

void ReplaceColourDialog::ShowScope() {
    // The frame boxes matter only for the Range scope, so they are enabled only then.
    const bool range = ui_.scope->currentIndex() == static_cast<int>(ReplaceScope::Range);
    ui_.first->setEnabled(range);
    ui_.last->setEnabled(range);
}

void ReplaceColourDialog::Replace() {
    EditSession& session = editor_.state.session;
    // With no frames there is nothing to replace, and it returns without a message.
    if (session.model.document.header.frameCount <= 0) return;
    const auto from = static_cast<std::uint8_t>(ui_.from->value());
    const auto to = static_cast<std::uint8_t>(ui_.to->value());
    const std::int32_t frame = session.CurrentFrame();
    // Frame and Selection scopes both act on the current frame; Selection differs only by passing
    // the selection's area, while the other scopes keep area default-constructed.
    FrameRange range = OneFrame(frame);
    PixelBounds area;
    switch (static_cast<ReplaceScope>(ui_.scope->currentIndex())) {
        case ReplaceScope::Frame: break;
        case ReplaceScope::Selection:
            if (!session.CurrentSelection().Any()) {
                editor_.ShowStatus("Nothing is selected");
                return;
            }
            area = session.CurrentSelection().area;
            break;
        // The boxes are 1-based; the range is 0-based.
        case ReplaceScope::Range: range = {ui_.first->value() - 1, ui_.last->value() - 1}; break;
        case ReplaceScope::AllFrames: range = AllFrames(session.model.document); break;
    }
    // Every scope's range is checked against the document before any pixel changes; a non-empty
    // problem text becomes a warning and nothing is replaced.
    if (const std::string problem = FrameRangeProblem(session.model.document, range); !problem.empty()) {
        editor_.dialogs.Warn(problem);
        return;
    }
    const std::int64_t pixels = ReplaceIndexInFrames(session, from, to, range, area);
    editor_.ShowStatus(ReplaceStatus(from, to, range, pixels));
}

}  // namespace zra
