/*
 * Builds the rectangle section's controls inside the given frame and moves values between them and
 * the sequence set. Show fills the six fields and the rotate box from a sequence in use, or clears
 * them and ticks Add. Store runs inside the host's Guarded call, writes the fields into a new or
 * the selected sequence, and on every exit records one history step from copies of the set and
 * attachment tables taken before any change; afterwards it scrolls the thumbnail row, refreshes
 * the fields and has the view show the rectangles.
 */
#include "windows/rectangle_editor.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include "sequence/attachments.h"
#include "sequence/overlay.h"
#include "sequence/rect_file.h"
#include "windows/panel_host.h"
#include "windows/fields.h"
#include "windows/panel_widgets.h"
#include "windows/sequence_panel.h"
#include "windows/thumbnail_row.h"
#include "windows/view_window.h"

namespace zra {

namespace {

// Field names in the order of ui_.fields, passed along when a field is read and checked.
constexpr const char* kFieldNames[6] = {"up-left x", "up-left y", "bottom-right x", "bottom-right y", "standing x",
                                        "standing y"};

}  // namespace

RectangleEditor::RectangleEditor(PanelHost& host, SequencePanel& panel, ViewWindow& view, QFrame* body)
    : host_(host), panel_(panel), view_(view) {
    ui_.body = body;
    body->setContextMenuPolicy(Qt::CustomContextMenu);
    ui_.menu = new QMenu(body);
    ui_.saveAction = ui_.menu->addAction("Save Seq Dat");
    QObject::connect(ui_.saveAction, &QAction::triggered, body, [this] { host_.SaveRectangles(); });
    QObject::connect(body, &QWidget::customContextMenuRequested, body,
                     [this](const QPoint& at) { ui_.menu->popup(ui_.body->mapToGlobal(at)); });

    ui_.modeLabel = new QLabel(body);
    ui_.modeLabel->setGeometry(0, 27, kSequencePanelWidth, 18);
    ui_.modeLabel->setAlignment(Qt::AlignCenter);
    const char* captions[3] = {"up-left point (x, y)", "bottom-right point", "standing point"};
    // Two boxes a row: three in one row would cut their captions.
    for (int g = 0; g < 3; ++g) {
        // g % 2 picks one of two columns 144 apart and g / 2 the row, so the third box starts a
        // second row 54 lower; each box gets two neighbouring fields, x then y.
        ui_.pointBoxes[std::size_t(g)] =
            PointPairBox(body, captions[g], 2 + 144 * (g % 2), 46 + 54 * (g / 2), &ui_.fields[std::size_t(2 * g)]);
    }
    ui_.rotateCheck = new QCheckBox("Rotate", body);
    ui_.rotateCheck->setGeometry(152, 104, 64, 20);
    ui_.addCheck = new QCheckBox("Add", body);
    ui_.addCheck->setGeometry(152, 126, 64, 20);
    ui_.okButton = PanelButton(body, "Ok", QRect(220, 110, 62, 26));
    QObject::connect(ui_.okButton, &QToolButton::clicked, body, [this] { Store(); });
}

void RectangleEditor::Show(std::int32_t n) {
    const SequenceSet& set = host_.Session().model.sequences;
    // Only a sequence in use can be modified: Ok would refuse any other.
    const bool add = n < 0 || n >= set.sequenceCount;
    ui_.addCheck->setChecked(add);
    if (add) {
        // Add shows the number the new sequence will get, which is the current count.
        ui_.modeLabel->setText(QString("Add data of seq %1").arg(set.sequenceCount));
        ui_.rotateCheck->setChecked(false);
        for (QLineEdit* field : ui_.fields) field->clear();
        return;
    }
    const SequenceRect& r = set.sequences[static_cast<std::size_t>(n)];
    ui_.modeLabel->setText(QString("Modify data of seq %1").arg(n));
    ui_.rotateCheck->setChecked((r.flags & kRotateFlag) != 0);
    const std::int32_t values[6] = {r.left, r.top, r.right, r.bottom, r.standX, r.standY};
    // values follows the order of fields, so each field gets its own member.
    for (std::size_t i = 0; i < ui_.fields.size(); ++i) ui_.fields[i]->setText(QString::number(values[i]));
}

void RectangleEditor::Store() {
    EditModel& s = host_.Session().model;
    SequenceSet& set = s.sequences;
    std::int32_t selected = panel_.SelectedSequence();
    // One step of the history, also when a bad number ends the reading part way.
    const SequenceSet before = set;
    const AttachmentTables pointsBefore = s.attachments;
    // The destructor records the history step, so it runs whether the lambda finished, returned
    // early or was ended by a bad number.
    struct RecordOnExit {
        PanelHost& host;
        const SequenceSet& before;
        const AttachmentTables& pointsBefore;
        ~RecordOnExit() { host.RecordSequences(before, &pointsBefore); }
    } record{host_, before, pointsBefore};
    host_.Guarded([&] {
        if (ui_.addCheck->isChecked()) {
            // One slot of the file's sixty is kept free.
            if (set.sequenceCount >= kMaxSequences - 1) return;
            // Post-increment: with 5 sequences the new one is number 5 and the count becomes 6.
            selected = set.sequenceCount++;
            host_.Session().ChooseSequence(selected);
            // A slot used before starts without its old flags and points.
            set.sequences[static_cast<std::size_t>(selected)].flags = 0;
            ClearAttachments(s.attachments, selected);
        } else if (selected < 0 || selected >= set.sequenceCount) {
            host_.UserDialogs().Warn("No sequence is selected to modify: click one in the row above, or tick Add");
            return;
        }
        // Marked changed before the fields are read, so values stored before a bad number still
        // count as a change.
        s.sequenceChanges.rectangles = true;
        SequenceRect& r = set.sequences[static_cast<std::size_t>(selected)];
        std::int32_t* values[6] = {&r.left, &r.top, &r.right, &r.bottom, &r.standX, &r.standY};
        for (std::size_t i = 0; i < ui_.fields.size(); ++i) {
            const std::int32_t value = IntegerIn(*ui_.fields[i], kFieldNames[i]);
            // A bad or out-of-range value stops the loop here; the fields before it have already
            // been written.
            CheckKeptByFiles(value, s.document.header.width, kFieldNames[i]);
            *values[i] = value;
        }
        // Only the rotate bit follows the check box; every other flag bit is kept.
        r.flags = ui_.rotateCheck->isChecked() ? (r.flags | kRotateFlag) : (r.flags & ~kRotateFlag);
        // Scrolls so that up to two sequences before the stored one stay in view.
        panel_.Thumbnails().ScrollTo(selected > 2 ? selected - 2 : 0);
        Show(selected);
        view_.FocusPicture();
        view_.ShowSequenceRects();
    });
}

}  // namespace zra
